// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "common/messages.h"
#include "formparts.h"
#include "mainwindow/boardimage.h"
#include "mainwindow/mainwindow.h"

// A shown main window whose message boxes are collected instead of shown,
// played through real mouse and key events.
class ShownMainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        Messages::setHandler([this](const MessageRequest& request) { boxes.push_back(request); });
        form = std::make_unique<TForm1>();
        parts = std::make_unique<MainWindowParts>(*form);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override
    {
        parts.reset();
        form.reset();
        Messages::setHandler({});
    }

    TGame& game() { return form->game(); }
    // The window's components, found by their names.
    const MainWindowParts& ui() { return *parts; }
    TBoardImage* image() { return ui().Image1; }

    QPoint cellCentre(int x, int y)
    {
        const int c = game().CellSize;
        return {x * c + c / 2, y * c + c / 2};
    }
    void click(QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(image(), button, {}, pos);
    }
    void clickCell(int x, int y) { click(cellCentre(x, y)); }
    void key(char c = 'a') { QTest::keyClick(form.get(), c); }

    std::unique_ptr<TForm1> form;
    std::unique_ptr<MainWindowParts> parts;
    std::vector<MessageRequest> boxes;
};
