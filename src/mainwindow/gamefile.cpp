// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/gamefile.h"

#include <QCoreApplication>
#include <algorithm>
#include <stdexcept>

#include "common/textfile.h"
#include "engine/notation/ggf.h"
#include "engine/tgame.h"

namespace {
using notation::NotationError;
using Kind = NotationError::Kind;

// Writes a game as GGF text or as a move string, reads both back, and plays a read game again.
// load() and fromMoveString() only parse: they fill a Game whose source names the file or the
// clipboard, and replay() then tries its moves under the chosen rules. A NotationError from
// reading or replaying passes through faultText() and leaves as a std::runtime_error with a
// translated message.
[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QString fileSource(const QString& fileName)
{
    return QCoreApplication::translate("GameFile", "Soubor %1").arg(fileName);
}

QString clipboardSource()
{
    return QCoreApplication::translate("GameFile", "Zápis ve schránce");
}

// The message for a game that cannot be read or played, `source` first.
QString faultText(const NotationError& e, const QString& source, bool moveString,
                  RuleSet rules = RuleSet::Tumbrik)
{
    const QString number = QString::number(e.moveNumber());
    const QString token = QString::fromUtf8(e.token());
    switch (e.kind()) {
    case Kind::NotOneGame:
        return moveString
                   ? QCoreApplication::translate("GameFile", "%1 neobsahuje žádný tah").arg(source)
                   : QCoreApplication::translate("GameFile",
                                                 "%1 neobsahuje jednu partii ve formátu GGF")
                         .arg(source);
    case Kind::NotOthello:
        return QCoreApplication::translate("GameFile", "%1 neobsahuje partii othella").arg(source);
    case Kind::BoardSize:
        return QCoreApplication::translate(
                   "GameFile",
                   "%1 obsahuje partii na desce jiné velikosti než 8 × 8, 10 × 10 a 12 × 12")
            .arg(source);
    case Kind::StartPosition:
        return QCoreApplication::translate(
                   "GameFile", "%1 obsahuje partii, která nezačíná ve výchozím postavení")
            .arg(source);
    case Kind::BadMove:
        // One arg() call with all three texts replaces the markers in a single pass, so a file
        // name that itself contains "%2" stays as it is.
        return QCoreApplication::translate("GameFile", "%1: tah č. %2 (%3) neoznačuje pole desky")
            .arg(source, number, token);
    case Kind::OutOfTurn:
        return QCoreApplication::translate("GameFile",
                                           "%1: tah č. %2 (%3) nepatří hráči, který je na tahu")
            .arg(source, number, token);
    case Kind::IllegalMove:
        return QCoreApplication::translate("GameFile", "%1: tah č. %2 (%3) pravidla nedovolují")
            .arg(source, number, token);
    case Kind::GameOver:
        // The rules differ in when a game ends, so the message has to explain the ending that
        // applied. Only replay() passes the rules; the readers leave the default.
        if (rules == RuleSet::Tournament)
            return QCoreApplication::translate(
                       "GameFile",
                       "%1: tah č. %2 (%3) přichází po konci hry; hra končí, když nemůže táhnout "
                       "ani jeden z hráčů")
                .arg(source, number, token);
        return QCoreApplication::translate(
                   "GameFile",
                   "%1: tah č. %2 (%3) přichází po konci hry; hra končí, jakmile jeden z hráčů "
                   "nemůže táhnout")
            .arg(source, number, token);
    }
    return source;
}

bool computerPlays(const TGame& game, unsigned player)
{
    return game.GameType == raw(GameKind::ComputerVsComputer) ||
           (game.GameType == raw(GameKind::PersonVsComputer) && player != game.HumanPlayer);
}

std::string nameOf(const TGame& game, unsigned player, const QString& box)
{
    // Skill is indexed by the player's number, 1 or 2: level 5 gives "Tumbrik 5", and the box is
    // then ignored.
    if (computerPlays(game, player)) return "Tumbrik " + std::to_string(game.Skill[player]);
    return box.toStdString();
}
} // namespace

std::string GameFile::ggfText(const TGame& game, const Names& boxes, const QDateTime& when)
{
    notation::GgfGame ggf;
    ggf.size = game.BoardSize;
    ggf.place = "Tumbrik";
    // The suffix is plain text, so the time must be converted first: 14:05 at two hours ahead of
    // UTC is written as 12:05 with ".UTC".
    ggf.date = when.toUTC().toString(QStringLiteral("yyyy.MM.dd_HH:mm:ss")).toStdString() + ".UTC";
    ggf.black = nameOf(game, 1, boxes.first);
    ggf.white = nameOf(game, 2, boxes.second);
    // An unfinished game gets no margin. The counts become int before the subtraction, so that a
    // loss for black is negative: 20 against 44 gives -24.
    if (game.Result != raw(GameResult::Open))
        ggf.blackMargin = int(game.FinalCount(1)) - int(game.FinalCount(2));
    for (const GameMove& m : game.moves())
        ggf.moves.push_back(m.move);
    // Servers keep one game a line.
    return notation::writeGgf(ggf) + "\n";
}

void GameFile::save(const QString& fileName, const TGame& game, const Names& boxes)
{
    TextFile::writeBytes(fileName, ggfText(game, boxes, QDateTime::currentDateTimeUtc()));
}

// Without a NUL byte find() returns npos, the largest size, and min() then keeps the whole text. A
// failure to read the bytes happens outside the try block and keeps its own message.
GameFile::Game GameFile::load(const QString& fileName)
{
    std::string bytes = TextFile::readBytes(fileName);
    // A NUL byte ends the text, as in the record file.
    bytes.resize(std::min(bytes.find('\0'), bytes.size()));
    // A view into bytes, so the string must be cut before this line and stay unchanged until
    // readGgf() is done.
    std::string_view text(bytes);
    // A UTF-8 byte order mark is dropped before parsing; a text shorter than three bytes simply
    // does not match.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Game game;
    game.source = fileSource(fileName);
    try {
        notation::GgfGame ggf = notation::readGgf(text);
        game.size = ggf.size;
        game.moves = std::move(ggf.moves);
    } catch (const NotationError& e) {
        fail(faultText(e, game.source, false));
    }
    return game;
}

QString GameFile::moveString(const TGame& game)
{
    if (game.BoardSize != 8)
        fail(QCoreApplication::translate(
            "GameFile",
            "Zápis tahů je jen pro desku 8 × 8; partii uložte příkazem „Uložit partii…“"));
    std::vector<Move> moves;
    for (const GameMove& m : game.moves()) {
        // Tournament rules make their passes themselves, as the string's readers do.
        if (m.move.isPass() && game.Rules == RuleSet::Tournament) continue;
        // A pass that gets here was made under the other rules. The string holds cells only, so
        // skipping the pass would lose the change of turn.
        if (m.move.isPass())
            fail(QCoreApplication::translate(
                "GameFile",
                "Partii s vynechaným tahem nelze zapsat jako řetězec tahů; uložte ji příkazem "
                "„Uložit partii…“"));
        moves.push_back(m.move);
    }
    return QString::fromStdString(notation::writeMoveString(moves));
}

GameFile::Game GameFile::fromMoveString(const QString& text)
{
    Game game;
    game.source = clipboardSource();
    // Checked before the text is converted or parsed: 4096 characters still pass, 4097 are
    // refused.
    if (text.size() > MaxMoveStringLength)
        fail(QCoreApplication::translate(
                 "GameFile", "%1 je příliš dlouhý: tahy jedné partie mají nejvýše %2 znaků")
                 .arg(game.source, QString::number(MaxMoveStringLength)));
    try {
        // The string names no board, so size keeps its default of 8.
        game.moves = notation::readMoveString(text.toStdString());
    } catch (const NotationError& e) {
        // The flag selects the wording about a missing move instead of the one about the GGF
        // format.
        fail(faultText(e, game.source, true));
    }
    return game;
}

ReplayedGame GameFile::replay(TGame& shown, GameSettings settings, const Game& game)
{
    // settings is a copy, so the board size of the read game replaces the chosen one for this
    // replay only, not for the caller.
    settings.boardSize = static_cast<std::uint16_t>(game.size);
    try {
        return replayGame(shown, settings, game.moves);
    } catch (const NotationError& e) {
        // fail() never returns, so this path needs no result.
        fail(faultText(e, game.source, false, settings.rules));
    }
}
