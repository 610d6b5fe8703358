// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QByteArray>
#include <QLocale>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "startup/application.h"

int main(int argc, char** argv)
{
    // GUI tests must run on a machine without a display, also when started by hand.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The suite speaks Czech whatever the locale it runs in: the windows are
    // made without the English texts, which a test installs where it wants them.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    // Whatever a test saves in the standard places goes to ~/.qttest, never
    // into the user's own files (ctest gives every test a home of its own too).
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
