// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "closedfolder.h"
#include "common/centre.h"
#include "common/messages.h"
#include "formparts.h"
#include "mainwindow/canvas.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menusettings.h"
#include "mainwindow/renderer.h"
#include "mainwindow/settingsfile.h"
#include "shortsound.h"
#include "smalldisk.h"

namespace {
// Every test begins without a settings file and leaves none behind.
class SettingsTest : public testing::Test {
protected:
    // The folder may still hold what an aborted run left, so it is cleared before the test as well
    // as after. Each message the program asks for is recorded in messages, in order, and the tests
    // count and read them there.
    void SetUp() override
    {
        QDir(folder()).removeRecursively();
        Messages::setHandler([this](const MessageRequest& r) { messages.push_back(r); });
    }
    // The order matters: the windows are destroyed while the handler still stands, and the handler
    // is replaced before the fixture goes, because its lambda captures this.
    void TearDown() override
    {
        forms.clear();
        Messages::setHandler({});
        ::unlink(QFile::encodeName(folder()).constData());
        // Does the work for a real folder. The unlink before it takes effect only where the folder
        // is a symbolic link, as AFullDiskKeepsTheOldFileWhole makes it; on a directory it fails
        // and changes nothing.
        QDir(folder()).removeRecursively();
    }

    static QString file() { return SettingsFile::path(); }
    static QString folder() { return QFileInfo(file()).absolutePath(); }

    // A window as the program makes it at start-up.
    TForm1& start()
    {
        // The vector holds pointers, so a returned reference stays good when later windows are
        // added. It dangles after forms.clear(), which is how a test ends one run of the program
        // before starting the next.
        forms.push_back(std::make_unique<TForm1>());
        return *forms.back();
    }
    // A failed ASSERT leaves only this helper and not the calling test. The events still queued
    // are processed before returning, so that checks after it see what showing the window set off.
    void show(TForm1& form)
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
    }

