// SPDX-License-Identifier: MIT
// A long list holds back the cards that lie far from its view: they stay hidden until scrolling,
// a resize, a move or the keyboard focus brings them near, and meanwhile they are cards like the
// others to everything but the screen: the scroll range, the selection, the keys, Tab, clicks once
// they are scrolled to, and assistive technology.
#include "cardlisttest.h"

#include "controls/accessibility.h"
#include "controls/application.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <memory>

using namespace CardlistTest;
using namespace Qt::StringLiterals;
using Controls::Panel;

namespace {

// The list is filled up to this many cards: with every card closed, card n spans
// 5 + 55n .. 55 + 55n, and the list ends at 13750, which is 30 views of 456 pixels.
constexpr int longCount = 250;
constexpr int pitch = 55;
constexpr int listEnd = pitch * longCount;
constexpr int scrollEnd = listEnd - viewHeight;
// Cards within this many view sizes of the view are shown.
constexpr int reach = 4;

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
    GrowIntoReach, // card 70, above the view at 6000, made tall enough to come near
    TallerView, // the list made 700 pixels high
    MoveFarRight, // card 5 moved sideways, far beyond the view's right edge
    MoveBackLeft, // ... and back to just within four view widths
    MoveFarDown, // card 10, in view, moved far below it
};

// A part of a card that a click can reach.
enum class Part { Title, Icon, Body, Button };

// Which state a card is in when assistive technology reads it.
enum class Setup { Untouched, Selected, Expanded };

