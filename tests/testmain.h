// SPDX-License-Identifier: MIT
#pragma once

#include "controls/accessibility.h"
#include "controls/application.h"

#include <QTest>

// The window's key preview lives in Controls::Application::notify(), so the tests run under that
// application object, QTEST_MAIN would create a plain QApplication; and as in the program, the
// controls have their accessible interfaces.
#define CARDLIST_TEST_MAIN(TestObject)                                                                       \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        Controls::Application app(argc, argv);                                                               \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        Controls::installAccessibility();                                                                    \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
