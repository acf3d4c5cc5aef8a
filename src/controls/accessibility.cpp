// SPDX-License-Identifier: MIT
#include "controls/accessibility.h"

#include "controls/buttonwidget.h"
#include "controls/form.h"
#include "controls/label.h"
#include "controls/panel.h"
#include "controls/panelwidget.h"
#include "controls/pushbutton.h"
#include "controls/scrollbox.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

#include <utility>

namespace Controls {

namespace {

enum StateBit { Selected = 1, Expandable = 2, Expanded = 4 };

int statesOf(const QObject *control)
{
    int states = 0;
    if (const auto *panel = qobject_cast<const Panel *>(control)) {
        if (panel->isSelected())
            states |= Selected;
    } else if (const auto *button = qobject_cast<const PushButton *>(control)) {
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

// A caption as it reads: without the '&' that marks a mnemonic, "&&" standing for one '&'.
QString withoutMnemonic(QString text)
{
    for (qsizetype i = text.indexOf(u'&'); i >= 0; i = text.indexOf(u'&', i + 1))
        text.remove(i, 1);
    return text;
}

// Where a panel lies on the screen, with or without a widget.
QRect globalRectOf(const Panel *panel)
{
    if (const QWidget *host = panel->host())
        return { host->mapToGlobal(panel->geometry().topLeft()), panel->geometry().size() };
    const QWidget *widget = panel->realisedWidget();
    return widget ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
}

QWindow *windowOf(const Panel *panel)
{
    const QWidget *widget = panel->host() ? panel->host() : panel->realisedWidget();
    return widget ? widget->window()->windowHandle() : nullptr;
}

// The parts of a panel that assistive technology sees, in the panel's order: its buttons and its
// labels. Image slots show nothing and hidden edits hold data, so they are left out.
QList<QObject *> accessiblePartsOf(const Panel *panel)
{
    QList<QObject *> parts;
    for (int n = 0; n < panel->controlCount(); ++n) {
        Control *control = panel->control(n);
        if (qobject_cast<PushButton *>(control) || qobject_cast<Label *>(control))
            parts.append(control);
    }
    return parts;
}

// The control that an interface stands for: its object, or the control whose widget that is.
const QObject *controlOf(const QAccessibleInterface *iface)
{
    const QObject *object = iface ? iface->object() : nullptr;
    if (const auto *widget = qobject_cast<const PanelWidget *>(object))
        return widget->panel();
    if (const auto *widget = qobject_cast<const ButtonWidget *>(object))
        return widget->button();
    return object;
}

// What the controls without a widget share: the window they are in, and their children found by
// place.
class ControlAccessible : public QAccessibleObject
{
public:
    using QAccessibleObject::QAccessibleObject;

    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface *c = child(i);
            if (c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
};

// A ScrollBox: a list whose children are the box's controls in their order, with a widget or
// without. The viewport and the client that lie between the box and its controls mean nothing to
// a listener and are left out.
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
        Control *control = box()->control(index);
        return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *control = qobject_cast<const Control *>(controlOf(child));
        return control ? box()->indexOf(control) : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // A control scrolled out of the view lies under no point of the screen.
        const QWidget *view = box()->viewport();
        if (!QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(x, y))
            return nullptr;
        const QPoint inClient = box()->client()->mapFromGlobal(QPoint(x, y));
        for (int i = box()->controlCount() - 1; i >= 0; --i) {
            const Control *control = box()->control(i);
            if (control->isVisible() && control->geometry().contains(inClient))
                return child(i);
        }
        return nullptr;
    }

private:
    ScrollBox *box() const
    {
        return static_cast<ScrollBox *>(widget());
    }
};

// A Panel. A control of a ScrollBox is an item of its list, which can be selected; any other panel
// is a plain pane. Its children are its parts (see accessiblePartsOf()).
class PanelAccessible : public ControlAccessible, public QAccessibleActionInterface
{
public:
    explicit PanelAccessible(Panel *panel)
        : ControlAccessible(panel)
    { }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return ControlAccessible::interface_cast(t);
    }

    // Assistive technology that moves by objects picks a card as a click does, with the program's
    // own click handler: that selects it and gives its button the focus.
    QStringList actionNames() const override { return { pressAction(), setFocusAction() }; }

    void doAction(const QString &action) override
    {
        if (action == pressAction() || action == setFocusAction())
            panel()->click();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QAccessible::Role role() const override
    {
        return panel()->list() ? QAccessible::ListItem : QAccessible::Pane;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? panel()->accessibleName() : QString();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QWidget *host = panel()->host();
        if (!panel()->isVisible() || (host && !host->isVisible()))
            state.invisible = true;
        if (panel()->list()) {
            state.selectable = true;
            state.selected = panel()->isSelected();
        }
        return state;
    }

    QRect rect() const override { return globalRectOf(panel()); }
    QWindow *window() const override { return windowOf(panel()); }

    QAccessibleInterface *parent() const override
    {
        QObject *up = panel()->list() ? static_cast<QObject *>(panel()->list()) : panel()->host();
        return up ? QAccessible::queryAccessibleInterface(up) : nullptr;
    }

    int childCount() const override { return int(accessiblePartsOf(panel()).size()); }

    QAccessibleInterface *child(int index) const override
    {
        QObject *part = accessiblePartsOf(panel()).value(index);
        return part ? QAccessible::queryAccessibleInterface(part) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(accessiblePartsOf(panel()).indexOf(controlOf(child))) : -1;
    }

private:
    Panel *panel() const { return static_cast<Panel *>(object()); }
};

// A part of a panel: it lies where its panel lies, and is as shown as its panel is.
class PartAccessible : public ControlAccessible
{
public:
    PartAccessible(Control *part, Panel *panel)
        : ControlAccessible(part)
        , m_panel(panel)
    { }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessible::queryAccessibleInterface(m_panel)->state();
        QAccessible::State own;
        own.invisible = state.invisible || !part()->isVisible();
        // A part that lies wholly outside its panel, as the fields of a closed card do, is
        // offscreen.
        own.offscreen = !QRect(QPoint(0, 0), m_panel->geometry().size()).intersects(part()->geometry());
        return own;
    }

    QRect rect() const override { return part()->geometry().translated(globalRectOf(m_panel).topLeft()); }

    QWindow *window() const override { return windowOf(m_panel); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_panel); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

protected:
    Control *part() const { return static_cast<Control *>(object()); }

private:
    Panel *m_panel;
};

// A Label: static text that reads as the label says.
class LabelAccessible : public PartAccessible
{
public:
    explicit LabelAccessible(Label *label)
        : PartAccessible(label, label->panel())
    { }

    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Label *>(part())->text() : QString();
    }
};

// A PushButton: a push button that assistive technology can press and focus. An expand button is
// named for what a press does and described with the name of the item it opens and closes.
class ButtonAccessible : public PartAccessible, public QAccessibleActionInterface
{
public:
    explicit ButtonAccessible(PushButton *button)
        : PartAccessible(button, button->panel())
    { }

