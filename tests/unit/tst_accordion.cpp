// SPDX-License-Identifier: MIT
// Opening and closing cards with their expand buttons: heights, captions, where the cards below
// go, the scroll range, and what an open card shows.
#include "cardlisttest.h"
#include "testmain.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace CardlistTest;
using Controls::Panel;

namespace {

// Where one card is expected after a sequence of clicks.
struct CardState
{
    int index;
    int top;
    int height;
};

} // namespace

Q_DECLARE_METATYPE(CardState)

class TestAccordion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void toggle_data();
    void toggle();
    void viewFollowsShorterList();
    void viewStaysWhenLengthReturns();
    void openCardPixels();
    void viewShowsEveryCardInIt_data();
    void viewShowsEveryCardInIt();

private:
    // Brings the card's button into sight, as a person would before clicking it, and clicks it.
    void clickButton(int index);

    std::unique_ptr<TForm1> m_form;
};

void TestAccordion::init()
{
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
}

void TestAccordion::cleanup()
{
    m_form.reset();
}

void TestAccordion::clickButton(int index)
{
    Controls::PushButton *button = buttonOf(cardOf(*m_form, index));
    listOf(*m_form)->scrollInView(button->parent());
    QCOMPARE(shownAt(button, QPoint(16, 16)), button);
    clickControl(button);
}

void TestAccordion::toggle_data()
{
    QTest::addColumn<QList<int>>("clicks"); // the cards whose buttons are used, in order
    QTest::addColumn<bool>("space"); // Space on the focused button instead of the mouse
    QTest::addColumn<QList<CardState>>("expected");
    QTest::addColumn<int>("scrollMax");

    // Collapsed, card n lies at 5 + 55n; the list ends at 1705, 1249 beyond a 456-pixel view.
    QTest::newRow("expand 3") << QList<int> { 3 } << false
                              << QList<CardState> { { 2, 115, 50 }, { 3, 170, 250 }, { 4, 425, 50 },
                                     { 30, 1855, 50 } }
                              << 1449;
    QTest::newRow("expand and collapse 3")
        << QList<int> { 3, 3 } << false
        << QList<CardState> { { 2, 115, 50 }, { 3, 170, 50 }, { 4, 225, 50 }, { 30, 1655, 50 } } << 1249;
    QTest::newRow("expand the selected first card")
        << QList<int> { 0 } << false << QList<CardState> { { 0, 5, 250 }, { 1, 260, 50 }, { 30, 1855, 50 } }
        << 1449;
    // Closing the other cards moves none of them: cards above the toggled one keep their places
    // even when one of them has just shrunk, which leaves a gap of 205 pixels below it.
    QTest::newRow("expand 2 then 5") << QList<int> { 2, 5 } << false
                                     << QList<CardState> { { 2, 115, 50 }, { 3, 370, 50 }, { 4, 425, 50 },
                                            { 5, 480, 250 }, { 6, 735, 50 }, { 30, 2055, 50 } }
                                     << 1649;
    QTest::newRow("expand 5 then 2") << QList<int> { 5, 2 } << false
                                     << QList<CardState> { { 2, 115, 250 }, { 3, 370, 50 }, { 4, 425, 50 },
                                            { 5, 480, 50 }, { 6, 535, 50 }, { 30, 1855, 50 } }
                                     << 1449;
    QTest::newRow("expand the last card")
        << QList<int> { 30 } << false << QList<CardState> { { 29, 1600, 50 }, { 30, 1655, 250 } } << 1449;
    QTest::newRow("expand and collapse the last card")
        << QList<int> { 30, 30 } << false << QList<CardState> { { 29, 1600, 50 }, { 30, 1655, 50 } } << 1249;
    QTest::newRow("expand 5 then the last card") << QList<int> { 5, 30 } << false
                                                 << QList<CardState> { { 4, 225, 50 }, { 5, 280, 50 },
                                                        { 6, 535, 50 }, { 29, 1800, 50 }, { 30, 1855, 250 } }
                                                 << 1649;

    QTest::newRow("Space expands 3") << QList<int> { 3 } << true
                                     << QList<CardState> { { 2, 115, 50 }, { 3, 170, 250 }, { 4, 425, 50 },
                                            { 30, 1855, 50 } }
                                     << 1449;
    QTest::newRow("Space expands and collapses 3")
        << QList<int> { 3, 3 } << true
        << QList<CardState> { { 2, 115, 50 }, { 3, 170, 50 }, { 4, 225, 50 }, { 30, 1655, 50 } } << 1249;
    QTest::newRow("Space: expand 2 then 5") << QList<int> { 2, 5 } << true
                                            << QList<CardState> { { 2, 115, 50 }, { 3, 370, 50 },
                                                   { 4, 425, 50 }, { 5, 480, 250 }, { 6, 735, 50 } }
                                            << 1649;
}

