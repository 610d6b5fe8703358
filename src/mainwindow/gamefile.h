// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <string>
#include <vector>

#include "engine/position/position.h"
#include "engine/settings.h"
#include "play/replay.h"

class TGame;

// Games with their moves: a file of one game in the Generic Game Format of
// the Othello servers, and the 8 x 8 move string that Othello programs put
// on the clipboard ("f5d6c3..."). Every failure throws std::runtime_error
// with a message for the standard error box that names the file or the
// clipboard and, where a move is at fault, the first bad one.
namespace GameFile {

// What the boxes "Jméno hráče" of player 1 and player 2 show.
struct Names {
    QString first;
    QString second;
};

// The game on the board, in UTF-8: a side that a person plays under the name
// of its box, the computer as "Tumbrik <level>", the result once it is over.
std::string ggfText(const TGame& game, const Names& boxes, const QDateTime& when);
// Through the safe save of the record file, with its message on a failure.
void save(const QString& fileName, const TGame& game, const Names& boxes);

// A game read and found to be one game from the start position; whether its
// moves keep the rules is for the replay to say.
struct Game {
    unsigned size = 8;
    std::vector<Move> moves;
    // "Soubor …" or "Zápis ve schránce", for the messages.
    QString source;
};
// Read as the record file is: a regular file of at most 16 MiB, the text up
// to a NUL byte.
Game load(const QString& fileName);

// The game on the board as a move string; a pass has no place in one, so a
// game with a pass is refused.
QString moveString(const TGame& game);
// A clipboard holds a move string of a few hundred characters at most.
constexpr qsizetype MaxMoveStringLength = 4096;
Game fromMoveString(const QString& text);

// The game played again on a new game of `settings`, on the game's board.
ReplayedGame replay(TGame& shown, GameSettings settings, const Game& game);

} // namespace GameFile
