// SPDX-License-Identifier: MIT
// Two-finger panning on a touch screen scrolls the list, whether the touch screen was there when
// the window opened or came later. Each test runs in a process of its own (see CMakeLists.txt):
// once a touch screen has been used, every list recognises pans for the rest of the process.
#include "cardlisttest.h"
#include "testmain.h"

#include <QPointingDevice>
#include <QTest>

#include <memory>

using namespace CardlistTest;

class TestTouch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panWithTouchScreenAtStart();
    void panWithTouchScreenPluggedInLater();

private:
    // Two fingers on card 2 move up by distance in steps of 10 pixels, then lift.
    static void pan(TForm1 &form, QPointingDevice *device, int distance);
    // Pans the list at its top up by 100 pixels and checks where it scrolled to.
    static void panFollowsFingers(TForm1 &form, QPointingDevice *device);
};

void TestTouch::pan(TForm1 &form, QPointingDevice *device, int distance)
{
    // Window coordinates: the cards move under the fingers as the list scrolls.
    const Controls::Panel *card = cardOf(form, 2);
    const QPoint first = areaOf(card)->mapTo(&form, areaPointOf(card, QPoint(150, 25)));
    const QPoint second = areaOf(card)->mapTo(&form, areaPointOf(card, QPoint(250, 25)));
    QTest::touchEvent(&form, device).press(0, first).press(1, second);
    QPoint offset;
    for (int moved = 10; moved <= distance; moved += 10) {
        offset = QPoint(0, -moved);
        QTest::touchEvent(&form, device).move(0, first + offset).move(1, second + offset);
    }
    QTest::touchEvent(&form, device).release(0, first + offset).release(1, second + offset);
}

void TestTouch::panWithTouchScreenAtStart()
{
    std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    auto form = shownWindow();
    QVERIFY(form);
    panFollowsFingers(*form, device.get());
}

void TestTouch::panWithTouchScreenPluggedInLater()
{
    auto form = shownWindow();
    QVERIFY(form);
    std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    panFollowsFingers(*form, device.get());
    if (QTest::currentTestFailed())
        return;

    // A window opened after that pans from its first touch as well.
    form.reset();
    form = shownWindow();
    QVERIFY(form);
    panFollowsFingers(*form, device.get());
}

void TestTouch::panFollowsFingers(TForm1 &form, QPointingDevice *device)
{
    QCOMPARE(scrollValue(form), 0);
    pan(form, device, 100);
    // Qt's recogniser tells a pan from a tap by the first 10 pixels the fingers move; the list
    // follows the rest.
    QCOMPARE(scrollValue(form), 90);
}

CARDLIST_TEST_MAIN(TestTouch)
#include "tst_touch.moc"