void TestAccordion::toggle()
{
    QFETCH(QList<int>, clicks);
    QFETCH(bool, space);
    QFETCH(QList<CardState>, expected);
    QFETCH(int, scrollMax);

    for (int index : std::as_const(clicks)) {
        if (space) {
            // A click on the card gives the focus to its button.
            Panel *card = cardOf(*m_form, index);
            listOf(*m_form)->scrollInView(card);
            clickControl(card, QPoint(45, 25));
            QTRY_COMPARE(focusedControl(), buttonOf(card));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        } else {
            clickButton(index);
            if (QTest::currentTestFailed())
                return;
        }
    }

    for (const CardState &state : std::as_const(expected)) {
        const Panel *card = cardOf(*m_form, state.index);
        QVERIFY2(card->y() == state.top && card->height() == state.height,
            qPrintable(QStringLiteral("card %1: expected top %2 height %3, got top %4 height %5")
                           .arg(state.index)
                           .arg(state.top)
                           .arg(state.height)
                           .arg(card->y())
                           .arg(card->height())));
    }

    // Whatever the sequence: every card is closed or open, and its button says which; at most
    // one is open; the card last toggled is the selected one and its button has the focus.
    int open = 0;
    for (int n = 0; n < cardCount; ++n) {
        const Panel *card = cardOf(*m_form, n);
        const QString caption = buttonOf(card)->caption();
        QVERIFY2((card->height() == 50 && caption == closedCaption)
                || (card->height() == 250 && caption == openCaption),
            qPrintable(QStringLiteral("card %1: height %2 with caption %3")
                           .arg(n)
                           .arg(card->height())
                           .arg(caption)));
        if (card->height() == 250)
            ++open;
    }
    QVERIFY2(open <= 1, qPrintable(QStringLiteral("%1 cards open, expected at most one").arg(open)));
    QCOMPARE(selectedCards(*m_form), QList<int> { clicks.last() });
    QCOMPARE(SelPanel, cardOf(*m_form, clicks.last()));
    QTRY_COMPARE(focusedControl(), buttonOf(cardOf(*m_form, clicks.last())));

    QTRY_COMPARE(scrollBarOf(*m_form)->maximum(), scrollMax);
}

void TestAccordion::viewFollowsShorterList()
{
    QScrollBar *bar = scrollBarOf(*m_form);
    bar->setValue(bar->maximum());
    clickButton(30);
    QTRY_COMPARE(bar->maximum(), 1449);
    bar->setValue(bar->maximum());
    QCOMPARE(bar->value(), 1449);

    clickButton(30);
    QCOMPARE(cardOf(*m_form, 30)->height(), 50);
    QTRY_COMPARE(bar->maximum(), 1249);
    QTRY_COMPARE(bar->value(), 1249);
}

// Opening card 23 while the last card is open closes card 30 first: the list is shorter for that
// moment only, and ends as long as before, so the view must not move.
void TestAccordion::viewStaysWhenLengthReturns()
{
    QScrollBar *bar = scrollBarOf(*m_form);
    bar->setValue(bar->maximum());
    clickButton(30);
    QTRY_COMPARE(bar->maximum(), 1449);
    bar->setValue(1269);
    QVERIFY2(cardOf(*m_form, 23)->y() - bar->value() >= 0, "card 23 is expected in view");

    clickButton(23);
    QCOMPARE(cardOf(*m_form, 23)->height(), 250);
    QCOMPARE(cardOf(*m_form, 30)->height(), 50);
    QCOMPARE(bar->maximum(), 1449);
    QCOMPARE(bar->value(), 1269);
}

