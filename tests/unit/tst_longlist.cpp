// SPDX-License-Identifier: MIT
// A long list lends widgets only to the cards near its view (within one view's height and width
// of it), to the card with the focus and to the selected one; the other cards are control objects
// without a widget. To the user every card is the same all along: in the view's pixels, the
// scroll range, the selection, the keys, Tab, clicks once it is scrolled to, and what assistive
// technology reads.
#include "cardlisttest.h"
#include "testmain.h"

#include "controls/accessibility.h"
#include "controls/application.h"
#include "controls/edit.h"
#include "controls/image.h"
#include "controls/label.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <memory>

using namespace CardlistTest;
using namespace Qt::StringLiterals;
using Controls::Control;
using Controls::Panel;
using Controls::PushButton;

namespace {

// The list is filled up to this many cards: with every card closed, card n spans
// 5 + 55n .. 55 + 55n, and the list ends at 13750, which is 30 views of 456 pixels.
constexpr int longCount = 250;
constexpr int pitch = 55;
constexpr int listEnd = pitch * longCount;
constexpr int scrollEnd = listEnd - viewHeight;

constexpr int titleTag = 3;
constexpr int iconTag = 1;
constexpr int subTitleTag = 6;

constexpr int topOf(int card)
{
    return 5 + pitch * card;
}

// One step of getting somewhere in the list.
struct Move
{
    enum Way {
        SetValue, // the scroll bar set to amount, as a click in its trough or a program does
        Drag, // the scroll bar's handle dragged to amount in a few steps
        Wheel, // wheel notches over the view until the scroll bar reaches amount
        PageSteps, // amount page steps down, as the scroll bar's trough gives them
        Select, // card amount scrolled into view and clicked
        Down, // amount releases of Down
        Up, // amount releases of Up
    };
    Way way;
    int amount;
};

Move setValue(int value)
{
    return { Move::SetValue, value };
}
Move drag(int value)
{
    return { Move::Drag, value };
}
Move wheel(int value)
{
    return { Move::Wheel, value };
}
Move pageSteps(int count)
{
    return { Move::PageSteps, count };
}
Move selectCard(int card)
{
    return { Move::Select, card };
}
Move down(int count)
{
    return { Move::Down, count };
}
Move up(int count)
{
    return { Move::Up, count };
}

// What is done to one card, or to the list, to change which cards lie near the view.
enum class Change {
    MoveIntoView, // card 150 moved to the top of the view
    GrowIntoReach, // card 95, above the view at 6000, made tall enough to come near
    TallerView, // the list made 700 pixels high
    MoveFarRight, // card 5 moved sideways, beyond one view width right of the view
    MoveBackLeft, // ... and back to just within it
    MoveFarDown, // card 10, in view, moved far below it
    Hide, // card 5, in view, hidden by the program
    Show, // ... and shown again
};

// A part of a card that a click can reach.
enum class Part { Title, Icon, Body, Button };

// Which state a card is in when assistive technology reads it.
enum class Setup { Untouched, Selected, Expanded };

QString rectText(const QRect &r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The card that holds the focus, itself or through its button, or nullptr.
const Panel *focusedCard()
{
    Control *focused = focusedControl();
    if (auto *button = qobject_cast<PushButton *>(focused))
        return button->panel();
    return qobject_cast<Panel *>(focused);
}

// What a card holds, part by part, as text: whatever it has or lacks a widget, it is to stay the same.
QStringList partsText(const Panel *card)
{
    QStringList parts;
    for (int n = 0; n < card->controlCount(); ++n) {
        const Control *part = card->control(n);
        QString text = u"tag %1 at %2%3"_s.arg(part->tag())
                           .arg(rectText(part->geometry()), part->isVisible() ? QString() : u" hidden"_s);
        if (const auto *label = qobject_cast<const Controls::Label *>(part))
            text += u" label "_s + label->text();
        else if (const auto *edit = qobject_cast<const Controls::Edit *>(part))
            text += u" edit "_s + edit->text();
        else if (const auto *image = qobject_cast<const Controls::Image *>(part))
            text += u" image %1"_s.arg(image->imageIndex());
        else if (const auto *button = qobject_cast<const PushButton *>(part))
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

} // namespace

Q_DECLARE_METATYPE(Move)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Part)
Q_DECLARE_METATYPE(Setup)

class TestLongList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void cardsNearTheViewHaveWidgets_data();
    void cardsNearTheViewHaveWidgets();
    void viewShowsCardsAfterScrolling_data();
    void viewShowsCardsAfterScrolling();
    void changesBringCardsNear_data();
    void changesBringCardsNear();
    void overlappingCardsStackInListOrder();
    void scrollRangeFollowsCardsWithoutWidget_data();
    void scrollRangeFollowsCardsWithoutWidget();
    void farCardKeepsItsState();
    void cardLeftByTheFocusLosesItsWidget_data();
    void cardLeftByTheFocusLosesItsWidget();
    void arrowKeysReachFarCards_data();
    void arrowKeysReachFarCards();
    void tabReachesFarCards_data();
    void tabReachesFarCards();
    void tabWalksEveryButton_data();
    void tabWalksEveryButton();
    void tabPassesOverAHiddenCard_data();
    void tabPassesOverAHiddenCard();
    void clickOnCardThatHadNoWidget_data();
    void clickOnCardThatHadNoWidget();
    void accessibleFarCard_data();
    void accessibleFarCard();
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

    void apply(const Move &move);
    void wheelTo(int value);
    void click(Control *control, QPoint pos);
    void selectByClick(int n);
    // Where a card lies on the screen, with or without a widget.
    QRect globalRectOf(const Panel *c) const;
    // Checks that exactly the cards near the view, the focused and the selected one have a widget,
    // each shown where its card lies, and no hidden card has one.
    void checkWidgets();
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
    {
        const Controls::ScrollBox::ExtentUpdate hold(list());
        for (int i = cardCount; i < longCount; ++i)
            m_form->AddListEle(QStringLiteral("Element%1|2|%1").arg(i), i);
    }
    QCoreApplication::processEvents();
    QCOMPARE(list()->controlCount(), longCount);
    QCOMPARE(bar()->maximum(), scrollEnd);
    QCOMPARE(list()->viewport()->height(), viewHeight);
    QCOMPARE(focusedControl(), button(0));
}

void TestLongList::cleanup()
{
    m_form.reset();
}

void TestLongList::wheelTo(int value)
{
    // One notch scrolls a few lines, at most a page.
    QWidget *view = list()->viewport();
    const QPointF at = view->rect().center();
    for (int guard = 0; guard < 2000 && bar()->value() != value; ++guard) {
        const int before = bar()->value();
        const bool downwards = value > before;
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, downwards ? -120 : 120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
        QCoreApplication::processEvents();
        QVERIFY2(bar()->value() != before, qPrintable(u"a wheel notch did not scroll from %1"_s.arg(before)));
        if (downwards ? bar()->value() >= value : bar()->value() <= value)
            return;
    }
}

// A click needs a widget to land on; a card or button in view has one.
void TestLongList::click(Control *control, QPoint pos)
{
    QVERIFY2(shownAt(control, pos) == control,
        qPrintable(u"the %1 to click is not shown at %2,%3"_s
                       .arg(QString::fromLatin1(control->metaObject()->className()))
                       .arg(pos.x())
                       .arg(pos.y())));
    QTest::mouseClick(window(), Qt::LeftButton, {}, widgetOf(control)->mapTo(m_form.get(), pos));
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

void TestLongList::apply(const Move &move)
{
    switch (move.way) {
    case Move::SetValue:
        bar()->setValue(move.amount);
        break;
    case Move::Drag: {
        bar()->setSliderDown(true);
        const int from = bar()->sliderPosition();
        for (int step = 1; step <= 8; ++step) {
            bar()->setSliderPosition(from + (move.amount - from) * step / 8);
            QCoreApplication::processEvents();
        }
        bar()->setSliderDown(false);
        break;
    }
    case Move::Wheel:
        wheelTo(move.amount);
        break;
    case Move::PageSteps:
        for (int n = 0; n < move.amount; ++n) {
            bar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            QCoreApplication::processEvents();
        }
        break;
    case Move::Select:
        selectByClick(move.amount);
        break;
    case Move::Down:
    case Move::Up:
        for (int n = 0; n < move.amount; ++n) {
            QTest::keyClick(window(), move.way == Move::Down ? Qt::Key_Down : Qt::Key_Up);
            QCoreApplication::processEvents();
        }
        break;
    }
    QCoreApplication::processEvents();
}

QRect TestLongList::globalRectOf(const Panel *c) const
{
    return { list()->client()->mapToGlobal(c->geometry().topLeft()), c->geometry().size() };
}

void TestLongList::checkWidgets()
{
    QCoreApplication::processEvents();
    const QSize size = list()->viewport()->size();
    const QRect view(QPoint(list()->horizontalScrollBar()->value(), bar()->value()), size);
    // Near: within one view size of the view; one row of pixels inside that reach is enough.
    const QRect reach = view.adjusted(-size.width(), -size.height(), size.width(), size.height());
    const Panel *focused = focusedCard();
    for (int n = 0; n < list()->controlCount(); ++n) {
        const Panel *c = card(n);
        const QRect g = c->geometry();
        const bool near = g.intersects(reach);
        const bool expected = c->isVisible() && (near || c == focused || c->isSelected());
        const QWidget *w = c->realisedWidget();
        if ((w != nullptr) != expected) {
            QStringList why { c->isVisible() ? QString() : u"hidden"_s,
                near ? u"near the view %1"_s.arg(rectText(view))
                     : u"far from the view %1"_s.arg(rectText(view)),
                c == focused ? u"with the focus"_s : QString(), c->isSelected() ? u"selected"_s : QString() };
            why.removeAll(QString());
            QFAIL(qPrintable(u"card %1 at %2 %3 a widget, expected %4: %5"_s.arg(n).arg(rectText(g),
                w ? u"has"_s : u"has no"_s, expected ? u"one"_s : u"none"_s, why.join(u", "_s))));
        }
        if (w) {
            QVERIFY2(w->isVisible() && w->geometry() == g,
                qPrintable(u"the widget of card %1 is %2 at %3, expected shown at %4"_s.arg(n).arg(
                    w->isVisible() ? u"shown"_s : u"hidden"_s, rectText(w->geometry()), rectText(g))));
        }
    }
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
    const QWidget *b = buttonOf(card(n))->realisedWidget();
    QVERIFY2(b, qPrintable(u"the button of card %1 has no widget"_s.arg(n)));
    const QRect inView(b->mapTo(list()->viewport(), QPoint(0, 0)), b->size());
    QVERIFY2(list()->viewport()->rect().contains(inView),
        qPrintable(
            u"the button of card %1 lies at %2 of the view, out of it"_s.arg(n).arg(rectText(inView))));
}

QString TestLongList::focusText() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return u"nothing"_s;
    if (focus == list())
        return u"the list"_s;
    const Control *control = controlOf(focus);
    if (const auto *b = qobject_cast<const PushButton *>(control))
        return u"the button of card %1"_s.arg(list()->indexOf(b->panel()));
    if (control)
        return u"card %1"_s.arg(list()->indexOf(control));
    return QString::fromLatin1(focus->metaObject()->className());
}

void TestLongList::cardsNearTheViewHaveWidgets_data()
{
    QTest::addColumn<int>("focus"); // the card whose button takes the focus first, -1 for the list
    QTest::addColumn<QList<int>>("scrolls"); // the scroll positions gone to in turn
    QTest::addColumn<QList<int>>("without"); // cards that must have no widget there
    QTest::addColumn<QList<int>>("with"); // and cards that must have one

    // The view spans scroll .. scroll + 455, its reach 456 pixels more each way. Card 0 is
    // selected throughout.
    QTest::newRow("top") << -1 << QList { 0 } << QList { 17, 150, 249 } << QList { 0, 16 };
    QTest::newRow("card 17 just within one view below") << -1 << QList { 29 } << QList { 18 } << QList { 17 };
    QTest::newRow("card 17 just beyond one view below") << -1 << QList { 28 } << QList { 17 } << QList { 16 };
    QTest::newRow("card 1 just within one view above") << -1 << QList { 565 } << QList<int> {} << QList { 1 };
    QTest::newRow("card 1 just beyond one view above")
        << -1 << QList { 566 } << QList { 1 } << QList { 0, 2 };
    QTest::newRow("middle") << -1 << QList { 6000 } << QList { 1, 99, 126, 249 } << QList { 0, 100, 125 };
    QTest::newRow("bottom") << -1 << QList { scrollEnd } << QList { 1, 232 } << QList { 0, 233, 249 };
    QTest::newRow("bottom, then top") << -1 << QList { scrollEnd, 0 } << QList { 17, 249 } << QList { 0, 16 };
    QTest::newRow("middle, then a view further")
        << -1 << QList { 6000, 6456 } << QList { 108, 134 } << QList { 109, 133 };
    QTest::newRow("a far card with the focus")
        << 20 << QList { scrollEnd } << QList { 19, 21 } << QList { 0, 20, 233 };
}

void TestLongList::cardsNearTheViewHaveWidgets()
{
    QFETCH(int, focus);
    QFETCH(QList<int>, scrolls);
    QFETCH(QList<int>, without);
    QFETCH(QList<int>, with);

    if (focus >= 0) {
        buttonOf(card(focus))->setFocus();
        QTRY_COMPARE(focusedControl(), button(focus));
    } else {
        list()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), list());
    }
    for (int scroll : std::as_const(scrolls)) {
        bar()->setValue(scroll);
        QCOMPARE(bar()->value(), scroll);
        checkWidgets();
        if (QTest::currentTestFailed())
            return;
    }
    for (int n : std::as_const(without)) {
        QVERIFY2(!card(n)->realisedWidget(), qPrintable(u"card %1 has a widget"_s.arg(n)));
        QVERIFY2(
            !buttonOf(card(n))->realisedWidget(), qPrintable(u"the button of card %1 has a widget"_s.arg(n)));
    }
    for (int n : std::as_const(with)) {
        QVERIFY2(card(n)->realisedWidget(), qPrintable(u"card %1 has no widget"_s.arg(n)));
        QVERIFY2(
            buttonOf(card(n))->realisedWidget(), qPrintable(u"the button of card %1 has no widget"_s.arg(n)));
    }
}