    QAccessible::Role role() const override { return QAccessible::Button; }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return PartAccessible::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        const bool expanded = button()->isExpanded();
        if (!button()->isExpandable())
            return t == QAccessible::Name ? withoutMnemonic(button()->caption()) : QString();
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
    PushButton *button() const { return static_cast<PushButton *>(part()); }
};

// The widget of a control while it has one. Qt tells assistive technology of the widget's focus,
// showing and hiding, so the widget answers as its control does: the same name, role, states,
// place and parent.
class WidgetAccessible : public QAccessibleInterface
{
public:
    WidgetAccessible(QWidget *widget, QObject *control)
        : m_widget(widget)
        , m_control(control)
    { }

    bool isValid() const override { return m_widget && m_control && control(); }
    QObject *object() const override { return m_widget; }
    QWindow *window() const override { return control()->window(); }
    QAccessibleInterface *focusChild() const override { return control()->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override { return control()->childAt(x, y); }
    QAccessibleInterface *parent() const override { return control()->parent(); }
    QAccessibleInterface *child(int index) const override { return control()->child(index); }
    int childCount() const override { return control()->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return control()->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return control()->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { control()->setText(t, text); }
    QRect rect() const override { return control()->rect(); }
    QAccessible::Role role() const override { return control()->role(); }
    QAccessible::State state() const override { return control()->state(); }
    void *interface_cast(QAccessible::InterfaceType t) override { return control()->interface_cast(t); }

private:
    QAccessibleInterface *control() const { return QAccessible::queryAccessibleInterface(m_control); }

    QPointer<QWidget> m_widget;
    QPointer<QObject> m_control;
};

// Toolkit factories are asked for each class of an object from the most derived one up, so
// subclasses of the controls get these interfaces too unless a factory knows them better.
QAccessibleInterface *createAccessible(const QString &className, QObject *object)
{
    // The toolkit sees a plain widget in a form; a screen reader names a window by its title.
    if (className == QLatin1String(Form::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<Form *>(object), QAccessible::Window);
    if (className == QLatin1String(ScrollBox::staticMetaObject.className()))
        return new ListAccessible(static_cast<ScrollBox *>(object));
    if (className == QLatin1String(Panel::staticMetaObject.className()))
        return new PanelAccessible(static_cast<Panel *>(object));
    if (className == QLatin1String(Label::staticMetaObject.className()))
        return new LabelAccessible(static_cast<Label *>(object));
    if (className == QLatin1String(PushButton::staticMetaObject.className()))
        return new ButtonAccessible(static_cast<PushButton *>(object));
    if (className == QLatin1String(PanelWidget::staticMetaObject.className()))
        return new WidgetAccessible(
            static_cast<QWidget *>(object), static_cast<PanelWidget *>(object)->panel());
    if (className == QLatin1String(ButtonWidget::staticMetaObject.className()))
        return new WidgetAccessible(
            static_cast<QWidget *>(object), static_cast<ButtonWidget *>(object)->button());
    return nullptr;
}

// A control with changes that assistive technology has yet to hear of, and the states it last
// heard of.
struct Untold
{
    QPointer<QObject> control;
    int told = 0;
};

QList<Untold> &untold()
{
    static QList<Untold> controls;
    return controls;
}

// Sends the events for the states of control that differ from told.
void tell(QObject *control, int told)
{
    const int now = statesOf(control);
    const int changed = told ^ now;
    if (changed == 0)
        return;

    QAccessible::State states;
    states.selected = (changed & Selected) != 0;
    states.expanded = (changed & Expanded) != 0;
    QAccessibleStateChangeEvent stateChange(control, states);
    QAccessible::updateAccessibility(&stateChange);

    if (changed & Selected) {
        // The AT-SPI bridge reports the selected state only on the selection events.
        QAccessibleEvent selection(
            control, (now & Selected) ? QAccessible::Selection : QAccessible::SelectionRemove);
        QAccessible::updateAccessibility(&selection);
    }
    if (changed & Expanded) {
        // An expand button's name and description say what a press will do.
        QAccessibleEvent name(control, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
        QAccessibleEvent description(control, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&description);
    }
}

void tellUntold()
{
    const QList<Untold> controls = std::exchange(untold(), {});
    for (const Untold &entry : controls) {
        if (entry.control)
            tell(entry.control, entry.told);
    }
}

} // namespace

void installAccessibility()
{
    // Qt installs a factory once however often it is given.
    QAccessible::installFactory(createAccessible);
}

void accessibleStateChanging(QObject *control)
{
    // A handler changes the states of a few controls at most, so a search of the list is cheap.
    QList<Untold> &controls = untold();
    for (const Untold &entry : std::as_const(controls)) {
        if (entry.control == control)
            return;
    }
    if (controls.isEmpty())
        QMetaObject::invokeMethod(qApp, tellUntold, Qt::QueuedConnection);
    controls.append({ control, statesOf(control) });
}

} // namespace Controls
