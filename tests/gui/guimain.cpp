#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>

#include "startup/application.h"

int main(int argc, char** argv)
{
    // GUI tests must run on a machine without a display, also when started by hand.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
