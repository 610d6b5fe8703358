// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/protocol.h"

#include <cctype>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/etumbrikbar.h"
#include "engine/levels.h"
#include "engine/notation/boardtext.h"
#include "engine/random.h"

namespace {
// Highest budget the nodes command accepts; the lowest is 1.
constexpr std::uint64_t MaxNodes = 1'000'000'000'000;
// A day.
constexpr std::uint64_t MaxSeconds = 86'400;

// A command that cannot be carried out; its message becomes the answer.
class Refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An empty result still gives "= " and the closing empty line. A result of several lines has to
// bring its own line breaks, as showboard does.
std::string success(const std::string& result)
{
    return "= " + result + "\n\n";
}

// A byte outside ASCII as \xHH, so that every answer is valid UTF-8.
void appendAscii(std::string& text, char c, char control)
{
    // Plain char may be signed, so without the cast a byte such as 0xC5 could turn negative and
    // pass for ASCII below.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
        // Control bytes, line breaks among them, and 0x7F become the caller's replacement, so none
        // of them can break an answer into more lines.
        text.push_back(byte < 0x20 || byte == 0x7F ? control : c);
        return;
    }
    const char* const digits = "0123456789abcdef";
    text += "\\x";
    // High half first, then low: 0xC5 gives digits[12] and digits[5], written as \xc5.
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0xF]);
}

// Echoed input stays short and on one line, whatever bytes it held.
std::string quoted(const std::string& token)
{
    // Counted in bytes of input, before escaping. The cut may fall inside a UTF-8 character, which
    // does no harm because each byte of it is escaped on its own. With 24 escapes of four
    // characters, the dots and the quotes, the longest echo is 101 characters.
    constexpr std::size_t Shown = 24;
    std::string shown;
    for (const char c : token.substr(0, Shown))
        appendAscii(shown, c, '?');
    if (token.size() > Shown) shown += "...";
    return "'" + shown + "'";
}

// The engine's own messages are short, but an answer must stay one line.
std::string oneLine(const std::string& message)
{
    std::string line;
    for (const char c : message)
        appendAscii(line, c, ' ');
    // A message without text would leave a bare "? ", so a word stands in for it.
    return line.empty() ? "error" : line;
}

// Splits at white space and never yields an empty word, however many blanks stand together or at
// the ends. number() depends on this when it looks at the first character of a token.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> result;
    std::string word;
    for (const char c : line) {
        // isspace is undefined for negative values, which a signed char would give for bytes
        // outside ASCII.
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) result.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) result.push_back(word);
    return result;
}

// Counts the arguments without the command word, both limits included. The handlers call it first,
// because they index args without a check of their own.
void requireCount(const std::vector<std::string>& args, std::size_t low, std::size_t high,
                  const char* usage)
{
    if (args.size() < low || args.size() > high) throw Refused(std::string("usage: ") + usage);
}

// A whole number from low to high. A negative or too large number is out of
// range, with `range` saying what is allowed; anything else is not a number.
std::uint64_t number(const std::string& token, std::uint64_t low, std::uint64_t high,
                     const std::string& range)
{
    // Needs a token that is not empty, as words() delivers it.
    const bool negative = token[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    // A lone minus sign has no digits to read.
    if (first == token.size()) throw Refused("not a whole number: " + quoted(token));
    std::uint64_t value = 0;
    bool tooLarge = false;
    for (std::size_t i = first; i < token.size(); ++i) {
        const char c = token[i];
        if (c < '0' || c > '9') throw Refused("not a whole number: " + quoted(token));
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap silently: value * 10 +
        // digit fits exactly when value is at most (max - digit) / 10. The loop goes on after an
        // overflow so that a later letter still makes the token "not a whole number" instead of
        // out of range.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            tooLarge = true;
        else
            value = value * 10 + digit;
    }
    // The minus sign alone is enough to refuse, so "-0" is out of range even where 0 is allowed.
    if (negative || tooLarge || value < low || value > high) throw Refused(range);
    return value;
}

unsigned player(const std::string& token)
{
    return static_cast<unsigned>(number(token, 1, 2, "player must be 1 or 2"));
}
} // namespace

