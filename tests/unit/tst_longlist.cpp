// SPDX-License-Identifier: MIT
// The window's list with the view far from some of its cards: the window's own 31 cards and a long
// list of 10,000, filled as the program fills its own. Wherever the view stands and however it got
// there (wheel, the scroll bar's handle or trough, page keys, arrow keys, Tab), every card is the
// same to the user: in the view's pixels, the scroll range, the selection, the keys, Tab, clicks
// on every part of it once it is shown, and what assistive technology reads.
#include "cardlisttest.h"
#include "testmain.h"

#include "controls/accessibility.h"
#include "controls/edit.h"
#include "controls/image.h"
#include "controls/label.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <cstdlib>
#include <limits>
#include <memory>

using namespace CardlistTest;
using namespace Qt::StringLiterals;
using Controls::Control;
using Controls::Panel;
using Controls::PushButton;

namespace {

// The long list. With every card closed, card n spans 5 + 55n .. 55 + 55n, and a list of count
// cards ends at 55 * count; a view of 456 pixels reaches that end at 55 * count - 456.
constexpr int longCount = 10000;
constexpr int pitch = 55;

constexpr int topOf(int card)
{
    return 5 + pitch * card;
}
constexpr int scrollEndOf(int count)
{
    return pitch * count - viewHeight;
}
constexpr int longEnd = scrollEndOf(longCount);
// The middle of the long list, where the view shows cards 4995 to 5004.
constexpr int longMiddle = longEnd / 2;

constexpr int iconTag = 1;
constexpr int titleTag = 3;
constexpr int subTitleTag = 6;
constexpr int detailTag = 10;

// A target beyond any scroll range: the end of the list, however long it is.
constexpr int end = std::numeric_limits<int>::max();

// One way of getting somewhere in the list, as a person or the program does, and where to: a
// scroll value for the ways that scroll, the card for Select and ArrowKeys, the number of presses
// for TabKeys (Shift+Tab when negative).
struct Move
{
    enum Way {
        SetValue, // the scroll bar set to the value, as a program does
        Wheel, // wheel notches over the middle of the view until it reaches the value or passes it
        Drag, // the scroll bar's handle dragged to where it stands for the value
        PageKeys, // Page Down or Page Up until the view reaches the value or passes it
        TroughClicks, // clicks in the scroll bar's trough beside the handle, likewise
        Select, // the card scrolled near the view's top and clicked
        ArrowKeys, // Down or Up released until the card is selected
        TabKeys, // Tab or Shift+Tab pressed
    };
    Way way;
    int to;
};

Move setValue(int to)
{
    return { Move::SetValue, to };
}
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
Move selectCard(int card)
{
    return { Move::Select, card };
}
Move arrowKeys(int card)
{
    return { Move::ArrowKeys, card };
}
Move tabKeys(int presses)
{
    return { Move::TabKeys, presses };
}

// What is done to one card of the long list, or to the list, while the view is at the top or at
// 6000 (cards 109 to 117).
enum class Change {
    MoveIntoView, // card 150 moved to 100 pixels below the view's top
    GrowTowardsTheView, // card 95, above the view, made 400 pixels high, still ending above it
    TallerView, // the list made 700 pixels high
    MoveFarRight, // card 5 moved sideways, two view widths right
    MoveBackLeft, // ... and back to the list's left edge
    MoveFarDown, // card 5, in view, moved far below it
    Hide, // card 5, in view, hidden by the program
    Show, // ... and shown again
};

// Which state a card is in when assistive technology reads it.
enum class Setup { Untouched, Selected, Expanded };

// What a card holds, part by part, as text: wherever the view stands, it is to stay the same.
QStringList partsText(const Panel *card)
{
    QStringList parts;
    for (int n = 0; n < card->controlCount(); ++n) {
        const Control *part = card->control(n);
        QString text = u"tag %1 at %2%3"_s.arg(part->tag())
                           .arg(rectText(part->geometry()), part->isVisible() ? QString() : u" hidden"_s);
        if (const auto *label = Controls::control_cast<Controls::Label>(part))
            text += u" label "_s + label->text();
        else if (const auto *edit = Controls::control_cast<Controls::Edit>(part))
            text += u" edit "_s + edit->text();
        else if (const auto *image = Controls::control_cast<Controls::Image>(part))
            text += u" image %1"_s.arg(image->imageIndex());
        else if (const auto *button = Controls::control_cast<PushButton>(part))
            text += u" button "_s + button->caption() + (button->isExpanded() ? u" expanded"_s : QString());
        parts << text;
    }
    return parts;
}

// How many pixels of rect in image are dark, as the black text of a card is.
int darkPixels(const QImage &image, const QRect &rect)
{
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            dark += qRed(image.pixel(x, y)) < 100 ? 1 : 0;
    }
    return dark;
}

// The layout of a scroll bar as its style draws it now.
QRect barRect(const QScrollBar *bar, QStyle::SubControl part)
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
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// The pixels in which two pictures of the view differ, the first few of them named; empty when
// they agree.
QString viewDifference(const QImage &shown, const QImage &fresh, int scroll)
{
    if (shown.size() != fresh.size()) {
        return u"the view is %1x%2, a fresh one %3x%4"_s.arg(shown.width())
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
                first << u"%1,%2 (list row %3) shows %4 for %5"_s.arg(x)
                             .arg(y)
                             .arg(y + scroll)
                             .arg(QColor(shown.pixel(x, y)).name(), QColor(fresh.pixel(x, y)).name());
            }
        }
    }
    if (count == 0)
        return {};
    return u"%1 pixels differ: %2"_s.arg(count).arg(first.join(u"; "_s));
}

// Appends cards to the shown window's list up to count, as the program appends its own: the
// extent changes once for all of them.
void fillList(TForm1 &form, int count)
{
    Controls::ScrollBox *list = listOf(form);
    {
        const Controls::ScrollBox::ExtentUpdate hold(list);
        for (int i = list->controlCount(); i < count; ++i)
            form.AddListEle(QStringLiteral("Element%1|2|%1").arg(i), i);
    }
    QCoreApplication::processEvents();
    QCOMPARE(list->controlCount(), count);
    QCOMPARE(list->verticalScrollBar()->maximum(), scrollEndOf(count));
}

} // namespace

Q_DECLARE_METATYPE(Move)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Setup)

class TestLongList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void viewShowsEveryCardInIt_data();
    void viewShowsEveryCardInIt();
    void clickReachesEveryPartOfAFarCard_data();
    void clickReachesEveryPartOfAFarCard();
    void changesShowInTheView_data();
    void changesShowInTheView();
    void overlappingCardsStackInListOrder();
    void scrollRangeFollowsChanges_data();
    void scrollRangeFollowsChanges();
    void farCardKeepsItsState();
    void focusLeavesAFarCardWithoutScrolling_data();
    void focusLeavesAFarCardWithoutScrolling();
    void keysReachFarCards_data();
    void keysReachFarCards();
    void tabReachesFarCards_data();
    void tabReachesFarCards();
    void tabWalksEveryButton_data();
    void tabWalksEveryButton();
    void tabPassesOverAHiddenCard_data();
    void tabPassesOverAHiddenCard();
    void accessibleFarCard_data();
    void accessibleFarCard();
    void accessibleCardsInView_data();
    void accessibleCardsInView();
    void listReadsAllCards();
    void pressActionOnFarButton();
    void listShownAfterItsCards();
    void listDeletedWithTheFocusOnACard();

private:
    Controls::ScrollBox *list() const { return listOf(*m_form); }
    QScrollBar *bar() const { return scrollBarOf(*m_form); }
    Panel *card(int n) const { return cardOf(*m_form, n); }
    // As a Control, for comparing with focusedControl().
    Control *button(int n) const { return buttonOf(card(n)); }
    QWindow *window() const { return m_form->windowHandle(); }

    // Moves the view, the selection or the focus as a person does, through the window.
    void perform(const Move &move);
    void wheelTo(int value);
    void dragTo(int value);
    void stepTo(int value, bool keys);
    void arrowTo(int card);
    // A left click at pos of control through the window, as the window system gives it; the view
    // must show the control there.
    void click(const Control *control, QPoint pos);
    void clickCentre(const Control *control);
    void selectByClick(int n);
    // Opens card n with a click on its button, scrolling it into view first when it is not.
    void openByClick(int n);
    // Where a control lies on the screen.
    QRect globalRectOf(const Control *control) const;
    // Checks what the view shows against where the cards lie: their frames, their fill, their
    // titles, and the list's background in the gaps and beside them.
    void checkViewPixels();
    // The card's button lies wholly in the view.
    void checkButtonInView(int n);
    // Where the focus is, for messages.
    QString focusText() const;

    std::unique_ptr<TForm1> m_form;
};

