// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/notation/cellname.h"
#include "engine/notation/ggf.h"
#include "engine/notation/obf.h"

using notation::NotationError;
using Kind = NotationError::Kind;

namespace {

// The game replayed from the start through the rules core: every move must be legal.
Position replayed(unsigned size, const std::vector<Move>& moves)
{
    // Whatever play throws on a move it refuses leaves this function uncaught, so callers can test
    // a whole game for legality with one expectation.
    Position p = Position::start(size);
    for (const Move m : moves)
        p = p.play(m);
    return p;
}

// The opening of many tournament games, in the notation every Othello program shares.
const std::string Tiger = "f5d6c3d3c4f4f6f3e6e7";

} // namespace

TEST(CellName, TheStartIsTheTournamentStart)
{
    // Black, player 1, on e4 and d5; white on d4 and e5, on every size's middle.
    for (const unsigned size : {8u, 10u, 12u}) {
        const Position start = Position::start(size);
        // The shift that takes a name on 8 x 8 to the same place in the middle of a larger board:
        // 0, 1 or 2. On 12 x 12 e4 becomes g6.
        const unsigned off = (size - 8) / 2;
        auto owner = [&](char column, unsigned row) {
            // The closing zero makes the single letter a C string, which the row number can be
            // appended to.
            const char name[] = {static_cast<char>(column + off), 0};
            const Move m = *notation::parseCellName(name + std::to_string(row + off), size);
            return start.owner(m.x(), m.y());
        };
        EXPECT_EQ(owner('e', 4), Player::First) << size;
        EXPECT_EQ(owner('d', 5), Player::First) << size;
        EXPECT_EQ(owner('d', 4), Player::Second) << size;
        EXPECT_EQ(owner('e', 5), Player::Second) << size;
    }
}

// What every opening book says of the first moves: black may open on c4, d3,
// e6 or f5; f5 turns e5, and white's three replies are those of the
// perpendicular (d6), parallel (f4) and diagonal (f6) openings.
TEST(CellName, TheFirstMovesAreThoseOfTheOpeningBooks)
{
    // The names are put in a set, so the comparison does not depend on the order in which the
    // cells are walked.
    auto names = [](const BoardCells& cells) {
        std::set<std::string> set;
        for (const Move m : cells)
            set.insert(notation::cellName(m, 8));
        return set;
    };
    const Position start = Position::start(8);
    EXPECT_EQ(names(start.legalMoves(Player::First)),
              (std::set<std::string>{"c4", "d3", "e6", "f5"}));
    const Position f5 = start.play(*notation::parseCellName("f5", 8));
    // Four stones after one move: the two of the start, the new one on f5 and e5, which was turned
    // between f5 and d5.
    EXPECT_EQ(names(f5.stones(Player::First)), (std::set<std::string>{"d5", "e4", "e5", "f5"}));
    EXPECT_EQ(names(f5.legalMoves(Player::Second)), (std::set<std::string>{"d6", "f4", "f6"}));
}

TEST(CellName, NamesAndCellsAgreeOnEveryCellOfEverySize)
{
    for (const unsigned size : {8u, 10u, 12u})
        for (unsigned y = 0; y < size; ++y)
            for (unsigned x = 0; x < size; ++x) {
                const Move m = Move::at(x, y);
                const std::string name = notation::cellName(m, size);
                EXPECT_EQ(notation::parseCellName(name, size), m) << name;
            }
    // Rows are numbered from the bottom while y counts from the top, so the row is the size less
    // y: y = 7 on 8 x 8 is row 1, and y = 0 on 12 x 12 is row 12.
    EXPECT_EQ(notation::cellName(Move::at(0, 7), 8), "a1");
    EXPECT_EQ(notation::cellName(Move::at(11, 0), 12), "l12");
    // Capital letters are read too, though names are written in small ones.
    EXPECT_EQ(notation::parseCellName("H8", 8), Move::at(7, 0));
}

TEST(CellName, RefusesWhatNamesNoCell)
{
    // The refused texts include a column or row just past the board (i1, a9), row 0, a leading
    // zero, a digit too many, the parts in the wrong order, the pass and a space inside the name.
    for (const char* text : {"", "e", "i1", "a9", "a0", "a01", "e44", "4e", "pa", "-1", "e 4"})
        EXPECT_FALSE(notation::parseCellName(text, 8)) << text;
    // The limit follows the size given: j is the tenth column and k the eleventh, so k10 is off
    // this board though it would be a cell on 12 x 12.
    EXPECT_FALSE(notation::parseCellName("k10", 10));
    EXPECT_TRUE(notation::parseCellName("j10", 10));
}

