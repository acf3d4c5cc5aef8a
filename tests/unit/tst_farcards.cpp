// SPDX-License-Identifier: MIT
// The window's own 31 cards with the view far from some of them. The list lends widgets only to
// the cards near its view, the selected one and the focused one (with the view at the end, cards
// 0 to 13 have none but the selected one), so whichever way the view gets somewhere (wheel, the
// scroll bar's handle or trough, page keys, arrow keys, Tab) it must show what a window freshly
// shown there shows, and a click on a card that came near a moment ago must reach every part of it.
#include "cardlisttest.h"
#include "testmain.h"

#include "controls/graphiccontrol.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <cstdlib>
#include <limits>
#include <memory>

using namespace CardlistTest;
using Controls::Panel;

namespace {

// A way of moving the view, as a person does, and where to: a scroll value for the ways that
// scroll, the card to select for the arrow keys, the number of presses for Tab (Shift+Tab when
// negative).
struct Move
{
    enum Way { Wheel, Drag, PageKeys, TroughClicks, ArrowKeys, TabKeys };
    Way way;
    int to;
};

// A target beyond any scroll range: the end of the list, however long it is.
constexpr int end = std::numeric_limits<int>::max();

Move wheel(int to)
{
    return { Move::Wheel, to };
}

Move drag(int to)
{
    return { Move::Drag, to };
}

Move pageKeys(int to)
{
    return { Move::PageKeys, to };
}

Move troughClicks(int to)
{
    return { Move::TroughClicks, to };
}

Move arrowKeys(int card)
{
    return { Move::ArrowKeys, card };
}

Move tabKeys(int presses)
{
    return { Move::TabKeys, presses };
}

// The layout of a scroll bar as its style draws it now.
QStyleOptionSlider optionOf(const QScrollBar *bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return option;
}

QRect barPart(const QScrollBar *bar, QStyle::SubControl part)
{
    const QStyleOptionSlider option = optionOf(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// The view's pixels as the window shows them, from its backing store, once no repaint is pending.
QImage shownView(QWidget &form)
{
    const QWidget *view = listOf(form)->viewport();
    const QRect rect(view->mapTo(&form, QPoint(0, 0)), view->size());
    const auto capture = [&form, rect] {
        const QPaintDevice *store = form.backingStore()->paintDevice();
        if (store->devType() != QInternal::Image)
            return QImage();
        return static_cast<const QImage *>(store)->copy(rect).convertToFormat(QImage::Format_RGB32);
    };
    QImage shown = capture();
    for (int n = 0; n < 100; ++n) {
        QTest::qWait(20);
        const QImage again = capture();
        if (again == shown)
            break;
        shown = again;
    }
    return shown;
}

// The pixels in which two pictures of the view differ, the first few of them named; empty when
// they agree.
QString viewDifference(const QImage &shown, const QImage &fresh, int scroll)
{
    if (shown.size() != fresh.size()) {
        return QStringLiteral("the view is %1x%2, a fresh one %3x%4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(fresh.width())
            .arg(fresh.height());
    }
    QStringList first;
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == fresh.pixel(x, y))
                continue;
            if (++count <= 5) {
                // Card n spans list rows 5 + 55n .. 55 + 55n while all are closed.
                first << QStringLiteral("%1,%2 (list row %3) shows %4 for %5")
                             .arg(x)
                             .arg(y)
                             .arg(y + scroll)
                             .arg(QColor(shown.pixel(x, y)).name(), QColor(fresh.pixel(x, y)).name());
            }
        }
    }
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ: %2").arg(count).arg(first.join(QStringLiteral("; ")));
}

} // namespace

Q_DECLARE_METATYPE(Move)

class TestFarCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void viewIsAsFreshlyShown_data();
    void viewIsAsFreshlyShown();
    void clickReachesCardThatHadNoWidget_data();
    void clickReachesCardThatHadNoWidget();

private:
    QWindow *window() const { return m_form->windowHandle(); }
    QScrollBar *bar() const { return scrollBarOf(*m_form); }
    // Moves the view or the selection as a person does, through the window.
    void perform(const Move &move);
    void wheelTo(int value);
    void dragTo(int value);
    void stepTo(int value, bool keys);
    void arrowTo(int card);

    std::unique_ptr<TForm1> m_form;
};

void TestFarCards::init()
{
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
}

void TestFarCards::cleanup()
{
    m_form.reset();
}

