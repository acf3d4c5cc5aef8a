// SPDX-License-Identifier: MIT
// What assistive technology reads from the window through the accessible interfaces of the
// controls: the list, its items, the selected item, the open item and the expand buttons, and the
// events that tell it of changes, as an update handler hears them while accessibility is active.
// Each card, label and button has one interface of its own, which no widget stands behind, and the
// card is what assistive technology follows: its focus while its button has the keyboard focus, its
// expanded state; test_atspi.py reads the same over AT-SPI.
//
// Only a platform's accessibility bridge turns accessibility on, and the controls tell of changes
// only while it is on: the event checks run where Qt's AT-SPI bridge has reached an accessibility
// bus (x11.accessibility_events runs this test so, on the xcb platform of a private X server) and
// skip on the offscreen platform (unit.accessibility), where nothing turns it on.
#include "cardlistparts.h"
#include "testmain.h"

#include "controls/accessibility.h"
#include "controls/application.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMetaEnum>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using CardlistParts::accessibleOf;
using CardlistParts::clickControl;
using CardlistParts::stateText;

namespace {

// Valid card numbers run from 0 to 30. init() checks the live count against this, so the tests can
// loop to it and index cards directly. The scroll rows rest on it too: card 30 ends at 55 + 55 *
// 30 = 1705, so a different count would move the list's end.
constexpr int cardCount = 31;

QAccessibleInterface *accessibleOf(Controls::Control *control)
{
    return Controls::accessibleInterfaceOf(control);
}

// What an update handler hears of one event.
struct Heard
{
    QAccessible::Event type;
    QAccessibleInterface *iface;
    QObject *object;
    QAccessible::Id id;
    QAccessible::State changed; // of a state change
};

QString describe(const Heard &heard)
{
    QString name = heard.iface ? heard.iface->text(QAccessible::Name) : u"no interface"_s;
    if (name.isEmpty())
        name = QLatin1StringView(QMetaEnum::fromType<QAccessible::Role>().valueToKey(heard.iface->role()));
    const QString of
        = heard.iface && heard.iface->parent() ? heard.iface->parent()->text(QAccessible::Name) : QString();
    const char *type = QMetaEnum::fromType<QAccessible::Event>().valueToKey(heard.type);
    return u"%1 of %2%3%4"_s.arg(QLatin1StringView(type ? type : "an event"), name,
        of.isEmpty() ? QString() : u" in "_s + of, heard.object ? u" (with an object)"_s : QString());
}

QString describe(const QList<Heard> &events)
{
    QStringList words;
    for (const Heard &heard : events)
        words << describe(heard);
    return words.isEmpty() ? u"nothing"_s : words.join(u", ");
}

// How long Qt's AT-SPI bridge may take to reach the accessibility bus, over the session bus, on a
// busy machine.
constexpr int bridgeTimeout = 30000;

// The events that reach assistive technology, as the update handler that the log installs while
// it lives hears them, in place of the bridge's own delivery.
class EventLog
{
public:
    EventLog()
    {
        s_log = this;
        m_previous = QAccessible::installUpdateHandler(&EventLog::hear);
    }
    ~EventLog()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_log = nullptr;
    }
    Q_DISABLE_COPY_MOVE(EventLog)

    QList<Heard> events;

    QList<Heard> of(QAccessible::Event type) const
    {
        QList<Heard> found;
        for (const Heard &heard : events) {
            if (heard.type == type)
                found.append(heard);
        }
        return found;
    }
    // The interfaces of the state changes heard that change the expanded state.
    QList<QAccessibleInterface *> expandedChanges() const
    {
        QList<QAccessibleInterface *> found;
        for (const Heard &heard : of(QAccessible::StateChanged)) {
            if (heard.changed.expanded)
                found.append(heard.iface);
        }
        return found;
    }
    // The interface of the last focus event heard; nullptr before the first.
    QAccessibleInterface *lastFocus() const
    {
        const QList<Heard> focus = of(QAccessible::Focus);
        return focus.isEmpty() ? nullptr : focus.last().iface;
    }
    // Lets the queued calls that tell of changes run.
    static void settle() { QCoreApplication::processEvents(); }

private:
    static void hear(QAccessibleEvent *event)
    {
        QAccessibleInterface *iface = event->accessibleInterface();
        QAccessible::State changed;
        if (event->type() == QAccessible::StateChanged)
            changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        s_log->events.append(
            { event->type(), iface, event->object(), iface ? QAccessible::uniqueId(iface) : 0, changed });
    }

    static inline EventLog *s_log = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
};

// x11/accessibility_events.py fails the run when an event check skips with this message.
#define REQUIRE_ACTIVE()                                                                                     \
    do {                                                                                                     \
        if (!QAccessible::isActive())                                                                        \
            QSKIP("accessibility is not active on this platform; the x11 run checks the events");            \
    } while (false)

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void interfaces_data();
    void interfaces();
    void listHoldsTheCardsInOrder();
    void pointsOutsideTheViewHitNoCard();
    void pointsOfTheViewHitTheCardThere_data();
    void pointsOfTheViewHitTheCardThere();
    void cardsOutOfViewAreInTheTree();
    void interfaceLiesWhereTheListShowsItsControl_data();
    void interfaceLiesWhereTheListShowsItsControl();
    void interfaceKeepsItsIdWhileTheListScrolls_data();
    void interfaceKeepsItsIdWhileTheListScrolls();
    void selectionFollows_data();
    void selectionFollows();
    void expandedStateFollows_data();
    void expandedStateFollows();
    void pressActionOpensTheCard_data();
    void pressActionOpensTheCard();
    void eventsNameTheControlsOfTheTree_data();
    void eventsNameTheControlsOfTheTree();
    void spaceOnTheFocusedButtonTellsNoFocusMove();
    void listSelectsAnItem_data();
    void listSelectsAnItem();
    void listSelectionCannotBeClearedOrGrown();
    void controlsAreInvisibleWhileTheWindowIsHidden_data();
    void controlsAreInvisibleWhileTheWindowIsHidden();
    void listGainingTheFocusTellsOfItsControlLast_data();
    void listGainingTheFocusTellsOfItsControlLast();
    void focusMovesAreToldOfTheCardOnce_data();
    void focusMovesAreToldOfTheCardOnce();
    void togglesAreToldOfTheCard_data();
    void togglesAreToldOfTheCard();
    void eachListOwnsItsInterfaces();
    void heldButtonReadsPressed_data();
    void heldButtonReadsPressed();
    void listsFocusedChildIsTheFocusedCard();

