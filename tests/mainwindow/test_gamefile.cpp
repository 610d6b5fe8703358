// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "closedfolder.h"
#include "common/filedialog.h"
#include "common/messages.h"
#include "engine/notation/boardtext.h"
#include "engine/notation/cellname.h"
#include "formparts.h"
#include "mainwindow/gamefile.h"
#include "mainwindow/mainwindow.h"
#include "smalldisk.h"
#include "tempfiles.h"

namespace {
// Ten moves, two characters each, black first. The copy test compares the clipboard with this
// string character by character, so it must stay lower case and without separators.
const char* const Tiger = "f5d6c3d3c4f4f6f3e6e7";
// After the eighth move black, to move, has no legal move: black wins 8 to 4.
const char* const EarlyEnd = "e6f6g6g7c4h6h8f8";
// The eight rows of the starting position, then the side to move. Tests put it inside larger GGF
// texts and, escaped, inside a regular expression.
const QByteArray Start8 = "BO[8 -------- -------- -------- ---O*--- ---*O--- -------- -------- "
                          "-------- *]";

// What a refused game must leave as it was.
struct Shown {
    std::string board;
    std::size_t moves;
    unsigned toMove;
    // Taken from the enabled state of the Zpttah1 action, not from the game, so it also checks
    // that the menu follows the history.
    bool canUndo;
    bool operator==(const Shown& o) const
    {
        return board == o.board && moves == o.moves && toMove == o.toMove && canUndo == o.canUndo;
    }
};

// Each test gets its own form and works it as a person would, through menu actions, mouse events
// and answered dialogs. Messages are collected instead of shown, so a test can check both that an
// error came and that nothing else did.
class GameFileTest : public testing::Test, protected TempFiles {
protected:
    void SetUp() override
    {
        // The handler captures this and so must not outlive the fixture; TearDown removes it. As
        // form is a member, it is already built here, and messages raised by its constructor are
        // not collected.
        Messages::setHandler([this](const MessageRequest& r) { messages.push_back(r); });
    }
    void TearDown() override
    {
        // This has to happen before the members are destroyed. messages is declared after form and
        // goes first, so a message raised while form is being destroyed would otherwise be
        // appended to a dead vector. The dialog handler is cleared because a test may have set one
        // that refers to its own local variables.
        Messages::setHandler({});
        TFileDialog::setHandler({});
    }

    MainWindowParts ui() const { return partsOf(form); }
    // Gives read access only. A test that has to change the game, such as the one on recording,
    // goes through form.game() instead.
    const TGame& game() const { return form.game(); }

    // The type is chosen before the game is started, so that the new game is of that type. A later
    // Novhra1 alone starts another game with the choices then set in the menus.
    void newGame(QAction* type)
    {
        type->trigger();
        ui().Novhra1->trigger();
    }

    // A person's moves, cell after cell, by clicks on the board.
    void play(const std::string& moveString)
    {
        // Every cell name must be exactly two characters, so a row such as 10 cannot be given
        // here. The parsed value is used without a test, so callers must pass only names of cells
        // on the present board.
        for (std::size_t i = 0; i < moveString.size(); i += 2) {
            const Move m = *notation::parseCellName(moveString.substr(i, 2), game().BoardSize);
            // The point lies three pixels inside the cell's left and top edges. With cells of 25
            // pixels, column f has index 5 and gives x = 5 * 25 + 3 = 128.
            const QPoint at(int(m.x()) * game().CellSize + 3, int(m.y()) * game().CellSize + 3);
            form.Image1MouseDown(Qt::LeftButton, at);
            form.Image1MouseUp(Qt::LeftButton, at);
        }
    }

    void save(const QString& name)
    {
        // The answer must be ready before the trigger, because the action asks for the file name
        // while trigger() is still running.
        TFileDialog::presetAnswer(path(name));
        ui().Uloitpartii1->trigger();
    }
    void load(const QString& name)
    {
        TFileDialog::presetAnswer(path(name));
        ui().Nastpartii1->trigger();
    }
    void paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        ui().Vloitzpis1->trigger();
    }

