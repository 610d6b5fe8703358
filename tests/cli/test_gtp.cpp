// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/gtp.h"
#include "engine/notation/cellname.h"
#include "engine/position/position.h"
#include "engine/random.h"
#include "randomrestore.h"

namespace {
// A success without text still carries the blank after "=", and the empty line that ends every
// answer.
const std::string Ok = "= \n\n";

// Frames a success for a command sent without an id. With an id the number follows the sign
// directly, as in "=17 2", so those rows spell out their answers.
std::string result(const std::string& text)
{
    return "= " + text + "\n\n";
}

std::string failure(const std::string& message)
{
    return "? " + message + "\n\n";
}

// The whole answer to showboard for a new 8 x 8 game, row 8 on top. X is black: D3 is a legal
// first move because it encloses the O on D4 against the X on D5. The last line names the side to
// move, and the match test cuts it off when it compares boards.
const std::string StartBoard = "= \n"
                               "   A B C D E F G H \n"
                               " 8 . . . . . . . . 8\n"
                               " 7 . . . . . . . . 7\n"
                               " 6 . . . . . . . . 6\n"
                               " 5 . . . X O . . . 5\n"
                               " 4 . . . O X . . . 4\n"
                               " 3 . . . . . . . . 3\n"
                               " 2 . . . . . . . . 2\n"
                               " 1 . . . . . . . . 1\n"
                               "   A B C D E F G H \n"
                               "black to move\n\n";

// One row of the table. name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores; answer is compared in full, line ends included.
struct GtpCase {
    const char* name;
    std::vector<std::string> setup; // each answered with success
    std::string line;
    std::string answer;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on failure in place
// of the raw bytes of the struct.
void PrintTo(const GtpCase& c, std::ostream* os)
{
    *os << c.name;
}

class GtpAnswers : public testing::TestWithParam<GtpCase> {};

TEST_P(GtpAnswers, OneLineGetsItsAnswer)
{
    GtpProtocol gtp(1, 1000);
    // An ASSERT, so that a setup line that fails ends the test there and is not mistaken for a
    // wrong answer to the line under test.
    for (const std::string& line : GetParam().setup)
        ASSERT_EQ(gtp.answer(line).rfind("=", 0), 0u) << line;
    EXPECT_EQ(gtp.answer(GetParam().line), GetParam().answer);
}

// The rows keep two refusals apart: a vertex that names no cell of the board is "invalid vertex",
// while a real cell that may not be played, or a pass with a move at hand, is "illegal move". A
// line holding only a comment gets no answer at all, not even an empty success. In LargerBoard, e4
// is occupied at the start on 8 x 8 but playable on 10 x 10, so the row passes only if boardsize
// took effect.
INSTANTIATE_TEST_SUITE_P(
    Table, GtpAnswers,
    testing::Values(
        GtpCase{"ProtocolVersion", {}, "protocol_version", result("2")},
        GtpCase{"IdIsEchoed", {}, "17 protocol_version", "=17 2\n\n"},
        GtpCase{"IdOnFailure", {}, "3 boardsize 9", "?3 unacceptable size\n\n"},
        GtpCase{"Name", {}, "name", result("Tumbrik")},
        GtpCase{"CommentIgnored", {}, "name # who are you", result("Tumbrik")},
        GtpCase{"TabIsABlank", {}, "known_command\tplay", result("true")},
        GtpCase{"KnownCommand", {}, "known_command final_score", result("true")},
        GtpCase{"UnknownToKnownCommand", {}, "known_command solve", result("false")},
        GtpCase{"UnknownCommand", {}, "komi 6.5", failure("unknown command")},
        GtpCase{"EmptyLineUnanswered", {}, "  # nothing", ""},
        GtpCase{"StartBoard", {}, "showboard", StartBoard},
        GtpCase{"BlackFirst", {}, "play black d3", Ok},
        GtpCase{"LowerCaseVertexAndColour", {}, "play B f5", Ok},
        GtpCase{"WhiteOutOfTurn", {}, "play white c4", failure("illegal move")},
        GtpCase{"IllegalCell", {}, "play black a1", failure("illegal move")},
        GtpCase{"OccupiedCell", {}, "play black d4", failure("illegal move")},
        GtpCase{"PassWithAMove", {}, "play black pass", failure("illegal move")},
        GtpCase{"BadColour", {}, "play red d3", failure("invalid color")},
        GtpCase{"VertexOffTheBoard", {}, "play black i9", failure("invalid vertex")},
        GtpCase{"VertexNotAName", {}, "play black 33", failure("invalid vertex")},
        GtpCase{"PlayMissingVertex", {}, "play black", failure("syntax error: play COLOR VERTEX")},
        GtpCase{"WhiteReplies", {"play black d3"}, "play white c5", Ok},
        GtpCase{"GenmoveOutOfTurn",
                {},
                "genmove white",
                failure("not the turn of player 2, player 1 is to move")},
        GtpCase{"UndoAtTheStart", {}, "undo", failure("cannot undo")},
        GtpCase{"UndoAMove", {"play black d3"}, "undo", Ok},
        GtpCase{"FinalScoreOfAnOpenGame", {}, "final_score", failure("game not over")},
        GtpCase{"LargerBoard", {"boardsize 10"}, "play black e4", Ok},
        GtpCase{"LargerBoardStart", {"boardsize 12", "play black f5"}, "play white e7", Ok},
        GtpCase{"ClearBoard", {"play black d3", "clear_board"}, "showboard", StartBoard},
        GtpCase{"Quit", {}, "quit", Ok}),
    [](const testing::TestParamInfo<GtpCase>& row) { return std::string(row.param.name); });

std::string colour(Player p)
{
    return p == Player::First ? "black" : "white";
}

// Two engines play each other through GTP, as a referee drives them: every
// generated move is legal in the rules core under tournament rules, a side
// without a move answers "pass", both boards agree all the way, and both
// give the final score that the rules core counts. Then one of them takes the
// whole game back, one undo per move or pass, board by board.
TEST(GtpMatch, TwoEnginesPlayAWholeGameAndTakeItBack)
{
    // Made before the first Seed and kept until the test ends, because the loop reseeds a
    // generator shared by the whole process.
    RandomRestore restore;
    unsigned passes = 0;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Rng::Global().Seed(seed);
        GtpProtocol black(1, 1000);
        GtpProtocol white(seed % 2 ? 4 : 5, 1000);
        // A third board, kept by the rules core alone, referees the game: it decides whose turn it
        // is and when the game ends, so an error common to both engines still shows.
        Position p = Position::start(8, RuleSet::Tournament);
        // boards[k] is the board after k moves or passes, with the start at index 0; the undo loop
        // relies on this.
        std::vector<std::string> boards{black.answer("showboard")};
        while (!p.isOver()) {
            GtpProtocol& mover = p.toMove() == Player::First ? black : white;
            GtpProtocol& other = p.toMove() == Player::First ? white : black;
            // Taken before p advances, since the other engine must be told who has just moved, not
            // who moves next.
            const std::string c = colour(p.toMove());
            const std::string a = mover.answer("genmove " + c);
            ASSERT_EQ(a.rfind("= ", 0), 0u) << a;
            // Cuts off the leading "= " and the two line ends, four characters in all: "= d3\n\n"
            // has six, which leaves "d3".
            const std::string v = a.substr(2, a.size() - 4);
            if (v == "pass") {
                ASSERT_FALSE(p.legalMoves(p.toMove()).any());
                p = p.play(Move::pass());
                ++passes;
            } else {
                const std::optional<Move> m = notation::parseCellName(v, 8);
                // The optional is tested first, so an answer that is no cell name fails here
                // without being dereferenced.
                ASSERT_TRUE(m && p.legalMoves(p.toMove()).contains(*m)) << v;
                p = p.play(*m);
            }
            ASSERT_EQ(other.answer("play " + c + " " + v), Ok) << v;
            ASSERT_EQ(black.answer("showboard"), white.answer("showboard"));
            boards.push_back(black.answer("showboard"));
        }
        const int margin = p.margin(Player::First);
        // The margin is black's, so its sign picks the winner and is dropped from the text: -6
        // becomes "W+6".
        const std::string score = margin > 0   ? "B+" + std::to_string(margin)
                                  : margin < 0 ? "W+" + std::to_string(-margin)
                                               : "0";
        EXPECT_EQ(black.answer("final_score"), result(score));
        EXPECT_EQ(white.answer("final_score"), result(score));
        // k is compared before it is decremented, so the body runs from size - 2 down to 0, once
        // per recorded move or pass. With 61 boards that is 60 undos, the first checked against
        // boards[59].
        for (std::size_t k = boards.size() - 1; k-- > 0;) {
            ASSERT_EQ(black.answer("undo"), Ok) << k;
            // A pass the engine made by itself stays on its board until the
            // move before it is taken back; only the side to move may differ.
            const std::string shown = black.answer("showboard");
            // The answer ends in two line ends. Searching backwards from size - 3 skips them and
            // finds the line end before the "to move" line, so only the board itself is compared.
            EXPECT_EQ(shown.substr(0, shown.rfind('\n', shown.size() - 3)),
                      boards[k].substr(0, boards[k].rfind('\n', boards[k].size() - 3)))
                << k;
        }
        // Back at the start the side to move must match as well, so here the whole answer is
        // compared.
        EXPECT_EQ(black.answer("showboard"), StartBoard);
        EXPECT_EQ(black.answer("undo"), failure("cannot undo"));
    }
    // Without this check the pass branch could go unused, after a change in play, and the test
    // would still succeed.
    EXPECT_GT(passes, 0u) << "no game of the series had a pass";
}

} // namespace