private:
    Controls::ScrollBox *list() const { return CardlistParts::listOf(*m_form); }
    Controls::Panel *card(int n) const { return CardlistParts::cardOf(*m_form, n); }
    Controls::Control *part(int n, int tag) const { return CardlistParts::partOf(card(n), tag); }
    Controls::PushButton *button(int n) const { return CardlistParts::buttonOf(card(n)); }
    QList<int> selectedItems() const;
    QList<int> expandedCards() const;
    // Scrolls the list to its end: card 0, selected, lies above the view there, card 5 too.
    void scrollToTheEnd() const;
    bool inView(const Controls::Control *control) const
    {
        return list()->viewRect().intersects(control->rectInList());
    }

    // Owns the window; the control pointers the helpers return belong to it and must not be kept
    // past cleanup().
    std::unique_ptr<TForm1> m_form;
};

void TestAccessibility::initTestCase()
{
    // QT_LINUX_ACCESSIBILITY_ALWAYS_ON has Qt's AT-SPI bridge turn accessibility on as soon as it
    // has reached the accessibility bus, a few round trips on the session bus after the start.
    // The offscreen platform has no bridge.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
        && QGuiApplication::platformName() != u"offscreen"_s) {
        QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }, bridgeTimeout),
            "Qt's AT-SPI bridge did not turn accessibility on: is an accessibility bus announced on the "
            "session bus?");
    }
}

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

QList<int> TestAccessibility::expandedCards() const
{
    QList<int> expanded;
    for (int n = 0; n < list()->controlCount(); ++n) {
        if (accessibleOf(card(n))->state().expanded)
            expanded.append(n);
    }
    return expanded;
}

void TestAccessibility::interfaces_data()
{
    QTest::addColumn<QString>("part"); // "window", "list", or "card N tag T"
    QTest::addColumn<int>("opened"); // the card whose expand button is clicked first, or -1
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("states");

    QTest::newRow("window") << u"window"_s << -1 << int(QAccessible::Window) << u"Form1"_s << QString()
                            << QString();
    // As Qt's item views, the list reads as focused while one of its cards does.
    QTest::newRow("list") << u"list"_s << -1 << int(QAccessible::List) << QString() << QString()
                          << u"focusable focused"_s;
    // The card whose button has the keyboard focus holds the accessible focus, and a card holds
    // the expanded state of its expand button, which holds neither.
    QTest::newRow("first card, selected")
        << u"card 0"_s << -1 << int(QAccessible::ListItem) << u"Element0"_s << QString()
        << u"selectable selected focusable focused expandable"_s;
    QTest::newRow("other card") << u"card 3"_s << -1 << int(QAccessible::ListItem) << u"Element3"_s
                                << QString() << u"selectable focusable expandable"_s;
    QTest::newRow("open card") << u"card 3"_s << 3 << int(QAccessible::ListItem) << u"Element3"_s << QString()
                               << u"selectable selected focusable focused expandable expanded"_s;
    QTest::newRow("expand button") << u"card 3 tag 5"_s << -1 << int(QAccessible::Button)
                                   << u"Expand Element3"_s << QString() << u"focusable"_s;
    QTest::newRow("collapse button") << u"card 3 tag 5"_s << 3 << int(QAccessible::Button)
                                     << u"Collapse Element3"_s << QString() << u"focusable"_s;
    QTest::newRow("focused button") << u"card 0 tag 5"_s << -1 << int(QAccessible::Button)
                                    << u"Expand Element0"_s << QString() << u"focusable"_s;
    QTest::newRow("title") << u"card 3 tag 3"_s << -1 << int(QAccessible::StaticText) << u"Element3"_s
                           << QString() << QString();
    QTest::newRow("field of a closed card") << u"card 3 tag 6"_s << -1 << int(QAccessible::StaticText)
                                            << u"Titel"_s << QString() << u"offscreen"_s;
    QTest::newRow("field of an open card")
        << u"card 3 tag 6"_s << 3 << int(QAccessible::StaticText) << u"Titel"_s << QString() << QString();
    QTest::newRow("field below an open card") << u"card 3 tag 14"_s << 3 << int(QAccessible::StaticText)
                                              << u"Titel"_s << QString() << u"offscreen"_s;
}

