// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

#include "centred.h"
#include "common/filedialog.h"
#include "common/gauge.h"
#include "common/messages.h"
#include "common/win1250.h"
#include "engine/headlessview.h"
#include "engine/levels.h"
#include "engine/random.h"
#include "engine/tgame.h"
#include "formparts.h"
#include "inlanguage.h"
#include "loopwatch.h"
#include "mainwindow/mainwindow.h"
#include "shortsound.h"
#include "smalldisk.h"
#include "sound/soundplayer.h"
#include "startup/startup.h"
#include "testmode/testreport.h"
#include "testmode/testwindow.h"

namespace {
// The two windows as the program wires them, with every message box and file
// dialog answered by the test.
class TestWindow : public testing::Test {
protected:
    // The answers are installed before a window is shown, so no box can block the run of the
    // tests; an empty preset answer stands for a cancelled file dialog. The two forms need each
    // other's address before Testovat1Click, which opens the test window. Every test of this
    // fixture therefore starts with both windows visible.
    TestWindow()
    {
        Messages::setHandler([this](const MessageRequest& r) { messages.push_back(r); });
        TFileDialog::presetAnswer(std::nullopt);
        form6.setMainWindow(&form1);
        form1.setTestWindow(&form6);
        form1.show();
        form1.Testovat1Click();
    }
    ~TestWindow() override
    {
        // The handlers and the generator are shared by the whole process. The message handler
        // holds `this`, so it has to go while the members still exist, and a seed left in place
        // would make later tests depend on the order they run in.
        Messages::setHandler({});
        TFileDialog::setHandler({});
        Rng::Global().Force({}, {});
        Rng::Global().Reseed();
    }

    TestWindowParts ui6() const { return partsOf(form6); }

    // Fills in the form and presses the button. The levels are indexes into the combo boxes, one
    // less than the engine's level numbers: index 2 is level 3. With no move in progress the click
    // returns when the run is over, so a test has to install its whilePumping step before calling
    // this and may read the report right after.
    void run(const QString& count, int tested = 0, int compared = 0)
    {
        ui6().Edit1->setText(count);
        ui6().ComboBox1->setCurrentIndex(tested);
        ui6().ComboBox2->setCurrentIndex(compared);
        QTest::mouseClick(ui6().Button1, Qt::LeftButton);
    }

    // An empty memo gives a list of one empty string, not an empty list, so a size check cannot
    // tell that there is no report; tests that wait for one look at the memo's text instead.
    QStringList report() const
    {
        return partsOf(form6).Memo1->toPlainText().split(QLatin1Char('\n'));
    }

    // The number at the end of a report line.
    int valueOf(int line) const
    {
        // A line that is missing or does not end in a plain number gives 0: value() returns an
        // empty string for an index out of range, and toInt() gives 0 for text such as "84%".
        const QString text = report().value(line);
        return text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
    }

    int countedGames() const { return valueOf(4) + valueOf(6) + valueOf(7); }

    // 40 games of "vysoká" against "střední" from a fixed seed; the tally that
    // the same series on a headless game comes to.
    TestTally seededRun();

    // "Uložit..." with the file dialog answering `answer` (cancelled when empty).
    void saveReportAs(const std::optional<QString>& answer)
    {
        // The answer has to be in place before the click, because the dialog is asked for and
        // answered inside it.
        TFileDialog::presetAnswer(answer);
        QTest::mouseClick(ui6().Button2, Qt::LeftButton);
    }

    // Runs f at every pass of pending events until it returns true.
    void whilePumping(std::function<bool()> f) { repeatUntil(&form6, std::move(f), 0); }

    // The state that a finished, stopped, failed or refused run has to come back to. It also
    // expects the main window to be visible, so it does not fit a test that closed that window.
    void expectIdle()
    {
        EXPECT_FALSE(form6.Running());
        EXPECT_FALSE(form6.QuietRun());
        EXPECT_EQ(ui6().Button1->text(), QStringLiteral("Testovat"));
        for (QWidget* w : std::initializer_list<QWidget*>{
                 ui6().Button1, ui6().Button2, ui6().Button3, ui6().ComboBox1, ui6().ComboBox2,
                 ui6().CheckBox1, ui6().Edit1})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(ui6().Gauge2->Progress(), 0);
        EXPECT_TRUE(form1.isVisible());
    }

    // Both the game menu and the command that opens this window must be enabled; a false result
    // says that at least one of them is locked, not that both are.
    bool menusEnabled() const
    {
        return partsOf(form1).Hra1->menuAction()->isEnabled() &&
               partsOf(form1).Testovat1->isEnabled();
    }

