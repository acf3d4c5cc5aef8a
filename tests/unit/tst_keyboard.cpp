// SPDX-License-Identifier: MIT
// Moving the selection with Down and Up: it moves on the release of a key, never on its press,
// and the newly selected card is scrolled just into view.
#include "cardlisttest.h"
#include "testmain.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace CardlistTest;
using Controls::Panel;

namespace {

// One key event, sent to the widget that has the focus at the time, as the keyboard's are.
struct KeyStep
{
    enum Action { Press, Release, Click };
    Action action;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
    bool autoRepeat = false;
};

KeyStep click(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    return { KeyStep::Click, key, modifiers };
}

KeyStep press(Qt::Key key, bool autoRepeat = false)
{
    return { KeyStep::Press, key, {}, autoRepeat };
}

KeyStep release(Qt::Key key, bool autoRepeat = false)
{
    return { KeyStep::Release, key, {}, autoRepeat };
}

void send(const KeyStep &step)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    if (step.action == KeyStep::Click)
        QTest::keyClick(target, step.key, step.modifiers);
    else
        QTest::simulateEvent(
            target, step.action == KeyStep::Press, step.key, step.modifiers, QString(), step.autoRepeat);
}

} // namespace

Q_DECLARE_METATYPE(KeyStep)

class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void moveSelection_data();
    void moveSelection();
    void releaseOfAKeyPressedElsewhere_data();
    void releaseOfAKeyPressedElsewhere();
    void downFromOpenCardLeavesItOpen();
    void cardTallerThanViewShowsItsTop();

private:
    // Scrolls the list to scroll and selects the card by a click on its body at pos.
    void select(int index, int scroll, QPoint pos = QPoint(45, 25));

    std::unique_ptr<TForm1> m_form;
};

void TestKeyboard::init()
{
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
}

void TestKeyboard::cleanup()
{
    m_form.reset();
}

void TestKeyboard::select(int index, int scroll, QPoint pos)
{
    scrollBarOf(*m_form)->setValue(scroll);
    QCOMPARE(scrollValue(*m_form), scroll);
    Panel *card = cardOf(*m_form, index);
    QCOMPARE(shownAt(card, pos), card);
    clickControl(card, pos);
    QCOMPARE(SelPanel, card);
    QTRY_COMPARE(focusedControl(), buttonOf(card));
    QCOMPARE(scrollValue(*m_form), scroll);
}

void TestKeyboard::moveSelection_data()
{
    QTest::addColumn<int>("start"); // the card selected first
    QTest::addColumn<int>("scroll"); // the scroll position before the keys
    QTest::addColumn<QList<KeyStep>>("keys");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("scrollAfter");

    // The view shows list rows scroll .. scroll + 455; card n spans 5 + 55n .. 55 + 55n.
    QTest::newRow("Down to a card below the view")
        << 7 << 0 << QList { click(Qt::Key_Down) } << 8 << 495 - 456;
    QTest::newRow("Down within the view") << 2 << 0 << QList { click(Qt::Key_Down) } << 3 << 0;
    QTest::newRow("Up to a card above the view") << 10 << 510 << QList { click(Qt::Key_Up) } << 9 << 500;
    QTest::newRow("Up within the view") << 3 << 0 << QList { click(Qt::Key_Up) } << 2 << 0;
    QTest::newRow("Down then Up") << 7 << 0 << QList { click(Qt::Key_Down), click(Qt::Key_Up) } << 7 << 39;
    QTest::newRow("Down on the last card") << 30 << 1249 << QList { click(Qt::Key_Down) } << 30 << 1249;
    QTest::newRow("Up on the first card") << 0 << 0 << QList { click(Qt::Key_Up) } << 0 << 0;
    // One step from either end: the last card, 1655..1705, ends the list; the first starts at 5.
    QTest::newRow("Down from the last but one card")
        << 29 << 1195 << QList { click(Qt::Key_Down) } << 30 << 1705 - 456;
    QTest::newRow("Up from the second card") << 1 << 10 << QList { click(Qt::Key_Up) } << 0 << 5;
    QTest::newRow("Shift+Down") << 7 << 0 << QList { click(Qt::Key_Down, Qt::ShiftModifier) } << 8 << 39;
    QTest::newRow("keypad Down") << 7 << 0 << QList { click(Qt::Key_Down, Qt::KeypadModifier) } << 8 << 39;
    QTest::newRow("keypad Up") << 10 << 510 << QList { click(Qt::Key_Up, Qt::KeypadModifier) } << 9 << 500;
    // A press alone moves neither the focus (a push button's arrow handling) nor the view (a
    // scroll area's).
    QTest::newRow("Down pressed, not released") << 7 << 0 << QList { press(Qt::Key_Down) } << 7 << 0;
    QTest::newRow("Up pressed, not released") << 10 << 510 << QList { press(Qt::Key_Up) } << 10 << 510;
    // A held key: press, then a repeated release and press per repeat, then the last release.
    QTest::newRow("held Down moves once per release")
        << 5 << 0
        << QList { press(Qt::Key_Down), release(Qt::Key_Down, true), press(Qt::Key_Down, true),
               release(Qt::Key_Down, true), press(Qt::Key_Down, true), release(Qt::Key_Down, true),
               press(Qt::Key_Down, true), release(Qt::Key_Down) }
        << 9 << 550 - 456;
    // A release whose press went elsewhere (another window, a screen reader that claimed it).
    QTest::newRow("Down released, not pressed") << 7 << 0 << QList { release(Qt::Key_Down) } << 7 << 0;
    QTest::newRow("Up released, not pressed") << 10 << 510 << QList { release(Qt::Key_Up) } << 10 << 510;
    QTest::newRow("Down released twice after one press")
        << 7 << 0 << QList { press(Qt::Key_Down), release(Qt::Key_Down), release(Qt::Key_Down) } << 8 << 39;
    QTest::newRow("A") << 7 << 0 << QList { click(Qt::Key_A) } << 7 << 0;
    QTest::newRow("Left released") << 7 << 0 << QList { release(Qt::Key_Left) } << 7 << 0;
    QTest::newRow("Page Down released") << 7 << 0 << QList { release(Qt::Key_PageDown) } << 7 << 0;
}