void TestAccessibility::interfaces()
{
    QFETCH(QString, part);
    QFETCH(int, opened);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, states);

    if (opened >= 0)
        clickControl(button(opened));

    QAccessibleInterface *iface = nullptr;
    const QStringList words = part.split(u' ');
    if (part == u"window")
        iface = accessibleOf(m_form.get());
    else if (part == u"list")
        iface = accessibleOf(list());
    else if (words.size() == 2)
        iface = accessibleOf(card(words.at(1).toInt()));
    else
        iface = accessibleOf(this->part(words.at(1).toInt(), words.at(3).toInt()));
    QVERIFY2(iface, qPrintable(u"no accessible interface for "_s + part));

    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(stateText(iface->state()), states);
}

void TestAccessibility::listHoldsTheCardsInOrder()
{
    QAccessibleInterface *listIface = accessibleOf(list());
    QCOMPARE(listIface->childCount(), cardCount);
    for (int n = 0; n < cardCount; ++n) {
        QAccessibleInterface *item = listIface->child(n);
        QVERIFY2(item && item == accessibleOf(card(n)), qPrintable(u"child %1 is not card %1"_s.arg(n)));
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
    QAccessibleInterface *hit = listIface->childAt(shown.center().x(), shown.center().y());
    QVERIFY2(hit && hit == accessibleOf(card(1)), "the centre of card 1 does not hit card 1");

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

    if (opened >= 0)
        clickControl(button(opened));
    list()->verticalScrollBar()->setValue(scrolledTo);
    QCOMPARE(list()->verticalScrollBar()->value(), scrolledTo);
    if (point.x() < 0) {
        point.rx() += list()->viewport()->width();
        QVERIFY2(point.x() >= card(0)->width(), "the point is expected right of the cards");
    }
    const QPoint global = list()->viewport()->mapToGlobal(point);
    QAccessibleInterface *found = accessibleOf(list())->childAt(global.x(), global.y());
    QAccessibleInterface *expected = hit >= 0 ? accessibleOf(card(hit)) : nullptr;
    QVERIFY2(found == expected,
        qPrintable(
            u"the point hits %1, not card %2"_s.arg(found ? found->text(QAccessible::Name) : u"nothing"_s)
                .arg(hit)));
    if (found)
        QVERIFY2(found->rect().contains(global), "the card hit does not lie under the point");
}

void TestAccessibility::cardsOutOfViewAreInTheTree()
{
    scrollToTheEnd();
    QVERIFY2(!inView(card(0)), "the selected card 0 is expected above the view at the list's end");
    QVERIFY2(!inView(card(5)), "card 5 is expected above the view at the list's end");

    QAccessibleInterface *listIface = accessibleOf(list());
    QCOMPARE(listIface->childCount(), cardCount);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // How many cards the list holds, in view or not, for a screen reader that counts only the
    // items that show.
    QAccessibleAttributesInterface *listAttributes = listIface->attributesInterface();
    QVERIFY2(listAttributes, "the list has no attributes");
    QVERIFY2(listAttributes->attributeKeys().contains(QAccessible::Attribute::Custom),
        "the list tells no attributes of its own");
    const auto size
        = listAttributes->attributeValue(QAccessible::Attribute::Custom).value<QHash<QString, QString>>();
    QCOMPARE(size, (QHash<QString, QString> { { u"setsize"_s, QString::number(cardCount) } }));
#endif
    for (int n = 0; n < cardCount; ++n) {
        QAccessibleInterface *item = listIface->child(n);
        QVERIFY2(item && item == accessibleOf(card(n)), qPrintable(u"child %1 is not card %1"_s.arg(n)));
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), u"Element%1"_s.arg(n));
        // As Qt's item views report a cell outside the view, a card out of the view is invisible.
        const QString states = n == 0 ? u"selectable selected focusable focused expandable"_s
                                      : u"selectable focusable expandable"_s;
        QCOMPARE(stateText(item->state()), states + (inView(card(n)) ? QString() : u" invisible"_s));
        QCOMPARE(item->parent(), listIface);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Its place among all the cards, for a screen reader that counts only the items that show.
        QAccessibleAttributesInterface *attributes = item->attributesInterface();
        QVERIFY2(attributes, qPrintable(u"card %1 has no attributes"_s.arg(n)));
        const auto place
            = attributes->attributeValue(QAccessible::Attribute::Custom).value<QHash<QString, QString>>();
        QCOMPARE(place.value(u"posinset"_s), QString::number(n + 1));
        QCOMPARE(place.value(u"setsize"_s), QString::number(cardCount));
#endif
        // Its expand button is among its children, in view or not.
        QAccessibleInterface *buttonIface = accessibleOf(button(n));
        const int index = item->indexOfChild(buttonIface);
        QVERIFY2(index >= 0 && item->child(index) == buttonIface,
            qPrintable(u"the button of card %1 is not its child"_s.arg(n)));
        QCOMPARE(buttonIface->parent(), item);
        QCOMPARE(buttonIface->text(QAccessible::Name), u"Expand Element%1"_s.arg(n));
        // It lies where its card does on the screen, in view or not.
        QVERIFY2(item->rect().contains(buttonIface->rect()),
            qPrintable(u"the button of card %1 lies outside its card"_s.arg(n)));
    }
    const QRect fifth = accessibleOf(card(5))->rect();
    QCOMPARE(fifth.size(), card(5)->geometry().size());
    QCOMPARE(fifth.topLeft(), list()->client()->mapToGlobal(card(5)->geometry().topLeft()));
}

void TestAccessibility::interfaceLiesWhereTheListShowsItsControl_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("ofButton"); // the card's button, else the card
    QTest::addColumn<bool>("opened"); // the card opened first

    QTest::newRow("selected card") << 0 << false << false;
    QTest::newRow("other card") << 3 << false << false;
    QTest::newRow("expand button") << 3 << true << false;
    QTest::newRow("collapse button") << 3 << true << true;
    QTest::newRow("button with the focus") << 0 << true << false;
}