    Shown shown() const
    {
        // The values are given in the order in which Shown declares its fields; the aggregate has
        // no names here to catch a swap.
        return {notation::writeBoard(game()), game().moves().size(), game().CurrentPlayer,
                ui().Zpttah1->isEnabled()};
    }

    TForm1 form;
    std::vector<MessageRequest> messages;
};

TEST_F(GameFileTest, ASavedGameIsItsGgfWithEveryMove)
{
    newGame(ui().clvscl);
    play("f5d6c3");
    save(QStringLiteral("game.ggf"));
    // A failed save is told by a message, so this stops the test before it reads a file that may
    // not be there.
    ASSERT_TRUE(messages.empty());
    const QString text = QString::fromUtf8(contents(QStringLiteral("game.ggf")));
    // The pattern is anchored at both ends, so an additional or missing property fails the test.
    // Only the time of saving is left open, as it comes from the clock. The starting position is
    // escaped because its brackets and asterisks would otherwise act as regular expression syntax.
    const QRegularExpression expected(QRegularExpression::anchoredPattern(
        QStringLiteral("\\(;GM\\[Othello\\]PC\\[Tumbrik\\]"
                       "DT\\[\\d{4}\\.\\d\\d\\.\\d\\d_\\d\\d:\\d\\d:\\d\\d\\.UTC\\]"
                       "PB\\[Jméno hráče\\]PW\\[Jméno hráče\\]TY\\[8\\]") +
        QRegularExpression::escape(QString::fromLatin1(Start8)) +
        QStringLiteral("B\\[f5\\]W\\[d6\\]B\\[c3\\];\\)\n")));
    EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString();
}