void TestLongList::init()
{
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
    QCOMPARE(list()->controlCount(), cardCount);
    QCOMPARE(list()->viewport()->height(), viewHeight);
    QCOMPARE(focusedControl(), button(0));
}

void TestLongList::cleanup()
{
    m_form.reset();
}

void TestLongList::perform(const Move &move)
{
    const bool scrolls = move.way <= Move::TroughClicks;
    const int to = scrolls ? std::min(move.to, bar()->maximum()) : move.to;
    switch (move.way) {
    case Move::SetValue:
        bar()->setValue(to);
        break;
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
    case Move::Select:
        selectByClick(to);
        break;
    case Move::ArrowKeys:
        arrowTo(to);
        break;
    case Move::TabKeys:
        for (int n = 0; n < std::abs(to); ++n)
            QTest::keyClick(window(), Qt::Key_Tab, to < 0 ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    }
    QCoreApplication::processEvents();
}

void TestLongList::wheelTo(int value)
{
    QWidget *view = list()->viewport();
    const QPoint middle(view->width() / 2, view->height() / 2);
    for (int notch = 0; notch < 2000 && bar()->value() != value; ++notch) {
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
        QCoreApplication::processEvents();
        QVERIFY2(bar()->value() != before, qPrintable(u"a wheel notch did not scroll from %1"_s.arg(before)));
        if (down ? bar()->value() >= value : bar()->value() <= value)
            return;
    }
}

// The handle pressed, moved in eight steps to where it stands for value, and let go; for the
// maximum, to the end of the groove, as a person pushes it there. (Over a range as long as that
// of 10,000 cards, Qt places the maximum a pixel short of the groove's end.)
void TestLongList::dragTo(int value)
{
    const QRect groove = barRect(bar(), QStyle::SC_ScrollBarGroove);
    const QRect handle = barRect(bar(), QStyle::SC_ScrollBarSlider);
    const int span = groove.height() - handle.height();
    const auto topFor = [&](int v) {
        if (v >= bar()->maximum())
            return groove.top() + span;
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

void TestLongList::stepTo(int value, bool keys)
{
    for (int step = 0; step < 50 && bar()->value() != value; ++step) {
        const int before = bar()->value();
        const bool down = value > before;
        if (keys) {
            QTest::keyClick(window(), down ? Qt::Key_PageDown : Qt::Key_PageUp);
        } else {
            const QRect trough
                = barRect(bar(), down ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage);
            QTest::mouseClick(window(), Qt::LeftButton, {}, bar()->mapTo(m_form.get(), trough.center()));
        }
        QVERIFY2(bar()->value() != before, qPrintable(u"a page step did not scroll from %1"_s.arg(before)));
        if (down ? bar()->value() >= value : bar()->value() <= value)
            return;
    }
}

void TestLongList::arrowTo(int n)
{
    Panel *target = card(n);
    for (int step = 0; step < list()->controlCount() && SelPanel != target; ++step) {
        const Panel *before = SelPanel;
        QTest::keyClick(window(), list()->indexOf(before) < n ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY2(SelPanel != before, "an arrow key did not move the selection");
    }
}

void TestLongList::click(const Control *control, QPoint pos)
{
    QVERIFY2(shownAt(control, pos) == control,
        qPrintable(u"the view does not show the control to click at %1,%2 of it (list point %3,%4, view %5)"_s
                       .arg(pos.x())
                       .arg(pos.y())
                       .arg(areaPointOf(control, pos).x())
                       .arg(areaPointOf(control, pos).y())
                       .arg(rectText(list()->viewRect()))));
    QTest::mouseClick(
        window(), Qt::LeftButton, {}, areaOf(control)->mapTo(m_form.get(), areaPointOf(control, pos)));
}

void TestLongList::clickCentre(const Control *control)
{
    click(control, QRect(QPoint(), control->geometry().size()).center());
}

void TestLongList::selectByClick(int n)
{
    Panel *target = card(n);
    bar()->setValue(qBound(0, target->y() - 100, bar()->maximum()));
    QCoreApplication::processEvents();
    click(target, QPoint(45, 45));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(SelPanel, target);
    QTRY_COMPARE(focusedControl(), button(n));
}

void TestLongList::openByClick(int n)
{
    if (!shownAt(button(n), QPoint(16, 16))) {
        bar()->setValue(qBound(0, card(n)->y() - 100, bar()->maximum()));
        QCoreApplication::processEvents();
    }
    clickCentre(button(n));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(card(n)->height(), 250);
}

QRect TestLongList::globalRectOf(const Control *control) const
{
    // A point of the list shows at that point less the scroll bars' values in the view.
    QPoint inList = control->geometry().topLeft();
    if (control->parent())
        inList += control->parent()->geometry().topLeft();
    const QPoint scroll(list()->horizontalScrollBar()->value(), bar()->value());
    return { list()->viewport()->mapToGlobal(inList - scroll), control->geometry().size() };
}

void TestLongList::checkViewPixels()
{
    QCoreApplication::processEvents();
    QWidget *viewport = list()->viewport();
    const QImage image = viewport->grab().toImage();
    QCOMPARE(image.size(), viewport->size());
    const QColor background = viewport->palette().color(viewport->backgroundRole());
    const QPoint offset(list()->horizontalScrollBar()->value(), bar()->value());
    const QRect view(offset, viewport->size());

    QList<const Panel *> inView; // in stacking order: a later card lies over an earlier one
    for (int n = 0; n < list()->controlCount(); ++n) {
        if (card(n)->isVisible() && card(n)->geometry().intersects(view))
            inView.append(card(n));
    }

    // The colour the list shows at a point of it, where that is known without the text: a card's
    // two-pixel frame, the strips of its fill beside its parts, and the background elsewhere.
    auto expectedAt = [&](QPoint p, QString *what) -> QColor {
        for (qsizetype i = inView.size() - 1; i >= 0; --i) {
            const Panel *c = inView.at(i);
            const QRect g = c->geometry();
            if (!g.contains(p))
                continue;
            const QPoint local = p - g.topLeft();
            const bool selected = c == SelPanel;
            *what = u"card %1"_s.arg(list()->indexOf(c));
            if (local.x() < 2 || local.y() < 2 || local.x() >= g.width() - 2 || local.y() >= g.height() - 2)
                return selected ? maroon : black;
            if (local.x() < 8 || local.x() >= g.width() - 8)
                return selected ? red : white;
            return {};
        }
        *what = u"background"_s;
        return background;
    };

    const QList<int> columns { 0, 1, 4, 430, 433, 434, image.width() - 1 };
    for (int y = 0; y < image.height(); ++y) {
        for (int x : columns) {
            QString what;
            const QColor expected = expectedAt(offset + QPoint(x, y), &what);
            if (!expected.isValid())
                continue;
            const QColor seen = pixelOf(image, x, y);
            QVERIFY2(seen == expected,
                qPrintable(u"view pixel %1,%2 (list %3,%4) is %5, expected %6 of the %7"_s.arg(x)
                               .arg(y)
                               .arg(x + offset.x())
                               .arg(y + offset.y())
                               .arg(seen.name(), expected.name(), what)));
        }
    }

    // Each title wholly in view is drawn: black text on white or red.
    for (const Panel *c : std::as_const(inView)) {
        const QRect title = geometryOf(partOf(c, titleTag)).translated(c->geometry().topLeft() - offset);
        if (image.rect().contains(title)) {
            QVERIFY2(darkPixels(image, title) > 0,
                qPrintable(u"the title of card %1 is not drawn"_s.arg(list()->indexOf(c))));
        }
    }
}

void TestLongList::checkButtonInView(int n)
{
    const QRect r = buttonOf(card(n))->rectInList();
    QVERIFY2(list()->viewRect().contains(r),
        qPrintable(u"the button of card %1 lies at %2 of the list, out of the view %3"_s.arg(n).arg(
            rectText(r), rectText(list()->viewRect()))));
}

QString TestLongList::focusText() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return u"nothing"_s;
    if (focus != list())
        return QString::fromLatin1(focus->metaObject()->className());
    const Control *control = list()->focusedControl();
    if (!control)
        return u"the list itself"_s;
    if (const auto *b = Controls::control_cast<PushButton>(control))
        return u"the button of card %1"_s.arg(list()->indexOf(b->panel()));
    if (control->parent())
        return u"part %1 of card %2"_s.arg(control->tag()).arg(list()->indexOf(control->parent()));
    return u"card %1"_s.arg(list()->indexOf(control));
}

void TestLongList::viewShowsEveryCardInIt_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("open"); // the card opened with its button first, -1 for none
    QTest::addColumn<QList<Move>>("moves");
    QTest::addColumn<int>("selected"); // the card selected afterwards

    // The window's list ends at 1705 (1905 with a card open); a 456-pixel view reaches its end at
    // 1249.
    QTest::newRow("wheel to the end") << cardCount << -1 << QList { wheel(end) } << 0;
    QTest::newRow("wheel to the end and back") << cardCount << -1 << QList { wheel(end), wheel(0) } << 0;
    QTest::newRow("wheel to the end, card 2 open") << cardCount << 2 << QList { wheel(end) } << 2;
    QTest::newRow("handle dragged to the end") << cardCount << -1 << QList { drag(end) } << 0;
    QTest::newRow("handle dragged to the end and back")
        << cardCount << -1 << QList { drag(end), drag(0) } << 0;
    QTest::newRow("handle dragged halfway") << cardCount << -1 << QList { drag(624) } << 0;
    QTest::newRow("Page Down to the end") << cardCount << -1 << QList { pageKeys(end) } << 0;
    QTest::newRow("Page Down to the end and Page Up back")
        << cardCount << -1 << QList { pageKeys(end), pageKeys(0) } << 0;
    QTest::newRow("trough clicks to the end") << cardCount << -1 << QList { troughClicks(end) } << 0;
    QTest::newRow("trough clicks to the end and back")
        << cardCount << -1 << QList { troughClicks(end), troughClicks(0) } << 0;
    QTest::newRow("Down to the last card") << cardCount << -1 << QList { arrowKeys(30) } << 30;
    QTest::newRow("Down to the last card and Up to the first")
        << cardCount << -1 << QList { arrowKeys(30), arrowKeys(0) } << 0;
    QTest::newRow("Down to the last card, card 2 open") << cardCount << 2 << QList { arrowKeys(30) } << 30;
    // The selected card, far above the view, comes back into view with the next one.
    QTest::newRow("wheel to the end, then Down")
        << cardCount << -1 << QList { wheel(end), arrowKeys(1) } << 1;
    // The focus walks to the last card's button, away from the selected first card, and Down then
    // selects the second card: the view leaves the card whose button took the key.
    QTest::newRow("Shift+Tab to the last card, then Down")
        << cardCount << -1 << QList { tabKeys(-2), arrowKeys(1) } << 1;
    QTest::newRow("Down to the last card, handle dragged to the top, then Up")
        << cardCount << -1 << QList { arrowKeys(30), drag(0), arrowKeys(29) } << 29;

    QTest::newRow("10000 cards: scroll bar set to the middle")
        << longCount << -1 << QList { setValue(longMiddle) } << 0;
    QTest::newRow("10000 cards: scroll bar set to the end and back")
        << longCount << -1 << QList { setValue(end), setValue(0) } << 0;
    QTest::newRow("10000 cards: wheel far down") << longCount << -1 << QList { wheel(6000) } << 0;
    QTest::newRow("10000 cards: wheel far down and back up")
        << longCount << -1 << QList { wheel(6000), wheel(0) } << 0;
    QTest::newRow("10000 cards: wheel in the middle")
        << longCount << -1 << QList { setValue(longMiddle), wheel(longMiddle + 1000) } << 0;
    QTest::newRow("10000 cards: wheel up at the end")
        << longCount << -1 << QList { setValue(end), wheel(longEnd - 1000) } << 0;
    QTest::newRow("10000 cards: handle dragged to the end") << longCount << -1 << QList { drag(end) } << 0;
    QTest::newRow("10000 cards: handle dragged to the end and back to the middle")
        << longCount << -1 << QList { drag(end), drag(longMiddle) } << 0;
    QTest::newRow("10000 cards: Page Down in the middle")
        << longCount << -1 << QList { setValue(longMiddle), pageKeys(longMiddle + 3000) } << 0;
    QTest::newRow("10000 cards: trough clicks up at the end")
        << longCount << -1 << QList { setValue(end), troughClicks(longEnd - 3000) } << 0;
    QTest::newRow("10000 cards: Down releases") << longCount << -1 << QList { arrowKeys(60) } << 60;
    QTest::newRow("10000 cards: Down from a card in the middle, the view at the top")
        << longCount << -1 << QList { selectCard(5000), setValue(0), arrowKeys(5003) } << 5003;
    QTest::newRow("10000 cards: Up releases from the end")
        << longCount << -1 << QList { setValue(end), selectCard(9999), arrowKeys(9939) } << 9939;
    QTest::newRow("10000 cards: a selected card scrolled far away")
        << longCount << -1 << QList { selectCard(5000), setValue(0) } << 5000;
    QTest::newRow("10000 cards: Shift+Tab to the last card, then Down")
        << longCount << -1 << QList { tabKeys(-2), arrowKeys(1) } << 1;
    QTest::newRow("10000 cards: card 9998 open, Down to the last card")
        << longCount << 9998 << QList { arrowKeys(9999) } << 9999;
    QTest::newRow("10000 cards: card 5000 open, the view at the top, then the end")
        << longCount << 5000 << QList { setValue(0), setValue(end) } << 5000;
}

// What the view shows after the moves is each card in it in its place and look, and exactly what a
// window freshly shown at that scroll position shows.
void TestLongList::viewShowsEveryCardInIt()
{
    QFETCH(int, cards);
    QFETCH(int, open);
    QFETCH(QList<Move>, moves);
    QFETCH(int, selected);

    fillList(*m_form, cards);
    if (QTest::currentTestFailed())
        return;
    if (open >= 0)
        openByClick(open);
    for (const Move &move : std::as_const(moves)) {
        perform(move);
        if (QTest::currentTestFailed())
            return;
    }

    Panel *selectedCard = card(selected);
    QCOMPARE(SelPanel, selectedCard);
    QCOMPARE(selectedCards(*m_form), QList<int> { selected });
    QTRY_COMPARE(focusedControl(), button(selected));
    if (open >= 0)
        QCOMPARE(card(open)->height(), 250);
    checkViewPixels();
    if (QTest::currentTestFailed())
        return;
    const int scroll = scrollValue(*m_form);

    // The pointer leaves the list, so that no button is drawn hovered.
    QTest::mouseMove(window(), QPoint(96, 240));
    verifyViewShowsCardLooks(*m_form, selected, u"with the view at %1"_s.arg(scroll));
    if (QTest::currentTestFailed())
        return;
    const QImage shown = steadyShownView(*m_form);
    QVERIFY(!shown.isNull());
    // Once Tab has moved the focus, the style draws the focused button's keyboard-focus frame.
    const bool keyboardFocus = m_form->testAttribute(Qt::WA_KeyboardFocusChange);

    // A new window, put in the same state without moving its view on the way and then placed
    // straight at the same scroll position; only one main window lives at a time.
    m_form.reset();
    std::unique_ptr<TForm1> fresh = shownWindow();
    QVERIFY2(fresh, "a second window did not come up on screen and active");
    fillList(*fresh, cards);
    if (QTest::currentTestFailed())
        return;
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
        qPrintable(
            u"with the view at %1, the view should show what a fresh window shows there: %2"_s.arg(scroll)
                .arg(difference)));
}

void TestLongList::clickReachesEveryPartOfAFarCard_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("open"); // a card opened, then left for card 0, first; -1 for none
    QTest::addColumn<QList<Move>>("moves"); // away from the card, then back to show it
    QTest::addColumn<int>("index"); // the card clicked
    QTest::addColumn<int>("part"); // tag of the part clicked, 0 for the card itself
    QTest::addColumn<QPoint>("pos"); // where, in the part

    // Card 2 lies at 115..165, card 25 at 1380..1430; each is far from the view at the other end.
    QTest::newRow("body, wheel") << cardCount << -1 << QList { drag(end), wheel(0) } << 2 << 0
                                 << QPoint(200, 45);
    QTest::newRow("icon slot, handle")
        << cardCount << -1 << QList { wheel(end), drag(0) } << 2 << iconTag << QPoint(16, 16);
    QTest::newRow("title, Page Up") << cardCount << -1 << QList { pageKeys(end), pageKeys(0) } << 2
                                    << titleTag << QPoint(20, 15);
    QTest::newRow("button, trough") << cardCount << -1 << QList { wheel(end), troughClicks(0) } << 2
                                    << expandButtonTag << QPoint(16, 16);
    QTest::newRow("body, Page Down") << cardCount << -1 << QList { pageKeys(end) } << 25 << 0
                                     << QPoint(45, 25);
    QTest::newRow("icon slot, wheel")
        << cardCount << -1 << QList { wheel(end) } << 25 << iconTag << QPoint(4, 30);
    QTest::newRow("title, handle") << cardCount << -1 << QList { drag(end) } << 25 << titleTag
                                   << QPoint(300, 5);
    QTest::newRow("button, wheel") << cardCount << -1 << QList { wheel(end) } << 25 << expandButtonTag
                                   << QPoint(2, 2);
    // Card 20, opened at 1105..1355 and then left, lies far below the view at 100.
    QTest::newRow("sub-title of an open card")
        << cardCount << 20 << QList { wheel(100), drag(1000) } << 20 << subTitleTag << QPoint(20, 10);
    QTest::newRow("detail line of an open card")
        << cardCount << 20 << QList { wheel(100), wheel(1000) } << 20 << detailTag << QPoint(20, 10);
    QTest::newRow("button of an open card")
        << cardCount << 20 << QList { wheel(100), pageKeys(1000) } << 20 << expandButtonTag << QPoint(16, 16);

    // Card 5000 lies at 275005..275055, in the middle of the long list; card 9999 is its last. A
    // page step is a view's height.
    const int middle = topOf(5000);
    QTest::newRow("10000 cards: body of the last card, handle")
        << longCount << -1 << QList { drag(end) } << 9999 << 0 << QPoint(200, 45);
    QTest::newRow("10000 cards: title of card 2, handle back from the end")
        << longCount << -1 << QList { setValue(end), drag(0) } << 2 << titleTag << QPoint(20, 15);
    QTest::newRow("10000 cards: icon slot in the middle, wheel")
        << longCount << -1 << QList { setValue(middle + 3000), wheel(middle - 100) } << 5000 << iconTag
        << QPoint(16, 16);
    QTest::newRow("10000 cards: title in the middle, Page Up")
        << longCount << -1 << QList { setValue(middle - 100 + 6 * viewHeight), pageKeys(middle - 100) }
        << 5000 << titleTag << QPoint(20, 15);
    QTest::newRow("10000 cards: button in the middle, trough")
        << longCount << -1 << QList { setValue(middle - 100 - 6 * viewHeight), troughClicks(middle - 100) }
        << 5000 << expandButtonTag << QPoint(16, 16);
    QTest::newRow("10000 cards: body in the middle, Down from a far selection")
        << longCount << -1 << QList { selectCard(4999), setValue(0), arrowKeys(5000) } << 5000 << 0
        << QPoint(45, 25);
    QTest::newRow("10000 cards: button in the middle, Tab from a far button")
        << longCount << -1 << QList { selectCard(4999), setValue(end), tabKeys(1) } << 5000 << expandButtonTag
        << QPoint(16, 16);
    QTest::newRow("10000 cards: icon slot of the last card, Shift+Tab from the list itself")
        << longCount << -1 << QList { tabKeys(-1), tabKeys(-1) } << 9999 << iconTag << QPoint(16, 16);
    // Card 9997, opened at 549840..550090 and then left, lies at the end of the list.
    QTest::newRow("10000 cards: detail line of an open card at the end")
        << longCount << 9997 << QList { setValue(0), drag(end) } << 9997 << detailTag << QPoint(20, 10);
    QTest::newRow("10000 cards: button of an open card in the middle")
        << longCount << 5000 << QList { setValue(end), setValue(middle + 3000), wheel(middle) } << 5000
        << expandButtonTag << QPoint(16, 16);
}

