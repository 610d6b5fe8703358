// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/settingsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>
#include <cerrno>
#include <charconv>
#include <map>
#include <stdexcept>
#include <unistd.h>

#include "common/textfile.h"
#include "engine/levels.h"
#include "files/regularfile.h"
#include "play/delaytext.h"

namespace {
// A settings file is a few hundred bytes; anything much larger is no settings file.
constexpr qint64 MaxSettingsSize = 64 * 1024;

// Words of the file for each value of a radio group, in the group's order.
const std::array<const char*, 3> GameTypeWords = {"personVsPerson", "personVsComputer",
                                                  "computerVsComputer"};
// The index of a word is the numeric value of its enum in both directions: text() indexes the
// tables with it and fromText() casts the found index back. Reordering a table or its enum alone
// would change what the words in existing files mean.
const std::array<const char*, 3> StarterWords = {"person", "computer", "random"};
const std::array<const char*, 2> RuleWords = {"tumbrik", "tournament"};
const std::array<const char*, 3> ConfirmationWords = {"automatic", "key", "delay"};

const char* word(bool value)
{
    return value ? "true" : "false";
}

// Returns a view into the caller's text, so the result lives no longer than that text. Counting CR
// as a blank lets lines that end in CR LF read like those that end in LF.
std::string_view trimmed(std::string_view text)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// The whole text must be the number: "12x", an empty text and a value too large for long all give
// nothing. std::from_chars skips no blanks and takes no plus sign.
std::optional<long> number(std::string_view text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<long> numberIn(std::string_view text, long low, long high)
{
    const std::optional<long> n = number(text);
    if (!n || *n < low || *n > high) return std::nullopt;
    return n;
}

std::optional<bool> boolean(std::string_view text)
{
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// The comparison goes through std::string_view, so it compares the characters, case included, and
// not the pointers.
template <std::size_t N>
std::optional<unsigned> indexOf(std::string_view text, const std::array<const char*, N>& words)
{
    for (unsigned i = 0; i < N; ++i)
        if (text == words[i]) return i;
    return std::nullopt;
}

// "section/key" to value, as QSettings names the keys of an INI file.
using Values = std::map<std::string, std::string, std::less<>>;

// Shortens the view from the front line by line; the section last seen prefixes the keys after it.
// One bad line, or a NUL anywhere, refuses the whole text.
std::optional<Values> valuesOf(std::string_view text)
{
    // An editor may have put a byte order mark before the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    Values values;
    std::string section;
    while (!text.empty()) {
        // In a last line without LF, find returns npos, which min turns into the length of the
        // rest. For "a=1" end is 3, and min(4, 3) below removes just those 3 characters;
        // remove_prefix must not go past the end.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // The length test refuses "[]"; a lone "[" already fails on its last character.
            if (line.back() != ']' || line.size() < 3) return std::nullopt;
            section = std::string(trimmed(line.substr(1, line.size() - 2)));
            continue;
        }
        // Only the first equals sign splits the line, so a value may hold others or be empty,
        // while an empty key is refused.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) return std::nullopt;
        std::string_view value = trimmed(line.substr(equals + 1));
        // QSettings quotes a value that holds a blank at its ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        const std::string key(trimmed(line.substr(0, equals)));
        // Keys before the first section are stored like those of [General], without a prefix. A
        // key given twice keeps its last value.
        values[section.empty() || section == "General" ? key : section + "/" + key] = value;
    }
    return values;
}

// Reads one key into `target` when the file has it; false for a value the
// key does not take.
template <typename Parse, typename Set>
bool take(const Values& values, const char* key, Parse parse, Set set)
{
    // The transparent std::less<> of Values lets find take the C string without building a
    // std::string. A missing key counts as success, and since set is not called the target keeps
    // its default.
    const auto found = values.find(key);
    if (found == values.end()) return true;
    const auto value = parse(std::string_view(found->second));
    if (!value) return false;
    set(*value);
    return true;
}

[[noreturn]] void failToCreate(const QString& fileName)
{
    throw std::runtime_error(QStringLiteral("Cannot create file %1").arg(fileName).toStdString());
}
} // namespace

QString SettingsFile::path()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Without a configuration folder there is no file, rather than one under /.
    if (folder.isEmpty()) return QString();
    return folder + QStringLiteral("/tumbrik/tumbrik.conf");
}