void TestFarCards::perform(const Move &move)
{
    const bool scrolls = move.way != Move::ArrowKeys && move.way != Move::TabKeys;
    const int to = scrolls ? std::min(move.to, bar()->maximum()) : move.to;
    switch (move.way) {
    case Move::Wheel:
        wheelTo(to);
        break;
    case Move::Drag:
        dragTo(to);
        break;
    case Move::PageKeys:
    case Move::TroughClicks:
        stepTo(to, move.way == Move::PageKeys);
        break;
    case Move::ArrowKeys:
        arrowTo(to);
        break;
    case Move::TabKeys:
        for (int n = 0; n < std::abs(to); ++n)
            QTest::keyClick(window(), Qt::Key_Tab, to < 0 ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    }
}

// Wheel notches over the middle of the view, where a card lies, until the view reaches value or
// passes it.
void TestFarCards::wheelTo(int value)
{
    QWidget *view = listOf(*m_form)->viewport();
    const QPoint middle(view->width() / 2, view->height() / 2);
    for (int notch = 0; notch < 200 && bar()->value() != value; ++notch) {
        const int before = bar()->value();
        const bool down = value > before;
        QWidget *under = m_form->childAt(view->mapTo(m_form.get(), middle));
        QVERIFY(under);
        const QPoint at = under->mapFrom(view, middle);
        QWheelEvent event(at, under->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the window system delivers it: Qt hands a wheel event on to the parents of a widget
        // that ignores it only when it came from the window system (sendEvent() would clear that).
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(under, &event);
        QVERIFY2(bar()->value() != before,
            qPrintable(QStringLiteral("a wheel notch did not scroll from %1").arg(before)));
        if (down ? bar()->value() >= value : bar()->value() <= value)
            break;
    }
}

// The handle pressed, moved in eight steps to where it stands for value, and let go.
void TestFarCards::dragTo(int value)
{
    const QRect groove = barPart(bar(), QStyle::SC_ScrollBarGroove);
    const QRect handle = barPart(bar(), QStyle::SC_ScrollBarSlider);
    const int span = groove.height() - handle.height();
    const auto topFor = [&](int v) {
        return groove.top() + QStyle::sliderPositionFromValue(bar()->minimum(), bar()->maximum(), v, span);
    };
    const QPoint grip = bar()->mapTo(m_form.get(), handle.center());
    const int distance = topFor(value) - handle.top();
    QTest::mousePress(window(), Qt::LeftButton, {}, grip);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(window(), grip + QPoint(0, distance * step / 8));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, grip + QPoint(0, distance));
    // Where the handle can stand, one pixel apart, which the ends are among.
    QCOMPARE(bar()->value(),
        QStyle::sliderValueFromPosition(
            bar()->minimum(), bar()->maximum(), topFor(value) - groove.top(), span));
}

// Page Down and Page Up to the focused button, or clicks in the trough beside the handle, until
// the view reaches value or passes it.
void TestFarCards::stepTo(int value, bool keys)
{
    for (int step = 0; step < 50 && bar()->value() != value; ++step) {
        const int before = bar()->value();
        const bool down = value > before;
        if (keys) {
            QTest::keyClick(window(), down ? Qt::Key_PageDown : Qt::Key_PageUp);
        } else {
            const QRect trough
                = barPart(bar(), down ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage);
            QTest::mouseClick(window(), Qt::LeftButton, {}, bar()->mapTo(m_form.get(), trough.center()));
        }
        QVERIFY2(bar()->value() != before,
            qPrintable(QStringLiteral("a page step did not scroll from %1").arg(before)));
        if (down ? bar()->value() >= value : bar()->value() <= value)
            break;
    }
}

// Down or Up, pressed and released, until the card is selected.
void TestFarCards::arrowTo(int card)
{
    Panel *target = cardOf(*m_form, card);
    for (int step = 0; step < cardCount && SelPanel != target; ++step) {
        const Panel *before = SelPanel;
        QTest::keyClick(window(), listOf(*m_form)->indexOf(before) < card ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY2(SelPanel != before, "an arrow key did not move the selection");
    }
}

void TestFarCards::viewIsAsFreshlyShown_data()
{
    QTest::addColumn<int>("open"); // the card opened with its button first, -1 for none
    QTest::addColumn<QList<Move>>("moves");
    QTest::addColumn<int>("selected"); // the card selected afterwards

    // The list ends at 1705 (1905 with a card open); a 456-pixel view reaches its end at 1249.
    QTest::newRow("wheel to the end") << -1 << QList { wheel(end) } << 0;
    QTest::newRow("wheel to the end and back") << -1 << QList { wheel(end), wheel(0) } << 0;
    QTest::newRow("wheel to the end, card 2 open") << 2 << QList { wheel(end) } << 2;
    QTest::newRow("handle dragged to the end") << -1 << QList { drag(end) } << 0;
    QTest::newRow("handle dragged to the end and back") << -1 << QList { drag(end), drag(0) } << 0;
    QTest::newRow("handle dragged halfway") << -1 << QList { drag(624) } << 0;
    QTest::newRow("Page Down to the end") << -1 << QList { pageKeys(end) } << 0;
    QTest::newRow("Page Down to the end and Page Up back") << -1 << QList { pageKeys(end), pageKeys(0) } << 0;
    QTest::newRow("trough clicks to the end") << -1 << QList { troughClicks(end) } << 0;
    QTest::newRow("trough clicks to the end and back")
        << -1 << QList { troughClicks(end), troughClicks(0) } << 0;
    QTest::newRow("Down to the last card") << -1 << QList { arrowKeys(30) } << 30;
    QTest::newRow("Down to the last card and Up to the first")
        << -1 << QList { arrowKeys(30), arrowKeys(0) } << 0;
    QTest::newRow("Down to the last card, card 2 open") << 2 << QList { arrowKeys(30) } << 30;
    // The selected card, which kept its widget far above the view, comes back into view with the
    // next one, which had none.
    QTest::newRow("wheel to the end, then Down") << -1 << QList { wheel(end), arrowKeys(1) } << 1;
    // The focus walks to the last card's button, away from the selected first card, and Down then
    // selects the second card: the view leaves the card whose button took the key.
    QTest::newRow("Shift+Tab to the last card, then Down") << -1 << QList { tabKeys(-2), arrowKeys(1) } << 1;
    QTest::newRow("Down to the last card, handle dragged to the top, then Up")
        << -1 << QList { arrowKeys(30), drag(0), arrowKeys(29) } << 29;
}

void TestFarCards::viewIsAsFreshlyShown()
{
    QFETCH(int, open);
    QFETCH(QList<Move>, moves);
    QFETCH(int, selected);

    if (open >= 0) {
        QTest::mouseClick(widgetOf(buttonOf(cardOf(*m_form, open))), Qt::LeftButton);
        QCOMPARE(cardOf(*m_form, open)->height(), 250);
    }
    for (const Move &move : std::as_const(moves)) {
        perform(move);
        if (QTest::currentTestFailed())
            return;
    }

    Panel *card = cardOf(*m_form, selected);
    QCOMPARE(SelPanel, card);
    QCOMPARE(selectedCards(*m_form), QList<int> { selected });
    QTRY_COMPARE(focusedControl(), buttonOf(card));
    if (open >= 0)
        QCOMPARE(cardOf(*m_form, open)->height(), 250);
    const int scroll = scrollValue(*m_form);
    QStringList bare;
    for (int n = 0; n < cardCount; ++n) {
        if (!cardOf(*m_form, n)->realisedWidget())
            bare << QString::number(n);
    }
    QVERIFY2(!bare.isEmpty(),
        qPrintable(QStringLiteral("with the view at %1 every card has a widget").arg(scroll)));

    // The pointer leaves the list, so that no button is drawn hovered.
    QTest::mouseMove(window(), QPoint(96, 240));
    QStringList faults;
    QTRY_VERIFY2((faults = shownCardLookFaults(*m_form, selected)).isEmpty(),
        qPrintable(QStringLiteral("with the view at %1 (cards %2 without a widget), the view should show "
                                  "each card in it in its place and look:\n  %3")
                       .arg(scroll)
                       .arg(bare.join(u' '), faults.join(QStringLiteral("\n  ")))));
    const QImage shown = shownView(*m_form);
    QVERIFY(!shown.isNull());
    // Once Tab has moved the focus, the style draws the focused button's keyboard-focus frame.
    const bool keyboardFocus = m_form->testAttribute(Qt::WA_KeyboardFocusChange);

    // A new window, put in the same state without moving its view on the way and then placed
    // straight at the same scroll position; only one main window lives at a time.
    m_form.reset();
    std::unique_ptr<TForm1> fresh = shownWindow();
    QVERIFY2(fresh, "a second window did not come up on screen and active");
    if (open >= 0)
        buttonOf(cardOf(*fresh, open))->click();
    fresh->pnBaseClick(cardOf(*fresh, selected));
    fresh->setAttribute(Qt::WA_KeyboardFocusChange, keyboardFocus);
    scrollBarOf(*fresh)->setValue(scroll);
    QCOMPARE(scrollValue(*fresh), scroll);
    QTRY_COMPARE(focusedControl(), buttonOf(cardOf(*fresh, selected)));
    const QImage expected
        = listOf(*fresh)->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString difference = viewDifference(shown, expected, scroll);
    QVERIFY2(difference.isEmpty(),
        qPrintable(QStringLiteral("with the view at %1 (cards %2 without a widget before), the view "
                                  "should show what a fresh window shows there: %3")
                       .arg(scroll)
                       .arg(bare.join(u' '), difference)));
}

void TestFarCards::clickReachesCardThatHadNoWidget_data()
{
    QTest::addColumn<int>("open"); // a card opened, then left for card 0, first; -1 for none
    QTest::addColumn<Move>("away"); // where the view goes first, far from the card
    QTest::addColumn<Move>("back"); // how it comes back to show the card
    QTest::addColumn<int>("index"); // the card clicked
    QTest::addColumn<int>("part"); // tag of the part clicked, 0 for the card itself
    QTest::addColumn<QPoint>("pos"); // where, in the part

    // Card 2 lies at 115..165, card 25 at 1380..1430; each is far from the view at the other end.
    QTest::newRow("body, wheel") << -1 << drag(end) << wheel(0) << 2 << 0 << QPoint(200, 45);
    QTest::newRow("icon slot, handle") << -1 << wheel(end) << drag(0) << 2 << 1 << QPoint(16, 16);
    QTest::newRow("title, Page Up") << -1 << pageKeys(end) << pageKeys(0) << 2 << 3 << QPoint(20, 15);
    QTest::newRow("button, trough") << -1 << wheel(end) << troughClicks(0) << 2 << 5 << QPoint(16, 16);
    QTest::newRow("body, Page Down") << -1 << wheel(0) << pageKeys(end) << 25 << 0 << QPoint(45, 25);
    QTest::newRow("icon slot, wheel") << -1 << wheel(0) << wheel(end) << 25 << 1 << QPoint(4, 30);
    QTest::newRow("title, handle") << -1 << wheel(0) << drag(end) << 25 << 3 << QPoint(300, 5);
    QTest::newRow("button, wheel") << -1 << wheel(0) << wheel(end) << 25 << 5 << QPoint(2, 2);
    // Card 20, opened at 1105..1355 and then left, keeps its widget until the view next moves; with
    // the view at 100 it lies beyond a view's height below the view.
    QTest::newRow("sub-title of an open card") << 20 << wheel(100) << drag(1000) << 20 << 6 << QPoint(20, 10);
    QTest::newRow("detail line of an open card")
        << 20 << wheel(100) << wheel(1000) << 20 << 10 << QPoint(20, 10);
    QTest::newRow("button of an open card")
        << 20 << wheel(100) << pageKeys(1000) << 20 << 5 << QPoint(16, 16);
}

void TestFarCards::clickReachesCardThatHadNoWidget()
{
    QFETCH(int, open);
    QFETCH(Move, away);
    QFETCH(Move, back);
    QFETCH(int, index);
    QFETCH(int, part);
    QFETCH(QPoint, pos);

    Panel *card = cardOf(*m_form, index);
    if (open >= 0) {
        buttonOf(cardOf(*m_form, open))->click();
        QCOMPARE(cardOf(*m_form, open)->height(), 250);
        m_form->pnBaseClick(cardOf(*m_form, 0));
        QCOMPARE(selectedCards(*m_form), QList<int> { 0 });
    }
    perform(away);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!card->realisedWidget(),
        qPrintable(QStringLiteral("card %1 should have no widget with the view at %2")
                       .arg(index)
                       .arg(scrollValue(*m_form))));
    perform(back);
    if (QTest::currentTestFailed())
        return;
    const int scroll = scrollValue(*m_form);
    const int height = card->height();

    // The click lands where the window shows the part now, through the window as real input does.
    Controls::Control *target = part == 0 ? card : partOf(card, part);
    QVERIFY(target);
    const QPoint inCard = part == 0 ? pos : geometryOf(target).topLeft() + pos;
    const QPoint at = listOf(*m_form)->client()->mapTo(m_form.get(), card->geometry().topLeft() + inCard);
    Controls::Control *button = buttonOf(card);
    QCOMPARE(controlOf(m_form->childAt(at)), part == 5 ? button : card);
    if (part != 5)
        QCOMPARE(card->graphicAt(inCard), part == 0 ? nullptr : target);
    QTest::mouseClick(window(), Qt::LeftButton, {}, at);

    QCOMPARE(SelPanel, card);
    QCOMPARE(selectedCards(*m_form), QList<int> { index });
    QTRY_COMPARE(focusedControl(), button);
    // The button opens a closed card and closes an open one; a click anywhere else opens nothing.
    const int toggled = height == 250 ? 50 : 250;
    QCOMPARE(card->height(), part == 5 ? toggled : height);
    QCOMPARE(buttonOf(card)->caption(), card->height() == 250 ? openCaption : closedCaption);
    QCOMPARE(scrollValue(*m_form), std::min(scroll, bar()->maximum()));
    QStringList faults;
    QTRY_VERIFY2((faults = shownCardLookFaults(*m_form, index)).isEmpty(),
        qPrintable(QStringLiteral("after the click, the view should show each card in it in its place and "
                                  "look:\n  %1")
                       .arg(faults.join(QStringLiteral("\n  ")))));
}

CARDLIST_TEST_MAIN(TestFarCards)
#include "tst_farcards.moc"
