// SPDX-License-Identifier: MIT
// What assistive technology reads from the window through the accessible interfaces of the
// controls: the list, its items, the selected item and the expand buttons. The events that tell
// of changes reach no update handler without a screen reader; test_atspi.py listens to them.
#include "cardlistparts.h"
#include "testmain.h"

#include "controls/accessibility.h"
#include "controls/application.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using CardlistParts::accessibleOf;
using CardlistParts::stateText;
using CardlistParts::widgetOf;

namespace {

// Valid card numbers run from 0 to 30. init() checks the live count against this, so the tests can
// loop to it and index cards directly. The scroll rows rest on it too: card 30 ends at 55 + 55 *
// 30 = 1705, so a different count would move the list's end.
constexpr int cardCount = 31;

} // namespace

// Each test drives the real window with clicks, keys, scrolling or accessible actions and then
// reads the result back through accessible interfaces. Most expectations come from rows in a
// matching _data slot, and input needs a widget while the accessible queries take the control
// itself. That split lets the tests cover cards that have no widget. A fresh window per row keeps
// an opened card or a moved selection from reaching the next one.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() before and cleanup() after each test function, and for each of its data
    // rows, so every row begins with card 0 selected, all cards closed and the list unscrolled.
    void init();
    void cleanup();

    // QtTest pairs a slot with its rows by name, so a function and its _data slot must be renamed
    // together.
    void interfaces_data();
    void interfaces();
    void listHoldsTheCardsInOrder();
    void pointsOutsideTheViewHitNoCard();
    void pointsOfTheViewHitTheCardThere_data();
    void pointsOfTheViewHitTheCardThere();
    void cardsWithoutAWidgetAreInTheTree();
    void widgetAnswersAsItsControl_data();
    void widgetAnswersAsItsControl();
    void selectionFollows_data();
    void selectionFollows();
    void expandedStateFollows_data();
    void expandedStateFollows();
    void pressActionOpensTheCard_data();
    void pressActionOpensTheCard();

private:
    Controls::ScrollBox *list() const { return CardlistParts::listOf(*m_form); }
    // Gives nullptr when that control is no panel. partOf() and buttonOf() accept that and return
    // nullptr in turn, so a bad number shows up as a null part.
    Controls::Panel *card(int n) const { return CardlistParts::cardOf(*m_form, n); }
    Controls::Control *part(int n, int tag) const { return CardlistParts::partOf(card(n), tag); }
    Controls::PushButton *button(int n) const { return CardlistParts::buttonOf(card(n)); }
    QList<int> selectedItems() const;
    QList<int> expandedButtons() const;
    // Scrolls the list to its end: card 0, selected, keeps its widget there, card 5 has none.
    void scrollToTheEnd() const;

    // Owns the window; the control pointers the helpers return belong to it and must not be kept
    // past cleanup().
    std::unique_ptr<TForm1> m_form;
};

void TestAccessibility::init()
{
    m_form = CardlistParts::shownWindow();
    // A failure here makes QtTest skip the test function, so the tests need not check m_form
    // themselves.
    QVERIFY2(m_form, "the window did not come up on screen and active");
    Form1 = m_form.get();
    // The count can be checked only now, since the list is filled while the window is being shown.
    QCOMPARE(list()->controlCount(), cardCount);
}

void TestAccessibility::cleanup()
{
    m_form.reset();
}

// Returns every selected card and not just the first, so comparing with a list of one number also
// proves that no other card is selected. It asks the controls, so no widget is made along the way.
QList<int> TestAccessibility::selectedItems() const
{
    QList<int> selected;
    for (int n = 0; n < list()->controlCount(); ++n) {
        if (accessibleOf(card(n))->state().selected)
            selected.append(n);
    }
    return selected;
}

void TestAccessibility::scrollToTheEnd() const
{
    QScrollBar *bar = list()->verticalScrollBar();
    // setValue() signals the change before it returns, so callers can check at once which cards
    // still have widgets.
    bar->setValue(bar->maximum());
}

// Collects the numbers in card order and not in the order of the clicks; expected lists must be
// ascending to match.
QList<int> TestAccessibility::expandedButtons() const
{
    QList<int> expanded;
    for (int n = 0; n < list()->controlCount(); ++n) {
        if (accessibleOf(button(n))->state().expanded)
            expanded.append(n);
    }
    return expanded;
}