    // Members are destroyed in reverse order: form1 first, then form6, and this list last, after
    // the windows whose messages it collected.
    std::vector<MessageRequest> messages;
    TForm6 form6;
    TForm1 form1;
};

TEST_F(TestWindow, StartsAsTheFormDescribesIt)
{
    EXPECT_EQ(form6.windowTitle(), QStringLiteral("Testovací režim"));
    EXPECT_EQ(form6.size(), QSize(249, 317));
    EXPECT_EQ(ui6().Edit1->text(), QStringLiteral("100"));
    EXPECT_FALSE(ui6().CheckBox1->isChecked());
    EXPECT_EQ(ui6().CheckBox1->text(), QStringLiteral("Zobrazit průběh"));
    for (QComboBox* box : {ui6().ComboBox1, ui6().ComboBox2}) {
        EXPECT_FALSE(box->isEditable());
        EXPECT_EQ(box->currentIndex(), 0);
        // Stops the test when the number of levels changes, since the five texts below are listed
        // by hand.
        ASSERT_EQ(box->count(), int(LevelCount)) << "one entry per level";
        EXPECT_EQ(box->itemText(0), QStringLiteral("nízká"));
        EXPECT_EQ(box->itemText(1), QStringLiteral("střední"));
        EXPECT_EQ(box->itemText(2), QStringLiteral("vysoká"));
        EXPECT_EQ(box->itemText(3), QStringLiteral("nejvyšší"));
        EXPECT_EQ(box->itemText(4), QStringLiteral("mistr"));
    }
    EXPECT_EQ(ui6().Button1->text(), QStringLiteral("Testovat"));
    EXPECT_EQ(ui6().Button2->text(), QStringLiteral("Uložit..."));
    EXPECT_EQ(ui6().Button3->text(), QStringLiteral("Zavřít"));
    EXPECT_TRUE(ui6().Memo1->isReadOnly());
    EXPECT_TRUE(ui6().Memo1->toPlainText().isEmpty());
    EXPECT_EQ(ui6().Gauge2->Progress(), 0);
    // QRect::bottom() is the last row inside the rectangle, so 316 in a window 317 high means that
    // the gauge touches the lower edge; with the full width of 249 it spans the window.
    EXPECT_EQ(ui6().Gauge2->geometry().bottom(), 316);
    EXPECT_EQ(ui6().Gauge2->width(), 249);
    // The buttons stand to the right of the combo boxes.
    EXPECT_GT(ui6().Button1->x(), ui6().ComboBox1->geometry().right());
    EXPECT_LT(ui6().Button1->y(), ui6().Button2->y());
    EXPECT_LT(ui6().Button2->y(), ui6().Button3->y());
}

TEST(TestWindowPlace, IsCentredOnTheScreenWhenCreated)
{
    // Made without the fixture: no main window is attached and the form is never shown, so its
    // place must already be set by the constructor.
    const TForm6 form;
    EXPECT_EQ(form.pos(), centredOnPrimary(form));
    EXPECT_EQ(partsOf(form).ComboBox1->currentText(), QStringLiteral("nízká"));
}

TEST_F(TestWindow, ShowingLocksTheMenusAndHidingUnlocksThem)
{
    EXPECT_TRUE(form6.WindowShown());
    EXPECT_FALSE(menusEnabled());
    // The constructor of the fixture has already opened the window, so the locked state comes
    // first and this press of "Zavřít" has to undo it.
    QTest::mouseClick(ui6().Button3, Qt::LeftButton);
    EXPECT_FALSE(form6.isVisible());
    EXPECT_FALSE(form6.WindowShown());
    EXPECT_TRUE(menusEnabled());
}

TEST_F(TestWindow, HundredGamesOfTheLowestLevelsAllCount)
{
    run(QStringLiteral("100"));
    ASSERT_EQ(report().size(), 9);
    EXPECT_EQ(report()[0], QStringLiteral("Výsledek testu 1"));
    EXPECT_EQ(report()[2], QStringLiteral("Počet her: 100"));
    EXPECT_EQ(report()[3], QStringLiteral("Režim testované logiky: nízká"));
    EXPECT_EQ(report()[5], QStringLiteral("Režim srovnávané logiky: nízká"));
    // No game may get lost between the three tallies; how the wins are split is left open, since
    // this run is not seeded.
    EXPECT_EQ(countedGames(), 100);
    expectIdle();
    // The main window's game is set up anew after the run.
    EXPECT_EQ(form1.game().StoneCount[1] + form1.game().StoneCount[2], 4);
    EXPECT_FALSE(form1.game().Busy);
}

// The same series played on a headless game: what the report must count.
TestTally replay(int games, unsigned tested, unsigned compared, std::uint64_t seed,
                 MenuItem rules = MenuItem::Koneckdyhrnemethnout1)
{
    // A series can be compared with a run in the window only if both draw the same numbers in the
    // same order. That is why the generator is seeded first and the calls below follow the
    // window's run, including the one extra NewGame before the series.
    Rng::Global().Seed(seed);
    HeadlessView view;
    // The rule is chosen before Init and NewGame, so the first game is already set up under it.
    view.SetChecked(rules, true);
    TGame game(view);
    game.Init();
    game.NewGame(); // the press of "Testovat"
    TestTally tally;
    for (int i = 0; i < games; ++i) {
        game.NewGame();
        game.GameType = 2;
        // The levels are set after NewGame, for every game again. The tested level sits on the
        // person's side, and 3 - HumanPlayer is the other side: 1 gives 2 and 2 gives 1.
        game.Skill[game.HumanPlayer] = static_cast<std::uint8_t>(tested);
        game.Skill[3 - game.HumanPlayer] = static_cast<std::uint8_t>(compared);
        // ComputerMove plays for both sides here. Result stays 0 while the game goes on; at the
        // end it is 3 for a draw and otherwise the number of the winner, which is compared with
        // the person's side to find whose win it was.
        while (game.Result == 0) {
            game.ComputerMove();
            game.CheckEnd();
        }
        if (game.Result == 3)
            ++tally.draws;
        else if (game.Result == game.HumanPlayer)
            ++tally.testedWins;
        else
            ++tally.comparedWins;
    }
    return tally;
}

TestTally TestWindow::seededRun()
{
    // The replay has to come before the seeding, because it draws from the same global generator
    // and leaves it far along its sequence. Levels 3 and 2 here are indexes 2 and 1 in the call of
    // run().
    const TestTally expected = replay(40, 3, 2, 2024);
    Rng::Global().Seed(2024);
    run(QStringLiteral("40"), 2, 1);
    return expected;
}

// The run plays the rules of the menu, game for game as a headless series
// does, and its report names tournament rules in one more line.
TEST_F(TestWindow, TournamentRulesOfTheMenuArePlayedAndNamed)
{
    partsOf(form1).Turnajovpravidla1->trigger();
    const TestTally expected = replay(30, 3, 2, 77, MenuItem::Turnajovpravidla1);
    // Seeded again after the replay has used up its share of the draws, so that both series start
    // from the same point.
    Rng::Global().Seed(77);
    run(QStringLiteral("30"), 2, 1);
    ASSERT_EQ(report().size(), 10);
    EXPECT_EQ(report()[9], QStringLiteral("Pravidla: turnajová"));
    EXPECT_EQ(valueOf(4), expected.testedWins);
    EXPECT_EQ(valueOf(6), expected.comparedWins);
    EXPECT_EQ(valueOf(7), expected.draws);
    // The rule chosen in the menu is still in force in the new game set up after the run.
    EXPECT_EQ(form1.game().Rules, RuleSet::Tournament);
}

TEST_F(TestWindow, SavesTheReportByteForByte)
{
    const TestTally expected = seededRun();
    // Filled just far enough to compute the rate; the expected bytes below are spelled out by hand
    // and do not come from lines(), so an error there cannot hide itself.
    TestReport r;
    r.requested = 40;
    r.tally = expected;
    const QByteArray rate =
        r.successRate() < 0 ? QByteArray("-") : QByteArray::number(r.successRate()) + '%';
    // Czech letters are written as Windows-1250 bytes. A literal is broken off where the next
    // letter is a hexadecimal digit, as in "Po\xE8" "et": in one piece the e would be read as part
    // of the escape.
    const QByteArray bytes = "V\xFDsledek testu 1\r\n"
                             "\r\n"
                             "Po\xE8"
                             "et her: 40\r\n"
                             "Re\x9Eim testovan\xE9 logiky: vysok\xE1\r\n"
                             "Po\xE8"
                             "et v\xEDt\xECzstv\xED: " +
                             QByteArray::number(expected.testedWins) +
                             "\r\n"
                             "Re\x9Eim srovn\xE1van\xE9 logiky: st\xF8"
                             "edn\xED\r\n"
                             "Po\xE8"
                             "et v\xEDt\xECzstv\xED: " +
                             QByteArray::number(expected.comparedWins) +
                             "\r\n"
                             "Po\xE8"
                             "et rem\xEDz: " +
                             QByteArray::number(expected.draws) +
                             "\r\n"
                             "Celkov\xE1 \xFAsp\xEC\x9Anost " +
                             rate + "\r\n";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    saveReportAs(path);
    EXPECT_TRUE(messages.empty());
    QFile file(path);
    // Opened without QIODevice::Text, so the CR LF pairs reach the comparison unchanged on every
    // platform.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), bytes.toStdString());
}

// The English window writes the lines it shows, in English, in the same file
// format: Windows-1250, each line ended by CR LF.
class EnglishTestWindow : private InLanguage<Language::English>, public TestWindow {};

TEST_F(EnglishTestWindow, SavesTheEnglishReportItShows)
{
    // The fixture lists InLanguage before TestWindow among its bases, so it is constructed before
    // the two forms are.
    const TestTally expected = seededRun();
    TestReport r;
    r.requested = 40;
    r.tally = expected;
    const QString rate =
        r.successRate() < 0 ? QStringLiteral("-") : QString::number(r.successRate()) + '%';
    const QStringList lines = {
        QStringLiteral("Test result 1"),
        QString(),
        QStringLiteral("Number of games: 40"),
        QStringLiteral("Mode of the tested logic: high"),
        QStringLiteral("Number of wins: %1").arg(expected.testedWins),
        QStringLiteral("Mode of the compared logic: medium"),
        QStringLiteral("Number of wins: %1").arg(expected.comparedWins),
        QStringLiteral("Number of draws: %1").arg(expected.draws),
        QStringLiteral("Overall success rate %1").arg(rate),
    };
    // The memo is compared first and the file after it with the same list, which ties the saved
    // text to the shown one.
    EXPECT_EQ(report(), lines);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    saveReportAs(path);
    EXPECT_TRUE(messages.empty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // join() puts CR LF between the lines but not after the last one, so the final pair is added
    // by hand.
    EXPECT_EQ(file.readAll().toStdString(),
              (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toStdString());
    EXPECT_EQ(ui6().Button1->text(), QStringLiteral("Test"));
}

TEST_F(TestWindow, CountsTheTestNumberFromEachShowing)
{
    run(QStringLiteral("1"));
    EXPECT_EQ(report()[0], QStringLiteral("Výsledek testu 1"));
    run(QStringLiteral("1"));
    EXPECT_EQ(report()[0], QStringLiteral("Výsledek testu 2"));
    EXPECT_EQ(report().size(), 9) << "only the last run's report";
    // Closing and reopening starts the numbering anew: the runs are numbered 1, 2 and then 1
    // again.
    QTest::mouseClick(ui6().Button3, Qt::LeftButton);
    partsOf(form1).Testovat1->trigger();
    EXPECT_TRUE(form6.isVisible());
    run(QStringLiteral("1"));
    EXPECT_EQ(report()[0], QStringLiteral("Výsledek testu 1"));
}

// A text typed as the count, and the warning it has to bring up. Both are UTF-8 and are converted
// in the test.
struct BadCount {
    const char* text;
    const char* message;
};

void PrintTo(const BadCount& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

// TestWindow already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class UnreadableCount : public TestWindow, public testing::WithParamInterface<BadCount> {};

TEST_P(UnreadableCount, IsRefusedAndChangesNothingElse)
{
    // Stands for an earlier report, to show that a refused press does not clear the memo.
    ui6().Memo1->setPlainText(QStringLiteral("předchozí výsledek"));
    run(QString::fromUtf8(GetParam().text));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(messages[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(ui6().Memo1->toPlainText(), QStringLiteral("předchozí výsledek"));
    EXPECT_EQ(ui6().Edit1->text(), QString::fromUtf8(GetParam().text));
    expectIdle();
    // A valid run afterwards still gets number 1, which shows that the refused press did not
    // advance the counter.
    run(QStringLiteral("1"));
    EXPECT_EQ(report()[0], QStringLiteral("Výsledek testu 1")) << "a refused press is no run";
}

// Two messages are told apart. Text that is no number, a number with trailing letters, nothing at
// all and 0 get the general one; 70000 and -3 are numbers outside the range and get the one that
// names the limits 1 to 65535.
INSTANTIATE_TEST_SUITE_P(
    Counts, UnreadableCount,
    testing::Values(BadCount{"abc", "Chybná hodnota!"}, BadCount{"", "Chybná hodnota!"},
                    BadCount{"12x", "Chybná hodnota!"}, BadCount{"0", "Chybná hodnota!"},
                    BadCount{"70000", "Počet testů musí být celé číslo od 1 do 65535."},
                    BadCount{"-3", "Počet testů musí být celé číslo od 1 do 65535."}));

TEST_F(TestWindow, StopEndsTheRunAfterTheCurrentMove)
{
    bool pressed = false;
    int progressAtPress = -1;
    // Installed before run(), because it has to act from inside it: the step is called at the
    // passes of events that the run itself makes. It returns false until ten games are done, then
    // presses the button, which reads "Přerušit" by now, and ends.
    whilePumping([&] {
        if (ui6().Gauge2->Progress() < 10) return false;
        EXPECT_EQ(ui6().Button1->text(), QStringLiteral("Přerušit"));
        progressAtPress = ui6().Gauge2->Progress();
        QTest::mouseClick(ui6().Button1, Qt::LeftButton);
        pressed = true;
        return true;
    });
    run(QStringLiteral("100"));
    ASSERT_TRUE(pressed);
    // The step saw the gauge at exactly 10, so the ten games counted below are those finished
    // before the press and no further game was added.
    EXPECT_EQ(progressAtPress, 10);
    ASSERT_EQ(report().size(), 10);
    EXPECT_EQ(report()[2], QStringLiteral("Počet her: 100"));
    // The game that was being played counts for nobody.
    EXPECT_EQ(countedGames(), 10);
    EXPECT_EQ(report()[9], QStringLiteral("Odehráno her: 10 (test přerušen)"));
    expectIdle();
    EXPECT_FALSE(form1.game().Busy);
}

TEST_F(TestWindow, TestedLevelPlaysTheSideOfThePerson)
{
    // With the computer starting, the person is player 2, so the levels have to change sides as
    // well.
    partsOf(form1).PcStart->trigger();
    std::vector<std::array<unsigned, 3>> seen;
    whilePumping([&] {
        const TGame& g = form1.game();
        seen.push_back({g.HumanPlayer, g.Skill[1], g.Skill[2]});
        // Never returns true, so the state is sampled throughout the run and not just at its
        // start.
        return false;
    });
    run(QStringLiteral("5"), 3, 0);
    ASSERT_FALSE(seen.empty());
    // Index 3 is level 4 for the tested side and index 0 is level 1 for the compared one. With the
    // person as player 2, each sample has to be {2, 1, 4}: the person's side, the level of player
    // 1, the level of player 2.
    for (const auto& s : seen)
        EXPECT_EQ(s, (std::array<unsigned, 3>{2, 1, 4}));
    EXPECT_EQ(report()[3], QStringLiteral("Režim testované logiky: nejvyšší"));
    EXPECT_EQ(countedGames(), 5);
}

TEST_F(TestWindow, MistrPlaysAQuietRunAndTheReportNamesIt)
{
    // A small budget of nodes keeps the searched moves short. SearchLevel is a level number, so
    // its index in the combo box is one less.
    form1.game().setSearchNodes(2000);
    run(QStringLiteral("2"), int(SearchLevel) - 1, 0);
    EXPECT_EQ(report()[3], QStringLiteral("Režim testované logiky: mistr"));
    EXPECT_EQ(countedGames(), 2);
    expectIdle();
}

// In a visible run the search thinks on its own thread; a stop gives the game
// up at once instead of waiting for a budget that no move spends.
TEST_F(TestWindow, StopDuringAVisibleSearchEndsTheRunWithoutItsMove)
{
    ui6().CheckBox1->setChecked(true);
    // 2 to the power of 50 nodes will not be spent in the time of a test, so run() can return only
    // if the stop breaks off the search.
    form1.game().setSearchNodes(std::uint64_t(1) << 50);
    bool pressed = false;
    whilePumping([&] {
        // Waits for a move in progress, so that the press falls into the search and not between
        // two moves.
        if (!form1.moveInProgress()) return false;
        QTest::mouseClick(ui6().Button1, Qt::LeftButton);
        pressed = true;
        return true;
    });
    run(QStringLiteral("5"), int(SearchLevel) - 1, 0);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(countedGames(), 0) << "the stopped game counts for nobody";
    expectIdle();
    EXPECT_EQ(form1.game().StoneCount[1] + form1.game().StoneCount[2], 4) << "a fresh game";
}

TEST_F(TestWindow, QuietRunHidesTheMainWindowUntilItEnds)
{
    std::vector<bool> quiet, mainShown;
    // Collects both states at each pass and never ends by itself. The check that there are samples
    // matters: with an empty list the two counts below would be 0 and prove nothing.
    whilePumping([&] {
        quiet.push_back(form1.QuietRun());
        mainShown.push_back(form1.isVisible());
        return false;
    });
    run(QStringLiteral("3"));
    ASSERT_FALSE(quiet.empty());
    EXPECT_EQ(std::count(quiet.begin(), quiet.end(), false), 0);
    EXPECT_EQ(std::count(mainShown.begin(), mainShown.end(), true), 0);
    EXPECT_TRUE(form1.isVisible());
    EXPECT_TRUE(form6.isVisible());
    EXPECT_FALSE(form1.QuietRun());
}

TEST_F(TestWindow, VisibleRunKeepsTheMainWindowAndItsStatus)
{
    ui6().CheckBox1->setChecked(true);
    std::vector<bool> quiet, mainShown;
    bool countsFollow = true;
    whilePumping([&] {
        quiet.push_back(form1.QuietRun());
        mainShown.push_back(form1.isVisible());
        const TGame& g = form1.game();
        // The two counters are compared with the board while a game goes on, not at a pass that
        // finds it finished. One mismatch keeps countsFollow false for the rest of the run.
        if (g.Result == 0)
            countsFollow = countsFollow &&
                           partsOf(form1).StaticText1->text() == QString::number(g.StoneCount[1]) &&
                           partsOf(form1).StaticText2->text() == QString::number(g.StoneCount[2]);
        return false;
    });
    run(QStringLiteral("3"));
    EXPECT_EQ(std::count(quiet.begin(), quiet.end(), true), 0);
    EXPECT_EQ(std::count(mainShown.begin(), mainShown.end(), false), 0);
    EXPECT_TRUE(countsFollow);
    EXPECT_EQ(countedGames(), 3);
    EXPECT_TRUE(messages.empty()) << "no end-of-game box during a run";
}

// With "Zobrazit průběh" the main window comes to the front for the run; the
// test window stands beside it, so "Přerušit" stays in sight.
TEST_F(TestWindow, VisibleRunPutsTheTestWindowBesideTheMainWindow)
{
    ui6().CheckBox1->setChecked(true);
    const QRect area = form1.screen()->availableGeometry();
    form1.move(area.topLeft());
    // The overlap is a precondition. If the windows stood apart from the start, the check during
    // the run would pass without anything having been moved.
    ASSERT_TRUE(form6.frameGeometry().intersects(form1.frameGeometry())) << "it stood in front";
    bool clear = false;
    whilePumping([&] {
        // Looks once, at the first pass that finds the run going. The test window has to be off
        // the main window and still wholly within the screen's available area, so that its button
        // can be reached.
        if (!form6.Running()) return false;
        clear = !form6.frameGeometry().intersects(form1.frameGeometry()) &&
                area.contains(form6.frameGeometry());
        return true;
    });
    run(QStringLiteral("2"));
    EXPECT_TRUE(clear);
    EXPECT_EQ(countedGames(), 2);
}

TEST_F(TestWindow, QuietRunLeavesTheTestWindowWhereItIs)
{
    // The main window goes to the same corner as in the test before, but this run hides it, so
    // nothing has to make room.
    form1.move(form1.screen()->availableGeometry().topLeft());
    const QPoint before = form6.pos();
    run(QStringLiteral("2"));
    EXPECT_EQ(form6.pos(), before);
}

TEST_F(TestWindow, ClosingTheTestWindowDuringARunUnlocksTheMenus)
{
    ui6().CheckBox1->setChecked(true);
    bool unlockedAtOnce = false;
    whilePumping([&] {
        if (ui6().Gauge2->Progress() < 2) return false;
        form6.close();
        // Read right after close(), before further events: the menus are free and the window is
        // gone although the run is still going on.
        unlockedAtOnce = menusEnabled() && !form6.isVisible() && form6.Running();
        return true;
    });
    run(QStringLiteral("10"));
    EXPECT_TRUE(unlockedAtOnce);
    EXPECT_EQ(countedGames(), 10);
    EXPECT_FALSE(form6.isVisible())
        << "the main window stayed shown, so the test window stays closed";
    EXPECT_TRUE(menusEnabled());
    // Opening the window again must not clear the memo, since the report was written while the
    // window was closed.
    partsOf(form1).Testovat1->trigger();
    EXPECT_EQ(countedGames(), 10) << "the report waits in the window";
}

TEST_F(TestWindow, QuietRunShowsTheClosedTestWindowAgainAtItsEnd)
{
    // The check box stays unticked, so the main window is hidden too and for a while neither
    // window is visible. At the end both come back, and because the test window is shown again,
    // the menus are locked again.
    whilePumping([&] {
        if (ui6().Gauge2->Progress() < 1) return false;
        form6.close();
        return true;
    });
    run(QStringLiteral("4"));
    EXPECT_TRUE(form1.isVisible());
    EXPECT_TRUE(form6.isVisible());
    EXPECT_FALSE(menusEnabled());
    EXPECT_EQ(countedGames(), 4);
}

TEST_F(TestWindow, NewGameFromTheMenuDuringARunIsPlayedAsAGameOfTheRun)
{
    ui6().CheckBox1->setChecked(true);
    int resets = 0;
    whilePumping([&] {
        if (ui6().Gauge2->Progress() < 1) return false;
        if (form6.isVisible()) form6.close();
        partsOf(form1).Novhra1->trigger();
        // Restarts the game at five passes and then ends; the step counts before it compares, so
        // the fifth restart is the one that returns true.
        return ++resets == 5;
    });
    run(QStringLiteral("6"), 1, 0);
    EXPECT_EQ(resets, 5);
    // The games cut short by the restarts are not counted, and the new ones take their place: the
    // sum is still the six games asked for. The report keeps the tested level that was chosen for
    // the run.
    EXPECT_EQ(countedGames(), 6);
    EXPECT_EQ(report()[3], QStringLiteral("Režim testované logiky: střední"));
}

TEST_F(TestWindow, ClosingTheMainWindowWaitsForTheRunAndItsReport)
{
    ui6().CheckBox1->setChecked(true);
    bool stillOpen = false;
    whilePumping([&] {
        if (ui6().Gauge2->Progress() < 2) return false;
        form1.close();
        // During a run the close is put off, not carried out: right after close() the window is
        // still visible and the run still active.
        stillOpen = form1.isVisible() && form6.Running();
        return true;
    });
    run(QStringLiteral("8"));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(countedGames(), 8) << "the run went on to its end";
    // The close is carried out from the event loop once the run is over.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form1.isVisible());
    EXPECT_FALSE(form6.isVisible());
    EXPECT_EQ(countedGames(), 8);
}

TEST_F(TestWindow, ClosingTheMainWindowThenStoppingClosesBoth)
{
    ui6().CheckBox1->setChecked(true);
    int step = 0;
    whilePumping([&] {
        if (ui6().Gauge2->Progress() < 3) return false;
        // Two passes are used: the first asks for the close, and a later one presses the button.
        // This shows that a run with a close waiting can still be stopped.
        if (step++ == 0) {
            partsOf(form1).Konec1->trigger();
            return false;
        }
        QTest::mouseClick(ui6().Button1, Qt::LeftButton);
        return true;
    });
    // Far more games than the three or so that pass before the stop, so the run cannot reach its
    // end first and the count below 1000 shows that it was stopped.
    run(QStringLiteral("1000"));
    EXPECT_EQ(report()[2], QStringLiteral("Počet her: 1000"));
    EXPECT_LT(countedGames(), 1000);
    // The close that was put off is carried out from the event loop, which has to turn once more
    // after run() has returned.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form1.isVisible());
    EXPECT_FALSE(form6.isVisible());
}

TEST_F(TestWindow, AGameThatFailsEndsTheRunAndAWaitingCloseIsCarriedOut)
{
    ui6().CheckBox1->setChecked(true);
    // Asks for the close and then makes the game fail, in the same pass. The failure must still
    // end the run properly, or the waiting close would never be carried out.
    whilePumping([&] {
        if (ui6().Gauge2->Progress() < 2) return false;
        form1.close();
        // The next computer move has no level: an internal error.
        form1.game().Skill[1] = 0;
        form1.game().Skill[2] = 0;
        return true;
    });
    run(QStringLiteral("100"));
    // One message for the failed game and no more: the run ends at the first error and does not go
    // on to the next game.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Internal error."));
    EXPECT_FALSE(form6.Running());
    EXPECT_TRUE(ui6().Button3->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_FALSE(form1.isVisible()) << "the close asked for during the run";
}

TEST_F(TestWindow, ButtonsShowTheirOwnErrorsAndKeepThemInside)
{
    run(QStringLiteral("2"));
    QTemporaryDir dir;
    // The folder "chybí" was never made, so the file cannot be created.
    TFileDialog::presetAnswer(dir.filePath(QStringLiteral("chybí/result.txt")));
    // click() calls the slots straight from the signal, with no event around it.
    EXPECT_NO_THROW(ui6().Button2->click());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Výsledek testu nelze uložit")));

    // Installed after the save, so that it acts in the run that the next click starts. The count
    // in the edit field is still the 2 from the first run.
    whilePumping([&] {
        if (!form6.Running()) return false;
        form1.game().Skill[1] = 0;
        form1.game().Skill[2] = 0;
        return true;
    });
    EXPECT_NO_THROW(ui6().Button1->click());
    // The list keeps growing over the test: the first message is from the save and the second from
    // the failed run.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].kind, MessageKind::Error);
    EXPECT_EQ(messages[1].text, QStringLiteral("Internal error."));
    expectIdle();
}

TEST_F(TestWindow, SaveDialogOffersTheLastName)
{
    run(QStringLiteral("2"));
    QTemporaryDir dir;
    std::vector<QString> offered;
    const QString path = dir.filePath(QStringLiteral("moje.txt"));
    // A handler is used here and not a preset answer, because the test has to see what the dialog
    // was given. It gives the same path both times, so the second dialog shows whether the choice
    // was remembered.
    TFileDialog::setHandler([&](const TFileDialog& d) -> std::optional<QString> {
        EXPECT_EQ(d.mode(), TFileDialog::Mode::Save);
        EXPECT_EQ(d.DefaultExt, QStringLiteral("txt"));
        EXPECT_EQ(d.Filter, QStringLiteral("Textový soubor|*.txt"));
        offered.push_back(d.FileName);
        return path;
    });
    QTest::mouseClick(ui6().Button2, Qt::LeftButton);
    QTest::mouseClick(ui6().Button2, Qt::LeftButton);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], QStringLiteral("result.txt"));
    // The full path chosen the first time is offered, not just the name of the file.
    EXPECT_EQ(offered[1], path);
    EXPECT_TRUE(messages.empty());
}

TEST_F(TestWindow, SaveReplacesAFileAndCancelWritesNothing)
{
    run(QStringLiteral("2"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("result.txt"));
    {
        // The inner scope closes the file, which also writes out its buffer, before the window
        // works on the same path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content that is longer than the report would ever be\r\n");
    }
    saveReportAs(std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("old content"));
    // Closed before the window replaces the file; the same QFile then opens the path afresh and
    // reads the new content.
    file.close();

    saveReportAs(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Nine lines, each ended by CR LF, the last one too. Splitting at those pairs therefore gives
    // a tenth, empty piece, which mid(0, 9) leaves out before the comparison with the memo.
    EXPECT_EQ(saved.count("\r\n"), 9);
    EXPECT_EQ(fromWin1250(saved).split(QStringLiteral("\r\n")).mid(0, 9), report());
}

TEST_F(TestWindow, UnwritableFileIsReportedAndTheReportKept)
{
    run(QStringLiteral("2"));
    const QString before = ui6().Memo1->toPlainText();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chybí/result.txt"));
    saveReportAs(path);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    // The message shows the path with the platform's own separators, so the path from Qt, which
    // uses slashes, is converted before the search.
    EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(path)))
        << messages[0].text.toStdString();
    EXPECT_EQ(ui6().Memo1->toPlainText(), before);
    EXPECT_FALSE(QFile::exists(path));
    expectIdle();
}

TEST_F(TestWindow, FullDiskIsReportedAndTheOlderFileKept)
{
    SmallDisk disk;
    // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    // The e after \xE8 is written as \x65, since a plain e would be taken as a further digit of
    // the escape.
    const QByteArray older = "V\xDDsledek testu 1\r\n\r\nPo\xE8\x65t her: 100\r\n";
    ASSERT_TRUE(disk.put(QStringLiteral("result.txt"), older));
    // The older file is put on the disk first and the rest is filled up after it, so the save
    // finds a file to replace but no room for the new one.
    ASSERT_TRUE(disk.fill());
    run(QStringLiteral("2"));
    const QString before = ui6().Memo1->toPlainText();

    const QString path = disk.path(QStringLiteral("result.txt"));
    saveReportAs(path);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].text, QStringLiteral("Výsledek testu nelze uložit do souboru ") +
                                    QDir::toNativeSeparators(path) + QLatin1Char('.'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), older);
    // Nothing else may be left behind in the folder, such as a partly written file from the
    // attempt.
    EXPECT_EQ(disk.entries(),
              (QStringList{QStringLiteral("filler"), QStringLiteral("result.txt")}));
    EXPECT_EQ(ui6().Memo1->toPlainText(), before);
    expectIdle();
}

TEST_F(TestWindow, StopWhileAStoneSoundsFinishesTheMoveFirst)
{
    // The form takes ownership of the player. With the sound switched on, a move stays in progress
    // while its stones sound, which gives the step below a moment in which to press.
    form1.setSoundPlayer(std::make_unique<ShortSound>());
    partsOf(form1).Zvuk1->trigger();
    ASSERT_TRUE(partsOf(form1).Zvuk1->isChecked());
    bool pressedInAMove = false;
    int stonesAtPress = 0;
    int stonesAfterPress = 0;
    whilePumping([&] {
        // Waits for a move in the second game or later: one finished game has to be there, so that
        // it can be told apart from the one given up.
        if (!form1.moveInProgress() || ui6().Gauge2->Progress() < 1) return false;
        const TGame& g = form1.game();
        stonesAtPress = g.StoneCount[1] + g.StoneCount[2];
        QTest::mouseClick(ui6().Button1, Qt::LeftButton);
        // Read in the same pass as the press. A press that set up the new game at once would bring
        // the sum back to 4 here, under the move still being made.
        stonesAfterPress = g.StoneCount[1] + g.StoneCount[2];
        pressedInAMove = true;
        return true;
    });
    run(QStringLiteral("3"));
    ASSERT_TRUE(pressedInAMove);
    // The new game waited for the move: the board was not set up under it.
    EXPECT_EQ(stonesAfterPress, stonesAtPress);
    // More than the four stones of a new game, which shows that the press fell into a game under
    // way; otherwise equal counts before and after would prove little.
    EXPECT_GT(stonesAtPress, 4);
    EXPECT_EQ(countedGames(), 1);
    expectIdle();
    const TGame& g = form1.game();
    EXPECT_EQ(g.StoneCount[1] + g.StoneCount[2], 4);
    EXPECT_TRUE(g.IsConsistent());
    EXPECT_FALSE(g.Busy);
    EXPECT_TRUE(partsOf(form1).Zvuk1->isChecked()) << "a run leaves the sound setting alone";
}

TEST_F(TestWindow, RunAskedForDuringAMoveStartsWhenTheMoveIsDone)
{
    form1.setSoundPlayer(std::make_unique<ShortSound>());
    partsOf(form1).Zvuk1->trigger();
    ui6().Edit1->setText(QStringLiteral("1"));
    bool pressedInAMove = false;
    bool startedInTheMove = true;
    whilePumping([&] {
        if (!form1.moveInProgress()) return false;
        QTest::mouseClick(ui6().Button1, Qt::LeftButton);
        // Either sign would betray a run begun inside the click: the run is active, or its report
        // is already there. Starting out as true, the flag has to be cleared by the step itself.
        startedInTheMove = form6.Running() || !ui6().Memo1->toPlainText().isEmpty();
        pressedInAMove = true;
        return true;
    });
    // The person's first move: the first cell that player 1 may take.
    TGame& g = form1.game();
    const int cell = g.CellSize;
    // Bit 4 of a cell marks it as open to player 1. The step sets pressedInAMove during the move
    // that the release makes, so the loops end after the first such cell and no second move is
    // tried.
    for (int y = 0; y < g.BoardSize && !pressedInAMove; ++y)
        for (int x = 0; x < g.BoardSize && !pressedInAMove; ++x)
            if (g.Board(x, y) & 4) {
                // The middle of the cell in pixels, from its column and row.
                const QPoint at(x * cell + cell / 2, y * cell + cell / 2);
                form1.Image1MouseDown(Qt::LeftButton, at);
                form1.Image1MouseUp(Qt::LeftButton, at);
            }
    ASSERT_TRUE(pressedInAMove);
    EXPECT_FALSE(startedInTheMove);
    QElapsedTimer waited;
    waited.start();
    // The run comes later, from the event loop, and the memo stays empty until its report is
    // written. The limit of five seconds turns a run that never starts into a failed check instead
    // of a hang.
    while (ui6().Memo1->toPlainText().isEmpty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    EXPECT_EQ(countedGames(), 1);
    expectIdle();
}

// A press that waits for the move is one press, however often the button,
// which still reads "Testovat", was pressed: the run is not stopped at once.
TEST_F(TestWindow, PressesDuringAMoveStartOneRun)
{
    form1.setSoundPlayer(std::make_unique<ShortSound>());
    partsOf(form1).Zvuk1->trigger();
    ui6().Edit1->setText(QStringLiteral("3"));
    int presses = 0;
    whilePumping([&] {
        if (!form1.moveInProgress()) return false;
        // All three presses fall into one pass, while the move is still being made. If the second
        // one counted as a stop, fewer than three games would be reported.
        for (; presses < 3; ++presses)
            QTest::mouseClick(ui6().Button1, Qt::LeftButton);
        return true;
    });
    TGame& g = form1.game();
    const int cell = g.CellSize;
    const QPoint at(4 * cell + cell / 2, 2 * cell + cell / 2);
    // The point is fixed, so this checks first that the opening position allows it; on a closed
    // cell no move would start and the step would never press.
    ASSERT_TRUE(g.Board(4, 2) & 4) << "player 1 may take (4, 2)";
    form1.Image1MouseDown(Qt::LeftButton, at);
    form1.Image1MouseUp(Qt::LeftButton, at);
    ASSERT_EQ(presses, 3);
    // Read straight after the release with no events handled in between, so the waiting run has
    // both started and ended before Image1MouseUp returns. Number 1 shows that the three presses
    // made one run.
    EXPECT_EQ(report()[0], QStringLiteral("Výsledek testu 1"));
    EXPECT_EQ(countedGames(), 3) << "the run went on to its end";
    expectIdle();
}

// The person's move at (4, 2), as the board's press and release make it.
void personMoves(TForm1& form)
{
    // Needs a game in which player 1 is to move and may take (4, 2), as at the start of a new one.
    // With the sound on, the call also handles events while the stones sound, so a pumping step
    // can act inside it.
    const int cell = form.game().CellSize;
    const QPoint at(4 * cell + cell / 2, 2 * cell + cell / 2);
    form.Image1MouseDown(Qt::LeftButton, at);
    form.Image1MouseUp(Qt::LeftButton, at);
}

// A reply that waits for its delay is given up by the start of a run, and
// nothing of the main window moves on its own while the run goes on.
TEST_F(TestWindow, AWaitingReplyIsGivenUpByTheStartOfARun)
{
    // The longest delay keeps the reply waiting until the run starts; with a short one it might
    // already have been made, and nothing would be left to give up.
    ASSERT_TRUE(form1.setAutoDelayMs(AutoPlay::MaxDelayMs));
    form1.setConfirmation(Confirmation::Delay);
    personMoves(form1);
    ASSERT_TRUE(form1.autoMovePending());
    bool pendingInTheRun = false;
    whilePumping([&] {
        // Remembers a single bad sample: a reply that waits at any pass with the run active keeps
        // the flag set. Sampling ends when the report has been written.
        pendingInTheRun = pendingInTheRun || (form6.runActive() && form1.autoMovePending());
        return !ui6().Memo1->toPlainText().isEmpty();
    });
    run(QStringLiteral("3"));
    EXPECT_EQ(countedGames(), 3);
    EXPECT_FALSE(pendingInTheRun);
    EXPECT_FALSE(form1.autoMovePending()) << "the new game after the run is the person's";
    // No move has been made in the new game, so the reply that was given up has not turned up
    // there either.
    EXPECT_TRUE(form1.game().moves().empty());
    expectIdle();
}

// Computers of the main window that move on their own leave a run's games
// alone: the run plays the very series the engine plays alone, and the
// main window's computers go on once it is over.
TEST_F(TestWindow, ComputersMovingOnTheirOwnLeaveARunAlone)
{
    // The shortest delay gives the main window's computers the most chances to move into the run's
    // games.
    ASSERT_TRUE(form1.setAutoDelayMs(AutoPlay::MinDelayMs));
    form1.setConfirmation(Confirmation::Delay);
    partsOf(form1).pcvspc->trigger();
    partsOf(form1).Novhra1->trigger();
    ASSERT_TRUE(form1.autoMovePending());
    ui6().CheckBox1->setChecked(true);
    bool pendingInTheRun = false;
    whilePumping([&] {
        pendingInTheRun = pendingInTheRun || (form6.runActive() && form1.autoMovePending());
        return !ui6().Memo1->toPlainText().isEmpty();
    });
    // Replayed first and seeded again after it, as both share the generator. A foreign move in one
    // of the run's games would change the position or the draws that follow, and with them the
    // tallies.
    const TestTally expected = replay(6, 3, 2, 2024);
    Rng::Global().Seed(2024);
    run(QStringLiteral("6"), 2, 1);
    EXPECT_EQ(valueOf(4), expected.testedWins);
    EXPECT_EQ(valueOf(6), expected.comparedWins);
    EXPECT_EQ(valueOf(7), expected.draws);
    EXPECT_FALSE(pendingInTheRun);
    expectIdle();
    // Two moves without a press show that one automatic move leads on to the next.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form1.game().moves().size() >= 2; }, 5000))
        << "the main window's computers move on their own again";
}

// The automatic reply and a run asked at the same moment: one of them, in
// the order asked. A run asked during the person's move starts before the
// reply, which is then never made; asked during the reply, it waits for it.
TEST_F(TestWindow, ARunAndAnAutomaticReplyComeInTheOrderAsked)
{
    auto sound = std::make_unique<ShortSound>();
    // The form owns the player from the next line on; this plain pointer is for reading the count
    // and setting the callback, and is valid as long as the form keeps that player.
    ShortSound* player = sound.get();
    form1.setSoundPlayer(std::move(sound));
    partsOf(form1).Zvuk1->trigger();
    form1.setConfirmation(Confirmation::Automatic);
    ui6().Edit1->setText(QStringLiteral("1"));
    for (const bool inTheReply : {false, true}) {
        SCOPED_TRACE(inTheReply ? "asked in the reply" : "asked in the person's move");
        partsOf(form1).Novhra1->trigger();
        // The player counts sounds over both rounds of the loop, so each round measures from its
        // own start.
        const int playsBefore = player->plays;
        int playsAtTheRun = -1;
        bool pressed = false;
        // The sounds before the run's first stone.
        player->onStart = [&](int plays) {
            // Runs at the start of a sound, with `plays` already counting that one. At the first
            // sound of the run it takes off that sound and the earlier ones: if 2 stones sounded
            // before, the run's first is playsBefore + 3, and the result is 2. The -1 marks that
            // it has not been set yet.
            if (playsAtTheRun < 0 && form6.runActive()) playsAtTheRun = plays - 1 - playsBefore;
        };
        whilePumping([&] {
            // The number of moves in the game tells whose move is being made: 1 during the
            // person's, 2 during the automatic reply. `pressed` keeps it to one click, so that it
            // cannot act as a stop later.
            if (!pressed && form1.moveInProgress() &&
                form1.game().moves().size() == (inTheReply ? 2u : 1u)) {
                QTest::mouseClick(ui6().Button1, Qt::LeftButton);
                pressed = true;
            }
            return !ui6().Memo1->toPlainText().isEmpty() && pressed;
        });
        // The report of the round before has to go, because the wait below takes any text in the
        // memo for the end of the new run.
        ui6().Memo1->clear();
        personMoves(form1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ui6().Memo1->toPlainText().isEmpty(); }, 5000));
        ASSERT_TRUE(pressed);
        // The person's stone and the one it turned, then the computer's reply
        // with at least two: what had sounded when the run began.
        if (inTheReply)
            EXPECT_GE(playsAtTheRun, 4);
        else
            EXPECT_EQ(playsAtTheRun, 2);
        EXPECT_EQ(countedGames(), 1);
        // Gives a reply that was wrongly kept waiting the time to be made, before the board is
        // checked for moves.
        QTest::qWait(200);
        EXPECT_TRUE(form1.game().moves().empty()) << "after the run, the person's new game";
        expectIdle();
    }
}

// The whole program: the main window shown by the splash, a visible run, and a
// close of the main window in the middle of it.
TEST(TestWindowInTheProgram, CloseDuringARunEndsTheProgramAfterTheReport)
{
    // There is no fixture here: messages are swallowed so that no box can block, and the handler
    // has to be taken out by hand further down.
    Messages::setHandler([](const MessageRequest&) {});
    Startup::Options options;
    options.timerInterval = 1;
    Startup startup(options);
    // The context for the repeated steps and for the connection below. It is declared after
    // startup and so destroyed before it, which ends them while the windows still exist.
    QObject owner;
    auto every = [&owner](std::function<bool()> step) { repeatUntil(&owner, std::move(step), 1); };
    bool started = false;
    bool keptOpen = false;
    QStringList reportAtClose;
    every([&] {
        TForm1* form1 = startup.Form1();
        // The windows come into being while the program starts, so the step goes on asking until
        // the main window is visible and the test window exists.
        if (!form1 || !form1->isVisible() || !startup.Form6()) return false;
        partsOf(*form1).Testovat1->trigger();
        const TestWindowParts ui = partsOf(*startup.Form6());
        ui.CheckBox1->setChecked(true);
        ui.Edit1->setText(QStringLiteral("12"));
        // The whole run takes place inside this click. The second step therefore does its work
        // from within it, and `started` is set once the run is over.
        QTest::mouseClick(ui.Button1, Qt::LeftButton);
        started = true;
        return true;
    });
    every([&] {
        TForm6* form6 = startup.Form6();
        if (!form6 || !form6->Running() || partsOf(*form6).Gauge2->Progress() < 2) return false;
        startup.Form1()->close();
        // Read at once: a close during the run must leave the window open for now.
        keptOpen = startup.Form1()->isVisible();
        // The report is picked up when the run finishes, before the close that was put off takes
        // the windows away.
        QObject::connect(form6, &TForm6::runFinished, &owner, [&reportAtClose, form6] {
            reportAtClose = partsOf(*form6).Memo1->toPlainText().split('\n');
        });
        return true;
    });
    startup.start();
    QElapsedTimer waited;
    waited.start();
    // The program has to end by itself after the close; the limit of twenty seconds keeps a
    // failure from hanging the tests.
    while (!startup.isFinished() && waited.elapsed() < 20000)
        QCoreApplication::processEvents();
    Messages::setHandler({});

    ASSERT_TRUE(started);
    EXPECT_TRUE(keptOpen);
    EXPECT_TRUE(startup.isFinished());
    // Nine lines and not ten: the run was not cut short by the close, so there is no line about a
    // stopped run.
    ASSERT_EQ(reportAtClose.size(), 9);
    EXPECT_EQ(reportAtClose[2], QStringLiteral("Počet her: 12"));
    EXPECT_FALSE(startup.Form1()->isVisible());
    EXPECT_FALSE(startup.Form6()->isVisible());
    EXPECT_FALSE(startup.Form6()->Running());
}

} // namespace