// The click lands where the window shows the part now, through the window as real input does,
// and does what a click on that part does.
void TestLongList::clickReachesEveryPartOfAFarCard()
{
    QFETCH(int, cards);
    QFETCH(int, open);
    QFETCH(QList<Move>, moves);
    QFETCH(int, index);
    QFETCH(int, part);
    QFETCH(QPoint, pos);

    fillList(*m_form, cards);
    if (QTest::currentTestFailed())
        return;
    Panel *target = card(index);
    if (open >= 0) {
        buttonOf(card(open))->click();
        QCOMPARE(card(open)->height(), 250);
        m_form->pnBaseClick(card(0));
        QCOMPARE(selectedCards(*m_form), QList<int> { 0 });
    }
    for (const Move &move : std::as_const(moves)) {
        perform(move);
        if (QTest::currentTestFailed())
            return;
    }
    const int scroll = scrollValue(*m_form);
    const int height = target->height();

    Control *at = part == 0 ? static_cast<Control *>(target) : partOf(target, part);
    QVERIFY(at);
    click(at, pos);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(SelPanel, target);
    QCOMPARE(selectedCards(*m_form), QList<int> { index });
    QTRY_COMPARE(focusedControl(), button(index));
    // The button opens a closed card and closes an open one; a click anywhere else opens nothing.
    const int toggled = height == 250 ? 50 : 250;
    QCOMPARE(target->height(), part == expandButtonTag ? toggled : height);
    QCOMPARE(buttonOf(target)->caption(), target->height() == 250 ? openCaption : closedCaption);
    // The view stays where it was, unless the list now ends above the view's bottom: then the view
    // ends with the list, at the last card's bottom edge.
    const Panel *last = card(cards - 1);
    QCOMPARE(scrollValue(*m_form), std::min(scroll, last->y() + last->height() - viewHeight));
    QStringList faults;
    QTRY_VERIFY2((faults = shownCardLookFaults(*m_form, index)).isEmpty(),
        qPrintable(
            u"after the click, the view should show each card in it in its place and look:\n  %1"_s.arg(
                faults.join(u"\n  "_s))));
}

