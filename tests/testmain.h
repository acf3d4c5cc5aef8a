// SPDX-License-Identifier: MIT
#pragma once

#include "controls/application.h"

#include <QTest>

// The window's key preview lives in Controls::Application::notify(), so the tests run under that
// application object; QTEST_MAIN would create a plain QApplication.
#define CARDLIST_TEST_MAIN(TestObject)                                                                       \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        Controls::Application app(argc, argv);                                                               \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
