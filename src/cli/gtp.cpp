// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/gtp.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/notation/cellname.h"

namespace {
// A command that fails; its message becomes the answer.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Works on its own copy, so the caller's token keeps its case; colours and "pass" go through here,
// while command names are compared exactly as sent.
std::string lower(std::string text)
{
    // The cast to unsigned char matters: std::tolower is undefined for a negative char other than
    // EOF, which bytes outside ASCII would give where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// As the protocol asks: control characters but tab and line end dropped, a
// tab is a blank, and a comment runs from '#' to the end of the line.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> result;
    std::string word;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '#') break;
        // The carriage return of a CR LF is dropped here too, so it never sticks to the last word.
        if (byte < 0x20 && c != '\t' && c != '\n') continue;
        if (byte == 0x7F) continue;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!word.empty()) result.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    // The last word has no blank after it to push it, and a '#' right behind a word leaves the
    // loop early.
    if (!word.empty()) result.push_back(word);
    return result;
}

// One to nine digits count as an id. A longer run of digits is left in place as the command and
// fails as unknown, without an id.
bool isNumber(const std::string& token)
{
    return !token.empty() && token.size() < 10 &&
           std::all_of(token.begin(), token.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Maps a colour to the engine's player number, 1 for black and 2 for white, as its play and
// genmove lines expect.
unsigned colour(const std::string& token)
{
    const std::string c = lower(token);
    if (c == "b" || c == "black") return 1;
    if (c == "w" || c == "white") return 2;
    throw Failure("invalid color");
}

void requireCount(const std::vector<std::string>& args, std::size_t count, const char* usage)
{
    if (args.size() != count) throw Failure(std::string("syntax error: ") + usage);
}
} // namespace

GtpProtocol::GtpProtocol(unsigned level, std::optional<std::uint64_t> nodes) : level_(level)
{
    // The order matters: the engine only notes the rules, and the next new game, here the one
    // boardsize starts, takes them over. A refused line throws out of the constructor.
    engine("rules tournament");
    engine("boardsize 8");
    if (nodes) engine("nodes " + std::to_string(*nodes));
}

const std::vector<std::string>& GtpProtocol::commands()
{
    // run() compares the names on its own, so a new command has to be added both here and there.
    static const std::vector<std::string> list = {
        "protocol_version", "name",        "version", "known_command", "list_commands",
        "boardsize",        "clear_board", "play",    "genmove",       "undo",
        "showboard",        "final_score", "quit"};
    return list;
}

std::string GtpProtocol::answer(const std::string& line)
{
    std::vector<std::string> tokens = words(line);
    if (tokens.empty()) return {};
    std::string id;
    // "7 play b d3" gives id "7" and command "play"; the answer then starts "=7" or "?7". Without
    // an id it starts "= " or "? ".
    if (isNumber(tokens[0])) {
        id = tokens[0];
        tokens.erase(tokens.begin());
    }
    if (tokens.empty()) return "?" + id + " missing command\n\n";
    const std::string command = tokens[0];
    const Args args(tokens.begin() + 1, tokens.end());
    // Whatever fails below, a Failure or an exception from the standard library, ends as a "?"
    // answer, and the loop goes on with the next line.
    try {
        const std::string result = run(command, args);
        return "=" + id + " " + result + "\n\n";
    } catch (const std::exception& e) {
        return "?" + id + " " + e.what() + "\n\n";
    }
}

std::string GtpProtocol::run(const std::string& command, const Args& args)
{
    if (command == "protocol_version") return "2";
    if (command == "name") return "Tumbrik";
    if (command == "version") return TUMBRIK_VERSION;
    if (command == "known_command") {
        requireCount(args, 1, "known_command COMMAND");
        const auto& list = commands();
        return std::find(list.begin(), list.end(), args[0]) != list.end() ? "true" : "false";
    }
    if (command == "list_commands") {
        std::string text;
        // Single line feeds between the names and none at the end, since an empty line would end
        // the answer early.
        for (const std::string& c : commands())
            text += (text.empty() ? "" : "\n") + c;
        return text;
    }
    if (command == "boardsize") return boardsize(args);
    if (command == "clear_board") return clearBoard(args);
    if (command == "play") return play(args);
    if (command == "genmove") return genmove(args);
    if (command == "undo") return undo(args);
    if (command == "showboard") return showboard(args);
    if (command == "final_score") return finalScore(args);
    if (command == "quit") {
        // The engine keeps the quit flag that quitRequested() reads; this command is still
        // answered before the serving loop looks at it.
        engine("quit");
        return "";
    }
    throw Failure("unknown command");
}

std::string GtpProtocol::engine(const std::string& line)
{
    // Two characters go at the front and two line feeds at the end: "= 2 3\n\n" has 7 characters,
    // and the 3 from index 2 are "2 3". A bare "= \n\n" gives an empty text.
    const std::string a = engine_.answer(line);
    // "= result\n\n" or "? message\n\n".
    const std::string text = a.size() >= 4 ? a.substr(2, a.size() - 4) : std::string();
    if (a.rfind("? ", 0) == 0) throw Failure(text);
    return text;
}

std::string GtpProtocol::boardsize(const Args& args)
{
    requireCount(args, 1, "boardsize SIZE");
    if (args[0] != "8" && args[0] != "10" && args[0] != "12") throw Failure("unacceptable size");
    engine("boardsize " + args[0]);
    // The new game emptied the engine's history, so steps kept from the old one would ask it to
    // undo moves it no longer has.
    steps_.clear();
    passTaken_ = 0;
    return "";
}

std::string GtpProtocol::clearBoard(const Args& args)
{
    requireCount(args, 0, "clear_board");
    engine("clear_board");
    steps_.clear();
    passTaken_ = 0;
    return "";
}

bool GtpProtocol::passPending(unsigned p) const
{
    // Say black moves and white has no reply: the engine files white's pass and black is to move
    // again, so this holds for player 2 until takePass() notes the list's length.
    const TGame& game = engine_.game();
    return game.CurrentPlayer != p && game.ForcedPass() && raw(game.lastMove()->player) == p &&
           game.moves().size() != passTaken_;
}

void GtpProtocol::takePass()
{
    passTaken_ = engine_.game().moves().size();
    steps_.push_back(false);
}

std::string GtpProtocol::play(const Args& args)
{
    requireCount(args, 2, "play COLOR VERTEX");
    const unsigned p = colour(args[0]);
    const TGame& game = engine_.game();
    if (lower(args[1]) == "pass") {
        // A pass is accepted only where the rules already made one; a player who can move may not
        // pass.
        if (!passPending(p)) throw Failure("illegal move");
        takePass();
        return "";
    }
    const std::optional<Move> m = notation::parseCellName(args[1], game.BoardSize);
    if (!m) throw Failure("invalid vertex");
    try {
        engine("play " + std::to_string(p) + " " + std::to_string(m->x()) + " " +
               std::to_string(m->y()));
    } catch (const Failure&) {
        // Each refusal of the engine, be it the wrong turn, a finished game or a bad cell, is
        // reported in the same words.
        throw Failure("illegal move");
    }
    // Reached only when the engine accepted the move, so each true step has one entry in its
    // history.
    steps_.push_back(true);
    // No list that holds a move has length 0, so the next forced pass counts as not yet taken.
    passTaken_ = 0;
    return "";
}

std::string GtpProtocol::genmove(const Args& args)
{
    requireCount(args, 1, "genmove COLOR");
    const unsigned p = colour(args[0]);
    const TGame& game = engine_.game();
    // Nothing to play: the controller hears a pass, which changes nothing here.
    if (passPending(p) || game.Result != raw(GameResult::Open)) {
        takePass();
        return "pass";
    }
    const std::string xy = engine("genmove " + std::to_string(p) + " " + std::to_string(level_));
    // The engine answers "x y", never a pass: "2 3" splits into column 2 and row 3, both counted
    // from 0.
    const std::size_t blank = xy.find(' ');
    const Move m = Move::at(static_cast<unsigned>(std::stoul(xy.substr(0, blank))),
                            static_cast<unsigned>(std::stoul(xy.substr(blank + 1))));
    steps_.push_back(true);
    passTaken_ = 0;
    return vertex(m);
}

std::string GtpProtocol::undo(const Args& args)
{
    requireCount(args, 0, "undo");
    if (steps_.empty()) throw Failure("cannot undo");
    const bool reachedEngine = steps_.back();
    // After a move and the pass it forced, steps_ ends in true, false: the first undo only drops
    // the pass, the second takes back both in the engine, whose snapshot predates the move. A
    // refusal throws before the pop, leaving steps_ as it was.
    if (reachedEngine) engine("undo");
    steps_.pop_back();
    // An undone pass is pending again and can be sent or asked for once more.
    passTaken_ = 0;
    return "";
}

std::string GtpProtocol::vertex(Move m) const
{
    std::string name = notation::cellName(m, engine_.game().BoardSize);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Black X, white O, the top row first with its number, the letters above and below.
std::string GtpProtocol::showboard(const Args& args) const
{
    requireCount(args, 0, "showboard");
    const TGame& game = engine_.game();
    const unsigned size = game.BoardSize;
    std::string letters = "   ";
    for (unsigned x = 0; x < size; ++x)
        letters += std::string(1, static_cast<char>('A' + x)) + " ";
    std::string text = "\n" + letters + "\n";
    // Row y = 0 is the top one and carries the highest number, 8 on a board of 8. One-digit
    // numbers get a blank in front, so that row 9 lines up with row 10.
    for (unsigned y = 0; y < size; ++y) {
        const std::string row = std::to_string(size - y);
        text += std::string(2 - std::min<std::size_t>(2, row.size()), ' ') + row + " ";
        for (unsigned x = 0; x < size; ++x)
            text += std::string(1, ".XO?"[ownerOf(game.Board(x, y)) & 3]) + " ";
        text += row + "\n";
    }
    text += letters + "\n";
    text += game.Result != raw(GameResult::Open)
                ? "game over"
                : std::string(game.CurrentPlayer == 1 ? "black" : "white") + " to move";
    return text;
}

// Tournament rules: the empty cells go to the winner.
std::string GtpProtocol::finalScore(const Args& args) const
{
    requireCount(args, 0, "final_score");
    const TGame& game = engine_.game();
    if (game.Result == raw(GameResult::Open)) throw Failure("game not over");
    // Converted to int first, so that a win for white comes out negative: 24 to 40 gives -16,
    // printed as "W+16".
    const int margin = int(game.FinalCount(1)) - int(game.FinalCount(2));
    if (margin == 0) return "0";
    return (margin > 0 ? "B+" : "W+") + std::to_string(margin > 0 ? margin : -margin);
}