void TestAccordion::openCardPixels()
{
    clickButton(3);
    Panel *card = cardOf(*m_form, 3);
    QCOMPARE(card->geometry(), QRect(0, 170, 434, 250));
    QCOMPARE(scrollValue(*m_form), 0);

    const QImage image = imageOf(card);
    QCOMPARE(image.size(), QSize(434, 250));
    // Text is black on the selected card's red, so its pixels are the ones with little red.
    auto darkPixels = [&image](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 8; x < 426; ++x)
                count += qRed(image.pixel(x, y)) < 100 ? 1 : 0;
        }
        return count;
    };
    for (int top : { 56, 104, 156, 208 }) {
        QVERIFY2(darkPixels(top, top + 20) > 0,
            qPrintable(QStringLiteral("the line at %1 should show its text").arg(top)));
    }
    QCOMPARE(darkPixels(80, 100), 0);
    QCOMPARE(darkPixels(230, 248), 0);
    // The lower edge is the frame.
    QCOMPARE(pixelOf(image, 45, 248), maroon);
    QCOMPARE(pixelOf(image, 45, 249), maroon);
    QCOMPARE(pixelOf(image, 45, 247), red);

    // The fifth line would lie at list rows 434..454, over the next card's empty icon slot: that
    // area keeps the next card's white, and the gap between the two cards the list's.
    const QImage view = listOf(*m_form)->viewport()->grab().toImage();
    for (int y = 170 + 264; y < 170 + 284; ++y) {
        for (int x = 8; x < 40; ++x) {
            QVERIFY2(pixelOf(view, x, y) == white,
                qPrintable(QStringLiteral("list pixel %1,%2 is %3, expected the next card's white")
                               .arg(x)
                               .arg(y)
                               .arg(pixelOf(view, x, y).name())));
        }
    }
    QCOMPARE(pixelOf(view, 45, 422), white);
    QCOMPARE(pixelOf(view, 45, 425), black);
}

// Wherever the view stands and whichever card is open, the view shows every card that lies in it,
// in its place and look; and every card, in view or not, holds its place, look and caption.
void TestAccordion::viewShowsEveryCardInIt_data()
{
    QTest::addColumn<int>("open"); // the card opened with its button
    QTest::addColumn<int>("eighths"); // where the view is then put, in eighths of the scroll range

    for (int open : { 0, 15, 30 }) {
        for (int eighths : { 0, 4, 8 })
            QTest::addRow("card %d open, view at %d/8", open, eighths) << open << eighths;
    }
}

void TestAccordion::viewShowsEveryCardInIt()
{
    QFETCH(int, open);
    QFETCH(int, eighths);

    QScrollBar *bar = scrollBarOf(*m_form);
    clickButton(open);
    QCOMPARE(cardOf(*m_form, open)->height(), 250);
    QTRY_COMPARE(bar->maximum(), 1449);
    const int value = bar->maximum() * eighths / 8;
    bar->setValue(value);
    const QString where = QStringLiteral("with card %1 open and the view at %2").arg(open).arg(value);

    verifyViewShowsCardLooks(*m_form, open, where);
    if (QTest::currentTestFailed())
        return;

    for (int n = 0; n < cardCount; ++n) {
        Panel *card = cardOf(*m_form, n);
        const QRect expected(0, 5 + 55 * n + (n > open ? 200 : 0), 434, n == open ? 250 : 50);
        const QString expectedCaption = n == open ? openCaption : closedCaption;
        const bool look = n == open ? hasSelectedLook(card) : hasUnselectedLook(card);
        const QString caption = buttonOf(card)->caption();
        QVERIFY2(card->isVisible() && card->geometry() == expected && look && caption == expectedCaption,
            qPrintable(QStringLiteral("card %1 %2: expected shown at %3 in the %4 look with caption %5; "
                                      "seen %6 at %7, colour %8 in %9, caption %10")
                           .arg(n)
                           .arg(where, rectText(expected),
                               n == open ? QStringLiteral("selected") : QStringLiteral("unselected"),
                               expectedCaption,
                               card->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                               rectText(card->geometry()), card->color().name(), card->bevelColor().name())
                           .arg(caption)));
    }
    // The focus stays with the open card's button, wherever the view goes.
    QCOMPARE(focusedControl(), buttonOf(cardOf(*m_form, open)));
}

CARDLIST_TEST_MAIN(TestAccordion)
#include "tst_accordion.moc"