// The two names passed to ggfText are for black and white in that order. Where the computer plays
// a colour, its own name and level replace the name given: here black is the computer, so the
// first name does not appear.
TEST_F(GameFileTest, TheComputerIsNamedByItsLevelAndAnEndedGameHasItsResult)
{
    ui().PcStart->trigger();
    ui().vysok1->trigger();
    newGame(ui().clvspc);
    // The computer has the first move and makes it on this key press. The next line makes sure
    // that exactly one move was played before the text is examined.
    form.FormKeyPress(QLatin1Char('a'));
    ASSERT_EQ(game().moves().size(), 1u);
    const QDateTime when(QDate(2026, 12, 19), QTime(10, 0), Qt::UTC);
    const std::string text =
        GameFile::ggfText(game(), {QStringLiteral("Eva"), QStringLiteral("Jan")}, when);
    EXPECT_NE(text.find("DT[2026.12.19_10:00:00.UTC]PB[Tumbrik 3]PW[Jan]TY[8]"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("RE["), std::string::npos) << "no result while the game goes on";

    newGame(ui().clvscl);
    play(EarlyEnd);
    ASSERT_EQ(game().Result, raw(GameResult::FirstWins));
    messages.clear();
    const std::string ended =
        GameFile::ggfText(game(), {QStringLiteral("Eva"), QStringLiteral("Jan")}, when);
    // The result is black's stones less white's: 8 - 4 = +4. The empty cells are not counted under
    // these rules.
    EXPECT_NE(ended.find("PB[Eva]PW[Jan]RE[+4.000]TY[8]"), std::string::npos) << ended;
}

TEST_F(GameFileTest, AGameOfTheLargerBoardsHasItsType)
{
    // The new size applies only from the next game, so it is chosen before newGame. The cell h7 is
    // to this board what f5 is to the 8 x 8 one, a legal first move beside the centre.
    ui().N12x12->trigger();
    newGame(ui().clvscl);
    play("h7");
    save(QStringLiteral("twelve.ggf"));
    const QByteArray text = contents(QStringLiteral("twelve.ggf"));
    EXPECT_TRUE(text.contains("TY[12]BO[12 ")) << text.toStdString();
    EXPECT_TRUE(text.contains("B[h7];)")) << text.toStdString();
}

TEST_F(GameFileTest, ALoadedGameIsShownAtItsLastMoveWithItsHistory)
{
    newGame(ui().clvscl);
    play(Tiger);
    const Shown played = shown();
    save(QStringLiteral("tiger.ggf"));
    // The board is emptied first, so that the comparison after loading cannot succeed merely
    // because the old game was still there.
    ui().Novhra1->trigger();
    ASSERT_EQ(game().moves().size(), 0u);

    load(QStringLiteral("tiger.ggf"));
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_EQ(shown(), played);
    EXPECT_EQ(ui().StaticText3->text(), QStringLiteral("Na řadě je hráč 1"));
    EXPECT_EQ(ui().StaticText1->text(), QString::number(game().StoneCount[1]));
    ui().Zpttah1->trigger();
    EXPECT_EQ(game().moves().size(), 9u) << "one move back, person against person";
    // Redoing the move must give the whole snapshot again, which shows that the loaded moves were
    // entered in the history as played ones are.
    ui().Znovu1->trigger();
    EXPECT_EQ(shown(), played);
}

TEST_F(GameFileTest, TheGameTypeAndLevelsOfTheMenusGoOn)
{
    // The same ten moves as Tiger. After an even number of moves without a pass black is to move,
    // and black is the person here, so the computer has no move to make after loading.
    put(QStringLiteral("tiger.ggf"),
        "(;GM[Othello]TY[8]" + Start8 + "B[f5]W[d6]B[c3]W[d3]B[c4]W[f4]B[f6]W[f3]B[e6]W[e7];)");
    ui().mistr1->trigger();
    newGame(ui().clvspc);
    load(QStringLiteral("tiger.ggf"));
    ASSERT_TRUE(messages.empty());
    EXPECT_EQ(game().GameType, raw(GameKind::PersonVsComputer));
    EXPECT_EQ(game().HumanPlayer, 1);
    EXPECT_EQ(game().Skill[2], 5);
    // One step back takes 10 moves to 8 here, while between two persons it takes 10 to 9. The
    // loaded game therefore follows the type chosen in the menu.
    ui().Zpttah1->trigger();
    EXPECT_EQ(game().moves().size(), 8u) << "the person's move and the computer's reply";
}

// Where the tournament rules make black pass, this program's game is over.
TEST_F(GameFileTest, AServerGameGoingOnAfterTheEndOfThisProgramIsRefusedAtThatMove)
{
    // The first eight moves are those of EarlyEnd, so the pass is the ninth and the first to be
    // refused. The text also has an upper-case cell, figures after the cells and properties that
    // the program does not write itself; none of these may cause an error of its own.
    put(QStringLiteral("server.ggf"),
        "(;GM[Othello]PC[GGS/os]DT[2003.11.24_00:41:47.MST]PB[alpha]PW[beta]RB[2109.24]"
        "TI[05:00//02:00]TY[8]RE[-10.000]\n" +
            Start8 + "\nB[E6//0.01]W[f6/-1.50/3.2]B[g6]W[g7]B[c4]W[h6]B[h8]W[f8]B[PA]W[d6];)\n");
    load(QStringLiteral("server.ggf"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.toStdString(),
              QStringLiteral("Soubor %1: tah č. 9 (PA) přichází po konci hry; hra končí, jakmile "
                             "jeden z hráčů nemůže táhnout.")
                  .arg(path(QStringLiteral("server.ggf")))
                  .toStdString());
}

TEST_F(GameFileTest, AGameEndingAsThisProgramEndsItLoadsOver)
{
    // There is no BO property here, and the game then begins from the usual starting position.
    put(QStringLiteral("ended.ggf"),
        "(;GM[Othello]TY[8]B[e6//0.01]W[f6/-1.50/3.2]B[g6]W[g7]B[c4]W[h6]B[h8]W[f8];)");
    load(QStringLiteral("ended.ggf"));
    EXPECT_EQ(game().Result, raw(GameResult::FirstWins));
    EXPECT_TRUE(game().Busy);
    ASSERT_EQ(messages.size(), 1u) << "the end of the game is told as after a move";
    // The one message must be the announcement of the winner. An error would also make the count
    // one, so the kind is checked as well.
    EXPECT_EQ(messages[0].kind, MessageKind::Confirmation);
    EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral("Zvítězil hráč 1")));
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// consist of letters and digits only. The bytes are a QByteArray because some rows contain NUL
// bytes.
struct BadFile {
    const char* name;
    QByteArray bytes;
    // With %1 for the file's name.
    const char* message;
};

class BadFiles : public GameFileTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, AreRefusedWithTheFileAndTheFirstBadMoveAndTheGameStays)
{
    newGame(ui().clvscl);
    // With two moves played, both the board and the move count differ from those of a new game, so
    // a refusal that cleared the board would be noticed.
    play("f5d6");
    const Shown before = shown();
    put(QStringLiteral("bad.ggf"), GetParam().bytes);
    load(QStringLiteral("bad.ggf"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(
        messages[0].text.toStdString(),
        QString::fromUtf8(GetParam().message).arg(path(QStringLiteral("bad.ggf"))).toStdString());
    EXPECT_EQ(shown(), before);
}

// Rows with a NUL byte state their length, since a QByteArray made from a bare literal would stop
// at the first NUL. The text is read only up to such a byte, so NulBeforeTheGame holds no game at
// all. Moves are numbered from 1: in NoCell, f5 and d6 are accepted and x9 is the third.
// AfterTheEnd adds a ninth move to the eight of EarlyEnd.
INSTANTIATE_TEST_SUITE_P(
    GameFile, BadFiles,
    testing::Values(
        BadFile{"Words", "just words", "Soubor %1 neobsahuje jednu partii ve formátu GGF."},
        BadFile{"Binary", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16),
                "Soubor %1 neobsahuje jednu partii ve formátu GGF."},
        BadFile{"NulBeforeTheGame", QByteArray("\0(;GM[Othello]TY[8];)", 21),
                "Soubor %1 neobsahuje jednu partii ve formátu GGF."},
        BadFile{"TwoGames", "(;GM[Othello]TY[8]B[f5];)\n(;GM[Othello]TY[8]B[f5];)\n",
                "Soubor %1 neobsahuje jednu partii ve formátu GGF."},
        BadFile{"AnotherGame", "(;GM[Amazons]TY[10];)", "Soubor %1 neobsahuje partii othella."},
        BadFile{"AnotherSize", "(;GM[Othello]TY[6];)",
                "Soubor %1 obsahuje partii na desce jiné velikosti než 8 × 8, 10 × 10 a 12 × "
                "12."},
        BadFile{"AnotherStart",
                "(;GM[Othello]TY[8]BO[8 -------- -------- -------- ---*O--- ---O*--- -------- "
                "-------- -------- *];)",
                "Soubor %1 obsahuje partii, která nezačíná ve výchozím postavení."},
        BadFile{"NoCell", "(;GM[Othello]TY[8]B[f5]W[d6]B[x9];)",
                "Soubor %1: tah č. 3 (x9) neoznačuje pole desky."},
        BadFile{"OutOfTurn", "(;GM[Othello]TY[8]B[f5]B[d6];)",
                "Soubor %1: tah č. 2 (B[d6]) nepatří hráči, který je na tahu."},
        BadFile{"AgainstTheRules", "(;GM[Othello]TY[8]B[f5]W[d6]B[a1];)",
                "Soubor %1: tah č. 3 (a1) pravidla nedovolují."},
        BadFile{"AfterTheEnd", "(;GM[Othello]TY[8]B[e6]W[f6]B[g6]W[g7]B[c4]W[h6]B[h8]W[f8]B[d3];)",
                "Soubor %1: tah č. 9 (d3) přichází po konci hry; hra končí, jakmile jeden z "
                "hráčů nemůže táhnout."}),
    [](const testing::TestParamInfo<BadFile>& row) { return std::string(row.param.name); });

TEST_F(GameFileTest, TheTextEndsAtANulByteAsInTheRecord)
{
    // The 35 bytes are 26 of game text with its line end, the NUL, 7 of garbage and the literal's
    // own final NUL. Only the first 26 may count, which leaves one move.
    put(QStringLiteral("nul.ggf"), QByteArray("(;GM[Othello]TY[8]B[f5];)\n\0garbage", 35));
    load(QStringLiteral("nul.ggf"));
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_EQ(game().moves().size(), 1u);
}

TEST_F(GameFileTest, FilesThatTheRecordRefusesAreRefusedAlike)
{
    newGame(ui().clvscl);
    play("f5");
    const Shown before = shown();
    {
        QFile big(path(QStringLiteral("big.ggf")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // One byte above the limit of 16 MiB. The inner block closes the file before it is loaded.
        ASSERT_TRUE(big.resize(16 * 1024 * 1024 + 1));
    }
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does so
    // here, so a load that did not turn the pipe away would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.ggf"))).constData(), 0600), 0);
    load(QStringLiteral("big.ggf"));
    load(QStringLiteral("pipe.ggf"));
    load(QStringLiteral("missing.ggf"));
    // The device is outside the temporary folder, so load(), which puts its name inside that
    // folder, cannot be used. Reading it would never come to an end.
    TFileDialog::presetAnswer(QStringLiteral("/dev/zero"));
    ui().Nastpartii1->trigger();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("16 MiB")))
        << messages[0].text.toStdString();
    EXPECT_EQ(messages[1].text, "Cannot open file " + path(QStringLiteral("pipe.ggf")) + ".");
    EXPECT_EQ(messages[2].text, "Cannot open file " + path(QStringLiteral("missing.ggf")) + ".");
    EXPECT_EQ(messages[3].text, QStringLiteral("Cannot open file /dev/zero."));
    EXPECT_EQ(shown(), before);
}

TEST_F(GameFileTest, AFullDiskKeepsTheOldFileWhole)
{
    SmallDisk disk;
    // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    const QByteArray older = "(;GM[Othello]TY[8]B[f5];)\n";
    // The old file has to be written before the disk is filled; afterwards there would be no room
    // for it.
    ASSERT_TRUE(disk.put(QStringLiteral("game.ggf"), older));
    ASSERT_TRUE(disk.fill());
    newGame(ui().clvscl);
    play(Tiger);
    const QString name = disk.path(QStringLiteral("game.ggf"));
    TFileDialog::presetAnswer(name);
    ui().Uloitpartii1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Cannot create file " + name + ".");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Saving must fail without first emptying or shortening the old file, so its bytes are
    // compared, not just its presence.
    EXPECT_EQ(file.readAll(), older);
}

TEST_F(GameFileTest, AFolderWithoutRightsKeepsTheOldFileWhole)
{
    const QByteArray older = "(;GM[Othello]TY[8]B[f5];)\n";
    put(QStringLiteral("game.ggf"), older);
    // The file may be written, its folder not: no new file can be made beside it.
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("game.ggf"))).constData(), 0444), 0);
    {
        // The inner block limits the closed folder to the save itself; its destructor has run by
        // the time the file is read back.
        const ClosedFolder closed(dir.path());
        save(QStringLiteral("game.ggf"));
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Cannot create file " + path(QStringLiteral("game.ggf")) + ".");
    EXPECT_EQ(contents(QStringLiteral("game.ggf")), older);
}