void TestAccessibility::interfaces_data()
{
    QTest::addColumn<QString>("part"); // "window", "list", or "card N tag T"
    QTest::addColumn<int>("opened"); // the card whose expand button is clicked first, or -1
    // Held as a plain int in the table and cast back to QAccessible::Role in interfaces().
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("states");

    QTest::newRow("window") << u"window"_s << -1 << int(QAccessible::Window) << u"Form1"_s << QString()
                            << QString();
    QTest::newRow("list") << u"list"_s << -1 << int(QAccessible::List) << QString() << QString() << QString();
    QTest::newRow("first card, selected") << u"card 0"_s << -1 << int(QAccessible::ListItem) << u"Element0"_s
                                          << QString() << u"selectable selected"_s;
    QTest::newRow("other card") << u"card 3"_s << -1 << int(QAccessible::ListItem) << u"Element3"_s
                                << QString() << u"selectable"_s;
    QTest::newRow("expand button") << u"card 3 tag 5"_s << -1 << int(QAccessible::Button) << u"Expand"_s
                                   << u"Expand Element3"_s << u"expandable"_s;
    // The click also selects card 3, but "selected" is a state of the card, so it does not appear
    // among the button's states.
    QTest::newRow("collapse button") << u"card 3 tag 5"_s << 3 << int(QAccessible::Button) << u"Collapse"_s
                                     << u"Collapse Element3"_s << u"expandable expanded"_s;
    QTest::newRow("title") << u"card 3 tag 3"_s << -1 << int(QAccessible::StaticText) << u"Element3"_s
                           << QString() << QString();
    QTest::newRow("field of a closed card") << u"card 3 tag 6"_s << -1 << int(QAccessible::StaticText)
                                            << u"Titel"_s << QString() << u"offscreen"_s;
    QTest::newRow("field of an open card")
        << u"card 3 tag 6"_s << 3 << int(QAccessible::StaticText) << u"Titel"_s << QString() << QString();
    // Open, card 3 runs from 170 to 420, which fits in the 456 px view. The field is thus expected
    // offscreen because of where it lies relative to its card, not because the list needs
    // scrolling.
    QTest::newRow("field below an open card") << u"card 3 tag 14"_s << 3 << int(QAccessible::StaticText)
                                              << u"Titel"_s << QString() << u"offscreen"_s;
}

void TestAccessibility::interfaces()
{
    // This local hides the member function part(), which is why the lookup below has to say
    // this->part.
    QFETCH(QString, part);
    QFETCH(int, opened);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, states);

    // The click must come before the interface is read, because it changes the button's name,
    // description and states and brings fields of the card into view.
    if (opened >= 0)
        QTest::mouseClick(widgetOf(button(opened)), Qt::LeftButton);

    QObject *object = nullptr;
    // "card 3" gives two words, with the number at 1. "card 3 tag 5" gives four, with the card at
    // 1 and the tag at 3. "window" and "list" are matched whole before the count matters.
    const QStringList words = part.split(u' ');
    if (part == u"window")
        object = m_form.get();
    else if (part == u"list")
        object = list();
    else if (words.size() == 2)
        object = card(words.at(1).toInt());
    else
        object = this->part(words.at(1).toInt(), words.at(3).toInt());
    QVERIFY2(object, qPrintable(u"no widget for "_s + part));

    // Qt's accessibility cache owns the interface, so it is not deleted here.
    QAccessibleInterface *iface = accessibleOf(object);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    // stateText() names just six states, in a fixed order, so the expected words must follow that
    // order: "selectable selected", not the reverse.
    QCOMPARE(stateText(iface->state()), states);
}

void TestAccessibility::listHoldsTheCardsInOrder()
{
    QAccessibleInterface *listIface = accessibleOf(list());
    QCOMPARE(listIface->childCount(), cardCount);
    for (int n = 0; n < cardCount; ++n) {
        QAccessibleInterface *item = listIface->child(n);
        QVERIFY2(item && item->object() == card(n), qPrintable(u"child %1 is not card %1"_s.arg(n)));
        // indexOfChild() has to undo child(). The pointer comparisons in this loop work because Qt
        // hands out one cached interface per object.
        QCOMPARE(listIface->indexOfChild(item), n);
        // A screen reader walks up as well as down.
        QCOMPARE(item->parent(), listIface);
    }
    QVERIFY2(
        accessibleOf(m_form.get())->indexOfChild(listIface) >= 0, "the list is not a child of the window");
}

