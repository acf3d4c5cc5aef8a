// SPDX-License-Identifier: MIT
#include "controls/accessibility.h"

#include "controls/form.h"
#include "controls/label.h"
#include "controls/panel.h"
#include "controls/pushbutton.h"
#include "controls/scrollbox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QHash>
#include <QLibraryInfo>
#include <QPointer>
#include <QVersionNumber>
#include <QWindow>

#include <utility>

namespace Controls {

namespace {

enum StateBit { Selected = 1, Expandable = 2, Expanded = 4 };

// The card a control is or lies on; nullptr for none.
Panel *cardOf(Control *control)
{
    return control && control->parent() ? control->parent() : static_cast<Panel *>(control);
}
const Panel *cardOf(const Control *control)
{
    return control && control->parent() ? control->parent() : static_cast<const Panel *>(control);
}

// The button whose click opens and closes card, whose expanded state is the card's; nullptr when
// the card has none.
PushButton *expandButtonOf(const Panel *card)
{
    for (int n = 0; n < card->controlCount(); ++n) {
        if (auto *button = control_cast<PushButton>(card->control(n)); button && button->isExpandable())
            return button;
    }
    return nullptr;
}

// The states of a card that assistive technology hears of when they change.
int statesOf(const Panel *card)
{
    int states = card->isSelected() ? Selected : 0;
    if (const PushButton *button = expandButtonOf(card))
        states |= button->isExpanded() ? Expandable | Expanded : Expandable;
    return states;
}

QString translated(const char *text)
{
    return QCoreApplication::translate("Controls::Accessibility", text);
}

// The parts of a card that assistive technology sees, in the card's order, are its labels and its
// buttons: image slots show nothing and hidden edits hold data.
QList<Control *> accessiblePartsOf(const Panel *card)
{
    QList<Control *> parts;
    for (int n = 0; n < card->controlCount(); ++n) {
        const Control::Kind kind = card->control(n)->kind();
        if (kind == Control::Kind::Label || kind == Control::Kind::PushButton)
            parts.append(card->control(n));
    }
    return parts;
}

// Qt's AT-SPI bridge drops a change of the expanded state: it sends object:state-changed for a
// change of the checked, active, enabled and focused states only. So it is in Qt 6.4.2 and 6.8.2
// (Debian 12 and 13); the program sends the event itself up to the newest Qt seen to drop it.
const QVersionNumber bridgeDropsExpandedBefore(6, 9, 0);

// Sends object:state-changed:expanded of iface as Qt's AT-SPI bridge sends its other state
// changes, on the bridge's own connection to the accessibility bus and on the path that the bridge
// gives an interface that is no QObject's, where the bridge in use does not send it itself.
void tellExpandedWhereQtDoesNot(QAccessibleInterface *iface, bool expanded)
{
    static const bool qtDrops = QLibraryInfo::version() < bridgeDropsExpandedBefore;
    if (!qtDrops)
        return;
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal << QStringLiteral("expanded") << int(expanded) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariantMap();
    bus.send(signal);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
using AttributesInterface = QAccessibleAttributesInterface;

// The custom attributes of an interface, which Qt's AT-SPI bridge hands on as they are, as key's
// value; nothing for another key.
QVariant customAttributes(QAccessible::Attribute key, const QHash<QString, QString> &attributes)
{
    return key == QAccessible::Attribute::Custom ? QVariant::fromValue(attributes) : QVariant();
}
#else
// Qt has an accessible attributes interface from 6.8 on.
struct AttributesInterface
{
};
#endif

} // namespace

// What assistive technology has of one list: the interfaces made for its controls, by id, as Qt's
// item views keep those of their cells, and what it has yet to hear of the list's changes, told
// once the event loop runs.
class ListAccessibility final : public ScrollBox::Accessibility
{
public:
    explicit ListAccessibility(ScrollBox *list)
        : m_list(list)
    { }
    ~ListAccessibility() override
    {
        for (const QAccessible::Id id : std::as_const(m_ids))
            QAccessible::deleteAccessibleInterface(id);
    }
    Q_DISABLE_COPY_MOVE(ListAccessibility)

    static ListAccessibility &of(ScrollBox *list)
    {
        return static_cast<ListAccessibility &>(*list->accessibility());
    }

    QAccessibleInterface *interfaceOf(Control *control);
    // Tells assistive technology, once the event loop runs, how the accessible states of the card
    // of control (its selected state, and the expanded state of its expand button) differ from
    // what they are now; further calls for the same card before the event loop runs are ignored,
    // so that deselecting and reselecting an item within one handler tells nothing.
    void stateChanging(Control *control) override { stateChangingOf(cardOf(control)); }
    // Tells assistive technology, once the event loop runs and after the states above, of the
    // card that then has the focus of the list, if the list has Qt's: a handler that passes the
    // focus through several controls is heard once, for the last, and not at all when that is
    // where the focus was. gained: the list has just gained Qt's focus, after which its card is
    // told again.
    void focusMoved(bool gained) override;

private:
    void stateChangingOf(Panel *card);
    void tellLater();
    void tellUntold();
    void tell(Panel *card, int told);
    void tellFocus(bool gained);