    // Writes the bytes as they are, NULs included, and creates the folder when it is missing. The
    // file is flushed and closed when f goes out of scope, so a window started afterwards reads
    // all of it.
    static void put(const QByteArray& bytes)
    {
        QDir().mkpath(folder());
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Uses EXPECT because ASSERT can't be used in a function that returns a value. If the file
    // can't be opened the test is marked as failed and the result is empty.
    static QByteArray contents()
    {
        QFile f(file());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Every setting away from the start state.
    static void changeEverything(TForm1& form)
    {
        const MainWindowParts ui = partsOf(form);
        // The items are triggered and not merely checked, so the same handlers run as when a
        // person picks them from the menu.
        for (QAction* item : {ui.N10x10, ui.pcvspc, ui.RandomStart, ui.stedn1, ui.mistr2,
                              ui.Zaznam1, ui.Predloha3, ui.PossibleCur, ui.PossibleOpp,
                              ui.Vyznaitposledntah1, ui.Hodnocenitah1, ui.Automaticky1})
            item->trigger();
        // 2500 ms stands in the file as seconds, "delay=2.5".
        ASSERT_TRUE(form.setAutoDelayMs(2500));
        // The test's player goes in before the sound is switched on, so that whatever the sound
        // item does with a player is done to this one.
        form.setSoundPlayer(std::make_unique<ShortSound>());
        ui.Zvuk1->trigger();
        form.move(123, 45);
    }

    // Owns the windows; the tests hold only references into it.
    std::vector<std::unique_ptr<TForm1>> forms;
    std::vector<MessageRequest> messages;
};

// The exact text that saving must produce after changeEverything, down to the order of the keys
// and the blank lines between sections. It also serves as an input file, so a change of format has
// to be made here too. It has no ruleSet line because changeEverything leaves the rules alone.
const char* const EverythingChanged = "[game]\n"
                                      "boardSize=10\n"
                                      "gameType=computerVsComputer\n"
                                      "starter=random\n"
                                      "level1=2\n"
                                      "level2=5\n"
                                      "recording=true\n"
                                      "\n"
                                      "[view]\n"
                                      "look=3\n"
                                      "possibleMoves=true\n"
                                      "opponentMoves=true\n"
                                      "lastMove=true\n"
                                      "moveValues=true\n"
                                      "\n"
                                      "[sound]\n"
                                      "enabled=true\n"
                                      "\n"
                                      "[confirmation]\n"
                                      "mode=automatic\n"
                                      "delay=2.5\n"
                                      "\n"
                                      "[window]\n"
                                      "x=123\n"
                                      "y=45\n";

// Whatever the menus can hold, the file gives back.
TEST(SettingsText, EveryStateOfTheMenusReadsBackAsItWasWritten)
{
    // Counts the combinations and also picks the values of the settings that have no loop of their
    // own. State 7, for example, gets level1 = 1 + 7 % 5 = 3, level2 = 1 + 7 / 5 % 5 = 2, no
    // recording, sound on, a delay of 1000 ms and the place (-7, 21).
    int states = 0;
    for (const std::uint16_t size : {8, 10, 12})
        for (const int type : {0, 1, 2})
            for (const int starter : {0, 1, 2})
                for (const unsigned look : {1u, 2u, 3u})
                    for (const int confirmation : {0, 1, 2}) {
                        // Made afresh for each state, otherwise the place set in an odd state
                        // would carry over into the even one after it.
                        MenuSettings s;
                        s.game.boardSize = size;
                        s.game.gameType = static_cast<GameKind>(type);
                        s.game.starter = static_cast<Starter>(starter);
                        s.game.level1 = static_cast<std::uint8_t>(1 + states % 5);
                        s.game.level2 = static_cast<std::uint8_t>(1 + states / 5 % 5);
                        s.game.recording = states % 2 == 0;
                        s.look = look;
                        s.possibleCur = states % 3 == 0;
                        s.possibleOpp = states % 4 == 0;
                        s.lastMove = states % 5 == 0;
                        s.moveValues = states % 6 == 0;
                        s.sound = states % 7 == 0;
                        s.confirmation = static_cast<Confirmation>(confirmation);
                        // 100 and 10000 are the ends of the range AutoPlay::validDelay accepts;
                        // 1234 needs all three decimals once it is written as seconds.
                        s.delayMs = std::array{100, 250, 1000, 1234, 10000}[states % 5];
                        // Only odd states have a place, so both its presence and its absence have
                        // to survive, and x is negative whenever there is one.
                        if (states % 2) s.position = QPoint(-states, 3 * states);
                        const std::string text = SettingsFile::text(s);
                        // fromText gives an optional, and an empty one is unequal to s, so a text
                        // that is refused fails here just as a wrong value does.
                        EXPECT_EQ(SettingsFile::fromText(text), s) << text;
                        ++states;
                    }
    // Five loops of three values each, 3 * 3 * 3 * 3 * 3 = 243; a loop cut short would otherwise
    // go unnoticed.
    EXPECT_EQ(states, 243);
}

TEST_F(SettingsTest, WithoutAFileTheProgramStartsAsAlwaysAndWritesNothing)
{
    TForm1& form = start();
    EXPECT_EQ(menuSettingsOf(form), MenuSettings());
    show(form);
    // Starting a new game and closing the window are both tried, since neither of them may write
    // the settings.
    partsOf(form).Novhra1->trigger();
    form.close();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(QFileInfo::exists(folder())) << "nothing is written unless asked";
}

TEST_F(SettingsTest, SavingWritesEveryMenuSettingAndThePlaceAsQSettingsReadsThem)
{
    TForm1& form = start();
    changeEverything(form);
    partsOf(form).Uloitnastaven1->trigger();
    // The streamed part is evaluated only when the assertion fails, and then there is a
    // messages[0] to read.
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_EQ(file(), QDir::homePath() + QStringLiteral("/.qttest/config/tumbrik/tumbrik.conf"))
        << "the XDG configuration folder, as the test mode moves it";
    EXPECT_EQ(contents().toStdString(), EverythingChanged);

    // A second reader that shares no code with SettingsFile: the file has to be ordinary INI for
    // QSettings too, with the same keys and with values that convert to the expected types.
    const QSettings read(file(), QSettings::IniFormat);
    EXPECT_EQ(read.status(), QSettings::NoError);
    EXPECT_EQ(read.value(QStringLiteral("game/boardSize")).toInt(), 10);
    EXPECT_EQ(read.value(QStringLiteral("game/gameType")).toString(),
              QStringLiteral("computerVsComputer"));
    EXPECT_EQ(read.value(QStringLiteral("game/level2")).toInt(), 5);
    EXPECT_TRUE(read.value(QStringLiteral("game/recording")).toBool());
    EXPECT_EQ(read.value(QStringLiteral("view/look")).toInt(), 3);
    EXPECT_TRUE(read.value(QStringLiteral("sound/enabled")).toBool());
    EXPECT_EQ(read.value(QStringLiteral("confirmation/mode")).toString(),
              QStringLiteral("automatic"));
    EXPECT_EQ(read.value(QStringLiteral("confirmation/delay")).toDouble(), 2.5);
    EXPECT_EQ(read.value(QStringLiteral("window/y")).toInt(), 45);
}

// The rules have a line of their own only when they are tournament rules, so
// a file of the program's rule is the file it always was.
TEST_F(SettingsTest, TournamentRulesAreKeptAndTheNextStartPlaysThem)
{
    {
        TForm1& first = start();
        partsOf(first).Turnajovpravidla1->trigger();
        partsOf(first).Uloitnastaven1->trigger();
        ASSERT_TRUE(messages.empty());
        const std::string text = contents().toStdString();
        // The searched text fixes the place of the line as well: straight after recording, as the
        // last one of its section.
        EXPECT_NE(text.find("recording=false\nruleSet=tournament\n\n[view]"), std::string::npos)
            << text;
        // Ends the first run. The reference first is dead from here on, and what the next window
        // knows can only have come from the file.
        forms.clear();
    }
    TForm1& form = start();
    EXPECT_TRUE(partsOf(form).Turnajovpravidla1->isChecked());
    // The two rule items exclude each other, so the mark has to leave the one when the other gets
    // it.
    EXPECT_FALSE(partsOf(form).Koneckdyhrnemethnout1->isChecked());
    EXPECT_EQ(form.game().Rules, RuleSet::Tournament);

    MenuSettings s;
    s.game.rules = RuleSet::Tournament;
    EXPECT_EQ(SettingsFile::fromText(SettingsFile::text(s)), s);
    // The start state must not mention the rules at all, not even with their default value.
    EXPECT_EQ(SettingsFile::text(MenuSettings()).find("ruleSet"), std::string::npos);
}

TEST_F(SettingsTest, AStartTakesThemUpBeforeItsFirstGame)
{
    {
        TForm1& first = start();
        changeEverything(first);
        partsOf(first).Uloitnastaven1->trigger();
        forms.clear();
    }
    TForm1& form = start();
    const MainWindowParts ui = partsOf(form);
    // Dereferenced without a check, so this relies on EverythingChanged being readable, which it
    // has to be for the test to mean anything.
    MenuSettings expected = *SettingsFile::fromText(EverythingChanged);
    // menuSettingsOf reports the menus and no place, so the place is taken out here and checked on
    // the shown window at the end.
    expected.position.reset();
    EXPECT_EQ(menuSettingsOf(form), expected);
    // The first game is the settings' game.
    const TGame& game = form.game();
    EXPECT_EQ(game.BoardSize, 10);
    EXPECT_EQ(game.GameType, raw(GameKind::ComputerVsComputer));
    // The levels cross over: level1=2 of the file arrives in Skill[2], and level2=5 in Skill[1].
    EXPECT_EQ(game.Skill[2], 2);
    EXPECT_EQ(game.Skill[1], 5);
    EXPECT_TRUE(game.Recording);
    EXPECT_EQ(game.GameRecord.size(), 8u) << "recording on from the first game";
    EXPECT_EQ(form.confirmation(), Confirmation::Automatic);
    EXPECT_EQ(form.autoDelayMs(), 2500);
    // As the game type's handler leaves the submenus.
    EXPECT_FALSE(ui.FirstPlayer->menuAction()->isEnabled());
    EXPECT_TRUE(ui.Skill1->menuAction()->isEnabled());
    EXPECT_TRUE(ui.Skill2->menuAction()->isEnabled());
    // Drawn in the high-contrast look from the first drawing on.
    EXPECT_EQ(Canvas::fromRgb(form.BufImage.pixel(5, 5)), HighContrast::Board);

    // Everything above is checked before the window is shown, so the settings must be in force as
    // soon as it is constructed. Only the place needs a shown window.
    show(form);
    EXPECT_EQ(form.pos(), QPoint(123, 45));
}

TEST_F(SettingsTest, RestoringRemovesTheFileAndSetsTheStartStateAtOnce)
{
    put(EverythingChanged);
    TForm1& form = start();
    auto sound = std::make_unique<ShortSound>();
    // The form takes ownership of the player; the plain pointer is kept to look at it afterwards
    // and is good only as long as the form keeps that player.
    ShortSound* player = sound.get();
    form.setSoundPlayer(std::move(sound));
    // Opened by hand, so that there is an open sound for the restoring to close.
    player->Open();
    const MainWindowParts ui = partsOf(form);
    ui.Obnovitvchoznastaven1->trigger();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_FALSE(QFileInfo::exists(folder())) << "the folder held nothing else";
    EXPECT_EQ(menuSettingsOf(form), MenuSettings());
    EXPECT_TRUE(ui.FirstPlayer->menuAction()->isEnabled());
    EXPECT_TRUE(ui.Skill1->menuAction()->isEnabled());
    EXPECT_FALSE(ui.Skill2->menuAction()->isEnabled());
    EXPECT_FALSE(player->IsPlaying());
    // Tells a closed player from one that is merely silent: the call is counted in plays, yet
    // nothing is playing after it.
    player->Play();
    EXPECT_EQ(player->plays, 1);
    EXPECT_FALSE(player->IsPlaying()) << "the sound is closed with its mark";
    EXPECT_NE(Canvas::fromRgb(form.BufImage.pixel(5, 5)), HighContrast::Board) << "drawn again";
    // The menus are back at a board of 8 by now, while the running game keeps its 10.
    EXPECT_EQ(form.game().BoardSize, 10) << "the game goes on until a new game";

    ui.Obnovitvchoznastaven1->trigger();
    EXPECT_TRUE(messages.empty()) << "no file to remove is no failure";
}

TEST_F(SettingsTest, AnOlderOrNewerFileReadsAsFarAsItGoes)
{
    // Holds a comment, blanks around the equals sign, an unknown key in a known section and an
    // unknown section. None of them may spoil the board size or cause a message. The key "rules"
    // is not "ruleSet", so the expected rules stay the default ones.
    put("; written by hand\n[game]\nboardSize = 12\nrules=tournament\n\n[future]\nanything=at "
        "all\n");
    TForm1& form = start();
    MenuSettings expected;
    expected.game.boardSize = 12;
    EXPECT_EQ(menuSettingsOf(form), expected);
    show(form);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SettingsTest, APlaceOffEveryScreenIsLeftForTheCentre)
{
    put("[window]\nx=-5000\ny=-5000\n");
    TForm1& off = start();
    show(off);
    TForm1& centred = start();
    show(centred);
    EXPECT_EQ(off.pos(), centred.pos());
}

TEST_F(SettingsTest, APlacePartlyOffTheScreenIsMovedOntoIt)
{
    // The place is off the screen in both directions: above its top edge, and too far right for
    // the window to fit into 800 pixels. Each direction has to be corrected by itself.
    put("[window]\nx=700\ny=-30\n");
    TForm1& form = start();
    show(form);
    const QRect frame = form.frameGeometry();
    EXPECT_EQ(frame.top(), 0);
    // QRect::right() is left + width - 1, so a frame that touches the right edge of 800 pixels
    // ends at 799.
    EXPECT_EQ(frame.right(), 799) << "the offscreen screen is 800 pixels wide";
}

struct Damaged {
    const char* name;
    // A QByteArray made from a plain literal ends at the first NUL, so the rows that contain one
    // pass their length, such as 20 characters and the NUL for 21 bytes.
    QByteArray bytes;
};

// SettingsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedFiles : public SettingsTest, public testing::WithParamInterface<Damaged> {};

TEST_P(DamagedFiles, AreToldOnceAndLeftAsTheyAre)
{
    put(GetParam().bytes);
    TForm1& form = start();
    // One bad value discards the whole file and not just its own line. In ADelayOfNoTime the mode
    // "delay" is a good word, but with delay=0 beside it the mode stays at its default too.
    EXPECT_EQ(menuSettingsOf(form), MenuSettings());
    EXPECT_TRUE(messages.empty()) << "told when the window is shown";
    show(form);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(messages[0].text.contains(file())) << messages[0].text.toStdString();
    // Hidden and shown again, because the message belongs to the first showing and must not come
    // back with each one.
    form.hide();
    show(form);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(form.pos(),
              centredPosition(form.screen()->availableGeometry(), form.frameGeometry().size()))
        << "centred, as without the file";
    // A file that was refused is still the user's, so it must be byte for byte what it was.
    EXPECT_EQ(contents(), GetParam().bytes);
}

// Several rows sit just past a limit: level 6, look 4 and 10.001 seconds, which is 10001 ms. The
// last row is 71680 semicolons. A semicolon begins a comment, so it is the size that has to get
// this file refused. Row names become test names and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, DamagedFiles,
    testing::Values(Damaged{"NotAnIniFile", "this is not a settings file\n"},
                    Damaged{"Binary", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16)},
                    Damaged{"Nul", QByteArray("[game]\nboardSize=10\n\0", 21)},
                    Damaged{"ABoardSizeThatIsNone", "[game]\nboardSize=9\n"},
                    Damaged{"ALevelAboveTheHighest", "[game]\nlevel1=6\n"},
                    Damaged{"ALookThatIsNone", "[view]\nlook=4\n"},
                    Damaged{"AWordThatIsNone", "[game]\ngameType=chess\n"},
                    Damaged{"RulesThatAreNone", "[game]\nruleSet=go\n"},
                    Damaged{"AModeThatIsNone", "[confirmation]\nmode=sometimes\n"},
                    Damaged{"ADelayOfNoTime", "[confirmation]\nmode=delay\ndelay=0\n"},
                    Damaged{"ADelayBeyondTenSeconds", "[confirmation]\ndelay=10.001\n"},
                    Damaged{"ANegativeDelay", "[confirmation]\ndelay=-1\n"},
                    Damaged{"ADelayWithAUnit", "[confirmation]\ndelay=2s\n"},
                    Damaged{"AnOpenSection", "[game\nboardSize=10\n"},
                    Damaged{"FarTooLarge", QByteArray(70 * 1024, ';')}),
    [](const testing::TestParamInfo<Damaged>& row) { return std::string(row.param.name); });

