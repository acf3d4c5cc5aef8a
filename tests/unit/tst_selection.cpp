// SPDX-License-Identifier: MIT
// Selecting a card with the mouse: which card is selected, where the focus goes, and that the
// list does not scroll.
#include "cardlisttest.h"
#include "testmain.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace CardlistTest;
using Controls::Panel;

class TestSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void clickSelectsCard_data();
    void clickSelectsCard();

private:
    std::unique_ptr<TForm1> m_form;
};

void TestSelection::init()
{
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
}

void TestSelection::cleanup()
{
    m_form.reset();
}

void TestSelection::clickSelectsCard_data()
{
    QTest::addColumn<int>("opened"); // card opened first with its button, -1 for none
    QTest::addColumn<int>("before"); // card selected next by a click on its body, -1 for none
    QTest::addColumn<int>("scroll"); // the list's scroll position when the click comes
    QTest::addColumn<int>("index"); // the card clicked
    QTest::addColumn<int>("part"); // tag of the part clicked, 0 for the card itself
    QTest::addColumn<QPoint>("pos"); // where, in the part

    // At the collapsed height a card shows its body, its icon slot, its title and its button.
    QTest::newRow("body, another card selected") << -1 << 2 << 0 << 5 << 0 << QPoint(45, 25);
    QTest::newRow("icon slot") << -1 << -1 << 0 << 4 << 1 << QPoint(16, 16);
    QTest::newRow("title") << -1 << -1 << 0 << 6 << 3 << QPoint(20, 15);
    QTest::newRow("the selected card again") << -1 << -1 << 0 << 0 << 0 << QPoint(45, 25);
    // The lines below the title show only on an open card.
    QTest::newRow("sub-title of an open card") << 1 << 0 << 0 << 1 << 6 << QPoint(20, 10);
    QTest::newRow("detail line of an open card") << 1 << 0 << 0 << 1 << 10 << QPoint(20, 10);
    // Cards cut by an edge of the view; their buttons, which take the focus, lie out of sight.
    QTest::newRow("card partly above the view") << -1 << -1 << 100 << 1 << 0 << QPoint(200, 46);
    QTest::newRow("card partly below the view") << -1 << -1 << 0 << 8 << 0 << QPoint(200, 5);
    QTest::newRow("title in a scrolled list") << -1 << -1 << 600 << 12 << 3 << QPoint(20, 15);
}

void TestSelection::clickSelectsCard()
{
    QFETCH(int, opened);
    QFETCH(int, before);
    QFETCH(int, scroll);
    QFETCH(int, index);
    QFETCH(int, part);
    QFETCH(QPoint, pos);

    if (opened >= 0) {
        clickControl(buttonOf(cardOf(*m_form, opened)));
        QCOMPARE(cardOf(*m_form, opened)->height(), 250);
    }
    if (before >= 0) {
        clickControl(cardOf(*m_form, before), QPoint(45, 25));
        QCOMPARE(selectedCards(*m_form), QList<int> { before });
    }
    scrollBarOf(*m_form)->setValue(scroll);
    QCOMPARE(scrollValue(*m_form), scroll);
    // The focus starts away from every card, so the click has to move it.
    listOf(*m_form)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), listOf(*m_form));
    QCOMPARE(focusedControl(), nullptr);

    Panel *card = cardOf(*m_form, index);
    // Labels and the icon slot take the clicks on them, the card those beside them.
    Controls::Control *target = part == 0 ? card : partOf(card, part);
    QVERIFY(target);
    const QPoint inCard = part == 0 ? pos : geometryOf(target).topLeft() + pos;
    QCOMPARE(shownAt(card, inCard), target);
    clickControl(card, inCard);

    QCOMPARE(SelPanel, card);
    QCOMPARE(selectedCards(*m_form), QList<int> { index });
    QTRY_COMPARE(focusedControl(), buttonOf(card));
    QCoreApplication::processEvents();
    QCOMPARE(scrollValue(*m_form), scroll);
    if (opened >= 0)
        QCOMPARE(cardOf(*m_form, opened)->height(), 250);
}

CARDLIST_TEST_MAIN(TestSelection)
#include "tst_selection.moc"