void TestLongList::viewShowsCardsAfterScrolling_data()
{
    QTest::addColumn<QList<Move>>("moves");
    QTest::addColumn<int>("without"); // a card with no widget at the end, so that lending is at work
    QTest::addColumn<int>("selected");

    QTest::newRow("wheel far down") << QList { wheel(6000) } << 10 << 0;
    QTest::newRow("wheel to the end") << QList { wheel(scrollEnd) } << 150 << 0;
    QTest::newRow("wheel far down and back up") << QList { wheel(6000), wheel(0) } << 150 << 0;
    QTest::newRow("scroll bar set far") << QList { setValue(6000) } << 10 << 0;
    QTest::newRow("scroll bar set to the end and back")
        << QList { setValue(scrollEnd), setValue(0) } << 150 << 0;
    QTest::newRow("handle dragged far") << QList { drag(6000) } << 10 << 0;
    QTest::newRow("handle dragged to the end and back") << QList { drag(scrollEnd), drag(3000) } << 150 << 0;
    QTest::newRow("page steps") << QList { pageSteps(15) } << 10 << 0;
    // The view then starts at 2899, far below card 0, which gave up the focus and the selection.
    QTest::newRow("Down releases") << QList { down(60) } << 0 << 60;
    QTest::newRow("Up releases from the end")
        << QList { setValue(scrollEnd), selectCard(249), up(60) } << 249 << 189;
    QTest::newRow("a selected card scrolled far away")
        << QList { selectCard(100), setValue(0) } << 150 << 100;
}