void TestAccessibility::pointsOutsideTheViewHitNoCard()
{
    QAccessibleInterface *listIface = accessibleOf(list());
    const QRect shown = accessibleOf(card(1))->rect();
    // childAt() takes screen coordinates, as rect() returns them. This hit comes first to show
    // that the lookup finds cards at all; otherwise the nullptr expected below would prove
    // nothing.
    QAccessibleInterface *hit = listIface->childAt(shown.center().x(), shown.center().y());
    QVERIFY2(hit && hit->object() == card(1), "the centre of card 1 does not hit card 1");

    // Card 20 lies below the view, under whatever the screen shows there.
    const QRect hidden = accessibleOf(card(20))->rect();
    QVERIFY2(!listIface->rect().contains(hidden.center()), "card 20 is expected below the view");
    QCOMPARE(listIface->childAt(hidden.center().x(), hidden.center().y()), nullptr);
}

void TestAccessibility::pointsOfTheViewHitTheCardThere_data()
{
    QTest::addColumn<int>("opened"); // the card opened first, or -1
    QTest::addColumn<int>("scrolledTo");
    QTest::addColumn<QPoint>("point"); // in the view; a negative x counts from its right edge
    QTest::addColumn<int>("hit"); // the card there, or -1 for none

    // Card n spans 5 + 55 n to 55 + 55 n of the list, and all of it across but the 32 px at its
    // right, where the view is still a dozen pixels wide.
    QTest::newRow("the first card") << -1 << 0 << QPoint(30, 30) << 0;
    QTest::newRow("the gap below it") << -1 << 0 << QPoint(30, 57) << -1;
    QTest::newRow("the second card's top row") << -1 << 0 << QPoint(30, 60) << 1;
    QTest::newRow("right of the cards") << -1 << 0 << QPoint(-3, 30) << -1;
    // The list ends at 1705 and the view is 456 px high, so the end is at 1705 - 456 = 1249. Row 0
    // of the view is then 1249, within card 22 (1215 to 1265), and row 455 is 1704, the last row
    // of card 30.
    QTest::newRow("the top of the view at the end") << -1 << 1249 << QPoint(30, 0) << 22;
    QTest::newRow("the bottom of the view at the end") << -1 << 1249 << QPoint(30, 455) << 30;
    // Card 3 starts at 170 and grows from 50 to 250 px, so it ends at 420 and holds 400. Card 4
    // moves down to 425 and holds 430; closed, card 3 would have ended at 220.
    QTest::newRow("the lower part of an open card") << 3 << 0 << QPoint(30, 400) << 3;
    QTest::newRow("the card below an open one") << 3 << 0 << QPoint(30, 430) << 4;
}

void TestAccessibility::pointsOfTheViewHitTheCardThere()
{
    QFETCH(int, opened);
    QFETCH(int, scrolledTo);
    QFETCH(QPoint, point);
    QFETCH(int, hit);

    // Opening comes before scrolling, since it changes the length of the list and thereby the
    // range of the scroll bar.
    if (opened >= 0)
        QTest::mouseClick(widgetOf(button(opened)), Qt::LeftButton);
    list()->verticalScrollBar()->setValue(scrolledTo);
    // The bar clamps values outside its range without complaint; this comparison catches a row
    // whose position the list cannot reach.
    QCOMPARE(list()->verticalScrollBar()->value(), scrolledTo);
    if (point.x() < 0) {
        // With x = -3 the point lands 3 px inside the right edge of the view, whatever its width.
        point.rx() += list()->viewport()->width();
        QVERIFY2(point.x() >= card(0)->width(), "the point is expected right of the cards");
    }
    const QPoint global = list()->viewport()->mapToGlobal(point);
    QAccessibleInterface *found = accessibleOf(list())->childAt(global.x(), global.y());
    QObject *expected = hit >= 0 ? card(hit) : nullptr;
    // Passes when the card found is the expected one, or when nothing was found and nothing was
    // expected.
    QVERIFY2(found ? found->object() == expected : !expected,
        qPrintable(
            u"the point hits %1, not card %2"_s.arg(found ? found->text(QAccessible::Name) : u"nothing"_s)
                .arg(hit)));
    if (found)
        QVERIFY2(found->rect().contains(global), "the card hit does not lie under the point");
}