void TestLongList::changesShowInTheView_data()
{
    QTest::addColumn<int>("scroll");
    QTest::addColumn<QList<Change>>("changes");
    QTest::addColumn<int>("changed"); // the card that the last change concerns
    QTest::addColumn<bool>("shownBefore"); // whether the view shows that card before the last change
    QTest::addColumn<bool>("shownAfter"); // ... and after it

    QTest::newRow("moved into the view") << 0 << QList { Change::MoveIntoView } << 150 << false << true;
    // Card 95 spans 5230..5280 and then 5230..5630; the view begins at 6000.
    QTest::newRow("grown towards the view")
        << 6000 << QList { Change::GrowTowardsTheView } << 95 << false << false;
    // Card 12 spans 665..715, below a view of 456 pixels and within one of 700.
    QTest::newRow("view made taller") << 0 << QList { Change::TallerView } << 12 << false << true;
    QTest::newRow("moved far right") << 0 << QList { Change::MoveFarRight } << 5 << true << false;
    QTest::newRow("moved far right, then back")
        << 0 << QList { Change::MoveFarRight, Change::MoveBackLeft } << 5 << false << true;
    QTest::newRow("moved far down") << 0 << QList { Change::MoveFarDown } << 5 << true << false;
    QTest::newRow("hidden in the view") << 0 << QList { Change::Hide } << 5 << true << false;
    QTest::newRow("hidden, then shown again")
        << 0 << QList { Change::Hide, Change::Show } << 5 << false << true;
}

