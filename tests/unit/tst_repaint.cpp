// SPDX-License-Identifier: MIT
// What a step repaints: only what changes. Opening a card moves the cards below it and grows the
// list's area, and leaves the cards above it as they are on screen.
#include "cardlisttest.h"
#include "testmain.h"

#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace CardlistTest;
using namespace Qt::StringLiterals;

class TestRepaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void openingACardRepaintsNothingAboveIt_data();
    void openingACardRepaintsNothingAboveIt();
    void scrollBarRepaintsWhereItsHandleMoves_data();
    void scrollBarRepaintsWhereItsHandleMoves();

private:
    std::unique_ptr<TForm1> m_form;
};

void TestRepaint::init()
{
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
}

void TestRepaint::cleanup()
{
    m_form.reset();
}

void TestRepaint::openingACardRepaintsNothingAboveIt_data()
{
    QTest::addColumn<int>("card");
    QTest::newRow("the first card, selected") << 0;
    QTest::newRow("card 3") << 3;
    QTest::newRow("card 6, the last one wholly in view") << 6;
}

void TestRepaint::openingACardRepaintsNothingAboveIt()
{
    QFETCH(int, card);
    Controls::Panel *opened = cardOf(*m_form, card);
    // The card selected first, so that the toggle changes no look but its own card's button.
    clickControl(opened, QPoint(45, 25));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    EventCounter area;
    QWidget *client = listOf(*m_form)->client();
    client->installEventFilter(&area);

    clickControl(buttonOf(opened));
    QCOMPARE(opened->height(), 250);
    // Everything the click left for later, the repaint included, done now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QRegion painted = area.paintedOn.value(client);
    QVERIFY2(painted.intersects(opened->geometry()), "the opened card is not repainted");
    // Neither the cards above it nor the list's background there, nor anywhere above the opened
    // card.
    const QRegion above = painted & QRect(0, 0, client->width(), opened->y());
    QVERIFY2(above.isEmpty(),
        qPrintable(u"expected nothing above the opened card repainted, seen %1 pixels, within %2"_s
                       .arg(regionArea(above))
                       .arg(rectText(above.boundingRect()))));
}

void TestRepaint::scrollBarRepaintsWhereItsHandleMoves_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("whole"); // the whole bar repainted: an end reached or left

    QTest::newRow("a step down the middle") << 500 << 520 << false;
    QTest::newRow("a page up the middle") << 900 << 444 << false;
    QTest::newRow("leaving the top") << 0 << 20 << true;
    QTest::newRow("reaching the end") << 1200 << 1249 << true;
}

void TestRepaint::scrollBarRepaintsWhereItsHandleMoves()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, whole);
    QScrollBar *bar = scrollBarOf(*m_form);
    bar->setValue(from);
    QCoreApplication::processEvents();

    EventCounter area;
    bar->installEventFilter(&area);
    bar->setValue(to);
    QCoreApplication::processEvents();
    bar->removeEventFilter(&area);

    const QRegion painted = area.paintedOn.value(bar);
    const qint64 barArea = qint64(bar->width()) * bar->height();
    if (whole)
        QCOMPARE(regionArea(painted), barArea);
    else
        QVERIFY2(regionArea(painted) > 0 && regionArea(painted) < barArea,
            qPrintable(u"expected part of the bar's %1 pixels repainted, seen %2"_s.arg(barArea).arg(
                regionArea(painted))));
    // What the bar shows is what a repaint of all of it shows.
    const QImage shown = bar->grab().toImage();
    bar->repaint();
    QCOMPARE(bar->grab().toImage(), shown);
}

CARDLIST_TEST_MAIN(TestRepaint)
#include "tst_repaint.moc"
