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

bool isAccessiblePart(const Control *part)
{
    return part->kind() == Control::Kind::Label || part->kind() == Control::Kind::PushButton;
}

// The parts of a card that assistive technology sees, in the card's order, are its buttons and its
// labels: image slots show nothing and hidden edits hold data.
int accessiblePartCount(const Panel *card)
{
    int count = 0;
    for (int n = 0; n < card->controlCount(); ++n)
        count += int(isAccessiblePart(card->control(n)));
    return count;
}

Control *accessiblePart(const Panel *card, int index)
{
    for (int n = 0; n < card->controlCount() && index >= 0; ++n) {
        if (isAccessiblePart(card->control(n)) && index-- == 0)
            return card->control(n);
    }
    return nullptr;
}

int accessiblePartIndex(const Panel *card, const Control *part)
{
    int index = 0;
    for (int n = 0; n < card->controlCount(); ++n) {
        if (card->control(n) == part)
            return isAccessiblePart(part) ? index : -1;
        index += int(isAccessiblePart(card->control(n)));
    }
    return -1;
}

// The interfaces made for the controls, by id, as Qt keeps those of item-view cells.
QHash<const Control *, QAccessible::Id> &interfaceIds()
{
    static QHash<const Control *, QAccessible::Id> ids;
    return ids;
}

// What the interfaces of the cards and their parts share: the control they stand for, which lives
// as long as its list, and where it lies on the screen.
class ControlAccessible : public QAccessibleInterface
{
public:
    explicit ControlAccessible(Control *control)
        : m_control(control)
        , m_list(control->list())
    { }

    bool isValid() const override { return !m_list.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list->window()->windowHandle(); }
    QRect rect() const override
    {
        const QRect r = m_control->rectInList();
        return { m_list->client()->mapToGlobal(r.topLeft()), r.size() };
    }
    void setText(QAccessible::Text, const QString &) override { }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface *c = child(i);
            if (c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }

    Control *control() const { return m_control; }

protected:
    ScrollBox *list() const { return m_list; }

private:
    Control *m_control;
    QPointer<ScrollBox> m_list;
};

// A card: an item of its list, which can be selected. Its children are its parts (see
// accessiblePartCount()).
class CardAccessible : public ControlAccessible, public QAccessibleActionInterface
{
public:
    using ControlAccessible::ControlAccessible;

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    // Assistive technology that moves by objects picks a card as a click does, with the program's
    // own click handler: that selects it and gives its button the focus.
    QStringList actionNames() const override { return { pressAction(), setFocusAction() }; }
    void doAction(const QString &action) override
    {
        if (action == pressAction() || action == setFocusAction())
            card()->click();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? card()->accessibleName() : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !card()->isVisible() || !list()->isVisible();
        state.selectable = true;
        state.selected = card()->isSelected();
        state.focused = card() == list()->focusedControl() && list()->hasFocus();
        return state;
    }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(list()); }
    int childCount() const override { return accessiblePartCount(card()); }
    QAccessibleInterface *child(int index) const override
    {
        return accessibleInterfaceOf(accessiblePart(card(), index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *part = dynamic_cast<const ControlAccessible *>(child);
        return part ? accessiblePartIndex(card(), part->control()) : -1;
    }

private:
    Panel *card() const { return static_cast<Panel *>(control()); }
};

// A part of a card: it is as shown as its card is, and offscreen where it lies outside the card,
// as the fields of a closed card do.
class PartAccessible : public ControlAccessible
{
public:
    using ControlAccessible::ControlAccessible;

    QAccessible::State state() const override
    {
        const Panel *card = control()->parent();
        QAccessible::State state;
        state.invisible = !control()->isVisible() || !card->isVisible() || !list()->isVisible();
        state.offscreen = !QRect(QPoint(0, 0), card->geometry().size()).intersects(control()->geometry());
        return state;
    }

    QAccessibleInterface *parent() const override { return accessibleInterfaceOf(control()->parent()); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

// A Label: static text that reads as the label says.
class LabelAccessible : public PartAccessible
{
public:
    using PartAccessible::PartAccessible;

    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Label *>(control())->text() : QString();
    }
};

// A PushButton: a push button that assistive technology can press and focus. An expand button is
// named for what a press does and described with the name of the card it opens and closes.
class ButtonAccessible : public PartAccessible, public QAccessibleActionInterface
{
public:
    using PartAccessible::PartAccessible;

    QAccessible::Role role() const override { return QAccessible::Button; }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        const bool expanded = button()->isExpanded();
        if (!button()->isExpandable())
            return t == QAccessible::Name ? button()->caption() : QString();
        if (t == QAccessible::Name)
            return expanded ? translated("Collapse") : translated("Expand");
        if (t == QAccessible::Description) {
            const QString item = button()->panel()->accessibleName();
            if (!item.isEmpty())
                return (expanded ? translated("Collapse %1") : translated("Expand %1")).arg(item);
        }
        return QString();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = PartAccessible::state();
        state.focusable = button()->focusPolicy() != Qt::NoFocus;
        state.focused = button()->hasFocus();
        state.pressed = button()->isDown();
        state.expandable = button()->isExpandable();
        state.expanded = button()->isExpanded();
        return state;
    }

    QStringList actionNames() const override { return { pressAction(), setFocusAction() }; }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            button()->click();
        else if (action == setFocusAction())
            button()->setFocus();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    PushButton *button() const { return static_cast<PushButton *>(control()); }
};

// A ScrollBox: a list whose children are its cards in their order. The viewport and the area that
// lie between the box and its cards mean nothing to a listener and are left out.
class ListAccessible : public QAccessibleWidget
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    ,
                       public QAccessibleSelectionInterface
#endif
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
        Control *control = box()->controlAt(box()->client()->mapFromGlobal(QPoint(x, y)));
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
        // An expand button's name and description say what a press will do.
        QAccessibleEvent name(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
        QAccessibleEvent description(iface, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&description);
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

} // namespace

void installAccessibility()
{
    // Qt installs a factory once however often it is given.
    QAccessible::installFactory(createAccessible);
}

QAccessibleInterface *accessibleInterfaceOf(Control *control)
{
    if (!control)
        return nullptr;
    if (const auto id = interfaceIds().constFind(control); id != interfaceIds().cend())
        return QAccessible::accessibleInterface(*id);
    QAccessibleInterface *iface = nullptr;
    switch (control->kind()) {
    case Control::Kind::Panel:
        iface = new CardAccessible(control);
        break;
    case Control::Kind::Label:
        iface = new LabelAccessible(control);
        break;
    case Control::Kind::PushButton:
        iface = new ButtonAccessible(control);
        break;
    case Control::Kind::Edit:
    case Control::Kind::Image:
        return nullptr;
    }
    interfaceIds().insert(control, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

void accessibleStateChanging(Control *control)
{
    remember({ control->list(), control, statesOf(control) });
}

void accessibleFocusMoved(ScrollBox *list, bool gained)
{
    remember({ list, nullptr, int(gained) });
}

void releaseAccessibleInterfaces(const ScrollBox *list)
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

} // namespace Controls