// A change to a card far from the view, or one that takes a card out of it, shows in the view as
// it lies then; a card that the view shows takes a click there.
void TestLongList::changesShowInTheView()
{
    QFETCH(int, scroll);
    QFETCH(QList<Change>, changes);
    QFETCH(int, changed);
    QFETCH(bool, shownBefore);
    QFETCH(bool, shownAfter);

    fillList(*m_form, longCount);
    if (QTest::currentTestFailed())
        return;
    bar()->setValue(scroll);
    QCoreApplication::processEvents();
    const int viewWidth = list()->viewport()->width();
    const QPoint body(45, 25);
    const auto shown = [&] { return shownAt(card(changed), body) == card(changed); };
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const bool last = i == changes.size() - 1;
        if (last) {
            QVERIFY2(shown() == shownBefore,
                qPrintable(u"card %1 is expected %2 the view before the change"_s.arg(changed).arg(
                    shownBefore ? u"in"_s : u"out of"_s)));
        }
        switch (changes.at(i)) {
        case Change::MoveIntoView:
            card(150)->setTop(scroll + 100);
            break;
        case Change::GrowTowardsTheView:
            card(95)->setHeight(400);
            break;
        case Change::TallerView:
            m_form->resize(m_form->width(), m_form->height() + 700 - viewHeight);
            list()->resize(list()->width(), 700);
            break;
        case Change::MoveFarRight:
            card(5)->setLeft(2 * viewWidth + 10);
            break;
        case Change::MoveBackLeft:
            card(5)->setLeft(0);
            break;
        case Change::MoveFarDown:
            card(5)->setTop(90000);
            break;
        case Change::Hide:
            card(5)->hide();
            break;
        case Change::Show:
            card(5)->show();
            break;
        }
        QCoreApplication::processEvents();
        checkViewPixels();
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(shown() == shownAfter,
        qPrintable(u"card %1 is expected %2 the view after the change"_s.arg(changed).arg(
            shownAfter ? u"in"_s : u"out of"_s)));
    if (shownAfter) {
        click(card(changed), body);
        QCOMPARE(SelPanel, card(changed));
        QTRY_COMPARE(focusedControl(), button(changed));
        checkViewPixels();
    }
}

// Where cards overlap, the later card of the list lies over the earlier one.
void TestLongList::overlappingCardsStackInListOrder()
{
    fillList(*m_form, longCount);
    if (QTest::currentTestFailed())
        return;
    // Card 5000, selected, is moved onto card 1 while the view is far from both.
    selectByClick(5000);
    if (QTest::currentTestFailed())
        return;
    bar()->setValue(longEnd);
    card(5000)->setTop(topOf(1) + 20);
    bar()->setValue(0);
    QCoreApplication::processEvents();
    QCOMPARE(shownAt(card(5000), QPoint(45, 10)), static_cast<Control *>(card(5000)));
    // It spans 80..130, over the lower part of card 1 (60..110) and the upper part of card 2
    // (115..165), which come before it in the list.
    QCOMPARE(shownAt(card(1), QPoint(45, 10)), static_cast<Control *>(card(1)));
    QCOMPARE(shownAt(card(2), QPoint(45, 10)), static_cast<Control *>(card(5000)));
    QCOMPARE(shownAt(card(2), QPoint(45, 30)), static_cast<Control *>(card(2)));
    checkViewPixels();
}

void TestLongList::scrollRangeFollowsChanges_data()
{
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("toggled"); // the card whose button is clicked, or -1
    QTest::addColumn<int>("resized"); // a card given a height of 600, or -1
    QTest::addColumn<int>("movedTo"); // where the last card is moved, or -1
    QTest::addColumn<int>("watched"); // a card far from the view, whose place is checked
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("lastTop");

    const int lastCard = longCount - 1;
    const int lastTop = topOf(lastCard);
    QTest::newRow("card 3 expanded") << 0 << 3 << -1 << -1 << 5000 << longEnd + 200 << lastTop + 200;
    QTest::newRow("last card expanded at the end")
        << longEnd << lastCard << -1 << -1 << 5000 << longEnd + 200 << lastTop;
    QTest::newRow("far card grown past the end")
        << 0 << -1 << lastCard - 4 << -1 << 5000 << topOf(lastCard - 4) + 600 - viewHeight << lastTop;
    QTest::newRow("far last card moved down")
        << 0 << -1 << -1 << lastTop + 20000 << 5000 << lastTop + 20050 - viewHeight << lastTop + 20000;
    // The list then ends with the card before it, one card higher.
    QTest::newRow("far last card moved up") << 0 << -1 << -1 << 5000 << 5000 << longEnd - pitch << 5000;
}

void TestLongList::scrollRangeFollowsChanges()
{
    QFETCH(int, scroll);
    QFETCH(int, toggled);
    QFETCH(int, resized);
    QFETCH(int, movedTo);
    QFETCH(int, watched);
    QFETCH(int, maximum);
    QFETCH(int, lastTop);

    fillList(*m_form, longCount);
    if (QTest::currentTestFailed())
        return;
    Panel *last = card(longCount - 1);
    Panel *far = card(watched);
    const QRect farBefore = far->geometry();
    list()->setFocus();
    bar()->setValue(scroll);
    QCoreApplication::processEvents();

    auto toggle = [&](int expectedHeight) {
        clickCentre(button(toggled));
        QCOMPARE(card(toggled)->height(), expectedHeight);
    };
    if (toggled >= 0)
        toggle(250);
    if (QTest::currentTestFailed())
        return;
    if (resized >= 0)
        card(resized)->setHeight(600);
    if (movedTo >= 0)
        last->setTop(movedTo);
    QCoreApplication::processEvents();

    QCOMPARE(bar()->maximum(), maximum);
    QCOMPARE(last->y(), lastTop);
    QCOMPARE(far->y(), toggled >= 0 && toggled < watched ? farBefore.y() + 200 : farBefore.y());
    checkViewPixels();
    if (QTest::currentTestFailed())
        return;

    // And back: the list ends where it did.
    if (toggled >= 0)
        toggle(50);
    if (QTest::currentTestFailed())
        return;
    if (resized >= 0)
        card(resized)->setHeight(50);
    if (movedTo >= 0)
        last->setTop(topOf(longCount - 1));
    QCoreApplication::processEvents();
    QCOMPARE(bar()->maximum(), longEnd);
    QCOMPARE(last->y(), topOf(longCount - 1));
    QCOMPARE(far->geometry(), farBefore);
    checkViewPixels();
}

void TestLongList::farCardKeepsItsState()
{
    fillList(*m_form, longCount);
    if (QTest::currentTestFailed())
        return;
    // Card 5000 opened by its button; then Down selects card 5001, and the view goes to the top.
    selectByClick(5000);
    if (QTest::currentTestFailed())
        return;
    Panel *c = card(5000);
    clickCentre(button(5000));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(c->height(), 250);
    QTest::keyClick(window(), Qt::Key_Down);
    QCOMPARE(SelPanel, card(5001));
    const QStringList parts = partsText(c);
    bar()->setValue(0);
    QCoreApplication::processEvents();

    QCOMPARE(c->geometry(), QRect(0, topOf(5000), 434, 250));
    QCOMPARE(c->tag(), 5000);
    QVERIFY(hasUnselectedLook(c));
    QVERIFY(!c->isSelected());
    QCOMPARE(buttonOf(c)->caption(), openCaption);
    QVERIFY(buttonOf(c)->isExpanded());
    QCOMPARE(partsText(c), parts);
    QCOMPARE(card(5001)->y(), topOf(5001) + 200);
    QCOMPARE(bar()->maximum(), longEnd + 200);

    // Back in view it shows all of it, white and open, its first field drawn.
    bar()->setValue(topOf(5000) - 100);
    QCoreApplication::processEvents();
    QCOMPARE(partsText(c), parts);
    // The pointer rests on the card's body, away from the button, so that it is not drawn hovered.
    QTest::mouseMove(window(), list()->client()->mapTo(m_form.get(), areaPointOf(c, QPoint(200, 100))));
    QCoreApplication::processEvents();
    // The button shows the open caption, as a push button with that text does on the card's white.
    const Control *b = buttonOf(c);
    const QImage shown
        = list()->client()->grab(b->rectInList()).toImage().convertToFormat(QImage::Format_RGB32);
    QPushButton reference(openCaption);
    reference.resize(b->geometry().size());
    QImage expected(b->geometry().size(), QImage::Format_RGB32);
    expected.fill(white);
    {
        QPainter painter(&expected);
        reference.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QCOMPARE(shown, expected);
    checkViewPixels();
    if (QTest::currentTestFailed())
        return;
    const QImage image = list()->viewport()->grab().toImage();
    const QRect field
        = geometryOf(partOf(c, subTitleTag)).translated(c->geometry().topLeft() - QPoint(0, bar()->value()));
    QVERIFY2(image.rect().contains(field) && darkPixels(image, field) > 0,
        "the open card's first field is not drawn");

    // And selected again, red.
    QTest::keyClick(window(), Qt::Key_Up);
    QCOMPARE(SelPanel, c);
    QCOMPARE(selectedCards(*m_form), QList { 5000 });
    checkViewPixels();
}

void TestLongList::focusLeavesAFarCardWithoutScrolling_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("a click on a card in view") << u"click"_s;
    QTest::newRow("Shift+Tab to the list") << u"backtab"_s;
    QTest::newRow("a press action on a far card's button") << u"press"_s;
}