void TestAccessibility::interfaceLiesWhereTheListShowsItsControl()
{
    QFETCH(int, card);
    QFETCH(bool, ofButton);
    QFETCH(bool, opened);

    if (opened)
        clickControl(button(card));
    Controls::Control *control = ofButton ? static_cast<Controls::Control *>(button(card)) : this->card(card);
    QAccessibleInterface *iface = accessibleOf(control);
    QVERIFY(iface);
    QVERIFY(iface->isValid());
    QCOMPARE(iface->object(), nullptr);
    // Where the list's area paints it, on the screen.
    const QRect painted = control->rectInList();
    QCOMPARE(iface->rect(), QRect(list()->client()->mapToGlobal(painted.topLeft()), painted.size()));
    // A screen reader that hears of the control asks for its place among its parent's children.
    QAccessibleInterface *parent = iface->parent();
    QVERIFY(parent);
    const int index = parent->indexOfChild(iface);
    QVERIFY2(index >= 0 && parent->child(index) == iface,
        qPrintable(u"the parent's child %1 is not the control's interface"_s.arg(index)));
    QCOMPARE(iface->window(), m_form->windowHandle());
    // The point at the control's centre is its own.
    const QPoint centre = iface->rect().center();
    QAccessibleInterface *atCentre = ofButton ? parent->childAt(centre.x(), centre.y())
                                              : accessibleOf(list())->childAt(centre.x(), centre.y());
    QCOMPARE(atCentre, iface);
    // The card has the accessible focus while its button has the keyboard focus.
    QCOMPARE(bool(iface->state().focused), !ofButton && list()->isFocused(button(card)));
}

void TestAccessibility::interfaceKeepsItsIdWhileTheListScrolls_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("ofButton"); // the card's button, else the card

    QTest::newRow("card 0's button") << 0 << true;
    QTest::newRow("a middle card") << 15 << false;
    QTest::newRow("the last card") << cardCount - 1 << false;
}

void TestAccessibility::interfaceKeepsItsIdWhileTheListScrolls()
{
    QFETCH(int, card);
    QFETCH(bool, ofButton);

    // What a client holds: the interface it was handed from the tree, and its id.
    QAccessibleInterface *item = accessibleOf(list())->child(card);
    QAccessibleInterface *held
        = ofButton ? item->child(item->indexOfChild(accessibleOf(button(card)))) : item;
    QVERIFY(held);
    const QAccessible::Id id = QAccessible::uniqueId(held);
    const QString name = held->text(QAccessible::Name);
    const QRect rect = held->rect();

    QScrollBar *bar = list()->verticalScrollBar();
    QVERIFY2(bar->maximum() > 0, "the list is expected to scroll");
    QList<int> stops;
    for (int value = 0; value < bar->maximum(); value += bar->pageStep())
        stops << value;
    stops << bar->maximum();
    for (int n = int(stops.size()) - 1; n >= 0; --n)
        stops << stops.at(n);
    for (int value : std::as_const(stops)) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        const QString at = u" at scroll value %1"_s.arg(value);
        QVERIFY2(held->isValid(), qPrintable(u"the held interface turned invalid"_s + at));
        QVERIFY2(QAccessible::uniqueId(held) == id,
            qPrintable(
                u"the held interface's id changed from %1 to %2"_s.arg(id).arg(QAccessible::uniqueId(held))
                + at));
        QVERIFY2(QAccessible::accessibleInterface(id) == held,
            qPrintable(u"the id no longer names the held interface"_s + at));
        QAccessibleInterface *now = accessibleOf(list())->child(card);
        if (ofButton)
            now = now->child(now->indexOfChild(held));
        QVERIFY2(now == held, qPrintable(u"the tree hands out another interface"_s + at));
        QCOMPARE(held->text(QAccessible::Name), name);
        // It moves on the screen as the view does.
        QCOMPARE(held->rect(), rect.translated(0, -value));
    }
}