void TestLongList::viewShowsCardsAfterScrolling()
{
    QFETCH(QList<Move>, moves);
    QFETCH(int, without);
    QFETCH(int, selected);

    for (const Move &move : std::as_const(moves)) {
        apply(move);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(
        !card(without)->realisedWidget(), qPrintable(u"card %1 is expected without a widget"_s.arg(without)));
    QCOMPARE(SelPanel, card(selected));
    QCOMPARE(selectedCards(*m_form), QList { selected });
    checkWidgets();
    if (QTest::currentTestFailed())
        return;
    checkViewPixels();
}

void TestLongList::changesBringCardsNear_data()
{
    QTest::addColumn<int>("scroll");
    QTest::addColumn<QList<Change>>("changes");
    QTest::addColumn<int>("changed"); // the card that gains or loses its widget with the last change
    QTest::addColumn<bool>("widgetAfter");

    QTest::newRow("moved into the view") << 0 << QList { Change::MoveIntoView } << 150 << true;
    QTest::newRow("grown into reach") << 6000 << QList { Change::GrowIntoReach } << 95 << true;
    // Near the view of 700 pixels are the cards starting above 1400: up to card 25.
    QTest::newRow("view made taller") << 0 << QList { Change::TallerView } << 20 << true;
    QTest::newRow("moved far right") << 0 << QList { Change::MoveFarRight } << 5 << false;
    QTest::newRow("moved far right, then back near")
        << 0 << QList { Change::MoveFarRight, Change::MoveBackLeft } << 5 << true;
    QTest::newRow("moved far down") << 0 << QList { Change::MoveFarDown } << 10 << false;
    QTest::newRow("hidden in the view") << 0 << QList { Change::Hide } << 5 << false;
    QTest::newRow("hidden, then shown again") << 0 << QList { Change::Hide, Change::Show } << 5 << true;
}

void TestLongList::changesBringCardsNear()
{
    QFETCH(int, scroll);
    QFETCH(QList<Change>, changes);
    QFETCH(int, changed);
    QFETCH(bool, widgetAfter);

    bar()->setValue(scroll);
    QCoreApplication::processEvents();
    const int viewWidth = list()->viewport()->width();
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const bool last = i == changes.size() - 1;
        if (last) {
            QVERIFY2((card(changed)->realisedWidget() != nullptr) != widgetAfter,
                qPrintable(u"card %1 is expected %2 a widget before the change"_s.arg(changed).arg(
                    widgetAfter ? u"without"_s : u"with"_s)));
        }
        switch (changes.at(i)) {
        case Change::MoveIntoView:
            card(150)->setTop(scroll + 100);
            break;
        case Change::GrowIntoReach:
            // Card 95 spans 5230..5279; the view's reach begins at 6000 - 456 = 5544.
            card(95)->setHeight(400);
            break;
        case Change::TallerView:
            list()->resize(list()->width(), 700);
            break;
        case Change::MoveFarRight:
            card(5)->setLeft(2 * viewWidth + 10);
            break;
        case Change::MoveBackLeft:
            card(5)->setLeft(2 * viewWidth - 10);
            break;
        case Change::MoveFarDown:
            card(10)->setTop(9000);
            break;
        case Change::Hide:
            card(5)->hide();
            break;
        case Change::Show:
            card(5)->show();
            break;
        }
        QCoreApplication::processEvents();
        if (last)
            QCOMPARE(card(changed)->realisedWidget() != nullptr, widgetAfter);
        checkWidgets();
        if (QTest::currentTestFailed())
            return;
    }
    checkViewPixels();
}