QString rectText(const QRect &r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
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

    void holdsBackFarCards_data();
    void holdsBackFarCards();
    void viewShowsCardsAfterScrolling_data();
    void viewShowsCardsAfterScrolling();
    void changesBringCardsNear_data();
    void changesBringCardsNear();
    void scrollRangeFollowsHeldBackCards_data();
    void scrollRangeFollowsHeldBackCards();
    void heldBackCardKeepsItsState();
    void cardLeftByTheFocusIsHeldBack_data();
    void cardLeftByTheFocusIsHeldBack();
    void arrowKeysReachHeldBackCards_data();
    void arrowKeysReachHeldBackCards();
    void tabReachesHeldBackCards_data();
    void tabReachesHeldBackCards();
    void tabWalksEveryButton_data();
    void tabWalksEveryButton();
    void clickOnCardThatWasHeldBack_data();
    void clickOnCardThatWasHeldBack();
    void accessibleHeldBackCard_data();
    void accessibleHeldBackCard();
    void listReadsAllCards();
    void pressActionOnHeldBackButton();
    void tabPassesOverAHiddenCard();
    void listShownAfterItsCards();
    void listDeletedWithTheFocusOnACard();

private:
    Controls::ScrollBox *list() const { return listOf(*m_form); }
    QScrollBar *bar() const { return scrollBarOf(*m_form); }
    Panel *card(int n) const { return cardOf(*m_form, n); }
    Controls::PushButton *button(int n) const { return buttonOf(card(n)); }
    QWindow *window() const { return m_form->windowHandle(); }

    void apply(const Move &move);
    void wheelTo(int value);
    void selectByClick(int n);
    // Checks that every card near the view, or holding the focus, is shown and every card far
    // beyond it is held back.
    void checkHoldBack();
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

void TestLongList::selectByClick(int n)
{
    Panel *target = card(n);
    bar()->setValue(qBound(0, target->y() - 100, bar()->maximum()));
    QCoreApplication::processEvents();
    const QPoint pos(45, 45);
    QVERIFY2(shownAt(target, pos) == target, qPrintable(u"card %1 is not shown to be clicked"_s.arg(n)));
    QTest::mouseClick(window(), Qt::LeftButton, {}, target->mapTo(m_form.get(), pos));
    QCOMPARE(SelPanel, target);
    QTRY_COMPARE(QApplication::focusWidget(), buttonOf(target));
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

void TestLongList::checkHoldBack()
{
    QCoreApplication::processEvents();
    const QSize size = list()->viewport()->size();
    const QRect view(QPoint(list()->horizontalScrollBar()->value(), bar()->value()), size);
    // Shown within four view sizes, held back beyond them; a card exactly that far is either.
    const QRect within = view.adjusted(
        -reach * size.width(), -reach * size.height(), reach * size.width(), reach * size.height());
    const QRect beyond = within.adjusted(-1, -1, 1, 1);
    const QWidget *focus = QApplication::focusWidget();
    for (int n = 0; n < list()->controlCount(); ++n) {
        const Panel *c = card(n);
        const QRect g = c->geometry();
        if (g.intersects(within) || (focus && c->isAncestorOf(focus))) {
            QVERIFY2(c->isVisible(),
                qPrintable(u"card %1 at %2 is held back, expected shown near the view %3%4"_s.arg(n).arg(
                    rectText(g), rectText(view),
                    focus && c->isAncestorOf(focus) ? u" and with the focus"_s : QString())));
        } else if (!g.intersects(beyond)) {
            QVERIFY2(!c->isVisible(),
                qPrintable(u"card %1 at %2 is shown, expected held back far from the view %3"_s.arg(n).arg(
                    rectText(g), rectText(view))));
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
        if (card(n)->geometry().intersects(view))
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
        const QRect title = geometryOf(partOf(c, titleTag)).translated(c->pos() - offset);
        if (!image.rect().contains(title))
            continue;
        int dark = 0;
        for (int y = title.top(); y <= title.bottom(); ++y) {
            for (int x = title.left(); x <= title.right(); ++x)
                dark += qRed(image.pixel(x, y)) < 100 ? 1 : 0;
        }
        QVERIFY2(dark > 0, qPrintable(u"the title of card %1 is not drawn"_s.arg(list()->indexOf(c))));
    }
}

void TestLongList::checkButtonInView(int n)
{
    const QWidget *b = button(n);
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
    const int n = list()->indexOf(focus->parentWidget());
    if (n >= 0 && focus == button(n))
        return u"the button of card %1"_s.arg(n);
    return QString::fromLatin1(focus->metaObject()->className());
}

void TestLongList::holdsBackFarCards_data()
{
    QTest::addColumn<QList<int>>("scrolls"); // the scroll positions gone to in turn
    QTest::addColumn<QList<int>>("heldBack"); // cards that must be held back there
    QTest::addColumn<QList<int>>("shown"); // and cards that must be shown

    // The view spans scroll .. scroll + 455; four views are 1824 pixels.
    QTest::newRow("top") << QList { 0 } << QList { 42, 150, 249 } << QList { 0, 41 };
    QTest::newRow("card 42 just within four views below") << QList { 36 } << QList { 43 } << QList { 42 };
    QTest::newRow("card 42 just beyond four views below") << QList { 34 } << QList { 42 } << QList { 41 };
    QTest::newRow("card 0 just within four views above") << QList { 1878 } << QList<int> {} << QList { 0 };
    QTest::newRow("card 0 just beyond four views above") << QList { 1880 } << QList { 0 } << QList { 1 };
    QTest::newRow("middle") << QList { 6000 } << QList { 0, 74, 151, 249 } << QList { 75, 150 };
    QTest::newRow("bottom") << QList { scrollEnd } << QList { 0, 207 } << QList { 208, 249 };
    QTest::newRow("bottom, then top") << QList { scrollEnd, 0 } << QList { 249 } << QList { 0, 41 };
    QTest::newRow("middle, then a view further")
        << QList { 6000, 6456 } << QList { 83, 159 } << QList { 84, 158 };
}

void TestLongList::holdsBackFarCards()
{
    QFETCH(QList<int>, scrolls);
    QFETCH(QList<int>, heldBack);
    QFETCH(QList<int>, shown);

    // No card holds the focus, which would keep it shown.
    list()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), list());
    for (int scroll : std::as_const(scrolls)) {
        bar()->setValue(scroll);
        QCOMPARE(bar()->value(), scroll);
        checkHoldBack();
        if (QTest::currentTestFailed())
            return;
    }
    for (int n : std::as_const(heldBack)) {
        QVERIFY2(!card(n)->isVisible(), qPrintable(u"card %1 is shown"_s.arg(n)));
        QVERIFY2(!button(n)->isVisible(), qPrintable(u"the button of card %1 is shown"_s.arg(n)));
    }
    for (int n : std::as_const(shown))
        QVERIFY2(card(n)->isVisible(), qPrintable(u"card %1 is held back"_s.arg(n)));
}

void TestLongList::viewShowsCardsAfterScrolling_data()
{
    QTest::addColumn<QList<Move>>("moves");
    QTest::addColumn<int>("heldBack"); // a card held back at the end, so that holding back is at work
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
    // The view then starts at 2899, more than four views below card 0, which gave the focus away.
    QTest::newRow("Down releases") << QList { down(60) } << 0 << 60;
    QTest::newRow("Up releases from the end")
        << QList { setValue(scrollEnd), selectCard(249), up(60) } << 249 << 189;
    QTest::newRow("a selected card scrolled far away")
        << QList { selectCard(100), setValue(0) } << 150 << 100;
}

void TestLongList::viewShowsCardsAfterScrolling()
{
    QFETCH(QList<Move>, moves);
    QFETCH(int, heldBack);
    QFETCH(int, selected);

    for (const Move &move : std::as_const(moves)) {
        apply(move);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(!card(heldBack)->isVisible(), qPrintable(u"card %1 is expected held back"_s.arg(heldBack)));
    QCOMPARE(SelPanel, card(selected));
    QCOMPARE(selectedCards(*m_form), QList { selected });
    checkHoldBack();
    if (QTest::currentTestFailed())
        return;
    checkViewPixels();
}

void TestLongList::changesBringCardsNear_data()
{
    QTest::addColumn<int>("scroll");
    QTest::addColumn<QList<Change>>("changes");
    QTest::addColumn<int>("changed"); // the card whose showing changes with the last change
    QTest::addColumn<bool>("shownAfter");

    QTest::newRow("moved into the view") << 0 << QList { Change::MoveIntoView } << 150 << true;
    QTest::newRow("grown into reach") << 6000 << QList { Change::GrowIntoReach } << 70 << true;
    // Near the view of 700 pixels are the cards starting above 3500: up to card 63.
    QTest::newRow("view made taller") << 0 << QList { Change::TallerView } << 50 << true;
    QTest::newRow("moved far right") << 0 << QList { Change::MoveFarRight } << 5 << false;
    QTest::newRow("moved far right, then back near")
        << 0 << QList { Change::MoveFarRight, Change::MoveBackLeft } << 5 << true;
    QTest::newRow("moved far down") << 0 << QList { Change::MoveFarDown } << 10 << false;
}

void TestLongList::changesBringCardsNear()
{
    QFETCH(int, scroll);
    QFETCH(QList<Change>, changes);
    QFETCH(int, changed);
    QFETCH(bool, shownAfter);

    bar()->setValue(scroll);
    QCoreApplication::processEvents();
    const int viewWidth = list()->viewport()->width();
    for (qsizetype i = 0; i < changes.size(); ++i) {
        if (i == changes.size() - 1) {
            QVERIFY2(card(changed)->isVisible() != shownAfter,
                qPrintable(u"card %1 is expected %2 before the change"_s.arg(changed).arg(
                    shownAfter ? u"held back"_s : u"shown"_s)));
        }
        switch (changes.at(i)) {
        case Change::MoveIntoView:
            card(150)->setTop(scroll + 100);
            break;
        case Change::GrowIntoReach:
            // Card 70 spans 3855..3905; the view's reach begins at 6000 - 1824 = 4176.
            card(70)->setHeight(400);
            break;
        case Change::TallerView:
            list()->resize(list()->width(), 700);
            break;
        case Change::MoveFarRight:
            card(5)->setLeft((reach + 1) * viewWidth + 10);
            break;
        case Change::MoveBackLeft:
            card(5)->setLeft((reach + 1) * viewWidth - 10);
            break;
        case Change::MoveFarDown:
            card(10)->setTop(9000);
            break;
        }
        QCoreApplication::processEvents();
        if (i == changes.size() - 1) {
            QCOMPARE(card(changed)->isVisible(), shownAfter);
        }
        checkHoldBack();
        if (QTest::currentTestFailed())
            return;
    }
    checkViewPixels();
}

void TestLongList::scrollRangeFollowsHeldBackCards_data()
{
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("toggled"); // the card whose button is clicked, or -1
    QTest::addColumn<int>("resized"); // a card given a height of 600, or -1
    QTest::addColumn<int>("movedTo"); // where the last card is moved, or -1
    QTest::addColumn<int>("watched"); // a held-back card, before and after
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("lastTop");

    const int lastTop = topOf(longCount - 1);
    QTest::newRow("card 3 expanded") << 0 << 3 << -1 << -1 << 150 << scrollEnd + 200 << lastTop + 200;
    QTest::newRow("last card expanded at the end")
        << scrollEnd << 249 << -1 << -1 << 150 << scrollEnd + 200 << lastTop;
    QTest::newRow("held-back card grown past the end")
        << 0 << -1 << 245 << -1 << 245 << topOf(245) + 600 - viewHeight << lastTop;
    QTest::newRow("held-back last card moved down")
        << 0 << -1 << -1 << 20000 << 249 << 20050 - viewHeight << 20000;
    // The list then ends with card 248, one card higher.
    QTest::newRow("held-back last card moved up")
        << 0 << -1 << -1 << 5000 << 249 << scrollEnd - pitch << 5000;
}

void TestLongList::scrollRangeFollowsHeldBackCards()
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
    // No card holds the focus, which would keep it shown.
    list()->setFocus();
    bar()->setValue(scroll);
    QCoreApplication::processEvents();
    QVERIFY2(!far->isVisible(), qPrintable(u"card %1 is expected held back"_s.arg(watched)));

    if (toggled >= 0) {
        QWidget *b = button(toggled);
        QVERIFY2(shownAt(b, b->rect().center()) == b, "the button to click is not shown");
        QTest::mouseClick(window(), Qt::LeftButton, {}, b->mapTo(m_form.get(), b->rect().center()));
        QCOMPARE(card(toggled)->height(), 250);
    }
    if (resized >= 0)
        card(resized)->setHeight(600);
    if (movedTo >= 0)
        last->setTop(movedTo);
    QCoreApplication::processEvents();

    QCOMPARE(bar()->maximum(), maximum);
    QCOMPARE(last->y(), lastTop);
    QVERIFY2(!far->isVisible(), qPrintable(u"card %1 is expected still held back"_s.arg(watched)));
    if (toggled >= 0 && toggled < watched)
        QCOMPARE(far->y(), farBefore.y() + 200);
    checkHoldBack();
    if (QTest::currentTestFailed())
        return;

    // And back: the list ends where it did.
    if (toggled >= 0) {
        QWidget *b = button(toggled);
        QTest::mouseClick(window(), Qt::LeftButton, {}, b->mapTo(m_form.get(), b->rect().center()));
        QCOMPARE(card(toggled)->height(), 50);
    }
    if (resized >= 0)
        card(resized)->setHeight(50);
    if (movedTo >= 0)
        last->setTop(topOf(longCount - 1));
    QCoreApplication::processEvents();
    QCOMPARE(bar()->maximum(), scrollEnd);
    QCOMPARE(last->y(), topOf(longCount - 1));
    QCOMPARE(far->geometry(), farBefore);
    checkHoldBack();
    if (QTest::currentTestFailed())
        return;
    checkViewPixels();
}

void TestLongList::heldBackCardKeepsItsState()
{
    // Card 150 opened by its button and selected; then the focus leaves it and the view goes to the top.
    selectByClick(150);
    if (QTest::currentTestFailed())
        return;
    QWidget *b = button(150);
    QTest::mouseClick(window(), Qt::LeftButton, {}, b->mapTo(m_form.get(), b->rect().center()));
    Panel *c = card(150);
    QCOMPARE(c->height(), 250);
    list()->setFocus();
    bar()->setValue(0);
    QCoreApplication::processEvents();
    QVERIFY2(!c->isVisible(), "card 150 is expected held back");

    QCOMPARE(c->geometry(), QRect(0, topOf(150), 434, 250));
    QCOMPARE(c->tag(), 150);
    QVERIFY(hasSelectedLook(c));
    QVERIFY(c->isSelected());
    QCOMPARE(SelPanel, c);
    QCOMPARE(buttonOf(c)->caption(), openCaption);
    QVERIFY(buttonOf(c)->isExpanded());
    QCOMPARE(card(151)->y(), topOf(151) + 200);
    QCOMPARE(bar()->maximum(), scrollEnd + 200);

    // Back in view it shows all of it, red.
    bar()->setValue(topOf(150) - 100);
    QCoreApplication::processEvents();
    QVERIFY(c->isVisible());
    checkViewPixels();
}

void TestLongList::cardLeftByTheFocusIsHeldBack_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("a click on a card in view") << u"click"_s;
    QTest::newRow("Shift+Tab to the list") << u"backtab"_s;
    QTest::newRow("a press action on a far card's button") << u"press"_s;
}

