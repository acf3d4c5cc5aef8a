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
#include <QHash>
#include <QPointer>
#include <QWindow>

#include <utility>

namespace Controls {

namespace {

enum StateBit { Selected = 1, Expandable = 2, Expanded = 4 };

int statesOf(const Control *control)
{
    int states = 0;
    if (const auto *card = control_cast<Panel>(control)) {
        if (card->isSelected())
            states |= Selected;
    } else if (const auto *button = control_cast<PushButton>(control)) {
        if (button->isExpandable())
            states |= Expandable;
        if (button->isExpanded())
            states |= Expanded;
    }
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

// The interfaces made for the controls, by id, as Qt keeps those of item-view cells.
QHash<const Control *, QAccessible::Id> &interfaceIds()
{
    static QHash<const Control *, QAccessible::Id> ids;
    return ids;
}

// A card, a label or a push button, which lives as long as its list. A card is an item of its list
// that can be selected, and its children are its parts; a label is static text; a push button can
// be pressed and focused, and an expand button is named for what a press does to which card
// ("Expand Element3").
// Assistive technology that moves by objects picks a card as a click does, with the program's own
// click handler: that selects it and gives its button the focus.
class ControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface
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
        const bool acts = t == QAccessible::ActionInterface && m_control->kind() != Control::Kind::Label;
        return acts ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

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
        // The card's name is in the button's own: a screen reader speaks no name of a list item
        // that the focus lies inside, and may be told to speak no descriptions.
        if (t != QAccessible::Name)
            return QString();
        const bool expanded = button->isExpanded();
        const QString item = card()->accessibleName();
        if (item.isEmpty())
            return expanded ? translated("Collapse") : translated("Expand");
        return (expanded ? translated("Collapse %1") : translated("Expand %1")).arg(item);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_control->isVisible() || !card()->isVisible() || !m_list->isVisible();
        state.focused = m_control == m_list->focusedControl() && m_list->hasFocus();
        if (m_control == card()) {
            state.selectable = true;
            state.selected = card()->isSelected();
            return state;
        }
        // A part that lies wholly outside its card, as the fields of a closed card do, is offscreen.
        state.offscreen = !QRect(QPoint(0, 0), card()->geometry().size()).intersects(m_control->geometry());
        if (const auto *button = control_cast<PushButton>(m_control)) {
            state.focusable = button->focusPolicy() != Qt::NoFocus;
            state.pressed = m_list->isDown(button);
            state.expandable = button->isExpandable();
            state.expanded = button->isExpanded();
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

    QStringList actionNames() const override { return { pressAction(), setFocusAction() }; }
    void doAction(const QString &action) override
    {
        if (auto *button = control_cast<PushButton>(m_control); button && action == setFocusAction())
            button->setFocus();
        else if (action == pressAction() || action == setFocusAction())
            m_control->click();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    Panel *card() const
    {
        return m_control->parent() ? m_control->parent() : static_cast<Panel *>(m_control);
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
class ListAccessible : public QAccessibleWidget, public SelectionInterface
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

    QAccessibleInterface *focusChild() const override
    {
        if (box()->hasFocus() && box()->focusedControl())
            return accessibleInterfaceOf(box()->focusedControl());
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // A card scrolled out of the view lies under no point of the screen.
        const QWidget *view = box()->viewport();
        if (!QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(x, y))
            return nullptr;
        Control *control = box()->store().controlAt(box()->client()->mapFromGlobal(QPoint(x, y)));
        return accessibleInterfaceOf(control && control->parent() ? control->parent() : control);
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

// A control with changes that assistive technology has yet to hear of, and the states it last
// heard of; or, without a control, a list whose focus it has yet to hear of (told: whether the list
// gained Qt's focus meanwhile).
struct Untold
{
    QPointer<ScrollBox> list;
    Control *control = nullptr;
    int told = 0;
};

QList<Untold> &untold()
{
    static QList<Untold> entries;
    return entries;
}

// The control of each list whose focus assistive technology heard of last.
QHash<const ScrollBox *, const Control *> &toldFocus()
{
    static QHash<const ScrollBox *, const Control *> focus;
    return focus;
}

// Sends the events for the states of control that differ from told.
void tell(Control *control, int told)
{
    const int now = statesOf(control);
    const int changed = told ^ now;
    QAccessibleInterface *iface = changed ? accessibleInterfaceOf(control) : nullptr;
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
        // An expand button's name says what a press will do.
        QAccessibleEvent name(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
    }
}

// The focus event of list's focused control, made from the control's own interface. Qt sends the
// list's own focus event after the list's focusInEvent(), so this one, sent later from the event
// loop, is the last that a listener hears.
// A move that ends where the last one told did is not told again, unless the list has just gained
// Qt's focus (gained), which Qt has then told of the list itself.
void tellFocus(ScrollBox *list, bool gained)
{
    Control *focus = list->focusedControl();
    if (!list->hasFocus() || (!gained && toldFocus().value(list) == focus))
        return;
    toldFocus().insert(list, focus);
    QAccessibleInterface *iface
        = focus ? accessibleInterfaceOf(focus) : QAccessible::queryAccessibleInterface(list);
    if (!iface || (gained && !focus))
        return;
    QAccessibleEvent event(iface, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void tellUntold()
{
    const QList<Untold> entries = std::exchange(untold(), {});
    for (const Untold &entry : entries) {
        if (entry.list && entry.control)
            tell(entry.control, entry.told);
    }
    for (const Untold &entry : entries) {
        if (entry.list && !entry.control)
            tellFocus(entry.list, entry.told != 0);
    }
}

void remember(const Untold &entry)
{
    QList<Untold> &entries = untold();
    // A handler changes a few controls at most, so a search of the list is cheap.
    for (Untold &other : entries) {
        if (other.list == entry.list && other.control == entry.control) {
            if (!entry.control)
                other.told |= entry.told;
            return;
        }
    }
    if (entries.isEmpty())
        QMetaObject::invokeMethod(qApp, tellUntold, Qt::QueuedConnection);
    entries.append(entry);
}

// What the lists tell assistive technology, through ScrollBox's notices.
class ListNotices final : public ScrollBox::Notices
{
public:
    void stateChanging(Control *control) override
    {
        remember({ control->list(), control, statesOf(control) });
    }
    void focusMoved(ScrollBox *list, bool gained) override { remember({ list, nullptr, int(gained) }); }
    void destroyed(const ScrollBox *list) override
    {
        toldFocus().remove(list);
        auto &ids = interfaceIds();
        for (auto it = ids.begin(); it != ids.end();) {
            if (it.key()->list() == list) {
                QAccessible::deleteAccessibleInterface(it.value());
                it = ids.erase(it);
            } else {
                ++it;
            }
        }
    }
};

} // namespace

void installAccessibility()
{
    // Qt installs a factory once however often it is given.
    QAccessible::installFactory(createAccessible);
    static ListNotices notices;
    ScrollBox::setNotices(&notices);
}

QAccessibleInterface *accessibleInterfaceOf(Control *control)
{
    if (!control)
        return nullptr;
    if (const auto id = interfaceIds().constFind(control); id != interfaceIds().cend())
        return QAccessible::accessibleInterface(*id);
    if (control->kind() == Control::Kind::Edit || control->kind() == Control::Kind::Image)
        return nullptr;
    auto *iface = new ControlAccessible(control);
    interfaceIds().insert(control, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

} // namespace Controls