void TestAccessibility::selectionFollows_data()
{
    // Each step: "card N" clicks the card, "button N" clicks its expand button, "down"/"up" press
    // and release the arrow key, whose release moves the selection.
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

    for (const QString &step : steps) {
        const QStringList words = step.split(u' ');
        if (words.first() == u"card")
            clickControl(card(words.at(1).toInt()), QPoint(45, 45));
        else if (words.first() == u"button")
            clickControl(button(words.at(1).toInt()));
        else
            QTest::keyClick(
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
        clickControl(button(n));

    QCOMPARE(expandedCards(), expanded);
    for (int n = 0; n < cardCount; ++n) {
        QAccessibleInterface *iface = accessibleOf(button(n));
        const bool open = expanded.contains(n);
        QVERIFY2(accessibleOf(this->card(n))->state().expandable,
            qPrintable(u"card %1 is not expandable"_s.arg(n)));
        QVERIFY2(!iface->state().expandable && !iface->state().expanded,
            qPrintable(u"button %1 holds its card's expanded state"_s.arg(n)));
        QCOMPARE(
            iface->text(QAccessible::Name), (open ? u"Collapse Element%1"_s : u"Expand Element%1"_s).arg(n));
        QCOMPARE(iface->text(QAccessible::Description), QString());
        // The captions on screen stay the arrows.
        QCOMPARE(button(n)->caption(), open ? u"\u25B2"_s : u"\u25BC"_s);
    }
}

void TestAccessibility::pressActionOpensTheCard_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("atTheEnd"); // the list scrolled to its end first
    QTest::addColumn<bool>("ofCard"); // the card's press, else its button's

    QTest::newRow("a button in view") << 4 << false << false;
    QTest::newRow("a button out of view") << 5 << true << false;
    QTest::newRow("a card in view") << 4 << false << true;
    QTest::newRow("a card out of view") << 5 << true << true;
}

void TestAccessibility::pressActionOpensTheCard()
{
    QFETCH(int, card);
    QFETCH(bool, atTheEnd);
    QFETCH(bool, ofCard);

    if (atTheEnd) {
        scrollToTheEnd();
        QVERIFY2(!inView(button(card)), "the button is expected out of the view");
    }
    QAccessibleInterface *iface = ofCard ? accessibleOf(this->card(card)) : accessibleOf(button(card));
    QCOMPARE(iface->role(), ofCard ? QAccessible::ListItem : QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), (ofCard ? u"Element%1"_s : u"Expand Element%1"_s).arg(card));
    QCOMPARE(iface->text(QAccessible::Description), QString());
    const QString invisible = atTheEnd ? u" invisible"_s : QString();
    QCOMPARE(stateText(iface->state()),
        (ofCard ? u"selectable focusable expandable"_s : u"focusable"_s) + invisible);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
        qPrintable(u"the button offers only: "_s + actions->actionNames().join(u", ")));

    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(this->card(card)->height(), 250);
    QCOMPARE(expandedCards(), QList<int> { card });
    QCOMPARE(selectedItems(), QList<int> { card });
    QCOMPARE(CardlistParts::focusedControl(), button(card));
    QCOMPARE(stateText(accessibleOf(this->card(card))->state()),
        u"selectable selected focusable focused expandable expanded"_s + invisible);
}

void TestAccessibility::eventsNameTheControlsOfTheTree_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("bySpace"); // the card is clicked and Space pressed on its button, else
                                       // the button is clicked

    QTest::newRow("click on a button") << 4 << false;
    QTest::newRow("Space on a button") << 4 << true;
    QTest::newRow("click on the last card's button") << cardCount - 1 << false;
}

void TestAccessibility::eventsNameTheControlsOfTheTree()
{
    QFETCH(int, card);
    QFETCH(bool, bySpace);

    EventLog log;
    REQUIRE_ACTIVE();
    if (bySpace) {
        clickControl(this->card(card), QPoint(45, 45));
        QTRY_VERIFY2(!log.of(QAccessible::Focus).isEmpty(),
            qPrintable(u"the click on the card told of no focus move, heard: "_s + describe(log.events)));
        QTest::keyClick(list(), Qt::Key_Space);
    } else {
        clickControl(button(card));
    }
    QTRY_VERIFY2(!log.of(QAccessible::NameChanged).isEmpty(),
        qPrintable(u"no name change among: "_s + describe(log.events)));
    EventLog::settle();

    QAccessibleInterface *item = accessibleOf(list())->child(card);
    QVERIFY(item);
    QAccessibleInterface *inTree = item->child(item->indexOfChild(accessibleOf(button(card))));
    QVERIFY2(inTree, "the card has no button among its children");
    QCOMPARE(inTree->role(), QAccessible::Button);

    const QList<Heard> focus = log.of(QAccessible::Focus);
    const QList<Heard> names = log.of(QAccessible::NameChanged);
    QVERIFY2(!focus.isEmpty(), qPrintable(u"no focus event among: "_s + describe(log.events)));
    QVERIFY2(names.size() == 1, qPrintable(u"one name change expected, heard: "_s + describe(names)));
    const Heard &focused = focus.last();
    const Heard &renamed = names.first();
    QVERIFY2(focused.iface == item && focused.id == QAccessible::uniqueId(item),
        qPrintable(
            u"the last focus event is of %1, not of the tree's card %2"_s.arg(describe(focused)).arg(card)));
    QVERIFY2(renamed.iface == inTree && renamed.id == QAccessible::uniqueId(inTree),
        qPrintable(u"the name change is of %1, not of the tree's button"_s.arg(describe(renamed))));
    QVERIFY2(log.expandedChanges() == QList<QAccessibleInterface *> { item },
        qPrintable(u"one expanded change of the focused card expected, heard: "_s + describe(log.events)));
    QCOMPARE(focused.object, nullptr);
    QCOMPARE(renamed.object, nullptr);
    QCOMPARE(renamed.iface->text(QAccessible::Name), u"Collapse Element%1"_s.arg(card));
}

void TestAccessibility::spaceOnTheFocusedButtonTellsNoFocusMove()
{
    EventLog log;
    REQUIRE_ACTIVE();
    clickControl(card(5), QPoint(45, 45));
    QTRY_VERIFY2(!log.of(QAccessible::Focus).isEmpty(), "the click on card 5 told of no focus move");
    QCOMPARE(CardlistParts::focusedControl(), button(5));

    log.events.clear();
    QTest::keyClick(list(), Qt::Key_Space);
    QTRY_VERIFY2(!log.of(QAccessible::NameChanged).isEmpty(),
        qPrintable(u"Space on the button told of no name change, heard: "_s + describe(log.events)));
    EventLog::settle();
    QCOMPARE(log.of(QAccessible::NameChanged).size(), 1);
    QVERIFY2(log.expandedChanges() == QList<QAccessibleInterface *> { accessibleOf(card(5)) },
        qPrintable(u"one expanded change of card 5 expected, heard: "_s + describe(log.events)));
    QCOMPARE(CardlistParts::focusedControl(), button(5));
    // The button kept the focus throughout the handler, which passes it through the list and the
    // card and back: there is no move to tell of.
    QVERIFY2(log.of(QAccessible::Focus).isEmpty(),
        qPrintable(u"no focus event expected, heard: "_s + describe(log.of(QAccessible::Focus))));
}