void TestAccessibility::cardsWithoutAWidgetAreInTheTree()
{
    scrollToTheEnd();
    // These two checks keep the test honest: the loop below must meet both a card with a widget
    // and one without.
    QVERIFY2(card(0)->realisedWidget(), "the selected card 0 is expected to keep its widget");
    QVERIFY2(!card(5)->realisedWidget(), "card 5 is expected to have no widget at the list's end");

    QAccessibleInterface *listIface = accessibleOf(list());
    QCOMPARE(listIface->childCount(), cardCount);
    for (int n = 0; n < cardCount; ++n) {
        QAccessibleInterface *item = listIface->child(n);
        QVERIFY2(item && item->object() == card(n), qPrintable(u"child %1 is not card %1"_s.arg(n)));
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), u"Element%1"_s.arg(n));
        QCOMPARE(stateText(item->state()), n == 0 ? u"selectable selected"_s : u"selectable"_s);
        QCOMPARE(item->parent(), listIface);
        // Its expand button is among its children, whether it has a widget or not.
        QAccessibleInterface *buttonIface = accessibleOf(button(n));
        const int index = item->indexOfChild(buttonIface);
        // The index is tested first so that child() is never asked for -1.
        QVERIFY2(index >= 0 && item->child(index) == buttonIface,
            qPrintable(u"the button of card %1 is not its child"_s.arg(n)));
        QCOMPARE(buttonIface->parent(), item);
        QCOMPARE(buttonIface->text(QAccessible::Name), u"Expand"_s);
        // It lies where its card does on the screen, in view or not.
        QVERIFY2(item->rect().contains(buttonIface->rect()),
            qPrintable(u"the button of card %1 lies outside its card"_s.arg(n)));
    }
    // With no widget to ask, the rectangle has to come from the control's own geometry. Card 5
    // starts at 5 + 55 * 5 = 280, so at scroll position 1249 it lies 969 px above the top of the
    // view.
    const QRect fifth = accessibleOf(card(5))->rect();
    QCOMPARE(fifth.size(), QSize(card(5)->width(), card(5)->height()));
    QCOMPARE(fifth.topLeft(), list()->client()->mapToGlobal(card(5)->geometry().topLeft()));
}

void TestAccessibility::widgetAnswersAsItsControl_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("ofButton"); // the widget of the card's button, else of the card
    QTest::addColumn<bool>("opened"); // the card opened first

    QTest::newRow("selected card") << 0 << false << false;
    QTest::newRow("other card") << 3 << false << false;
    QTest::newRow("expand button") << 3 << true << false;
    QTest::newRow("collapse button") << 3 << true << true;
    QTest::newRow("button with the focus") << 0 << true << false;
}