EngineProtocol::EngineProtocol() : EngineProtocol(std::make_unique<ProtocolView>()) {}

// The view must not be null. game_ is built on *view_ by its initializer in the class, so view_
// has to stay declared before game_.
EngineProtocol::EngineProtocol(std::unique_ptr<ProtocolView> view) : view_(std::move(view))
{
    // Nothing to draw and no gauge to move: the engine runs as in a quiet test run.
    view_->quiet = true;
    // Runs after the view has been made quiet, so the engine never starts on a view that is not.
    game_.Init();
}

std::string EngineProtocol::refusal(const std::string& message)
{
    return "? " + message + "\n\n";
}

std::string EngineProtocol::answer(const std::string& line)
{
    const std::vector<std::string> tokens = words(line);
    if (tokens.empty()) return {};
    const std::string& command = tokens[0];
    const Args args(tokens.begin() + 1, tokens.end());
    try {
        if (command == "boardsize") return boardsize(args);
        if (command == "clear_board") return clearBoard(args);
        if (command == "setboard") return setboard(args);
        if (command == "play") return play(args);
        if (command == "genmove") return genmove(args);
        if (command == "undo") return undo(args);
        if (command == "showboard") return showboard(args);
        if (command == "rules") return rules(args);
        if (command == "solve") return solve(args);
        if (command == "analyse") return analyse(args);
        if (command == "nodes") return nodes(args);
        if (command == "seed") return seed(args);
        if (command == "time") return time(args);
        if (command == "quit") return quit(args);
        return refusal("unknown command: " + quoted(command));
    } catch (const Refused& e) {
        return refusal(e.what());
    } catch (const ETumbrikBar& e) {
        return refusal(std::string("engine error: ") + e.what());
    } catch (const std::exception& e) {
        return refusal(oneLine(e.what()));
    }
}

std::string EngineProtocol::boardsize(const Args& args)
{
    requireCount(args, 1, 1, "boardsize N");
    const std::string range = "board size must be 8, 10 or 12";
    const auto size = static_cast<unsigned>(number(args[0], 8, 12, range));
    // number() only checks the ends of the range, so 9 and 11 get this far and are refused here
    // with the same text.
    if (size != 8 && size != 10 && size != 12) throw Refused(range);
    newGame(size);
    return success("");
}

std::string EngineProtocol::clearBoard(const Args& args)
{
    requireCount(args, 0, 0, "clear_board");
    // Takes the size from the game itself, so the board keeps the size it has now.
    newGame(game_.BoardSize);
    return success("");
}

// The game goes on from the stones given, as if it had begun there.
std::string EngineProtocol::setboard(const Args& args)
{
    requireCount(args, 2, 2, "setboard P CELLS");
    const unsigned p = player(args[0]);
    game_.Rules = settings_.rules;
    try {
        notation::readGame(game_, args[1], game_.BoardSize, static_cast<Player>(p));
    } catch (const notation::BoardTextError& e) {
        throw Refused(e.what());
    }
    game_.CheckEnd();
    history_.clear();
    return success("");
}

// The arguments are checked before the state of the game, so a cell off the board is reported as
// such even when the game is over.
std::string EngineProtocol::play(const Args& args)
{
    requireCount(args, 3, 3, "play P X Y");
    const unsigned p = player(args[0]);
    const std::uint8_t x = coordinate(args[1]);
    const std::uint8_t y = coordinate(args[2]);
    if (gameOver()) throw Refused("game over");
    // The cell must carry the mark of the player to move; the test is a bit mask, so other marks
    // in the same cell do not matter.
    if (game_.CurrentPlayer != p || !(game_.Board(x, y) & markOf(p))) throw Refused("illegal move");
    GameHistory::Entry before = snapshot();
    game_.MakeMove(x, y);
    game_.CheckEnd();
    // Recorded only once the move has gone through: if the engine throws, no undo entry is left
    // for a move that was never answered.
    history_.record(std::move(before));
    return success("");
}