// Where cards overlap, the later card of the list lies over the earlier one, whichever got its
// widget first.
void TestLongList::overlappingCardsStackInListOrder()
{
    // Card 150, selected, keeps its widget while it is moved onto card 1, far from the view; card 1
    // gets its widget when the view comes back.
    selectByClick(150);
    if (QTest::currentTestFailed())
        return;
    bar()->setValue(6000);
    card(150)->setTop(topOf(1) + 20);
    bar()->setValue(0);
    QCoreApplication::processEvents();
    QVERIFY(card(1)->realisedWidget() && card(150)->realisedWidget());
    QCOMPARE(shownAt(card(150), QPoint(45, 10)), static_cast<Control *>(card(150)));
    checkViewPixels();
}

void TestLongList::scrollRangeFollowsCardsWithoutWidget_data()
{
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("toggled"); // the card whose button is clicked, or -1
    QTest::addColumn<int>("resized"); // a card given a height of 600, or -1
    QTest::addColumn<int>("movedTo"); // where the last card is moved, or -1
    QTest::addColumn<int>("watched"); // a card without a widget, before and after
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("lastTop");

    const int lastTop = topOf(longCount - 1);
    QTest::newRow("card 3 expanded") << 0 << 3 << -1 << -1 << 150 << scrollEnd + 200 << lastTop + 200;
    QTest::newRow("last card expanded at the end")
        << scrollEnd << 249 << -1 << -1 << 150 << scrollEnd + 200 << lastTop;
    QTest::newRow("far card grown past the end")
        << 0 << -1 << 245 << -1 << 245 << topOf(245) + 600 - viewHeight << lastTop;
    QTest::newRow("far last card moved down") << 0 << -1 << -1 << 20000 << 249 << 20050 - viewHeight << 20000;
    // The list then ends with card 248, one card higher.
    QTest::newRow("far last card moved up") << 0 << -1 << -1 << 5000 << 249 << scrollEnd - pitch << 5000;
}