// The focus on the button of card 0, far above the view at the end of the list, moves elsewhere;
// the view stays where it is.
void TestLongList::focusLeavesAFarCardWithoutScrolling()
{
    QFETCH(QString, how);

    fillList(*m_form, longCount);
    if (QTest::currentTestFailed())
        return;
    selectByClick(9990);
    if (QTest::currentTestFailed())
        return;
    buttonOf(card(0))->setFocus();
    QTRY_COMPARE(focusedControl(), button(0));
    bar()->setValue(longEnd);
    QCoreApplication::processEvents();

    if (how == u"click") {
        click(card(9999), QPoint(45, 45));
        QTRY_COMPARE(focusedControl(), button(9999));
        QCOMPARE(SelPanel, card(9999));
    } else if (how == u"backtab") {
        QTest::keyClick(window(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), list());
        QVERIFY2(!list()->focusedControl(), qPrintable(u"the focus is on "_s + focusText()));
        QCOMPARE(SelPanel, card(9990));
    } else {
        Controls::accessibleInterfaceOf(button(5000))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(focusedControl(), button(5000));
        QCOMPARE(SelPanel, card(5000));
    }
    QCoreApplication::processEvents();
    QCOMPARE(bar()->value(), longEnd);
    checkViewPixels();
}

void TestLongList::keysReachFarCards_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("start"); // the card selected by a click
    QTest::addColumn<int>("away"); // where the view is scrolled with the wheel after
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("scrollAfter");
    QTest::addColumn<bool>("opens"); // whether the key opens the selected card

    // An arrow key scrolls by the least distance that shows the new card: the view's top to its top
    // when it lies above, the view's bottom to its bottom when it lies below.
    QTest::newRow("Down, the view far below")
        << longCount << 5 << 6000 << Qt::Key_Down << 6 << topOf(6) << false;
    QTest::newRow("Up, the view far below") << longCount << 5 << 6000 << Qt::Key_Up << 4 << topOf(4) << false;
    QTest::newRow("Down, the view far above")
        << longCount << 150 << 0 << Qt::Key_Down << 151 << topOf(151) + 50 - viewHeight << false;
    QTest::newRow("Up, the view far above")
        << longCount << 150 << 0 << Qt::Key_Up << 149 << topOf(149) + 50 - viewHeight << false;
    QTest::newRow("Down in the middle, the view at the top")
        << longCount << 5000 << 0 << Qt::Key_Down << 5001 << topOf(5001) + 50 - viewHeight << false;
    QTest::newRow("Up in the middle, the view at the end")
        << longCount << 5000 << longEnd << Qt::Key_Up << 4999 << topOf(4999) << false;
    QTest::newRow("Down on the last card, the view far above")
        << longCount << longCount - 1 << 0 << Qt::Key_Down << longCount - 1 << 0 << false;
    QTest::newRow("Up on the first card, the view at the end")
        << longCount << 0 << longEnd << Qt::Key_Up << 0 << longEnd << false;
    // The last move each way: onto the last card, and onto the first.
    QTest::newRow("Down from the last card but one, the view far above")
        << longCount << longCount - 2 << 0 << Qt::Key_Down << longCount - 1 << longEnd << false;
    QTest::newRow("Up from the second card, the view at the end")
        << longCount << 1 << longEnd << Qt::Key_Up << 0 << topOf(0) << false;
    QTest::newRow("window: Down from the last card but one, the view at the top")
        << cardCount << cardCount - 2 << 0 << Qt::Key_Down << cardCount - 1 << scrollEndOf(cardCount)
        << false;
    QTest::newRow("window: Up from the second card, the view at the end")
        << cardCount << 1 << scrollEndOf(cardCount) << Qt::Key_Up << 0 << topOf(0) << false;
    // Space on the focused button of a card out of the view opens it where it lies.
    QTest::newRow("Space in the middle, the view at the top")
        << longCount << 5000 << 0 << Qt::Key_Space << 5000 << 0 << true;
    QTest::newRow("Space at the top, the view at the end")
        << longCount << 0 << longEnd << Qt::Key_Space << 0 << longEnd << true;
}

void TestLongList::keysReachFarCards()
{
    QFETCH(int, cards);
    QFETCH(int, start);
    QFETCH(int, away);
    QFETCH(Qt::Key, key);
    QFETCH(int, selected);
    QFETCH(int, scrollAfter);
    QFETCH(bool, opens);

    fillList(*m_form, cards);
    if (QTest::currentTestFailed())
        return;
    selectByClick(start);
    if (QTest::currentTestFailed())
        return;
    if (std::abs(away - bar()->value()) > 10 * viewHeight)
        bar()->setValue(away > bar()->value() ? away - 10 * viewHeight : away + 10 * viewHeight);
    wheelTo(away);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(bar()->value(), away);
    QVERIFY2(!card(start)->geometry().intersects(list()->viewRect()),
        "the selected card is expected out of the view");

    QTest::keyClick(window(), key);
    QCoreApplication::processEvents();

    QCOMPARE(SelPanel, card(selected));
    QCOMPARE(selectedCards(*m_form), QList { selected });
    QTRY_COMPARE(focusedControl(), button(selected));
    QCOMPARE(card(selected)->height(), opens ? 250 : 50);
    QCOMPARE(buttonOf(card(selected))->caption(), opens ? openCaption : closedCaption);
    if (opens)
        QCOMPARE(card(selected + 1)->y(), topOf(selected + 1) + 200);
    QCOMPARE(bar()->value(), scrollAfter);
    checkViewPixels();
}

void TestLongList::tabReachesFarCards_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("from"); // the card whose button has the focus, -1 for the list itself
    QTest::addColumn<int>("scroll"); // where the view is then
    QTest::addColumn<bool>("backwards"); // Shift+Tab
    QTest::addColumn<int>("focused"); // the card whose button has the focus after

    QTest::newRow("Tab, the view far below") << longCount << 5 << 6000 << false << 6;
    QTest::newRow("Tab, the view far above") << longCount << 150 << 0 << false << 151;
    QTest::newRow("Shift+Tab, the view far below") << longCount << 5 << 6000 << true << 4;
    QTest::newRow("Shift+Tab, the view far above") << longCount << 150 << 0 << true << 149;
    QTest::newRow("Tab in the middle, the view at the end") << longCount << 5000 << longEnd << false << 5001;
    QTest::newRow("Shift+Tab in the middle, the view at the top") << longCount << 5000 << 0 << true << 4999;
    QTest::newRow("Tab near the end, the view in the middle")
        << longCount << 9998 << longMiddle << false << 9999;
    QTest::newRow("Shift+Tab at the end, the view in the middle")
        << longCount << 9999 << longMiddle << true << 9998;
    QTest::newRow("Tab from the list at the end") << longCount << -1 << longEnd << false << 0;
    QTest::newRow("Shift+Tab from the list at the top") << longCount << -1 << 0 << true << longCount - 1;
    QTest::newRow("window: Tab from the list at the end")
        << cardCount << -1 << scrollEndOf(cardCount) << false << 0;
    QTest::newRow("window: Shift+Tab from the list at the top")
        << cardCount << -1 << 0 << true << cardCount - 1;
}

void TestLongList::tabReachesFarCards()
{
    QFETCH(int, cards);
    QFETCH(int, from);
    QFETCH(int, scroll);
    QFETCH(bool, backwards);
    QFETCH(int, focused);

    fillList(*m_form, cards);
    if (QTest::currentTestFailed())
        return;
    // The selection lies apart from the cards the walk visits.
    const int selected = cards / 3;
    selectByClick(selected);
    if (QTest::currentTestFailed())
        return;
    if (from >= 0) {
        buttonOf(card(from))->setFocus();
        QTRY_COMPARE(focusedControl(), button(from));
    } else {
        list()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), list());
        QVERIFY(!list()->focusedControl());
    }
    bar()->setValue(scroll);
    QCoreApplication::processEvents();

    QTest::keyClick(window(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();

    QVERIFY2(focusedControl() == button(focused),
        qPrintable(
            u"expected the focus on the button of card %1, it is on %2"_s.arg(focused).arg(focusText())));
    checkButtonInView(focused);
    // Tab moves the focus, not the selection.
    QCOMPARE(SelPanel, card(selected));
    checkViewPixels();
}

void TestLongList::tabWalksEveryButton_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<bool>("backwards");

    QTest::newRow("window: Tab") << cardCount << false;
    QTest::newRow("window: Shift+Tab") << cardCount << true;
    QTest::newRow("10000 cards: Tab") << longCount << false;
    QTest::newRow("10000 cards: Shift+Tab") << longCount << true;
}