void TestKeyboard::moveSelection()
{
    QFETCH(int, start);
    QFETCH(int, scroll);
    QFETCH(QList<KeyStep>, keys);
    QFETCH(int, selected);
    QFETCH(int, scrollAfter);

    select(start, scroll);
    if (QTest::currentTestFailed())
        return;
    for (const KeyStep &step : std::as_const(keys)) {
        send(step);
        if (QTest::currentTestFailed())
            return;
    }

    QCOMPARE(SelPanel, cardOf(*m_form, selected));
    QCOMPARE(selectedCards(*m_form), QList<int> { selected });
    QTRY_COMPARE(focusedControl(), buttonOf(cardOf(*m_form, selected)));
    QCOMPARE(scrollValue(*m_form), scrollAfter);
}

void TestKeyboard::releaseOfAKeyPressedElsewhere_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("inAnotherWindow"); // pressed there, else pressed nowhere

    QTest::newRow("Down, pressed nowhere") << Qt::Key_Down << false;
    QTest::newRow("Space, pressed nowhere") << Qt::Key_Space << false;
    QTest::newRow("Down, pressed in another window") << Qt::Key_Down << true;
    QTest::newRow("Space, pressed in another window") << Qt::Key_Space << true;
}

void TestKeyboard::releaseOfAKeyPressedElsewhere()
{
    QFETCH(Qt::Key, key);
    QFETCH(bool, inAnotherWindow);

    select(3, 0);
    if (QTest::currentTestFailed())
        return;
    QWidget other;
    if (inAnotherWindow) {
        // Pressed while another window has the keyboard; this one gets it back before the release.
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyPress(&other, key);
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    send(release(key));

    QCOMPARE(selectedCards(*m_form), QList<int> { 3 });
    QCOMPARE(cardOf(*m_form, 3)->height(), 50);
    QCOMPARE(focusedControl(), buttonOf(cardOf(*m_form, 3)));
}

void TestKeyboard::downFromOpenCardLeavesItOpen()
{
    Controls::PushButton *button = buttonOf(cardOf(*m_form, 3));
    clickControl(button);
    QCOMPARE(cardOf(*m_form, 3)->height(), 250);
    QTRY_COMPARE(focusedControl(), button);

    send(click(Qt::Key_Down));
    QCOMPARE(selectedCards(*m_form), QList<int> { 4 });
    QCOMPARE(cardOf(*m_form, 3)->height(), 250);
    QCOMPARE(button->caption(), openCaption);
    // Card 4 now spans 425..475.
    QCOMPARE(scrollValue(*m_form), 475 - 456);
}

void TestKeyboard::cardTallerThanViewShowsItsTop()
{
    // Card 9, at 500, made taller than the view.
    Panel *tall = cardOf(*m_form, 9);
    tall->setHeight(600);
    QCOMPARE(tall->geometry(), QRect(0, 500, 434, 600));

    // Card 8 spans 445..495; its top strip is in sight.
    select(8, 0, QPoint(200, 5));
    if (QTest::currentTestFailed())
        return;
    send(click(Qt::Key_Down));
    QCOMPARE(SelPanel, tall);
    QCOMPARE(scrollValue(*m_form), 500);
}

CARDLIST_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