void TestLongList::scrollRangeFollowsCardsWithoutWidget()
{
    QFETCH(int, scroll);
    QFETCH(int, toggled);
    QFETCH(int, resized);
    QFETCH(int, movedTo);
    QFETCH(int, watched);
    QFETCH(int, maximum);
    QFETCH(int, lastTop);

    Panel *last = card(longCount - 1);
    Panel *far = card(watched);
    const QRect farBefore = far->geometry();
    list()->setFocus();
    bar()->setValue(scroll);
    QCoreApplication::processEvents();
    QVERIFY2(!far->realisedWidget(), qPrintable(u"card %1 is expected without a widget"_s.arg(watched)));

    auto toggle = [&](int expectedHeight) {
        Control *b = button(toggled);
        click(b, QRect(QPoint(), b->geometry().size()).center());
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
    QVERIFY2(
        !far->realisedWidget(), qPrintable(u"card %1 is expected still without a widget"_s.arg(watched)));
    if (toggled >= 0 && toggled < watched)
        QCOMPARE(far->y(), farBefore.y() + 200);
    checkWidgets();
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
    QCOMPARE(bar()->maximum(), scrollEnd);
    QCOMPARE(last->y(), topOf(longCount - 1));
    QCOMPARE(far->geometry(), farBefore);
    checkWidgets();
    if (QTest::currentTestFailed())
        return;
    checkViewPixels();
}

void TestLongList::farCardKeepsItsState()
{
    // Card 150 opened by its button; then Down selects card 151, and the view goes to the top.
    selectByClick(150);
    if (QTest::currentTestFailed())
        return;
    Panel *c = card(150);
    click(button(150), QRect(QPoint(), button(150)->geometry().size()).center());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(c->height(), 250);
    QTest::keyClick(window(), Qt::Key_Down);
    QCOMPARE(SelPanel, card(151));
    const QStringList parts = partsText(c);
    bar()->setValue(0);
    QCoreApplication::processEvents();
    QVERIFY2(!c->realisedWidget(), "card 150 is expected without a widget");

    QCOMPARE(c->geometry(), QRect(0, topOf(150), 434, 250));
    QCOMPARE(c->tag(), 150);
    QVERIFY(hasUnselectedLook(c));
    QVERIFY(!c->isSelected());
    QCOMPARE(buttonOf(c)->caption(), openCaption);
    QVERIFY(buttonOf(c)->isExpanded());
    QCOMPARE(partsText(c), parts);
    QCOMPARE(card(151)->y(), topOf(151) + 200);
    QCOMPARE(bar()->maximum(), scrollEnd + 200);

    // Back in view it shows all of it, white and open, its first field drawn.
    bar()->setValue(topOf(150) - 100);
    QCoreApplication::processEvents();
    QVERIFY(c->realisedWidget());
    QCOMPARE(partsText(c), parts);
    // The button's widget shows the open caption, as a push button with that text does.
    QWidget *shown = buttonOf(c)->realisedWidget();
    QPushButton reference(openCaption);
    reference.resize(shown->size());
    QCOMPARE(shown->grab().toImage().convertToFormat(QImage::Format_RGB32),
        reference.grab().toImage().convertToFormat(QImage::Format_RGB32));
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
    QCOMPARE(selectedCards(*m_form), QList { 150 });
    checkViewPixels();
}

void TestLongList::cardLeftByTheFocusLosesItsWidget_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("a click on a card in view") << u"click"_s;
    QTest::newRow("Shift+Tab to the list") << u"backtab"_s;
    QTest::newRow("a press action on a far card's button") << u"press"_s;
}

void TestLongList::cardLeftByTheFocusLosesItsWidget()
{
    QFETCH(QString, how);

    // Card 240 is selected and card 0's button has the focus; the view goes to the end of the
    // list, far from card 0, which the focus keeps a widget.
    selectByClick(240);
    if (QTest::currentTestFailed())
        return;
    buttonOf(card(0))->setFocus();
    QTRY_COMPARE(focusedControl(), button(0));
    bar()->setValue(scrollEnd);
    QCoreApplication::processEvents();
    QVERIFY2(card(0)->realisedWidget(), "the card with the focus has no widget");

    if (how == u"click") {
        click(card(249), QPoint(45, 45));
        QTRY_COMPARE(focusedControl(), button(249));
    } else if (how == u"backtab") {
        QTest::keyClick(window(), Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), list());
    } else {
        accessibleOf(button(150))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(focusedControl(), button(150));
    }
    QCoreApplication::processEvents();
    QCOMPARE(bar()->value(), scrollEnd);

    // Taken back at the latest when the view moves.
    bar()->setValue(scrollEnd - 1);
    QCoreApplication::processEvents();
    QVERIFY2(!card(0)->realisedWidget(),
        "card 0, far from the view, has a widget after the focus left and the view moved");
    checkWidgets();
}