TEST_F(GameFileTest, ADialogOffersTheGgfFilesAndTheirExtension)
{
    std::vector<QString> filters;
    // Returning no name acts as a cancelled dialog, so neither action may touch a file or give a
    // message. The filter and the default extension are joined by a blank: saving gives one ending
    // in ggf, while loading has no default extension and leaves only the blank.
    TFileDialog::setHandler([&](const TFileDialog& d) -> std::optional<QString> {
        filters.push_back(d.Filter + QLatin1Char(' ') + d.DefaultExt);
        return std::nullopt;
    });
    ui().Uloitpartii1->trigger();
    ui().Nastpartii1->trigger();
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0], QStringLiteral("Partie GGF|*.ggf|Všechny soubory|* ggf"));
    EXPECT_EQ(filters[1], QStringLiteral("Partie GGF|*.ggf|Všechny soubory|* "));
    EXPECT_TRUE(messages.empty());
}

TEST_F(GameFileTest, RecordingWritesTheHeaderOfTheLoadedGameAsANewGameDoes)
{
    put(QStringLiteral("ten.ggf"), "(;GM[Othello]TY[10]B[g6];)");
    game();
    // A mark that a new header would overwrite. It must survive the first load, with recording
    // off, and be gone after the second, when the record is exactly eight lines with the board
    // size in the third.
    form.game().GameRecord = {"kept"};
    load(QStringLiteral("ten.ggf"));
    EXPECT_EQ(form.game().GameRecord, RecordLines{"kept"}) << "recording is off";
    ui().Zaznam1->trigger();
    load(QStringLiteral("ten.ggf"));
    ASSERT_EQ(form.game().GameRecord.size(), 8u);
    EXPECT_EQ(form.game().GameRecord[2], "10");
}

