// SPDX-License-Identifier: MIT
#pragma once

#include "controls/application.h"

#include <QTest>

// The window previews its keys in Controls::Application::notify(), so these tests need that
// application object rather than the plain QApplication of QTEST_MAIN.
#define CARDLIST_MODEL_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        Controls::Application app(argc, argv);                                                               \
        TestClass test;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