// The sections and keys written here must match the "section/key" names that fromText() asks for.
// A name changed on one side only would be passed over as unknown, and the setting would fall back
// to its default without an error.
std::string SettingsFile::text(const MenuSettings& s)
{
    const GameSettings& g = s.game;
    std::string t;
    auto line = [&t](const std::string& key, const std::string& value) {
        t += key + "=" + value + "\n";
    };
    t += "[game]\n";
    line("boardSize", std::to_string(g.boardSize));
    // at() throws std::out_of_range for an enum value beyond the table instead of reading past its
    // end.
    line("gameType", GameTypeWords.at(raw(g.gameType)));
    line("starter", StarterWords.at(static_cast<unsigned>(g.starter)));
    line("level1", std::to_string(g.level1));
    line("level2", std::to_string(g.level2));
    line("recording", word(g.recording));
    // Written only when chosen, so a file of the program's own rule stays as it always was.
    if (g.rules != RuleSet::Tumbrik) line("ruleSet", RuleWords.at(raw(g.rules)));
    t += "\n[view]\n";
    line("look", std::to_string(s.look));
    line("possibleMoves", word(s.possibleCur));
    line("opponentMoves", word(s.possibleOpp));
    line("lastMove", word(s.lastMove));
    t += "\n[sound]\n";
    line("enabled", word(s.sound));
    t += "\n[confirmation]\n";
    line("mode", ConfirmationWords.at(static_cast<unsigned>(s.confirmation)));
    // In seconds, as the dialog asks for it.
    line("delay", delayText(s.delayMs, '.'));
    if (s.position) {
        t += "\n[window]\n";
        line("x", std::to_string(s.position->x()));
        line("y", std::to_string(s.position->y()));
    }
    return t;
}

// Fills a fresh MenuSettings, so a caller gets either a complete set, with defaults for missing
// keys, or nothing.
std::optional<MenuSettings> SettingsFile::fromText(std::string_view text)
{
    const std::optional<Values> values = valuesOf(text);
    if (!values) return std::nullopt;
    const Values& v = *values;
    MenuSettings s;
    GameSettings& g = s.game;
    auto levelIn = [](std::string_view t) { return numberIn(t, 1, LevelCount); };
    auto boardSize = [](std::string_view t) -> std::optional<long> {
        const std::optional<long> n = number(t);
        if (n && (*n == 8 || *n == 10 || *n == 12)) return n;
        return std::nullopt;
    };
    // The bound keeps both coordinates well inside int, so the conversion for QPoint below loses
    // nothing. Negative places are accepted.
    constexpr long Far = 1000000;
    std::optional<long> x;
    std::optional<long> y;
    // The chain stops at the first value refused. Earlier keys are already set in s by then, but s
    // is dropped by the return below.
    const bool read =
        take(v, "game/boardSize", boardSize,
             [&](long n) { g.boardSize = static_cast<std::uint16_t>(n); }) &&
        take(
            v, "game/gameType", [](std::string_view t) { return indexOf(t, GameTypeWords); },
            [&](unsigned i) { g.gameType = static_cast<GameKind>(i); }) &&
        take(
            v, "game/starter", [](std::string_view t) { return indexOf(t, StarterWords); },
            [&](unsigned i) { g.starter = static_cast<Starter>(i); }) &&
        take(v, "game/level1", levelIn, [&](long n) { g.level1 = static_cast<std::uint8_t>(n); }) &&
        take(v, "game/level2", levelIn, [&](long n) { g.level2 = static_cast<std::uint8_t>(n); }) &&
        take(v, "game/recording", boolean, [&](bool b) { g.recording = b; }) &&
        take(
            v, "game/ruleSet", [](std::string_view t) { return indexOf(t, RuleWords); },
            [&](unsigned i) { g.rules = static_cast<RuleSet>(i); }) &&
        take(
            v, "view/look", [](std::string_view t) { return numberIn(t, 1, 3); },
            [&](long n) { s.look = static_cast<unsigned>(n); }) &&
        take(v, "view/possibleMoves", boolean, [&](bool b) { s.possibleCur = b; }) &&
        take(v, "view/opponentMoves", boolean, [&](bool b) { s.possibleOpp = b; }) &&
        take(v, "view/lastMove", boolean, [&](bool b) { s.lastMove = b; }) &&
        take(v, "sound/enabled", boolean, [&](bool b) { s.sound = b; }) &&
        take(
            v, "confirmation/mode",
            [](std::string_view t) { return indexOf(t, ConfirmationWords); },
            [&](unsigned i) { s.confirmation = static_cast<Confirmation>(i); }) &&
        take(
            v, "confirmation/delay",
            [](std::string_view t) -> std::optional<int> {
                const DelayInput delay = readDelay(t);
                if (delay.status != DelayInput::Status::Ok) return std::nullopt;
                return delay.ms;
            },
            [&](int ms) { s.delayMs = ms; }) &&
        take(
            v, "window/x", [](std::string_view t) { return numberIn(t, -Far, Far); },
            [&](long n) { x = n; }) &&
        take(
            v, "window/y", [](std::string_view t) { return numberIn(t, -Far, Far); },
            [&](long n) { y = n; });
    if (!read) return std::nullopt;
    // Half a place is none.
    if (x && y) s.position = QPoint(int(*x), int(*y));
    return s;
}