TEST_F(GameFileTest, LoadingIsUnavailableWhileTheTestWindowIsShown)
{
    // Only loading is blocked, since it would replace the game; saving stays available throughout.
    form.setTestMenusEnabled(false);
    EXPECT_FALSE(ui().Nastpartii1->isEnabled());
    EXPECT_TRUE(ui().Uloitpartii1->isEnabled());
    form.setTestMenusEnabled(true);
    EXPECT_TRUE(ui().Nastpartii1->isEnabled());
}

TEST_F(GameFileTest, ACopiedGamePastesBackAsTheSameGame)
{
    newGame(ui().clvscl);
    play(Tiger);
    const Shown played = shown();
    ui().Koprovatzpis1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(Tiger));
    ui().Novhra1->trigger();
    ui().Vloitzpis1->trigger();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_EQ(shown(), played);
    // Upper case, blanks and line ends are accepted between the moves. The three moves replace the
    // ten on the board and are not added to them.
    paste(QStringLiteral(" F5 D6\nc3 "));
    ASSERT_TRUE(messages.empty());
    EXPECT_EQ(game().moves().size(), 3u);
}

TEST_F(GameFileTest, ABadMoveStringNamesTheClipboardAndTheMove)
{
    newGame(ui().clvscl);
    play("f5");
    const Shown before = shown();
    // A pasted string is played from the starting position, not from the game on the board: f5 is
    // already taken there, yet it is accepted as the first move, and z3 is the third.
    paste(QStringLiteral("f5d6z3"));
    paste(QStringLiteral("f5f5"));
    paste(QStringLiteral("  "));
    // These are blanks only, as in the paste before, but one more than the limit. The message is
    // about the length, so the length is checked before the search for moves.
    paste(QString(GameFile::MaxMoveStringLength + 1, QLatin1Char(' ')));
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Zápis ve schránce: tah č. 3 (z3) neoznačuje pole "
                                               "desky."));
    EXPECT_EQ(messages[1].text,
              QStringLiteral("Zápis ve schránce: tah č. 2 (f5) pravidla nedovolují."));
    EXPECT_EQ(messages[2].text, QStringLiteral("Zápis ve schránce neobsahuje žádný tah."));
    EXPECT_TRUE(messages[3].text.startsWith(QStringLiteral("Zápis ve schránce je příliš dlouhý")))
        << messages[3].text.toStdString();
    EXPECT_EQ(shown(), before);
}