TEST_F(SettingsTest, WhatIsNoFileOrCannotBeReadIsPassedOverAlike)
{
    // Makes a directory where the file should be.
    QDir().mkpath(file());
    {
        TForm1& form = start();
        show(form);
    }
    QDir().rmdir(file());
    // Opening a FIFO for reading normally blocks until someone writes to it. Nobody does here, so
    // a start that simply opened the path would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
    {
        TForm1& form = start();
        show(form);
    }
    ::unlink(QFile::encodeName(file()).constData());
    put(QByteArray("[game]\nboardSize=10\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(file()).constData(), 0), 0);
    {
        // Permission bits do not stop root from reading, so the window has to start and be shown
        // while this object is alive.
        const WithoutRootRights nobody;
        TForm1& form = start();
        show(form);
        // The content itself is good and would give a board of 10; 8 shows that it was not read.
        EXPECT_EQ(form.game().BoardSize, 8);
    }
    // One message for each of the three starts. They add up because messages is not cleared in
    // between.
    ASSERT_EQ(messages.size(), 3u);
    for (const MessageRequest& m : messages)
        EXPECT_TRUE(m.text.contains(file())) << m.text.toStdString();
}

TEST_F(SettingsTest, SoundOnInTheFileIsOnFromTheStart)
{
    // No player is set here, so only the mark in the menu is looked at.
    put("[sound]\nenabled=true\n");
    TForm1& form = start();
    EXPECT_TRUE(partsOf(form).Zvuk1->isChecked());
}

// The values of the moves from the first position on, and gone at once with
// the defaults.
TEST_F(SettingsTest, MoveValuesInTheFileShowFromTheStartAndGoWithTheDefaults)
{
    put("[view]\nmoveValues=true\n");
    TForm1& form = start();
    const MainWindowParts ui = partsOf(form);
    EXPECT_TRUE(ui.Hodnocenitah1->isChecked());
    show(form);
    QElapsedTimer waited;
    waited.start();
    // The values arrive while events are processed, not during the start. After 60 seconds the
    // loop gives up, and the size check below fails instead of the test hanging.
    while (form.boardMarks().values.empty() && waited.elapsed() < 60000)
        QCoreApplication::processEvents();
    EXPECT_EQ(form.boardMarks().values.size(), 4u) << "the four moves of the start";
    // A copy of its own, because the form draws into BufImage again.
    const QImage withValues = form.BufImage.copy();
    // No events are processed between this and the checks, so marks and picture must have changed
    // by the time the handler returns.
    ui.Obnovitvchoznastaven1->trigger();
    EXPECT_FALSE(ui.Hodnocenitah1->isChecked());
    EXPECT_TRUE(form.boardMarks().values.empty());
    EXPECT_FALSE(form.BufImage == withValues) << "drawn again without them";
}

TEST_F(SettingsTest, AFullDiskKeepsTheOldFileWhole)
{
    SmallDisk disk;
    // Where the small disk can't be mounted the test is skipped, with the reason, and does not
    // fail.
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    // Only the parent is created; the folder's own name has to stay free for the link that leads
    // to the small disk.
    QDir().mkpath(QFileInfo(folder()).absolutePath());
    ASSERT_TRUE(QFile::link(disk.path(QString()), folder()));
    const QByteArray older = "[game]\nboardSize=12\n";
    // The old file must be there before the disk is filled, as there would be no room for it
    // afterwards.
    ASSERT_TRUE(disk.put(QStringLiteral("tumbrik.conf"), older));
    ASSERT_TRUE(disk.fill());
    TForm1& form = start();
    changeEverything(form);
    partsOf(form).Uloitnastaven1->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].text, "Cannot create file " + file() + ".");
    // Truncating the old file before writing the new one would show here, because the full disk
    // leaves no way to put it back.
    EXPECT_EQ(contents(), older);
}
} // namespace