    ScrollBox *m_list;
    QHash<const Control *, QAccessible::Id> m_ids;
    // The cards with changes yet to be told, with the states last told of each.
    QList<std::pair<Panel *, int>> m_untold;
    // A focus move yet to be told, and whether the list gained Qt's focus meanwhile.
    bool m_focusUntold = false;
    bool m_gained = false;
    bool m_queued = false;
    // The card whose focus was told last; nullptr for the list itself.
    const Panel *m_toldFocus = nullptr;
};

namespace {

// A card, a label or a push button, which lives as long as its list. A card is an item of its list
// that can be selected and opened, and its children are its parts; a label is static text; a push
// button can be pressed, and an expand button is named for what a press does to which card
// ("Expand Element3").
// The card, not its button, is what assistive technology follows: the card holds the accessible
// focus while its button has the keyboard focus, and the expanded state of its expand button. A
// screen reader gives a focused list item its place in the list and its selected state, which it
// gives no button inside one.
// Assistive technology that moves by objects picks a card as a click does, with the program's own
// click handler: that selects it and gives its button the focus. A press of a card is a press of its
// expand button.
class ControlAccessible : public QAccessibleInterface,
                          public QAccessibleActionInterface,
                          public AttributesInterface
{
public:
    explicit ControlAccessible(Control *control)
        : m_control(control)
        , m_list(control->list())
    { }

    Control *control() const { return m_control; }

    bool isValid() const override { return !m_list.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list->window()->windowHandle(); }
    QRect rect() const override
    {
        const QRect r = m_control->rectInList();
        return { m_list->client()->mapToGlobal(r.topLeft()), r.size() };
    }
    void setText(QAccessible::Text, const QString &) override { }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (t == QAccessible::AttributesInterface && m_control == card())
            return static_cast<QAccessibleAttributesInterface *>(this);
#endif
        const bool acts = t == QAccessible::ActionInterface && m_control->kind() != Control::Kind::Label;
        return acts ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // A card's place in its list, as a web page's list tells its items' (ARIA's posinset and
    // setsize): a screen reader that counts only the items that show, as Orca 48 does, would count
    // the cards in the view alone, since those out of it are invisible.
    QList<QAccessible::Attribute> attributeKeys() const override
    {
        return { QAccessible::Attribute::Custom };
    }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        return customAttributes(key,
            { { QStringLiteral("posinset"), QString::number(card()->index() + 1) },
                { QStringLiteral("setsize"),
                    QString::number(m_list->controlCount()) } });
    }
#endif

    QAccessible::Role role() const override
    {
        switch (m_control->kind()) {
        case Control::Kind::Panel:
            return QAccessible::ListItem;
        case Control::Kind::PushButton:
            return QAccessible::Button;
        default:
            return QAccessible::StaticText;
        }
    }

    QString text(QAccessible::Text t) const override
    {
        if (const auto *label = control_cast<Label>(m_control))
            return t == QAccessible::Name ? label->text() : QString();
        const auto *button = control_cast<PushButton>(m_control);
        if (!button)
            return t == QAccessible::Name ? card()->accessibleName() : QString();
        if (!button->isExpandable())
            return t == QAccessible::Name ? button->caption() : QString();
        // The card's name is in the button's own, which says what a press does to which card.
        if (t != QAccessible::Name)
            return QString();
        const bool expanded = button->isExpanded();
        const QString item = card()->accessibleName();
        if (item.isEmpty()) {
            return expanded ? translated(QT_TRANSLATE_NOOP("Controls::Accessibility", "Collapse"))
                            : translated(QT_TRANSLATE_NOOP("Controls::Accessibility", "Expand"));
        }
        //: The name of a card's button, which closes the card named %1.
        const char *collapse = QT_TRANSLATE_NOOP("Controls::Accessibility", "Collapse %1");
        //: The name of a card's button, which opens the card named %1.
        const char *expand = QT_TRANSLATE_NOOP("Controls::Accessibility", "Expand %1");
        return translated(expanded ? collapse : expand).arg(item);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // As Qt's item views report a cell that lies outside the view, a card scrolled out of the
        // view is invisible, and so are its parts.
        state.invisible = !m_control->isVisible() || !card()->isVisible() || !m_list->isVisible()
            || !m_list->viewRect().intersects(card()->geometry());
        if (m_control == card()) {
            state.selectable = true;
            state.selected = card()->isSelected();
            state.focusable = true;
            state.focused = hasAccessibleFocus();
            if (const PushButton *button = expandButtonOf(card())) {
                state.expandable = true;
                state.expanded = button->isExpanded();
            }
            return state;
        }
        // A part that lies wholly outside its card, as the fields of a closed card do, is offscreen.
        state.offscreen = !QRect(QPoint(0, 0), card()->geometry().size()).intersects(m_control->geometry());
        if (const auto *button = control_cast<PushButton>(m_control)) {
            state.focusable = button->focusPolicy() != Qt::NoFocus;
            state.pressed = m_list->isDown(button);
        }
        return state;
    }

