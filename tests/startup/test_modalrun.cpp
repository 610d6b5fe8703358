// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCloseEvent>
#include <QMainWindow>
#include <QTimer>
#include <gtest/gtest.h>

#include "startup/modalrun.h"

namespace {
// A main window whose close box can be refused, as the game's window refuses
// a close while a move waits for its sound.
class Refusing : public QMainWindow {
public:
    bool refuse = false;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Counted before the decision, so refused requests are included.
        ++closeRequests;
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

TEST(runUntilClosed, ReturnsWhenTheWindowCloses)
{
    Refusing window;
    // Queued beforehand, because runUntilClosed does not return while the window is open; the
    // timer fires inside its event loop.
    QTimer::singleShot(0, &window, [&] {
        EXPECT_TRUE(window.isVisible());
        window.close();
    });
    runUntilClosed(&window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.closeRequests, 1) << "the window sees each request once";
}

TEST(runUntilClosed, RefusedCloseAndHidingDoNotEndIt)
{
    Refusing window;
    window.refuse = true;
    bool stillRunning = false;
    QTimer::singleShot(0, &window, [&] {
        window.close();
        window.hide();
        window.show();
        // A second timer needs another round of the loop. Had the refused close or the hiding
        // ended it, stillRunning would still be false on return.
        QTimer::singleShot(0, &window, [&] {
            stillRunning = true;
            window.refuse = false;
            window.close();
        });
    });
    runUntilClosed(&window);
    EXPECT_TRUE(stillRunning);
    // One refused and one accepted request; hiding sends no close event.
    EXPECT_EQ(window.closeRequests, 2);
}

TEST(runUntilClosed, WindowIsNotMadeModal)
{
    Refusing window;
    QTimer::singleShot(0, &window, [&] {
        // Asked while the loop is running, since a modal state could be gone again after it.
        EXPECT_FALSE(window.isModal());
        window.close();
    });
    runUntilClosed(&window);
}
} // namespace