void TestLongList::arrowKeysReachFarCards_data()
{
    QTest::addColumn<int>("start"); // the card selected by a click
    QTest::addColumn<int>("away"); // where the view is scrolled with the wheel after
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("scrollAfter"); // the least scroll that shows the new card

    QTest::newRow("Down, the view far below") << 5 << 6000 << Qt::Key_Down << 6 << topOf(6);
    QTest::newRow("Up, the view far below") << 5 << 6000 << Qt::Key_Up << 4 << topOf(4);
    QTest::newRow("Down, the view far above")
        << 150 << 0 << Qt::Key_Down << 151 << topOf(151) + 50 - viewHeight;
    QTest::newRow("Up, the view far above") << 150 << 0 << Qt::Key_Up << 149 << topOf(149) + 50 - viewHeight;
    QTest::newRow("Down on the last card, the view far above") << 249 << 0 << Qt::Key_Down << 249 << 0;
    QTest::newRow("Up on the first card, the view at the end")
        << 0 << scrollEnd << Qt::Key_Up << 0 << scrollEnd;
}

void TestLongList::arrowKeysReachFarCards()
{
    QFETCH(int, start);
    QFETCH(int, away);
    QFETCH(Qt::Key, key);
    QFETCH(int, selected);
    QFETCH(int, scrollAfter);

    selectByClick(start);
    if (QTest::currentTestFailed())
        return;
    wheelTo(away);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!card(start)->geometry().intersects(QRect(0, bar()->value(), 434, viewHeight)),
        "the selected card is expected out of the view");
    // The selected card, with the focus, keeps its widget; the one the key goes to has none.
    QVERIFY2(card(start)->realisedWidget(), "the selected card has no widget");
    if (selected != start)
        QVERIFY2(!card(selected)->realisedWidget(),
            qPrintable(u"card %1 is expected without a widget"_s.arg(selected)));

    QTest::keyClick(window(), key);
    QCoreApplication::processEvents();

    QCOMPARE(SelPanel, card(selected));
    QCOMPARE(selectedCards(*m_form), QList { selected });
    QTRY_COMPARE(focusedControl(), button(selected));
    QCOMPARE(bar()->value(), scrollAfter);
    QVERIFY(card(selected)->realisedWidget());
    checkWidgets();
    if (QTest::currentTestFailed())
        return;
    checkViewPixels();
}

void TestLongList::tabReachesFarCards_data()
{
    QTest::addColumn<int>("from"); // the card whose button has the focus, -1 for the list
    QTest::addColumn<int>("scroll"); // where the view is then
    QTest::addColumn<bool>("backwards"); // Shift+Tab
    QTest::addColumn<int>("focused"); // the card whose button has the focus after

    QTest::newRow("Tab, the view far below") << 5 << 6000 << false << 6;
    QTest::newRow("Tab, the view far above") << 150 << 0 << false << 151;
    QTest::newRow("Shift+Tab, the view far below") << 5 << 6000 << true << 4;
    QTest::newRow("Shift+Tab, the view far above") << 150 << 0 << true << 149;
    QTest::newRow("Tab from the list at the end") << -1 << scrollEnd << false << 0;
    QTest::newRow("Shift+Tab from the list at the top") << -1 << 0 << true << 249;
}