std::string EngineProtocol::genmove(const Args& args)
{
    requireCount(args, 1, 2, "genmove P [LEVEL]");
    const unsigned p = player(args[0]);
    const std::string levels = "level must be 1 to " + std::to_string(LevelCount);
    const unsigned level = args.size() == 2
                               ? static_cast<unsigned>(number(args[1], 1, LevelCount, levels))
                               : SearchLevel;
    if (gameOver()) throw Refused("game over");
    if (game_.CurrentPlayer != p)
        throw Refused("not the turn of player " + std::to_string(p) + ", player " +
                      std::to_string(game_.CurrentPlayer) + " is to move");
    GameHistory::Entry before = snapshot();
    const std::size_t made = game_.moves().size();
    game_.Skill[p] = static_cast<std::uint8_t>(level);
    game_.ComputerMove();
    game_.CheckEnd();
    // Under tournament rules a pass of the other side may follow the move.
    if (game_.moves().size() == made || game_.moves()[made].move.isPass())
        throw Refused("the engine made no move");
    const Move move = game_.moves()[made].move;
    history_.record(std::move(before));
    return success(std::to_string(move.x()) + " " + std::to_string(move.y()));
}

std::string EngineProtocol::undo(const Args& args)
{
    requireCount(args, 0, 0, "undo");
    if (!history_.canUndo()) throw Refused("nothing to undo");
    // The history takes the present state in exchange for the earlier one. No command can redo, so
    // dropRedo() below throws that state away once the game has been restored.
    std::optional<GameHistory::Entry> entry = history_.undo(snapshot());
    if (!entry) throw Refused("the position to go back to is damaged");
    GameHistory::restoreState(game_, std::move(entry->game));
    history_.dropRedo();
    return success("");
}

std::string EngineProtocol::showboard(const Args& args) const
{
    requireCount(args, 0, 0, "showboard");
    std::string text;
    // Each row starts with a line break, which leaves "= " alone on the first line and the board
    // below it.
    for (const std::string& row : notation::rows(game_))
        text += "\n" + row;
    return success(text);
}

// Taken by the next boardsize, clear_board or setboard, as a menu's setting
// is by the next new game.
std::string EngineProtocol::rules(const Args& args)
{
    requireCount(args, 1, 1, "rules tumbrik|tournament");
    if (args[0] == "tumbrik")
        settings_.rules = RuleSet::Tumbrik;
    else if (args[0] == "tournament")
        settings_.rules = RuleSet::Tournament;
    else
        throw Refused("rules must be tumbrik or tournament");
    return success("");
}

void EngineProtocol::requireToMove(unsigned p) const
{
    if (gameOver()) throw Refused("game over");
    if (game_.CurrentPlayer != p)
        throw Refused("not the turn of player " + std::to_string(p) + ", player " +
                      std::to_string(game_.CurrentPlayer) + " is to move");
}

// The exact final margin for p; the time limit, a quit or the end of the
// input stop it, and a solve stopped so is refused rather than guessed.
std::string EngineProtocol::solve(const Args& args)
{
    requireCount(args, 1, 1, "solve P");
    const unsigned p = player(args[0]);
    requireToMove(p);
    const Position position = this->position();
    if (!solver_) solver_ = std::make_unique<search::Solver>();
    search::Solution solution;
    SearchControl control;
    view_->RunSearch(control, [&] { solution = solver_->solve(position, control); });
    if (!solution.complete) throw Refused("not solved within the time limit");
    const std::string move = solution.move.isPass() ? std::string("pass")
                                                    : std::to_string(solution.move.x()) + " " +
                                                          std::to_string(solution.move.y());
    return success(move + " " + std::to_string(solution.margin));
}