    QAccessibleInterface *parent() const override
    {
        return m_control == card() ? QAccessible::queryAccessibleInterface(m_list.data())
                                   : accessibleInterfaceOf(card());
    }
    int childCount() const override
    {
        return m_control == card() ? int(accessiblePartsOf(card()).size()) : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        return m_control == card() ? accessibleInterfaceOf(accessiblePartsOf(card()).value(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *part = dynamic_cast<const ControlAccessible *>(child);
        return part && m_control == card() ? int(accessiblePartsOf(card()).indexOf(part->control())) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = childCount() - 1; i >= 0; --i) {
            if (QAccessibleInterface *c = child(i); c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }

    QStringList actionNames() const override
    {
        return { pressAction(), setFocusAction() };
    }
    void doAction(const QString &action) override
    {
        if (action != pressAction() && action != setFocusAction())
            return;
        if (auto *button = control_cast<PushButton>(m_control)) {
            if (action == setFocusAction())
                button->setFocus();
            else
                button->click();
        } else if (PushButton *expand = expandButtonOf(card()); expand && action == pressAction()) {
            expand->click();
        } else {
            m_control->click();
        }
    }
    QStringList keyBindingsForAction(const QString &) const override
    {
        return {};
    }

private:
    Panel *card() const
    {
        return cardOf(m_control);
    }

    // Whether the keyboard focus is on the card or a part of it, in the active window: as Qt's
    // widgets read as focused only while their window is active.
    bool hasAccessibleFocus() const
    {
        const Control *focus = m_list->focusedControl();
        return focus && cardOf(focus) == card() && m_list->hasFocus() && m_list->isActiveWindow();
    }

    Control *m_control;
    QPointer<ScrollBox> m_list;
};

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
using SelectionInterface = QAccessibleSelectionInterface;
#else
// Qt has an accessible selection interface from 6.5 on.
struct SelectionInterface
{
};
#endif

// A ScrollBox: a list whose children are its cards in their order. The viewport and the area that
// lie between the box and its cards mean nothing to a listener and are left out.
class ListAccessible : public QAccessibleWidget, public SelectionInterface, public AttributesInterface
{
public:
    explicit ListAccessible(ScrollBox *box)
        : QAccessibleWidget(box, QAccessible::List)
    { }

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Exactly one card is selected at a time: selecting one is clicking it, and a selection cannot
    // be cleared or grown.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::SelectionInterface)
            return static_cast<QAccessibleSelectionInterface *>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (t == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface *>(this);
#endif
        return QAccessibleWidget::interface_cast(t);
    }
    int selectedItemCount() const override
    {
        return int(selectedItems().size());
    }
    QList<QAccessibleInterface *> selectedItems() const override
    {
        QList<QAccessibleInterface *> items;
        for (int i = 0; i < box()->controlCount(); ++i) {
            if (box()->control(i)->isSelected())
                items.append(child(i));
        }
        return items;
    }
    bool select(QAccessibleInterface *childItem) override
    {
        const int index = indexOfChild(childItem);
        if (index < 0)
            return false;
        box()->control(index)->click();
        return true;
    }
    bool unselect(QAccessibleInterface *) override
    {
        return false;
    }
    bool selectAll() override
    {
        return false;
    }
    bool clear() override
    {
        return false;
    }
#endif

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The number of cards, as a web page's list tells the size of its set (setsize): a screen
    // reader that counts only the items that show, as Orca 48 does unless a list tells its size,
    // would count the cards in the view alone (see ControlAccessible::attributeValue()).
    QList<QAccessible::Attribute> attributeKeys() const override
    {
        return { QAccessible::Attribute::Custom };
    }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        return customAttributes(key,
            { { QStringLiteral("setsize"),
                QString::number(box()->controlCount()) } });
    }
#endif

    int childCount() const override
    {
        return box()->controlCount();
    }
    QAccessibleInterface *child(int index) const override
    {
        return accessibleInterfaceOf(box()->control(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *card = dynamic_cast<const ControlAccessible *>(child);
        return card ? box()->indexOf(card->control()) : -1;
    }

    // The card that holds the keyboard focus, as an item view's current cell.
    QAccessibleInterface *focusChild() const override
    {
        if (box()->hasFocus() && box()->focusedControl())
            return accessibleInterfaceOf(cardOf(box()->focusedControl()));
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // A card scrolled out of the view lies under no point of the screen.
        const QWidget *view = box()->viewport();
        if (!QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(x, y))
            return nullptr;
        Control *control = box()->store().controlAt(box()->client()->mapFromGlobal(QPoint(x, y)));
        return accessibleInterfaceOf(cardOf(control));
    }

private:
    ScrollBox *box() const
    {
        return static_cast<ScrollBox *>(widget());
    }
};

QAccessibleInterface *createAccessible(const QString &className, QObject *object)
{
    // The toolkit sees a plain widget in a form; a screen reader names a window by its title.
    if (className == QLatin1String(Form::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<Form *>(object), QAccessible::Window);
    if (className == QLatin1String(ScrollBox::staticMetaObject.className()))
        return new ListAccessible(static_cast<ScrollBox *>(object));
    return nullptr;
}

} // namespace

QAccessibleInterface *ListAccessibility::interfaceOf(Control *control)
{
    if (const auto id = m_ids.constFind(control); id != m_ids.cend())
        return QAccessible::accessibleInterface(*id);
    if (control->kind() == Control::Kind::Edit || control->kind() == Control::Kind::Image)
        return nullptr;
    auto *iface = new ControlAccessible(control);
    m_ids.insert(control, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

void ListAccessibility::stateChangingOf(Panel *card)
{
    // A handler changes a few cards at most, so a search of the list is cheap.
    for (const auto &entry : std::as_const(m_untold)) {
        if (entry.first == card)
            return;
    }
    m_untold.append({ card, statesOf(card) });
    tellLater();
}

void ListAccessibility::focusMoved(bool gained)
{
    m_focusUntold = true;
    m_gained = m_gained || gained;
    tellLater();
}

void ListAccessibility::tellLater()
{
    // Queued on the list, so that a list destroyed meanwhile takes the call with it.
    if (!std::exchange(m_queued, true))
        QMetaObject::invokeMethod(
            m_list, [this] { tellUntold(); }, Qt::QueuedConnection);
}

void ListAccessibility::tellUntold()
{
    m_queued = false;
    const QList<std::pair<Panel *, int>> untold = std::exchange(m_untold, {});
    for (const auto &[card, told] : untold)
        tell(card, told);
    if (std::exchange(m_focusUntold, false))
        tellFocus(std::exchange(m_gained, false));
}

// Sends the events for the states of card that differ from told.
void ListAccessibility::tell(Panel *card, int told)
{
    const int now = statesOf(card);
    const int changed = told ^ now;
    QAccessibleInterface *iface = changed ? interfaceOf(card) : nullptr;
    if (!iface)
        return;

    QAccessible::State states;
    states.selected = (changed & Selected) != 0;
    states.expanded = (changed & Expanded) != 0;
    QAccessibleStateChangeEvent stateChange(iface, states);
    QAccessible::updateAccessibility(&stateChange);

    if (changed & Selected) {
        // The AT-SPI bridge reports the selected state only on the selection events.
        QAccessibleEvent selection(
            iface, (now & Selected) ? QAccessible::Selection : QAccessible::SelectionRemove);
        QAccessible::updateAccessibility(&selection);
    }
    if (changed & Expanded) {
        tellExpandedWhereQtDoesNot(iface, (now & Expanded) != 0);
        // An expand button's name says what a press will do.
        if (PushButton *button = expandButtonOf(card)) {
            QAccessibleEvent name(interfaceOf(button), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&name);
        }
    }
}

// The focus event of the card that has the list's focus, made from the card's own interface. Qt
// sends the list's own focus event after the list's focusInEvent(), so this one, sent later from
// the event loop, is the last that a listener hears.
// A move that ends on the card that the last one told of is not told again, unless the list has
// just gained Qt's focus (gained), which Qt has then told of the list itself.
void ListAccessibility::tellFocus(bool gained)
{
    Control *focus = m_list->focusedControl();
    Panel *card = cardOf(focus);
    if (!m_list->hasFocus() || (!gained && m_toldFocus == card))
        return;
    m_toldFocus = card;
    QAccessibleInterface *iface = card ? interfaceOf(card) : QAccessible::queryAccessibleInterface(m_list);
    if (!iface || (gained && !card))
        return;
    QAccessibleEvent event(iface, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void installAccessibility()
{
    // Qt installs a factory once however often it is given.
    QAccessible::installFactory(createAccessible);
    ScrollBox::setAccessibilityMaker([](ScrollBox *list) -> std::unique_ptr<ScrollBox::Accessibility> {
        return std::make_unique<ListAccessibility>(list);
    });
}

QAccessibleInterface *accessibleInterfaceOf(Control *control)
{
    return control ? ListAccessibility::of(control->list()).interfaceOf(control) : nullptr;
}

} // namespace Controls