void TestLongList::tabReachesFarCards()
{
    QFETCH(int, from);
    QFETCH(int, scroll);
    QFETCH(bool, backwards);
    QFETCH(int, focused);

    // The selection, which keeps its card a widget, lies apart from the cards the walk visits.
    selectByClick(100);
    if (QTest::currentTestFailed())
        return;
    if (from >= 0) {
        bar()->setValue(topOf(from) - 100);
        QCoreApplication::processEvents();
        buttonOf(card(from))->setFocus();
        QTRY_COMPARE(focusedControl(), button(from));
    } else {
        list()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), list());
    }
    bar()->setValue(scroll);
    QCoreApplication::processEvents();
    QVERIFY2(
        !card(focused)->realisedWidget(), qPrintable(u"card %1 is expected without a widget"_s.arg(focused)));

    QTest::keyClick(window(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();

    QVERIFY2(focusedControl() == button(focused),
        qPrintable(
            u"expected the focus on the button of card %1, it is on %2"_s.arg(focused).arg(focusText())));
    checkButtonInView(focused);
    // Tab moves the focus, not the selection.
    QCOMPARE(SelPanel, card(100));
    checkWidgets();
    if (QTest::currentTestFailed())
        return;
    checkViewPixels();
}

void TestLongList::tabWalksEveryButton_data()
{
    QTest::addColumn<bool>("backwards");

    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

void TestLongList::tabWalksEveryButton()
{
    QFETCH(bool, backwards);

    const int first = backwards ? longCount - 1 : 0;
    bar()->setValue(backwards ? scrollEnd : 0);
    QCoreApplication::processEvents();
    buttonOf(card(first))->setFocus();
    QTRY_COMPARE(focusedControl(), button(first));
    for (int step = 1; step < longCount; ++step) {
        const int n = backwards ? first - step : first + step;
        QTest::keyClick(window(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY2(focusedControl() == button(n),
            qPrintable(
                u"Tab %1 should reach the button of card %2; the focus is on %3"_s.arg(step).arg(n).arg(
                    focusText())));
        // The view follows the walk, and the cards it leaves behind give their widgets back.
        checkButtonInView(n);
        if (QTest::currentTestFailed())
            return;
        checkWidgets();
        if (QTest::currentTestFailed())
            return;
    }
    checkViewPixels();
}

void TestLongList::tabPassesOverAHiddenCard_data()
{
    QTest::addColumn<int>("from"); // the card selected by a click, whose button has the focus
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("focused");

    QTest::newRow("Tab") << 100 << false << 102;
    QTest::newRow("Shift+Tab") << 102 << true << 100;
}

// A card the program hid is no Tab stop: the walk goes on to the far card beyond it.
void TestLongList::tabPassesOverAHiddenCard()
{
    QFETCH(int, from);
    QFETCH(bool, backwards);
    QFETCH(int, focused);

    selectByClick(from);
    if (QTest::currentTestFailed())
        return;
    bar()->setValue(0);
    QCoreApplication::processEvents();
    QVERIFY(!card(101)->realisedWidget() && !card(focused)->realisedWidget());
    card(101)->hide();
    QTest::keyClick(window(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY2(focusedControl() == button(focused),
        qPrintable(
            u"expected the focus on the button of card %1, it is on %2"_s.arg(focused).arg(focusText())));
    checkButtonInView(focused);
    QVERIFY2(!card(101)->realisedWidget(), "the hidden card has a widget");
}

void TestLongList::clickOnCardThatHadNoWidget_data()
{
    QTest::addColumn<Part>("part");
    QTest::addColumn<bool>("opens");

    QTest::newRow("title") << Part::Title << false;
    QTest::newRow("icon") << Part::Icon << false;
    QTest::newRow("empty area") << Part::Body << false;
    QTest::newRow("expand button") << Part::Button << true;
}

void TestLongList::clickOnCardThatHadNoWidget()
{
    QFETCH(Part, part);
    QFETCH(bool, opens);

    Panel *target = card(150);
    QVERIFY2(!target->realisedWidget(), "card 150 is expected without a widget");
    wheelTo(target->y() - 100);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(target->realisedWidget());

    // Labels and the icon are drawn by the card, so a click on them lands on the card's widget.
    Control *at = target;
    QPoint pos;
    switch (part) {
    case Part::Title:
        pos = geometryOf(partOf(target, titleTag)).topLeft() + QPoint(20, 15);
        break;
    case Part::Icon:
        pos = geometryOf(partOf(target, iconTag)).center();
        break;
    case Part::Body:
        pos = QPoint(45, 45);
        break;
    case Part::Button:
        at = button(150);
        pos = QRect(QPoint(), at->geometry().size()).center();
        break;
    }
    click(at, pos);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(SelPanel, target);
    QCOMPARE(selectedCards(*m_form), QList { 150 });
    QTRY_COMPARE(focusedControl(), button(150));
    QCOMPARE(target->height(), opens ? 250 : 50);
    QCOMPARE(buttonOf(target)->caption(), opens ? openCaption : closedCaption);
    checkViewPixels();
}

void TestLongList::accessibleFarCard_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("tag"); // the part of card 150, 0 for the card itself
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("states");

    QTest::newRow("card") << Setup::Untouched << 0 << int(QAccessible::ListItem) << u"Element150"_s
                          << QString() << u"selectable"_s;
    QTest::newRow("selected card") << Setup::Selected << 0 << int(QAccessible::ListItem) << u"Element150"_s
                                   << QString() << u"selectable selected"_s;
    QTest::newRow("expand button") << Setup::Untouched << 5 << int(QAccessible::Button) << u"Expand"_s
                                   << u"Expand Element150"_s << u"expandable"_s;
    QTest::newRow("collapse button") << Setup::Expanded << 5 << int(QAccessible::Button) << u"Collapse"_s
                                     << u"Collapse Element150"_s << u"expandable expanded"_s;
    QTest::newRow("title") << Setup::Untouched << titleTag << int(QAccessible::StaticText) << u"Element150"_s
                           << QString() << QString();
    QTest::newRow("field of a closed card") << Setup::Untouched << subTitleTag << int(QAccessible::StaticText)
                                            << u"Titel"_s << QString() << u"offscreen"_s;
    QTest::newRow("field of an open card") << Setup::Expanded << subTitleTag << int(QAccessible::StaticText)
                                           << u"Titel"_s << QString() << QString();
}

void TestLongList::accessibleFarCard()
{
    QFETCH(Setup, setup);
    QFETCH(int, tag);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, states);

    if (setup != Setup::Untouched) {
        selectByClick(150);
        if (QTest::currentTestFailed())
            return;
        if (setup == Setup::Expanded) {
            click(button(150), QRect(QPoint(), button(150)->geometry().size()).center());
            QCOMPARE(card(150)->height(), 250);
            // The selection back on card 0, so that card 150 gives its widget back.
            selectByClick(0);
        }
        if (QTest::currentTestFailed())
            return;
        // The view moves away, so that the list decides again which cards have a widget.
        list()->setFocus();
        bar()->setValue(scrollEnd);
        QCoreApplication::processEvents();
    }
    // Far from the view, the selected card keeps its widget and the others have none; both read
    // the same.
    QCOMPARE(card(150)->realisedWidget() != nullptr, setup == Setup::Selected);

    Control *object = tag == 0 ? static_cast<Control *>(card(150)) : partOf(card(150), tag);
    QVERIFY(object);
    QAccessibleInterface *iface = accessibleOf(object);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(stateText(iface->state()), states);
    // Where it lies, out of the view as it is.
    const QRect cardRect = globalRectOf(card(150));
    QCOMPARE(iface->rect(), tag == 0 ? cardRect : object->geometry().translated(cardRect.topLeft()));
    const QWidget *view = list()->viewport();
    QVERIFY2(!QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).intersects(iface->rect()),
        "card 150 is expected out of the view");
}

void TestLongList::listReadsAllCards()
{
    // Card 0 has the focus and the selection, so card 249 has no widget at the top and card 150
    // none at the end.
    QAccessibleInterface *listIface = accessibleOf(list());
    for (int scroll : { 0, scrollEnd }) {
        bar()->setValue(scroll);
        QCoreApplication::processEvents();
        QVERIFY(!card(scroll == 0 ? 249 : 150)->realisedWidget());
        QCOMPARE(listIface->childCount(), longCount);
        for (int n = 0; n < longCount; ++n) {
            QAccessibleInterface *item = listIface->child(n);
            QVERIFY2(item && item->object() == card(n), qPrintable(u"child %1 is not card %1"_s.arg(n)));
            QCOMPARE(listIface->indexOfChild(item), n);
            QCOMPARE(item->parent(), listIface);
            QCOMPARE(item->text(QAccessible::Name), u"Element%1"_s.arg(n));
            QCOMPARE(item->rect(), globalRectOf(card(n)));
            QVERIFY2(!item->state().invisible, qPrintable(u"card %1 reads as invisible"_s.arg(n)));
            QAccessibleInterface *b = accessibleOf(button(n));
            QVERIFY2(item->indexOfChild(b) >= 0, qPrintable(u"button %1 is no child of its card"_s.arg(n)));
            QVERIFY2(!b->state().invisible, qPrintable(u"the button of card %1 reads as invisible"_s.arg(n)));
        }
    }
}

void TestLongList::pressActionOnFarButton()
{
    // A screen reader presses the button of a card far below the view.
    QVERIFY2(!card(150)->realisedWidget(), "card 150 is expected without a widget");
    QAccessibleInterface *iface = accessibleOf(button(150));
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);

    actions->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    QCOMPARE(card(150)->height(), 250);
    QCOMPARE(card(249)->y(), topOf(249) + 200);
    QTRY_COMPARE(bar()->maximum(), scrollEnd + 200);
    QCOMPARE(iface->text(QAccessible::Name), u"Collapse"_s);
    QCOMPARE(stateText(iface->state()), u"expandable expanded"_s);
    QCOMPARE(stateText(accessibleOf(card(150))->state()), u"selectable selected"_s);
    QCOMPARE(SelPanel, card(150));
    // As a click would, the press gives the focus to the button, for which its card has a widget.
    QTRY_COMPARE(focusedControl(), button(150));
    QVERIFY(card(150)->realisedWidget());

    actions->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    QCOMPARE(card(150)->height(), 50);
    QTRY_COMPARE(bar()->maximum(), scrollEnd);
    QCOMPARE(iface->text(QAccessible::Name), u"Expand"_s);
    QCOMPARE(stateText(iface->state()), u"expandable"_s);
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
            auto *card = new Panel(box);
            card->setGeometry(0, 60 * n, 260, 50);
            buttons.append(new PushButton(card));
            buttons.last()->setGeometry(200, 10, 32, 32);
            cards.append(card);
            card->show();
        }
        window->show();
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Controls::ScrollBox *box = new Controls::ScrollBox(window.get());
    QList<Panel *> cards;
    QList<PushButton *> buttons;
};

} // namespace