// Every legal move of p with the final margin it leads to for p, each solved
// on its own, so that those solved before the time runs out stay exact; the
// others say "?".
std::string EngineProtocol::analyse(const Args& args)
{
    requireCount(args, 1, 1, "analyse P");
    const unsigned p = player(args[0]);
    requireToMove(p);
    const Position position = this->position();
    if (!solver_) solver_ = std::make_unique<search::Solver>();
    std::vector<std::pair<Move, std::optional<int>>> values;
    for (const Move m : position.legalMoves(position.toMove()))
        values.emplace_back(m, std::nullopt);
    SearchControl control;
    view_->RunSearch(control, [&] {
        for (auto& [move, value] : values) {
            if (control.stop) break;
            const Position next = position.play(move);
            if (next.isOver()) {
                value = next.margin(position.toMove());
                continue;
            }
            const search::Solution reply = solver_->solve(next, control);
            if (!reply.complete) break;
            // The reply's margin is the other side's, a pass of theirs included.
            value = -reply.margin;
        }
    });
    std::string text;
    for (const auto& [move, value] : values) {
        if (!text.empty()) text += " ";
        text += std::to_string(move.x()) + " " + std::to_string(move.y()) + " " +
                (value ? std::to_string(*value) : std::string("?"));
    }
    return success(text);
}

std::string EngineProtocol::nodes(const Args& args)
{
    requireCount(args, 1, 1, "nodes K");
    game_.setSearchNodes(
        number(args[0], 1, MaxNodes, "node budget must be 1 to " + std::to_string(MaxNodes)));
    return success("");
}

// A fixed seed makes a match repeatable: every later draw of every level
// follows from it.
std::string EngineProtocol::seed(const Args& args)
{
    requireCount(args, 1, 1, "seed S");
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    // The upper limit is the largest 64-bit value, so only negative, overflowing or non-numeric
    // seeds are refused.
    Rng::Global().Seed(number(args[0], 0, largest, "seed must be 0 to " + std::to_string(largest)));
    return success("");
}

// A searching move that would take longer ends when its time runs out, with
// the best move found so far.
std::string EngineProtocol::time(const Args& args)
{
    requireCount(args, 1, 1, "time S");
    // 0 switches the limit off, because RunSearch sets a deadline only for a positive limit. The
    // value is read as a search starts.
    view_->timeLimit = std::chrono::seconds(
        number(args[0], 0, MaxSeconds, "time must be 0 to " + std::to_string(MaxSeconds)));
    return success("");
}

std::string EngineProtocol::quit(const Args& args)
{
    requireCount(args, 0, 0, "quit");
    // Only sets a flag; the main loop looks at it after this answer has been written, so the
    // controller still gets its reply.
    quit_ = true;
    return success("");
}

// The size goes into the settings first, since NewGame takes the board from them. Clearing the
// history keeps undo within the new game.
void EngineProtocol::newGame(unsigned size)
{
    settings_.boardSize = static_cast<std::uint16_t>(size);
    game_.NewGame(settings_);
    history_.clear();
}

// Has to be taken before the move it is to undo, as it holds the game as it is at the call.
GameHistory::Entry EngineProtocol::snapshot()
{
    return {GameHistory::stateOf(game_), 0};
}

// Reads the stored result and does not examine the board, which is why the handlers call CheckEnd
// after they change the position.
bool EngineProtocol::gameOver() const
{
    return game_.Result != raw(GameResult::Open);
}

std::uint8_t EngineProtocol::coordinate(const std::string& token) const
{
    // Cells count from 0, so a board of size 8 takes 0 to 7. The limit follows the current board,
    // not the largest one.
    const std::string range = "cell outside the board: 0 to " + std::to_string(game_.BoardSize - 1);
    return static_cast<std::uint8_t>(number(token, 0, game_.BoardSize - 1u, range));
}