void TestAccessibility::listSelectsAnItem_data()
{
    QTest::addColumn<int>("from"); // the card selected first
    QTest::addColumn<int>("card"); // the card whose interface is handed to select()

    QTest::newRow("the first card") << 15 << 0;
    QTest::newRow("a middle card") << 0 << 15;
    QTest::newRow("the last card") << 0 << cardCount - 1;
}

void TestAccessibility::listSelectsAnItem()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QFETCH(int, from);
    QFETCH(int, card);

    clickControl(this->card(from), QPoint(45, 45));
    QCOMPARE(selectedItems(), QList<int> { from });
    QAccessibleInterface *listIface = accessibleOf(list());
    QAccessibleSelectionInterface *selection = listIface->selectionInterface();
    QVERIFY2(selection, "the list offers no selection interface");
    QCOMPARE(selection->selectedItemCount(), 1);
    QVERIFY2(selection->selectedItems() == QList<QAccessibleInterface *> { listIface->child(from) },
        qPrintable(u"card %1 is expected to be the selected item"_s.arg(from)));

    EventLog log;
    REQUIRE_ACTIVE();
    QVERIFY2(selection->select(listIface->child(card)), qPrintable(u"the list refused card %1"_s.arg(card)));
    QTRY_VERIFY2(!log.of(QAccessible::Focus).isEmpty(),
        qPrintable(u"no focus event among: "_s + describe(log.events)));
    EventLog::settle();
    QCOMPARE(selectedItems(), QList<int> { card });
    QCOMPARE(selection->selectedItemCount(), 1);
    QVERIFY2(selection->selectedItems() == QList<QAccessibleInterface *> { listIface->child(card) },
        qPrintable(
            u"the list's selection holds %1 items, not card %2 alone"_s.arg(selection->selectedItems().size())
                .arg(card)));
    QCOMPARE(CardlistParts::focusedControl(), button(card));
    QVERIFY2(listIface->child(card)->state().focused, "the card does not read as focused");
    const QList<Heard> focus = log.of(QAccessible::Focus);
    QVERIFY2(!focus.isEmpty() && focus.last().iface == listIface->child(card),
        qPrintable(u"the focus of card %1 expected, heard: "_s.arg(card) + describe(focus)));
#else
    QSKIP("Qt before 6.5 has no accessible selection interface");
#endif
}

void TestAccessibility::listSelectionCannotBeClearedOrGrown()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    clickControl(card(3), QPoint(45, 45));
    QAccessibleInterface *listIface = accessibleOf(list());
    QAccessibleSelectionInterface *selection = listIface->selectionInterface();
    QVERIFY2(selection, "the list offers no selection interface");

    QVERIFY2(!selection->select(accessibleOf(button(5))), "a button is no item of the list");
    QVERIFY2(!selection->select(nullptr), "nothing is no item of the list");
    QVERIFY2(!selection->unselect(listIface->child(3)), "one card is always selected");
    QVERIFY2(!selection->clear(), "one card is always selected");
    QVERIFY2(!selection->selectAll(), "only one card can be selected");
    QCOMPARE(selectedItems(), QList<int> { 3 });
    QCOMPARE(selection->selectedItemCount(), 1);
#else
    QSKIP("Qt before 6.5 has no accessible selection interface");
#endif
}

void TestAccessibility::controlsAreInvisibleWhileTheWindowIsHidden_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("ofButton"); // the card's button, else the card

    QTest::newRow("the selected card") << 0 << false;
    QTest::newRow("another card") << 5 << false;
    QTest::newRow("a button") << 3 << true;
}

void TestAccessibility::controlsAreInvisibleWhileTheWindowIsHidden()
{
    QFETCH(int, card);
    QFETCH(bool, ofButton);

    Controls::Control *control = ofButton ? static_cast<Controls::Control *>(button(card)) : this->card(card);
    QAccessibleInterface *iface = accessibleOf(control);
    QVERIFY2(!iface->state().invisible, "the control reads as invisible in the shown window");
    m_form->hide();
    QVERIFY2(iface->state().invisible, "the control does not read as invisible in the hidden window");
    QVERIFY(CardlistParts::showAndWait(*m_form));
    QVERIFY2(!iface->state().invisible, "the control still reads as invisible after the window came back");
    QCOMPARE(accessibleOf(control), iface);
}

void TestAccessibility::listGainingTheFocusTellsOfItsControlLast_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("window deactivated and activated") << u"window"_s;
    QTest::newRow("focus from another widget") << u"widget"_s;
    // Shift+Tab comes into the list at the last stop of its ring.
    QTest::newRow("Shift+Tab from another widget") << u"backtab"_s;
}