TEST_F(GameFileTest, AGameWithAPassCannotBeCopied)
{
    newGame(ui().clvscl);
    play("f5");
    // Releasing the right button passes the turn, which the next line confirms.
    form.Image1MouseUp(Qt::RightButton, QPoint(3, 3));
    ASSERT_TRUE(game().lastMove()->move.isPass());
    // A mark to show that a refused copy leaves the clipboard alone. The message names the menu
    // item for saving, as a GGF file can hold a pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    ui().Koprovatzpis1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Uložit partii…")))
        << messages[0].text.toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST_F(GameFileTest, MoveStringsAreUnavailableOnTheLargerBoards)
{
    for (QAction* size : {ui().N10x10, ui().N12x12}) {
        size->trigger();
        ui().Novhra1->trigger();
        EXPECT_FALSE(ui().Koprovatzpis1->isEnabled()) << size->text().toStdString();
        EXPECT_FALSE(ui().Vloitzpis1->isEnabled());
    }
    ui().N8x8->trigger();
    // The actions follow the size of the game being played, not the size chosen for the next one,
    // so they come back only after Novhra1.
    EXPECT_FALSE(ui().Koprovatzpis1->isEnabled()) << "the game on the board is still 12 x 12";
    ui().Novhra1->trigger();
    EXPECT_TRUE(ui().Koprovatzpis1->isEnabled());
    EXPECT_TRUE(ui().Vloitzpis1->isEnabled());
}
// Tournament rules

// Black takes every white stone at the ninth move: black wins 64 to 0.
const char* const WipedOut = "d3c3b3d2e1d6d7e3f4";

TEST_F(GameFileTest, UnderTournamentRulesTheResultGivesTheEmptyCellsToTheWinner)
{
    ui().Turnajovpravidla1->trigger();
    newGame(ui().clvscl);
    play(WipedOut);
    ASSERT_EQ(game().Result, raw(GameResult::FirstWins));
    const QDateTime when(QDate(2026, 12, 19), QTime(10, 0), Qt::UTC);
    const std::string ended =
        GameFile::ggfText(game(), {QStringLiteral("Eva"), QStringLiteral("Jan")}, when);
    // Nine moves and the four stones of the start make 13 black stones. The winner also gets the
    // 51 empty cells: 13 + 51 = 64, less white's 0.
    EXPECT_NE(ended.find("RE[+64.000]"), std::string::npos) << ended;
}

TEST_F(GameFileTest, UnderTournamentRulesTheServerGameLoadsWithItsPass)
{
    ui().Turnajovpravidla1->trigger();
    put(QStringLiteral("server.ggf"),
        "(;GM[Othello]PC[GGS/os]TY[8]RE[-10.000]\n" + Start8 +
            "\nB[E6//0.01]W[f6/-1.50/3.2]B[g6]W[g7]B[c4]W[h6]B[h8]W[f8]B[PA]W[d6];)\n");
    load(QStringLiteral("server.ggf"));
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(game().moves().size(), 10u);
    // Index 8 is the ninth move, the B[PA] of the file. The game goes on after it and is still
    // open at the tenth, although the file's header states a result.
    EXPECT_TRUE(game().moves()[8].move.isPass());
    EXPECT_EQ(game().Result, raw(GameResult::Open));
    EXPECT_EQ(game().Rules, RuleSet::Tournament);

    const std::string saved = GameFile::ggfText(game(), {}, QDateTime::currentDateTimeUtc());
    EXPECT_NE(saved.find("W[f8]B[PA]W[d6]"), std::string::npos) << saved;
}

TEST_F(GameFileTest, UnderTournamentRulesAMoveStringLeavesThePassToTheRules)
{
    ui().Turnajovpravidla1->trigger();
    newGame(ui().clvscl);
    // Nine cells give ten moves: after f8 black has no move, the pass is entered by the program,
    // and white plays d6.
    play("e6f6g6g7c4h6h8f8d6");
    ASSERT_EQ(game().moves().size(), 10u);
    ui().Koprovatzpis1->trigger();
    EXPECT_TRUE(messages.empty());
    // The copied text leaves the pass out, unlike one made by hand, which prevents copying.
    // Pasting puts it back by the rules, so the count is ten again.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("e6f6g6g7c4h6h8f8d6"));
    const std::string before = notation::writeBoard(game());
    newGame(ui().clvscl);
    paste(QStringLiteral("e6f6g6g7c4h6h8f8d6"));
    EXPECT_EQ(notation::writeBoard(game()), before);
    EXPECT_EQ(game().moves().size(), 10u);
}

} // namespace