// From the first button (the last for Shift+Tab) the walk reaches every button in list order, the
// view following it, then the list itself, and then the first button again.
void TestLongList::tabWalksEveryButton()
{
    QFETCH(int, cards);
    QFETCH(bool, backwards);

    fillList(*m_form, cards);
    if (QTest::currentTestFailed())
        return;
    const Qt::KeyboardModifiers modifiers = backwards ? Qt::ShiftModifier : Qt::NoModifier;
    const int first = backwards ? cards - 1 : 0;
    bar()->setValue(backwards ? scrollEndOf(cards) : 0);
    QCoreApplication::processEvents();
    buttonOf(card(first))->setFocus();
    QTRY_COMPARE(focusedControl(), button(first));
    for (int step = 1; step < cards; ++step) {
        const int n = backwards ? first - step : first + step;
        QTest::keyClick(window(), Qt::Key_Tab, modifiers);
        QVERIFY2(focusedControl() == button(n),
            qPrintable(
                u"Tab %1 should reach the button of card %2; the focus is on %3"_s.arg(step).arg(n).arg(
                    focusText())));
        checkButtonInView(n);
        if (QTest::currentTestFailed())
            return;
    }
    checkViewPixels();
    if (QTest::currentTestFailed())
        return;

    const int scroll = bar()->value();
    QTest::keyClick(window(), Qt::Key_Tab, modifiers);
    QVERIFY2(QApplication::focusWidget() == list() && !list()->focusedControl(),
        qPrintable(
            u"past the last button the focus should be on the list itself; it is on %1"_s.arg(focusText())));
    QCOMPARE(bar()->value(), scroll);
    QTest::keyClick(window(), Qt::Key_Tab, modifiers);
    QVERIFY2(focusedControl() == button(first),
        qPrintable(u"the walk should come back to the button of card %1; the focus is on %2"_s.arg(first).arg(
            focusText())));
    checkButtonInView(first);
    if (QTest::currentTestFailed())
        return;
    checkViewPixels();
}

void TestLongList::tabPassesOverAHiddenCard_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("from"); // the card selected by a click, whose button has the focus
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("scroll"); // where the view is then

    QTest::newRow("window: Tab") << cardCount << 20 << false << 0;
    QTest::newRow("window: Shift+Tab") << cardCount << 22 << true << 0;
    QTest::newRow("10000 cards: Tab in the middle, the view at the top") << longCount << 5000 << false << 0;
    QTest::newRow("10000 cards: Shift+Tab in the middle, the view at the end")
        << longCount << 5002 << true << longEnd;
}

// A card the program hid is no Tab stop: the walk goes on to the far card beyond it.
void TestLongList::tabPassesOverAHiddenCard()
{
    QFETCH(int, cards);
    QFETCH(int, from);
    QFETCH(bool, backwards);
    QFETCH(int, scroll);

    fillList(*m_form, cards);
    if (QTest::currentTestFailed())
        return;
    const int hidden = backwards ? from - 1 : from + 1;
    const int focused = backwards ? from - 2 : from + 2;
    selectByClick(from);
    if (QTest::currentTestFailed())
        return;
    bar()->setValue(scroll);
    QCoreApplication::processEvents();
    card(hidden)->hide();
    QTest::keyClick(window(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY2(focusedControl() == button(focused),
        qPrintable(
            u"expected the focus on the button of card %1, it is on %2"_s.arg(focused).arg(focusText())));
    checkButtonInView(focused);
    if (QTest::currentTestFailed())
        return;
    checkViewPixels();
}

void TestLongList::accessibleFarCard_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("tag"); // the part of card 5000, 0 for the card itself
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("states");

    // As Qt's item views report a cell outside the view, the card out of the view is invisible, and
    // so are its parts; the card holds the expanded state of its button.
    QTest::newRow("card") << Setup::Untouched << 0 << int(QAccessible::ListItem) << u"Element5000"_s
                          << QString() << u"selectable focusable expandable invisible"_s;
    QTest::newRow("selected card") << Setup::Selected << 0 << int(QAccessible::ListItem) << u"Element5000"_s
                                   << QString() << u"selectable selected focusable expandable invisible"_s;
    QTest::newRow("open card") << Setup::Expanded << 0 << int(QAccessible::ListItem) << u"Element5000"_s
                               << QString()
                               << u"selectable selected focusable expandable expanded invisible"_s;
    QTest::newRow("expand button") << Setup::Untouched << expandButtonTag << int(QAccessible::Button)
                                   << u"Expand Element5000"_s << QString() << u"focusable invisible"_s;
    QTest::newRow("collapse button") << Setup::Expanded << expandButtonTag << int(QAccessible::Button)
                                     << u"Collapse Element5000"_s << QString() << u"focusable invisible"_s;
    QTest::newRow("title") << Setup::Untouched << titleTag << int(QAccessible::StaticText) << u"Element5000"_s
                           << QString() << u"invisible"_s;
    QTest::newRow("field of a closed card") << Setup::Untouched << subTitleTag << int(QAccessible::StaticText)
                                            << u"Titel"_s << QString() << u"offscreen invisible"_s;
    QTest::newRow("field of an open card") << Setup::Expanded << subTitleTag << int(QAccessible::StaticText)
                                           << u"Titel"_s << QString() << u"invisible"_s;
}

// Card 5000, in the middle of the long list, reads the same with the view at its end, far from it.
void TestLongList::accessibleFarCard()
{
    QFETCH(Setup, setup);
    QFETCH(int, tag);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, states);

    fillList(*m_form, longCount);
    if (QTest::currentTestFailed())
        return;
    if (setup != Setup::Untouched) {
        selectByClick(5000);
        if (QTest::currentTestFailed())
            return;
        if (setup == Setup::Expanded) {
            clickCentre(button(5000));
            QCOMPARE(card(5000)->height(), 250);
        }
        list()->setFocus();
    }
    bar()->setValue(longEnd);
    QCoreApplication::processEvents();

    Control *control = tag == 0 ? static_cast<Control *>(card(5000)) : partOf(card(5000), tag);
    QVERIFY(control);
    QAccessibleInterface *iface = Controls::accessibleInterfaceOf(control);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(stateText(iface->state()), states);
    // Where it lies, out of the view as it is.
    QCOMPARE(iface->rect(), globalRectOf(control));
    const QWidget *view = list()->viewport();
    QVERIFY2(!QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).intersects(iface->rect()),
        "card 5000 is expected out of the view");
}

void TestLongList::accessibleCardsInView_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("open"); // the card opened, and so selected, by its button; -1 for none
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("first"); // the first and the last card that the view shows
    QTest::addColumn<int>("last");

    // With every card closed, the view at s shows the cards that end below s and start above
    // s + 456.
    QTest::newRow("window at the end") << cardCount << -1 << scrollEndOf(cardCount) << 22 << 30;
    QTest::newRow("10000 cards, the middle") << longCount << -1 << longMiddle << 4995 << 5004;
    QTest::newRow("10000 cards, the end") << longCount << -1 << longEnd << 9991 << 9999;
    // Card 5000 open spans 275005..275255; the view at 274905 shows cards 4998 to 5002.
    QTest::newRow("10000 cards, an open card in the middle")
        << longCount << 5000 << topOf(5000) - 100 << 4998 << 5002;
    QTest::newRow("10000 cards, the last card open at the end")
        << longCount << longCount - 1 << longEnd + 200 << 9995 << 9999;
}