TEST(MoveString, TheTigerOpeningReadsAndWritesBack)
{
    const std::vector<Move> moves = notation::readMoveString(Tiger);
    ASSERT_EQ(moves.size(), 10u);
    EXPECT_EQ(moves[0], Move::at(5, 3)); // f5
    EXPECT_NO_THROW(replayed(8, moves));
    EXPECT_EQ(notation::writeMoveString(moves), Tiger);
    // Spaces, line breaks and capitals between and in the moves make no difference to what is
    // read.
    EXPECT_EQ(notation::readMoveString(" F5 d6\nC3d3 c4f4f6f3e6e7 "), moves);
}

TEST(MoveString, PassesAreLeftOutOfTheString)
{
    // The string keeps no trace of the pass, so it does not read back as the same list of moves.
    EXPECT_EQ(notation::writeMoveString({Move::at(5, 3), Move::pass(), Move::at(3, 2)}), "f5d6");
}

TEST(MoveString, NamesTheFirstBadMove)
{
    // Moves are numbered from 1, and 0 stands for an error that belongs to no single move. The
    // token is the text that could not be read: in "f5d6c" the third move is a lone c.
    struct Case {
        const char* text;
        Kind kind;
        unsigned number;
        const char* token;
    } cases[] = {
        {"", Kind::NotOneGame, 0, ""},
        {"f5d6z3", Kind::BadMove, 3, "z3"},
        {"f5d6c", Kind::BadMove, 3, "c"},
        {"f5d9", Kind::BadMove, 2, "d9"},
    };
    for (const Case& c : cases) {
        try {
            notation::readMoveString(c.text);
            // Reached when nothing was thrown. The failure is noted without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << c.text;
        } catch (const NotationError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.text;
            EXPECT_EQ(e.moveNumber(), c.number) << c.text;
            EXPECT_EQ(e.token(), c.token) << c.text;
        }
    }
}

TEST(Ggf, AGameWrittenHereReadsBackWhole)
{
    for (const unsigned size : {8u, 10u, 12u}) {
        notation::GgfGame game;
        game.size = size;
        game.place = "Tumbrik";
        game.date = "2026.12.19_10:00:00.UTC";
        // Brackets and the backslash have a meaning in the format itself, as the semicolon and the
        // round bracket in the other name do. The names must come back unchanged, so the writer
        // and the reader have to agree on how these are escaped.
        game.black = "Jan [první] \\ Novák";
        game.white = "Tumbrik mistr ;)";
        game.blackMargin = -4;
        const Position start = Position::start(size);
        // The pass need not be legal at this point: writing and reading back handle the moves as
        // text and do not play them.
        game.moves = {*start.legalMoves(Player::First).begin(), Move::pass()};
        const std::string text = notation::writeGgf(game);
        EXPECT_NE(text.find("TY[" + std::to_string(size) + "]"), std::string::npos) << text;
        const notation::GgfGame back = notation::readGgf(text);
        EXPECT_EQ(back.size, size);
        EXPECT_EQ(back.black, game.black);
        EXPECT_EQ(back.white, game.white);
        EXPECT_EQ(back.date, game.date);
        EXPECT_EQ(back.blackMargin, -4);
        EXPECT_EQ(back.moves, game.moves);
    }
}

TEST(Ggf, WritesTheFormatOfTheServers)
{
    notation::GgfGame game;
    game.place = "Tumbrik";
    game.date = "2026.12.19_10:00:00.UTC";
    game.black = "Eva";
    game.white = "Tumbrik 5";
    // No size and no margin are set: the text below shows board 8 as the default and has no RE
    // entry for a game without a result. The board is written from row 1 up, so its fourth group,
    // ---O*---, has white on d4 and black on e4.
    game.moves = notation::readMoveString("f5d6");
    EXPECT_EQ(notation::writeGgf(game),
              "(;GM[Othello]PC[Tumbrik]DT[2026.12.19_10:00:00.UTC]PB[Eva]PW[Tumbrik 5]TY[8]"
              "BO[8 -------- -------- -------- ---O*--- ---*O--- -------- -------- -------- *]"
              "B[f5]W[d6];)");
}

TEST(Ggf, ReadsAServerGameWithTimesEvaluationsAndAPass)
{
    // The board here is one run of 64 signs without spaces. In a move just the part before the
    // first slash names the cell, so F5//0.01 is f5, and PA is a pass.
    const std::string text =
        "\n(;GM[Othello]PC[GGS/os]DT[2003.11.24_00:41:47.MST]PB[alpha]PW[beta]RB[2109.24]"
        "RW[1904.01]TI[05:00//02:00]TY[8]RE[+18.000]\n"
        "BO[8 ---------------------------O*------*O--------------------------- *]\n"
        "B[F5//0.01]W[d6/-1.50/3.2]B[c3]W[PA]B[d3];)\n";
    const notation::GgfGame game = notation::readGgf(text);
    EXPECT_EQ(game.black, "alpha");
    EXPECT_EQ(game.blackMargin, 18);
    // The pass counts as a move of its own, so the five include it at index 3.
    ASSERT_EQ(game.moves.size(), 5u);
    EXPECT_EQ(game.moves[0], Move::at(5, 3));
    EXPECT_TRUE(game.moves[3].isPass());
}

