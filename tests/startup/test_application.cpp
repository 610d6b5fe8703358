// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/messages.h"
#include "formparts.h"
#include "mainwindow/mainwindow.h"
#include "mainwindowfixture.h"

namespace {
// The window's game, driven until it raises an error inside a real event.
class ErrorBoxTest : public ShownMainWindow {
protected:
    // The window answers: a new game from the menu and a move by the person.
    void expectWindowAnswers()
    {
        // The new game comes first because the errors in these tests leave Busy set, and the click
        // on (4, 2) needs a free board and player 1 to move.
        partsOf(*form).Novhra1->trigger();
        EXPECT_FALSE(game().Busy);
        clickCell(4, 2);
        // The stone alone would not show a finished turn, so the status line has to name player 2
        // as well.
        EXPECT_EQ(ownerOf(game().Board(4, 2)), 1u);
        EXPECT_EQ(partsOf(*form).StaticText3->text(), QStringLiteral("Na řadě je hráč 2"));
    }
};

TEST_F(ErrorBoxTest, ComputerWithoutASkillLevelIsAnInternalError)
{
    clickCell(4, 2);
    ASSERT_EQ(game().CurrentPlayer, 2);
    // The level is cleared only after the person's move, so the click goes through and the fault
    // first shows when the key sets off player 2's turn.
    game().Skill[2] = 0;
    key();

    // ASSERT, because reading boxes[0] from an empty vector would be undefined.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Tumbrik V.1.0"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Internal error."));
    EXPECT_TRUE(game().Busy) << "no turn until a new game";
    // Skill[2] is still 0, so a second attempt at the turn would fail again. The count staying at
    // 1 shows that Busy stops the key before that.
    key();
    EXPECT_EQ(boxes.size(), 1u) << "the locked game raises nothing more";
    expectWindowAnswers();
}

TEST_F(ErrorBoxTest, ImpossibleCellValueOnAClickIsAnInternalError)
{
    // A cell owner of 3 next to the person's move is found while the marks
    // around the new stone are recomputed.
    game().Board(5, 2) = 3;
    clickCell(4, 2);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Internal error."));
    // This clicks (4, 2) once more, so it relies on the new game having cleared both the stone
    // there and the 3 at (5, 2).
    expectWindowAnswers();
}

// A fault set up in the game, and a handler of the window that runs into it
// when called straight from its signal, with no event around it.
struct SlotErrorCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture and get the fixture as
    // an argument. The word class declares SlotErrorTest ahead of its definition below.
    void (*act)(class SlotErrorTest& test);
};

// The test library prints the parameter with this operator, by its name in place of its raw bytes.
std::ostream& operator<<(std::ostream& out, const SlotErrorCase& c)
{
    return out << c.name;
}

// ErrorBoxTest already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second testing::Test base. The two actions are public because the
// lambdas of the table call them from outside.
class SlotErrorTest : public ErrorBoxTest, public testing::WithParamInterface<SlotErrorCase> {
public:
    void releaseOnAnImpossibleCell()
    {
        game().Board(5, 2) = 3;
        // Emitting the signal calls the connected slots directly, so an exception that left a slot
        // would come out of this line into the test.
        emit image()->mousePressed(Qt::LeftButton, cellCentre(4, 2));
        emit image()->mouseReleased(Qt::LeftButton, cellCentre(4, 2));
    }
    void keyForAComputerWithoutALevel()
    {
        clickCell(4, 2);
        game().Skill[2] = 0;
        form->FormKeyPress(QLatin1Char('a'));
    }
};

TEST_P(SlotErrorTest, HandlerShowsItsOwnErrorAndKeepsItInside)
{
    EXPECT_NO_THROW(GetParam().act(*this));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(boxes[0].title, appTitle());
    EXPECT_EQ(boxes[0].text, QStringLiteral("Internal error."));
    expectWindowAnswers();
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, SlotErrorTest,
    testing::Values(SlotErrorCase{"BoardRelease",
                                  [](SlotErrorTest& test) { test.releaseOnAnImpossibleCell(); }},
                    SlotErrorCase{
                        "KeyPress",
                        [](SlotErrorTest& test) { test.keyForAComputerWithoutALevel(); }}),
    [](const testing::TestParamInfo<SlotErrorCase>& row) { return std::string(row.param.name); });

struct ErrorTextCase {
    const char* message;
    const char* shown;
};

class ErrorTextTest : public testing::TestWithParam<ErrorTextCase> {};

// The last character is compared with the full stop, U+002E. The "r" of "Internal error", the 7
// and "ů" sort after it and get one; "!" (U+0021) and "-" (U+002D) sort before it and get none. A
// text that ends in a full stop gets no second one, and an empty text stays empty.
TEST_P(ErrorTextTest, FullStopIsAddedAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(Messages::errorText(QString::fromUtf8(GetParam().message)),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorTextTest,
    testing::Values(ErrorTextCase{"Internal error", "Internal error."},
                    ErrorTextCase{"Hotovo.", "Hotovo."}, ErrorTextCase{"Chyba!", "Chyba!"},
                    ErrorTextCase{"Soubor /tmp/a", "Soubor /tmp/a."},
                    ErrorTextCase{"Kód 7", "Kód 7."}, ErrorTextCase{"Chyba -", "Chyba -"},
                    ErrorTextCase{"Chybná hodnota ů", "Chybná hodnota ů."}, ErrorTextCase{"", ""}));

// Receives an event and throws, as any handler of the program may.
class Thrower : public QObject {
public:
    // QObject events arrive here first, so the throw happens in the middle of Qt's delivery; other
    // event types keep their normal handling.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) throw std::runtime_error("Soubor nelze otevřít");
        return QObject::event(event);
    }
};

TEST(ApplicationTest, ErrorThatIsNoStandardExceptionIsAnUnknownError)
{
    std::vector<MessageRequest> boxes;
    Messages::setHandler([&](const MessageRequest& request) { boxes.push_back(request); });
    // An int has no what() to show, so the box falls back to a fixed text.
    showingErrors(nullptr, [] { throw 7; });
    // Taken off before the ASSERT, which leaves the test on failure: the handler refers to the
    // local vector.
    Messages::setHandler({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Neznámá chyba."));
}

TEST(ApplicationTest, ErrorLeavingAnyHandlerIsShownOnce)
{
    std::vector<MessageRequest> boxes;
    Messages::setHandler([&](const MessageRequest& request) { boxes.push_back(request); });
    Thrower thrower;
    QEvent event(QEvent::User);
    // sendEvent delivers before it returns, so the box can be checked at once. The event stays the
    // caller's and may live on the stack.
    QCoreApplication::sendEvent(&thrower, &event);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Soubor nelze otevřít."));
    EXPECT_EQ(boxes[0].title, appTitle());

    // A posted event must come from the heap, since the queue deletes it after delivery. It
    // reaches the thrower only in processEvents.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.size(), 2u) << "the event loop goes on after an error";
    Messages::setHandler({});
}
} // namespace