// Cards made before their list is shown get widgets as those made later do: only the near ones,
// shown with the list; all count in the scroll range.
void TestLongList::listShownAfterItsCards()
{
    for (const bool cardsFirst : { true, false }) {
        PlainList plain(cardsFirst);
        QVERIFY(QTest::qWaitForWindowExposed(plain.window.get()));
        const int view = plain.box->viewport()->height();
        for (int n = 0; n < PlainList::count; ++n) {
            const bool near = 60 * n < 2 * view;
            const QWidget *w = plain.cards.at(n)->realisedWidget();
            QVERIFY2((w != nullptr) == near && (!w || w->isVisible()),
                qPrintable(u"card %1 (cards made %2): %3, expected %4"_s.arg(n).arg(
                    cardsFirst ? u"first"_s : u"last"_s,
                    w ? (w->isVisible() ? u"a shown widget"_s : u"a hidden widget"_s) : u"no widget"_s,
                    near ? u"a shown widget"_s : u"no widget"_s)));
        }
        QCOMPARE(plain.box->extent(), QSize(260, 60 * PlainList::count - 10));
        QCOMPARE(plain.box->verticalScrollBar()->maximum(), 60 * PlainList::count - 10 - view);
    }
}

// A list may go while one of its cards holds the focus; the card gives the focus up as it goes,
// which the list, half gone by then, must not act on (the sanitizer build sees it).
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