void TestAccessibility::widgetAnswersAsItsControl()
{
    QFETCH(int, card);
    QFETCH(bool, ofButton);
    QFETCH(bool, opened);

    if (opened)
        QTest::mouseClick(widgetOf(button(card)), Qt::LeftButton);
    Controls::Control *control = ofButton ? static_cast<Controls::Control *>(button(card)) : this->card(card);
    // realisedWidget() reports the widget that exists, whereas widgetOf() would make one and hide
    // its absence.
    QWidget *widget = ofButton ? button(card)->realisedWidget() : this->card(card)->realisedWidget();
    QVERIFY2(widget, "the control in view is expected to have its widget");

    QAccessibleInterface *ours = accessibleOf(control);
    QAccessibleInterface *theirs = accessibleOf(widget);
    QVERIFY(ours && theirs);
    QVERIFY(theirs->isValid());
    QCOMPARE(theirs->object(), widget);
    QCOMPARE(theirs->role(), ours->role());
    QCOMPARE(theirs->text(QAccessible::Name), ours->text(QAccessible::Name));
    QCOMPARE(theirs->text(QAccessible::Description), ours->text(QAccessible::Description));
    QCOMPARE(stateText(theirs->state()), stateText(ours->state()));
    // Compares all the state flags, including those stateText() leaves out; the comparison of
    // words before it gives the more readable message.
    QVERIFY2(theirs->state() == ours->state(), "the states differ beyond those above");
    QCOMPARE(theirs->rect(), ours->rect());
    QCOMPARE(theirs->rect(), QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    QCOMPARE(theirs->parent(), ours->parent());
    // A screen reader that hears of the widget's focus asks for its place among its parent's
    // children.
    QCOMPARE(ours->parent()->indexOfChild(theirs), ours->parent()->indexOfChild(ours));
    QCOMPARE(theirs->childCount(), ours->childCount());
    QCOMPARE(theirs->window(), ours->window());
}

void TestAccessibility::selectionFollows_data()
{
    // Each step: "card N" clicks the card, "button N" clicks its expand button, "down"/"up" release
    // the arrow key.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("selected");

    QTest::newRow("at start") << QStringList() << 0;
    QTest::newRow("click a card") << QStringList { u"card 2"_s } << 2;
    QTest::newRow("click a button") << QStringList { u"button 4"_s } << 4;
    QTest::newRow("Down") << QStringList { u"card 2"_s, u"down"_s } << 3;
    QTest::newRow("Up") << QStringList { u"card 2"_s, u"up"_s } << 1;
    QTest::newRow("Up at the first card") << QStringList { u"up"_s } << 0;
}

void TestAccessibility::selectionFollows()
{
    QFETCH(QStringList, steps);
    QFETCH(int, selected);

    // Steps run in order against the state the last one left. Keys are sent as releases, because
    // the selection moves on release, and go to whichever widget has the focus at that moment.
    for (const QString &step : steps) {
        const QStringList words = step.split(u' ');
        if (words.first() == u"card")
            QTest::mouseClick(widgetOf(card(words.at(1).toInt())), Qt::LeftButton, {}, QPoint(45, 45));
        else if (words.first() == u"button")
            QTest::mouseClick(widgetOf(button(words.at(1).toInt())), Qt::LeftButton);
        else
            QTest::keyRelease(
                QApplication::focusWidget(), words.first() == u"down" ? Qt::Key_Down : Qt::Key_Up);
    }
    QCOMPARE(selectedItems(), QList<int> { selected });
}

void TestAccessibility::expandedStateFollows_data()
{
    QTest::addColumn<QList<int>>("toggled"); // the cards whose expand buttons are clicked in turn
    QTest::addColumn<QList<int>>("expanded");

    QTest::newRow("open one") << QList<int> { 2 } << QList<int> { 2 };
    QTest::newRow("open and close") << QList<int> { 2, 2 } << QList<int> {};
    QTest::newRow("open another") << QList<int> { 2, 5 } << QList<int> { 5 };
    // Opening card 5 closes card 2, so the third click opens card 2 again and does not close it.
    QTest::newRow("reopen the first") << QList<int> { 2, 5, 2 } << QList<int> { 2 };
}

void TestAccessibility::expandedStateFollows()
{
    QFETCH(QList<int>, toggled);
    QFETCH(QList<int>, expanded);

    for (int n : toggled)
        QTest::mouseClick(widgetOf(button(n)), Qt::LeftButton);

    QCOMPARE(expandedButtons(), expanded);
    // Goes through all the cards, so a button whose text stayed at "Collapse" after another card
    // was opened is caught too.
    for (int n = 0; n < cardCount; ++n) {
        QAccessibleInterface *iface = accessibleOf(button(n));
        const bool open = expanded.contains(n);
        QVERIFY2(iface->state().expandable, qPrintable(u"button %1 is not expandable"_s.arg(n)));
        QCOMPARE(iface->text(QAccessible::Name), open ? u"Collapse"_s : u"Expand"_s);
        QCOMPARE(iface->text(QAccessible::Description),
            (open ? u"Collapse Element%1"_s : u"Expand Element%1"_s).arg(n));
        // The captions on screen stay the arrows.
        QCOMPARE(button(n)->caption(), open ? u"\u25B2"_s : u"\u25BC"_s);
    }
}

void TestAccessibility::pressActionOpensTheCard_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("atTheEnd"); // the list scrolled to its end first

    QTest::newRow("a button with a widget") << 4 << false;
    QTest::newRow("a button without a widget") << 5 << true;
}

void TestAccessibility::pressActionOpensTheCard()
{
    QFETCH(int, card);
    QFETCH(bool, atTheEnd);

    if (atTheEnd) {
        scrollToTheEnd();
        // Without this check the second row could pass through an existing widget and would not
        // show that the action works without one.
        QVERIFY2(!button(card)->realisedWidget(), "the button is expected to have no widget");
    }
    QAccessibleInterface *iface = accessibleOf(button(card));
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), u"Expand"_s);
    QCOMPARE(iface->text(QAccessible::Description), u"Expand Element%1"_s.arg(card));
    QCOMPARE(stateText(iface->state()), u"expandable"_s);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
        qPrintable(u"the button offers only: "_s + actions->actionNames().join(u", ")));

    actions->doAction(QAccessibleActionInterface::pressAction());
    // Checked straight after the action, with no wait for events, so the press must take effect
    // before doAction() returns. 250 is the height of an open card; the two checks after it show
    // that the press also selects the card, as a click does.
    QCOMPARE(this->card(card)->height(), 250);
    QCOMPARE(expandedButtons(), QList<int> { card });
    QCOMPARE(selectedItems(), QList<int> { card });
}

CARDLIST_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