// Assistive technology reads the cards that the view shows, far from the top, where the view shows
// them: their names and states, their rectangles on the screen and what lies at a point of them;
// the cards just beyond the view lie under no point of it.
void TestLongList::accessibleCardsInView()
{
    QFETCH(int, cards);
    QFETCH(int, open);
    QFETCH(int, scroll);
    QFETCH(int, first);
    QFETCH(int, last);

    fillList(*m_form, cards);
    if (QTest::currentTestFailed())
        return;
    if (open >= 0)
        openByClick(open);
    if (QTest::currentTestFailed())
        return;
    const int selected = open >= 0 ? open : 0;
    bar()->setValue(scroll);
    QCoreApplication::processEvents();
    QCOMPARE(bar()->value(), scroll);

    QAccessibleInterface *listIface = accessibleOf(list());
    QVERIFY(listIface);
    QCOMPARE(listIface->childCount(), cards);
    const QWidget *viewport = list()->viewport();
    const QRect view(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    for (int n = std::max(0, first - 1); n <= std::min(cards - 1, last + 1); ++n) {
        QAccessibleInterface *item = listIface->child(n);
        QVERIFY2(item, qPrintable(u"the list has no child %1"_s.arg(n)));
        const QRect rect = item->rect();
        QCOMPARE(rect, globalRectOf(card(n)));
        // A point of the card that the view shows, or its centre.
        const QRect shown = rect & view;
        const QPoint point = shown.isEmpty() ? rect.center() : shown.center();
        QAccessibleInterface *atPoint = listIface->childAt(point.x(), point.y());
        if (n < first || n > last) {
            QVERIFY2(shown.isEmpty(),
                qPrintable(u"card %1 lies at %2 on the screen, in the view %3"_s.arg(n).arg(
                    rectText(rect), rectText(view))));
            QVERIFY2(!atPoint,
                qPrintable(u"card %1, out of the view, reads at a point of the screen as %2"_s.arg(n).arg(
                    atPoint ? atPoint->text(QAccessible::Name) : QString())));
            QVERIFY2(
                item->state().invisible, qPrintable(u"card %1, out of the view, reads as visible"_s.arg(n)));
            continue;
        }
        QVERIFY2(!shown.isEmpty(),
            qPrintable(u"card %1 lies at %2 on the screen, out of the view %3"_s.arg(n).arg(
                rectText(rect), rectText(view))));
        QVERIFY2(atPoint == item,
            qPrintable(u"at %1,%2 of card %3 the list reads %4"_s.arg(point.x()).arg(point.y()).arg(n).arg(
                atPoint ? atPoint->text(QAccessible::Name) : u"nothing"_s)));
        QCOMPARE(item->text(QAccessible::Name), u"Element%1"_s.arg(n));
        const QString expanded = n == open ? u" expanded"_s : QString();
        // The card holds the accessible focus while its button has the keyboard focus.
        QCOMPARE(stateText(item->state()),
            (n == selected ? u"selectable selected focusable focused expandable"_s
                           : u"selectable focusable expandable"_s)
                + expanded);

        QAccessibleInterface *b = Controls::accessibleInterfaceOf(button(n));
        QVERIFY(b);
        QCOMPARE(b->parent(), item);
        QCOMPARE(b->rect(), globalRectOf(button(n)));
        QCOMPARE(
            b->text(QAccessible::Name), (n == open ? u"Collapse Element%1"_s : u"Expand Element%1"_s).arg(n));
        QCOMPARE(b->text(QAccessible::Description), QString());
        QCOMPARE(stateText(b->state()), u"focusable"_s);
        if (view.contains(b->rect().center()))
            QCOMPARE(item->childAt(b->rect().center().x(), b->rect().center().y()), b);
    }
}

// The list reads every card of the long list, wherever the view stands, and those that the view
// shows as visible.
void TestLongList::listReadsAllCards()
{
    fillList(*m_form, longCount);
    if (QTest::currentTestFailed())
        return;
    QAccessibleInterface *listIface = accessibleOf(list());
    QVERIFY(listIface);
    const QWidget *viewport = list()->viewport();
    for (int scroll : { 0, longMiddle, longEnd }) {
        bar()->setValue(scroll);
        QCoreApplication::processEvents();
        const QRect view(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
        QCOMPARE(listIface->childCount(), longCount);
        for (int n = 0; n < longCount; ++n) {
            QAccessibleInterface *item = listIface->child(n);
            QVERIFY2(item && item == Controls::accessibleInterfaceOf(card(n)),
                qPrintable(u"child %1 of the list is not card %1"_s.arg(n)));
            QCOMPARE(listIface->indexOfChild(item), n);
            QCOMPARE(item->parent(), listIface);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->text(QAccessible::Name), u"Element%1"_s.arg(n));
            QCOMPARE(item->rect(), globalRectOf(card(n)));
            const bool shown = view.intersects(item->rect());
            QVERIFY2(bool(item->state().invisible) != shown,
                qPrintable(u"card %1 reads as %2 at scroll value %3"_s.arg(n)
                               .arg(shown ? u"invisible in the view"_s : u"visible out of the view"_s)
                               .arg(scroll)));
            QAccessibleInterface *b = Controls::accessibleInterfaceOf(button(n));
            QVERIFY2(item->indexOfChild(b) >= 0, qPrintable(u"button %1 is no child of its card"_s.arg(n)));
            QCOMPARE(bool(b->state().invisible), bool(item->state().invisible));
        }
    }
}

void TestLongList::pressActionOnFarButton()
{
    fillList(*m_form, longCount);
    if (QTest::currentTestFailed())
        return;
    // A screen reader presses the button of a card far below the view.
    QAccessibleInterface *iface = Controls::accessibleInterfaceOf(button(5000));
    QVERIFY(iface);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);

    actions->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    QCOMPARE(card(5000)->height(), 250);
    QCOMPARE(card(longCount - 1)->y(), topOf(longCount - 1) + 200);
    QTRY_COMPARE(bar()->maximum(), longEnd + 200);
    QCOMPARE(iface->text(QAccessible::Name), u"Collapse Element5000"_s);
    QAccessibleInterface *item = Controls::accessibleInterfaceOf(card(5000));
    QCOMPARE(
        stateText(item->state()), u"selectable selected focusable focused expandable expanded invisible"_s);
    QCOMPARE(SelPanel, card(5000));
    // As a click would, the press gives the focus to the button; the view stays.
    QTRY_COMPARE(focusedControl(), button(5000));
    QCOMPARE(bar()->value(), 0);

    actions->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    QCOMPARE(card(5000)->height(), 50);
    QTRY_COMPARE(bar()->maximum(), longEnd);
    QCOMPARE(iface->text(QAccessible::Name), u"Expand Element5000"_s);
    QCOMPARE(stateText(item->state()), u"selectable selected focusable focused expandable invisible"_s);
}

namespace {

// A list of plain cards with a button each, in a window of its own, its controls made before the
// list is shown, or after, as a program may do either.
struct PlainList
{
    static constexpr int count = 300;

    explicit PlainList(bool cardsFirst)
    {
        window->resize(300, 200);
        box->setGeometry(0, 0, 300, 200);
        if (!cardsFirst)
            window->show();
        for (int n = 0; n < count; ++n) {
            Panel *card = box->addPanel();
            card->setGeometry(0, 60 * n, 260, 50);
            buttons.append(card->add<PushButton>());
            buttons.last()->setGeometry(200, 10, 32, 32);
            cards.append(card);
        }
        window->show();
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Controls::ScrollBox *box = new Controls::ScrollBox(window.get());
    QList<Panel *> cards;
    QList<PushButton *> buttons;
};

} // namespace

// Cards made before their list is shown count in the scroll range as those made later do, and
// those in view take clicks where they are shown.
void TestLongList::listShownAfterItsCards()
{
    for (const bool cardsFirst : { true, false }) {
        PlainList plain(cardsFirst);
        QVERIFY(QTest::qWaitForWindowExposed(plain.window.get()));
        const int view = plain.box->viewport()->height();
        QCOMPARE(plain.box->extent(), QSize(260, 60 * PlainList::count - 10));
        QCOMPARE(plain.box->verticalScrollBar()->maximum(), 60 * PlainList::count - 10 - view);
        for (int n = 0; n < PlainList::count; ++n) {
            const bool inView = 60 * n + 20 < view;
            const Control *seen = shownAt(plain.cards.at(n), QPoint(20, 20));
            QVERIFY2(seen == (inView ? plain.cards.at(n) : nullptr),
                qPrintable(u"card %1 (cards made %2) is %3 at a point of it, expected %4"_s.arg(n).arg(
                    cardsFirst ? u"first"_s : u"last"_s, seen ? u"shown"_s : u"not shown"_s,
                    inView ? u"shown"_s : u"not shown"_s)));
        }
    }
}

// A list may go while one of its cards holds the focus (the sanitizer build sees what is left).
void TestLongList::listDeletedWithTheFocusOnACard()
{
    PlainList plain(false);
    QVERIFY(QTest::qWaitForWindowExposed(plain.window.get()));
    plain.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(plain.window.get()));
    plain.buttons.at(2)->setFocus();
    QCOMPARE(focusedControl(), plain.buttons.at(2));
    delete plain.box;
    QVERIFY(!plain.window->findChild<Controls::ScrollBox *>());
    QCOMPARE(focusedControl(), nullptr);
}

CARDLIST_TEST_MAIN(TestLongList)
#include "tst_longlist.moc"