void TestLongList::cardLeftByTheFocusIsHeldBack()
{
    QFETCH(QString, how);

    // Card 0's button has the focus; the view goes to the end of the list, far from card 0.
    QCOMPARE(QApplication::focusWidget(), button(0));
    bar()->setValue(scrollEnd);
    QCoreApplication::processEvents();
    QVERIFY2(card(0)->isVisible(), "the card with the focus is held back");

    if (how == u"click") {
        Panel *target = card(249);
        QTest::mouseClick(window(), Qt::LeftButton, {}, target->mapTo(m_form.get(), QPoint(45, 45)));
        QTRY_COMPARE(QApplication::focusWidget(), button(249));
    } else if (how == u"backtab") {
        QTest::keyClick(window(), Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), list());
    } else {
        accessibleOf(button(150))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(QApplication::focusWidget(), button(150));
    }
    QCoreApplication::processEvents();
    QCOMPARE(bar()->value(), scrollEnd);

    QVERIFY2(!card(0)->isVisible(), "card 0, far from the view, is still shown once the focus has left it");
    // Held back at the latest when the view moves.
    bar()->setValue(scrollEnd - 1);
    QCoreApplication::processEvents();
    QVERIFY2(!card(0)->isVisible(), "card 0, far from the view, is still shown after the view moved");
    checkHoldBack();
}