TEST(Ggf, RefusesWhatIsNotOneGameFromTheStart)
{
    // The standard start on 8 x 8, put into the cases that must fail for another reason, and into
    // the one whose board does not fit its TY[10].
    const std::string start8 =
        "BO[8 ---------------------------O*------*O--------------------------- *]";
    struct Case {
        std::string text;
        Kind kind;
        unsigned number;
    } cases[] = {
        {"", Kind::NotOneGame, 0},
        {"just words", Kind::NotOneGame, 0},
        {"(;GM[Othello]TY[8]B[f5];)(;GM[Othello]TY[8];)", Kind::NotOneGame, 0},
        {"(;GM[Othello]TY[8]B[f5;)", Kind::NotOneGame, 0},
        {"(;GM[Amazons]TY[10];)", Kind::NotOthello, 0},
        {"(;TY[8]B[f5];)", Kind::NotOthello, 0},
        {"(;GM[Othello]TY[6];)", Kind::BoardSize, 0},
        {"(;GM[Othello]TY[8r];)", Kind::BoardSize, 0},
        {"(;GM[Othello]TY[10]" + start8 + ";)", Kind::BoardSize, 0},
        {"(;GM[Othello]TY[8]BO[8 ---------------------------*O------O*--------------------------- "
         "*];)",
         Kind::StartPosition, 0},
        {"(;GM[Othello]TY[8]BO[8 ---------------------------O*------*O--------------------------- "
         "O];)",
         Kind::StartPosition, 0},
        {"(;GM[Othello]TY[8]" + start8 + "B[f5]W[d6]B[x9];)", Kind::BadMove, 3},
        {"(;GM[Othello]TY[8]" + start8 + "B[f5]B[d6];)", Kind::OutOfTurn, 2},
        {"(;GM[Othello]TY[8]" + start8 + "W[f5];)", Kind::OutOfTurn, 1},
    };
    // The kind tells which check refused the text, so each case breaks one rule. Swapped colours
    // or white to move give StartPosition. A second B in a row is OutOfTurn at move 2, and a game
    // that begins with W at move 1.
    for (const Case& c : cases) {
        try {
            notation::readGgf(c.text);
            ADD_FAILURE() << c.text;
        } catch (const NotationError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.text << ": " << e.what();
            EXPECT_EQ(e.moveNumber(), c.number) << c.text;
        }
    }
}

// The endgame test line: the board drawn from a1 is this program's board, and
// the scored moves come back in their order.
TEST(Obf, ReadsTheBoardTheSideAndTheScoredMoves)
{
    // The signs run from a1 along each row: index 27 is 3 * 8 + 3, the fourth cell of row 4, so O
    // stands on d4 and X on e4.
    const std::string start = "---------------------------OX------XO---------------------------";
    const notation::ObfPosition p = notation::readObf(start + " X; f5:+2; d3:-0; e6:+2;\r");
    EXPECT_EQ(p.position, Position::start(8, RuleSet::Tournament));
    ASSERT_EQ(p.moves.size(), 3u);
    EXPECT_EQ(notation::cellName(p.moves[0].move, 8), "f5");
    // The score was written as -0 and must be read as a plain 0.
    EXPECT_EQ(p.moves[1].margin, 0);
    // Two moves share the highest score of +2, and both are returned, in the order of the line.
    EXPECT_EQ(p.bestMoves(), (std::vector<Move>{p.moves[0].move, p.moves[2].move}));
    // The side to move may end the line: neither a semicolon nor scored moves are required after
    // it.
    const notation::ObfPosition white = notation::readObf(start + " O");
    EXPECT_EQ(white.position.toMove(), Player::Second);
    EXPECT_TRUE(white.moves.empty());
}

TEST(Obf, RefusesWhatIsNoEndgameLine)
{
    const std::string start = "---------------------------OX------XO---------------------------";
    // The bad lines include a board of 63 and one of 65 signs, an unknown sign, a missing or
    // unknown side, and a score without its plus or minus. The last but one names a real cell, a1,
    // that is not a legal move in this position, so the moves are checked against the board too.
    for (const std::string& bad :
         {std::string(""), start, start + " Y;", start.substr(1) + " X;", start + "- X;",
          std::string("---------------------------OZ------XO--------------------------- X;"),
          start + " X; f5", start + " X; f5:2;", start + " X; f5:+x;", start + " X; z9:+2;",
          start + " X; a1:+2;", start + " X f5:+2"})
        EXPECT_THROW(notation::readObf(bad), std::invalid_argument) << bad;
}
