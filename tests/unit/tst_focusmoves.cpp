// SPDX-License-Identifier: MIT
// A handler passes the focus through the list and the card on its way to the card's button. These
// are moves of the list's own focus: the focus ends on the button and Qt's stays on the list, which
// takes the keys that follow. What a screen reader hears of them is in tst_accessibility
// (focusMovesAreToldOfTheCardOnce).
#include "cardlisttest.h"
#include "testmain.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace CardlistTest;
using namespace Qt::StringLiterals;

class TestFocusMoves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void focusMovesInsideTheList_data();
    void focusMovesInsideTheList();
    void handlerCalledDirectlyMovesTheFocus();

private:
    std::unique_ptr<TForm1> m_form;
};

void TestFocusMoves::init()
{
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
    QTRY_COMPARE(focusedControl(), buttonOf(cardOf(*m_form, 0)));
}

void TestFocusMoves::cleanup()
{
    m_form.reset();
}

void TestFocusMoves::focusMovesInsideTheList_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("focusedCard"); // whose button has the focus afterwards

    QTest::newRow("click on another card") << u"click 4"_s << 4;
    QTest::newRow("click on the selected card") << u"click 0"_s << 0;
    QTest::newRow("click on another card's button") << u"button 3"_s << 3;
    QTest::newRow("Space on the focused button") << u"space"_s << 0;
    QTest::newRow("Down released") << u"down"_s << 1;
}

void TestFocusMoves::focusMovesInsideTheList()
{
    QFETCH(QString, input);
    QFETCH(int, focusedCard);

    const QStringList words = input.split(u' ');
    if (words.at(0) == u"click") {
        clickControl(cardOf(*m_form, words.at(1).toInt()), QPoint(45, 25));
    } else if (words.at(0) == u"button") {
        clickControl(buttonOf(cardOf(*m_form, words.at(1).toInt())));
    } else if (words.at(0) == u"space") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }

    QCOMPARE(focusedControl(), buttonOf(cardOf(*m_form, focusedCard)));
    QCOMPARE(QApplication::focusWidget(), listOf(*m_form));
}

void TestFocusMoves::handlerCalledDirectlyMovesTheFocus()
{
    Controls::Panel *card = cardOf(*m_form, 6);
    m_form->pnBaseClick(card);
    QCOMPARE(focusedControl(), buttonOf(card));
}

CARDLIST_TEST_MAIN(TestFocusMoves)
#include "tst_focusmoves.moc"