void TestLongList::arrowKeysReachHeldBackCards_data()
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

void TestLongList::arrowKeysReachHeldBackCards()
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
    // The selected card, holding the focus, stays; the one the key goes to is held back.
    QVERIFY2(card(start)->isVisible(), "the selected card is held back while it has the focus");
    if (selected != start)
        QVERIFY2(!card(selected)->isVisible(), qPrintable(u"card %1 is expected held back"_s.arg(selected)));

    QTest::keyClick(window(), key);
    QCoreApplication::processEvents();

    QCOMPARE(SelPanel, card(selected));
    QCOMPARE(selectedCards(*m_form), QList { selected });
    QTRY_COMPARE(QApplication::focusWidget(), button(selected));
    QCOMPARE(bar()->value(), scrollAfter);
    QVERIFY(card(selected)->isVisible());
    checkHoldBack();
    if (QTest::currentTestFailed())
        return;
    checkViewPixels();
}

void TestLongList::tabReachesHeldBackCards_data()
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

void TestLongList::tabReachesHeldBackCards()
{
    QFETCH(int, from);
    QFETCH(int, scroll);
    QFETCH(bool, backwards);
    QFETCH(int, focused);

    QWidget *start = from >= 0 ? static_cast<QWidget *>(button(from)) : list();
    if (from >= 0)
        bar()->setValue(topOf(from) - 100);
    QCoreApplication::processEvents();
    start->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), start);
    Panel *selection = SelPanel;
    bar()->setValue(scroll);
    QCoreApplication::processEvents();
    QVERIFY2(!card(focused)->isVisible(), qPrintable(u"card %1 is expected held back"_s.arg(focused)));

    QTest::keyClick(window(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();

    QCOMPARE(QApplication::focusWidget(), button(focused));
    QVERIFY(card(focused)->isVisible());
    checkButtonInView(focused);
    // Tab moves the focus, not the selection.
    QCOMPARE(SelPanel, selection);
    checkHoldBack();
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
    button(first)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), button(first));
    for (int step = 1; step < longCount; ++step) {
        const int n = backwards ? first - step : first + step;
        QTest::keyClick(window(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY2(QApplication::focusWidget() == button(n),
            qPrintable(
                u"Tab %1 should reach the button of card %2; the focus is on %3"_s.arg(step).arg(n).arg(
                    focusText())));
        checkButtonInView(n);
        if (QTest::currentTestFailed())
            return;
    }
    checkHoldBack();
    if (QTest::currentTestFailed())
        return;
    checkViewPixels();
}

void TestLongList::clickOnCardThatWasHeldBack_data()
{
    QTest::addColumn<Part>("part");
    QTest::addColumn<bool>("opens");

    QTest::newRow("title") << Part::Title << false;
    QTest::newRow("icon") << Part::Icon << false;
    QTest::newRow("empty area") << Part::Body << false;
    QTest::newRow("expand button") << Part::Button << true;
}

void TestLongList::clickOnCardThatWasHeldBack()
{
    QFETCH(Part, part);
    QFETCH(bool, opens);

    Panel *target = card(150);
    QVERIFY2(!target->isVisible(), "card 150 is expected held back");
    wheelTo(target->y() - 100);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(target->isVisible());

    QWidget *widget = target;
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
        widget = button(150);
        pos = widget->rect().center();
        break;
    }
    QVERIFY2(shownAt(widget, pos) == widget, "the part to click is not shown where it lies");
    QTest::mouseClick(window(), Qt::LeftButton, {}, widget->mapTo(m_form.get(), pos));

    QCOMPARE(SelPanel, target);
    QCOMPARE(selectedCards(*m_form), QList { 150 });
    QTRY_COMPARE(QApplication::focusWidget(), button(150));
    QCOMPARE(target->height(), opens ? 250 : 50);
    QCOMPARE(button(150)->caption(), opens ? openCaption : closedCaption);
    checkViewPixels();
}