SettingsFile::Loaded SettingsFile::load(const QString& fileName)
{
    Loaded loaded;
    if (fileName.isEmpty()) return loaded;
    const int fd = files::openRegularFile(QFile::encodeName(fileName).constData());
    if (fd < 0) {
        // errno is tested before another call can change it. ENOENT leaves the state Absent; any
        // other failure is one the user hears about.
        if (errno != ENOENT) loaded.state = Loaded::State::PassedOver;
        return loaded;
    }
    std::string bytes;
    bool whole = true;
    {
        char piece[4096];
        for (;;) {
            // A read interrupted by a signal is repeated. Otherwise 0 means the end of the file,
            // the only way out that leaves `whole` true.
            const ssize_t n = ::read(fd, piece, sizeof piece);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                whole = n == 0;
                break;
            }
            bytes.append(piece, std::size_t(n));
            // Checked after each piece, so memory stays bounded even if the file grows while it is
            // read: exactly 65536 bytes pass, and at most 65536 + 4096 are ever held.
            if (qint64(bytes.size()) > MaxSettingsSize) {
                whole = false;
                break;
            }
        }
        ::close(fd);
    }
    // A text cut short is not parsed at all: its beginning could be valid by itself, and the
    // settings in the lost part would silently become defaults.
    const std::optional<MenuSettings> settings = whole ? fromText(bytes) : std::nullopt;
    if (!settings) {
        loaded.state = Loaded::State::PassedOver;
        return loaded;
    }
    loaded.state = Loaded::State::Read;
    loaded.settings = *settings;
    return loaded;
}

void SettingsFile::save(const QString& fileName, const MenuSettings& settings)
{
    // mkpath also succeeds when the folder already exists, so this fails only for an empty name or
    // a folder that cannot be made.
    if (fileName.isEmpty() || !QDir().mkpath(QFileInfo(fileName).absolutePath()))
        failToCreate(fileName);
    // The text is complete before writeBytes is entered, so an exception from text() leaves the
    // file untouched.
    TextFile::writeBytes(fileName, text(settings));
}

void SettingsFile::remove(const QString& fileName)
{
    if (fileName.isEmpty()) return;
    if (::unlink(QFile::encodeName(fileName).constData()) != 0 && errno != ENOENT)
        throw std::runtime_error(
            QCoreApplication::translate("SettingsFile", "Soubor nastavení %1 nelze odstranit")
                .arg(fileName)
                .toStdString());
    // rmdir refuses a folder that still holds something, so other files there survive and the
    // result needs no check.
    QDir().rmdir(QFileInfo(fileName).absolutePath());
}
