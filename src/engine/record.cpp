// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tgame.h"

#include <string>

// The header's texts as Windows-1250 bytes: the record holds raw bytes.
namespace {
const char* const RecordTitle = "Z\xE1znam tah\xF9 hry Tumbrik";
const char* const RecordComment = "; Nastaven\xED hry: velikost, typ hry, za\xE8\xEDnaj\xED"
                                  "c\xED hr\xE1\xE8, hr\xE1\xE8 "
                                  "\xE8lov\xECk, obt\xED\x9Enost hr\xE1\xE8\xF9 1 a 2";
} // namespace

void TGame::WriteRecordHeader()
{
    if (!Recording) return;
    GameRecord.clear();
    GameRecord.push_back(RecordTitle);
    GameRecord.push_back(RecordComment);
    for (unsigned value : {unsigned(BoardSize), unsigned(GameType), unsigned(CurrentPlayer),
                           unsigned(HumanPlayer), unsigned(Skill[1]), unsigned(Skill[2])})
        GameRecord.push_back(std::to_string(value));
}