void TestLongList::accessibleHeldBackCard_data()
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

void TestLongList::accessibleHeldBackCard()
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
            QWidget *b = button(150);
            QTest::mouseClick(window(), Qt::LeftButton, {}, b->mapTo(m_form.get(), b->rect().center()));
            QCOMPARE(card(150)->height(), 250);
        }
        // Away from the card, which the focus would keep shown.
        list()->setFocus();
        bar()->setValue(0);
        QCoreApplication::processEvents();
    }
    QVERIFY2(!card(150)->isVisible(), "card 150 is expected held back");

    QObject *object = tag == 0 ? static_cast<QObject *>(card(150)) : partOf(card(150), tag);
    QVERIFY(object);
    QAccessibleInterface *iface = accessibleOf(object);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(stateText(iface->state()), states);
    // Where it would show, as for a part that is shown.
    if (auto *widget = qobject_cast<QWidget *>(object))
        QCOMPARE(iface->rect(), QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

void TestLongList::listReadsAllCards()
{
    // Card 0 has the focus, so card 249 is held back at the top and card 0 kept at the end.
    QAccessibleInterface *listIface = accessibleOf(list());
    for (int scroll : { 0, scrollEnd }) {
        bar()->setValue(scroll);
        QCoreApplication::processEvents();
        QVERIFY(!card(scroll == 0 ? 249 : 150)->isVisible());
        QCOMPARE(listIface->childCount(), longCount);
        for (int n = 0; n < longCount; ++n) {
            QAccessibleInterface *item = listIface->child(n);
            QVERIFY2(item && item->object() == card(n), qPrintable(u"child %1 is not card %1"_s.arg(n)));
            QCOMPARE(listIface->indexOfChild(item), n);
            QCOMPARE(item->parent(), listIface);
            QCOMPARE(item->text(QAccessible::Name), u"Element%1"_s.arg(n));
            QVERIFY2(!item->state().invisible, qPrintable(u"card %1 reads as invisible"_s.arg(n)));
            QAccessibleInterface *b = accessibleOf(button(n));
            QVERIFY2(item->indexOfChild(b) >= 0, qPrintable(u"button %1 is no child of its card"_s.arg(n)));
            QVERIFY2(!b->state().invisible, qPrintable(u"the button of card %1 reads as invisible"_s.arg(n)));
        }
    }
}

void TestLongList::pressActionOnHeldBackButton()
{
    // A screen reader presses the button of a card far below the view.
    QVERIFY2(!card(150)->isVisible(), "card 150 is expected held back");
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
    // As a click would, the press gives the focus to the button, which keeps its card shown.
    QTRY_COMPARE(QApplication::focusWidget(), button(150));
    QVERIFY(card(150)->isVisible());

    actions->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    QCOMPARE(card(150)->height(), 50);
    QTRY_COMPARE(bar()->maximum(), scrollEnd);
    QCOMPARE(iface->text(QAccessible::Name), u"Expand"_s);
    QCOMPARE(stateText(iface->state()), u"expandable"_s);
}

// A card the program hid is no Tab stop: the walk goes on to the held-back card after it.
void TestLongList::tabPassesOverAHiddenCard()
{
    selectByClick(100);
    if (QTest::currentTestFailed())
        return;
    bar()->setValue(0);
    QCoreApplication::processEvents();
    QVERIFY(!card(101)->isVisible() && !card(102)->isVisible());
    card(101)->hide();
    QTest::keyClick(window(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), button(102));
    checkButtonInView(102);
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
            auto *card = new Panel(box->client());
            card->setGeometry(0, 60 * n, 260, 50);
            buttons.append(new Controls::PushButton(card));
            buttons.last()->setGeometry(200, 10, 32, 32);
            cards.append(card);
            card->show();
        }
        window->show();
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Controls::ScrollBox *box = new Controls::ScrollBox(window.get());
    QList<Panel *> cards;
    QList<Controls::PushButton *> buttons;
};

} // namespace