void TestAccessibility::listGainingTheFocusTellsOfItsControlLast()
{
    QFETCH(QString, how);

    clickControl(card(4), QPoint(45, 45));
    QCoreApplication::processEvents();
    QCOMPARE(CardlistParts::focusedControl(), button(4));

    std::unique_ptr<QWidget> other;
    QLineEdit *outside = nullptr;
    if (how == u"window") {
        other = std::make_unique<QWidget>();
        other->resize(100, 100);
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
    } else {
        // A widget of the window outside the list, which takes the focus from it.
        outside = new QLineEdit(m_form.get());
        outside->setGeometry(0, 0, 10, 10);
        outside->show();
        outside->setFocus();
        QCOMPARE(QApplication::focusWidget(), outside);
    }
    QVERIFY2(!list()->hasFocus(), "the list is expected to have lost Qt's focus");
    QCoreApplication::processEvents();
    // Away from the list, or in an inactive window, its card has no focus to show.
    QVERIFY2(!accessibleOf(card(4))->state().focused, "card 4 reads as focused without the list's focus");

    EventLog log;
    REQUIRE_ACTIVE();
    if (how == u"window") {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    } else if (how == u"widget") {
        static_cast<QWidget *>(list())->setFocus(Qt::OtherFocusReason);
    } else {
        QTest::keyClick(outside, Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QTRY_VERIFY2(list()->hasFocus(), "the list did not gain Qt's focus");
    Controls::PushButton *focused = how == u"backtab" ? button(cardCount - 1) : button(4);
    QCOMPARE(CardlistParts::focusedControl(), focused);
    Controls::Panel *focusedCard = focused->panel();
    // The list's own focus event comes at once, its control's from a queued call after it.
    QTRY_VERIFY2(log.lastFocus() == accessibleOf(focusedCard),
        qPrintable(u"the focus of the card expected last, heard: "_s + describe(log.of(QAccessible::Focus))));
    QVERIFY2(accessibleOf(focusedCard)->state().focused, "the card does not read as focused again");
    EventLog::settle();

    const QList<Heard> focus = log.of(QAccessible::Focus);
    qsizetype ofList = -1;
    for (qsizetype n = 0; n < focus.size(); ++n) {
        if (focus.at(n).object == list())
            ofList = n;
    }
    QVERIFY2(ofList >= 0, qPrintable(u"no focus event of the list among: "_s + describe(focus)));
    QVERIFY2(focus.last().iface == accessibleOf(focusedCard) && focus.last().object == nullptr,
        qPrintable(u"the focus of the card expected last, heard: "_s + describe(focus)));
    QVERIFY2(ofList < focus.size() - 1,
        qPrintable(u"the card's focus expected after the list's, heard: "_s + describe(focus)));
}

void TestAccessibility::focusMovesAreToldOfTheCardOnce_data()
{
    QTest::addColumn<QString>("move"); // from card 3 selected, its button with the focus
    QTest::addColumn<int>("focused"); // the card of the one focus event heard; -1 for none

    QTest::newRow("click on another card") << u"card 5"_s << 5;
    QTest::newRow("Down") << u"down"_s << 4;
    QTest::newRow("Up") << u"up"_s << 2;
    QTest::newRow("Tab") << u"tab"_s << 4;
    QTest::newRow("Shift+Tab") << u"backtab"_s << 2;
    QTest::newRow("Space") << u"space"_s << -1;
    QTest::newRow("click on the focused card") << u"card 3"_s << -1;
    QTest::newRow("click on the focused button") << u"button 3"_s << -1;
}

// Each move of the keyboard focus onto a card's button is told once, as a focus event of the card,
// after the handler's selection and state changes; a move that ends where it began is not told.
void TestAccessibility::focusMovesAreToldOfTheCardOnce()
{
    QFETCH(QString, move);
    QFETCH(int, focused);

    EventLog log;
    REQUIRE_ACTIVE();
    clickControl(card(3), QPoint(45, 45));
    QTRY_VERIFY2(log.lastFocus() == accessibleOf(card(3)),
        qPrintable(u"the click on card 3 told no focus of it, heard: "_s + describe(log.events)));
    EventLog::settle();
    log.events.clear();

    const QStringList words = move.split(u' ');
    if (words.first() == u"card")
        clickControl(card(words.at(1).toInt()), QPoint(45, 45));
    else if (words.first() == u"button")
        clickControl(button(words.at(1).toInt()));
    else if (move == u"backtab")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    else
        QTest::keyClick(QApplication::focusWidget(),
            move == u"down"      ? Qt::Key_Down
                : move == u"up"  ? Qt::Key_Up
                : move == u"tab" ? Qt::Key_Tab
                                 : Qt::Key_Space);
    if (focused >= 0)
        QTRY_VERIFY2(!log.of(QAccessible::Focus).isEmpty(),
            qPrintable(u"no focus event among: "_s + describe(log.events)));
    // Whatever else the move tells comes from the event loop meanwhile.
    QTest::qWait(100);

    const QList<Heard> focus = log.of(QAccessible::Focus);
    if (focused < 0) {
        QVERIFY2(focus.isEmpty(), qPrintable(u"no focus event expected, heard: "_s + describe(focus)));
        return;
    }
    QVERIFY2(focus.size() == 1 && focus.first().iface == accessibleOf(card(focused)),
        qPrintable(u"one focus event of card %1 expected, heard: "_s.arg(focused) + describe(focus)));
    QCOMPARE(CardlistParts::focusedControl(), button(focused));
    QVERIFY2(log.events.last().type == QAccessible::Focus,
        qPrintable(u"the focus event expected last, heard: "_s + describe(log.events)));
}

void TestAccessibility::togglesAreToldOfTheCard_data()
{
    QTest::addColumn<QList<int>>("toggled"); // the cards whose expand buttons are clicked in turn
    QTest::addColumn<QList<int>>("told"); // the cards whose expanded change the last click tells

    QTest::newRow("open") << QList<int> { 2 } << QList<int> { 2 };
    QTest::newRow("close") << QList<int> { 2, 2 } << QList<int> { 2 };
    QTest::newRow("open another, which closes the open one") << QList<int> { 2, 5 } << QList<int> { 2, 5 };
}

// A toggle is told as one change of the expanded state of each card that opens or closes, and
// none of a button; the name of the button changes with it.
void TestAccessibility::togglesAreToldOfTheCard()
{
    QFETCH(QList<int>, toggled);
    QFETCH(QList<int>, told);

    EventLog log;
    REQUIRE_ACTIVE();
    for (int n : toggled) {
        log.events.clear();
        clickControl(button(n));
        QTRY_VERIFY2(!log.expandedChanges().isEmpty(),
            qPrintable(u"no expanded change among: "_s + describe(log.events)));
        EventLog::settle();
    }

    QList<int> cards;
    for (QAccessibleInterface *iface : log.expandedChanges())
        cards.append(accessibleOf(list())->indexOfChild(iface));
    std::sort(cards.begin(), cards.end());
    QVERIFY2(cards == told, qPrintable(u"expanded changes heard: "_s + describe(log.events)));
    QList<QAccessibleInterface *> renamed;
    for (const Heard &heard : log.of(QAccessible::NameChanged))
        renamed.append(heard.iface);
    QCOMPARE(renamed.size(), told.size());
    for (int n : told)
        QVERIFY2(renamed.contains(accessibleOf(button(n))),
            qPrintable(u"no name change of button %1 among: "_s.arg(n) + describe(log.events)));
}

// A list keeps the interfaces of its controls and what it has yet to tell: a second list has
// interfaces of its own, and when it goes, its interfaces and its changes yet untold go with it,
// while the window's list keeps its own.
void TestAccessibility::eachListOwnsItsInterfaces()
{
    auto window = std::make_unique<QWidget>();
    window->resize(200, 100);
    auto *other = new Controls::ScrollBox(window.get());
    other->setGeometry(0, 0, 200, 100);
    Controls::Panel *otherCard = other->addPanel();
    otherCard->setGeometry(0, 0, 150, 50);
    otherCard->setAccessibleName(u"Other"_s);
    auto *otherButton = otherCard->add<Controls::PushButton>();
    otherButton->setGeometry(100, 10, 32, 32);
    otherButton->setExpanded(false);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    const QAccessible::Id cardId = QAccessible::uniqueId(accessibleOf(otherCard));
    const QAccessible::Id buttonId = QAccessible::uniqueId(accessibleOf(otherButton));
    QAccessibleInterface *ours = accessibleOf(card(0));
    QCOMPARE(accessibleOf(otherCard)->text(QAccessible::Name), u"Other"_s);
    QVERIFY(cardId != buttonId && cardId != QAccessible::uniqueId(ours));
    QCOMPARE(accessibleOf(otherCard)->parent(), accessibleOf(other));

    EventLog log;
    // A change the other list has yet to tell when it goes.
    other->accessibility()->stateChanging(otherButton);
    otherButton->setExpanded(true);
    window.reset();
    EventLog::settle();
    EventLog::settle();
    QCOMPARE(QAccessible::accessibleInterface(cardId), nullptr);
    QCOMPARE(QAccessible::accessibleInterface(buttonId), nullptr);
    for (const Heard &heard : std::as_const(log.events))
        QVERIFY2(heard.id != cardId && heard.id != buttonId,
            qPrintable(u"the list that went told: "_s + QString::number(heard.type)));
    QCOMPARE(accessibleOf(card(0)), ours);
    QCOMPARE(ours->text(QAccessible::Name), u"Element0"_s);
}

void TestAccessibility::heldButtonReadsPressed_data()
{
    QTest::addColumn<bool>("bySpace"); // held by Space on the focused button, else by the mouse
    QTest::newRow("mouse") << false;
    QTest::newRow("Space") << true;
}

// A button held down reads as pressed until it is let go, as a QPushButton's interface does.
void TestAccessibility::heldButtonReadsPressed()
{
    QFETCH(bool, bySpace);
    clickControl(card(3), QPoint(45, 45));
    QAccessibleInterface *iface = accessibleOf(button(3));
    QVERIFY(iface);
    QVERIFY2(!iface->state().pressed, "the button reads as pressed before it is held");
    QWidget *area = list()->client();
    const QPoint centre = CardlistParts::areaPointOf(button(3));
    if (bySpace)
        QTest::keyPress(list(), Qt::Key_Space);
    else
        QTest::mousePress(area, Qt::LeftButton, {}, centre);
    QVERIFY2(iface->state().pressed, "the held button does not read as pressed");
    if (bySpace)
        QTest::keyRelease(list(), Qt::Key_Space);
    else
        QTest::mouseRelease(area, Qt::LeftButton, {}, centre);
    QVERIFY2(!iface->state().pressed, "the button reads as pressed after its release");
}

// Assistive technology that asks the list for its focused child gets the card that holds the
// accessible focus, and no card while the list has not Qt's focus.
void TestAccessibility::listsFocusedChildIsTheFocusedCard()
{
    clickControl(card(5), QPoint(45, 45));
    QAccessibleInterface *listIface = accessibleOf(list());
    QCOMPARE(listIface->focusChild(), accessibleOf(card(5)));
    QTest::keyClick(list(), Qt::Key_Tab);
    QCOMPARE(listIface->focusChild(), accessibleOf(card(6)));
    auto *outside = new QLineEdit(m_form.get());
    outside->show();
    outside->setFocus();
    QVERIFY(!list()->hasFocus());
    QVERIFY2(listIface->focusChild() != accessibleOf(card(6)),
        "the list gives its card as focused while another widget has the focus");
}

CARDLIST_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