// Cards made and shown before their list is are held back as those made later: hidden, so that
// showing the list does not show them, and counted in the scroll range.
void TestLongList::listShownAfterItsCards()
{
    for (const bool cardsFirst : { true, false }) {
        PlainList plain(cardsFirst);
        QVERIFY(QTest::qWaitForWindowExposed(plain.window.get()));
        const int view = plain.box->viewport()->height();
        for (int n = 0; n < PlainList::count; ++n) {
            const bool near = 60 * n < view * (reach + 1);
            Panel *card = plain.cards.at(n);
            QVERIFY2(card->isVisible() == near && card->isHidden() == !near,
                qPrintable(u"card %1 (cards made %2): visible %3, hidden %4"_s.arg(n)
                               .arg(cardsFirst ? u"first"_s : u"last"_s)
                               .arg(card->isVisible())
                               .arg(card->isHidden())));
        }
        QCOMPARE(plain.box->extent(), QSize(260, 60 * PlainList::count - 10));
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
    QCOMPARE(QApplication::focusWidget(), plain.buttons.at(2));
    delete plain.box;
    QVERIFY(!plain.window->findChild<Controls::ScrollBox *>());
}

int main(int argc, char **argv)
{
    Controls::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // As the program does, so that the list, its cards and their parts have their own interfaces.
    Controls::installAccessibility();
    TestLongList test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_longlist.moc"
