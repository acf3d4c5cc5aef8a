// SPDX-License-Identifier: MIT
#include "controls/accessibility.h"

#include "controls/form.h"
#include "controls/label.h"
#include "controls/panel.h"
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

// The ScrollBox of which widget is a control, or nullptr.
ScrollBox *listOf(const QWidget *widget)
{
    const QWidget *client = widget->parentWidget();
    for (QWidget *w = client ? client->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *box = qobject_cast<ScrollBox *>(w))
            return box->client() == client ? box : nullptr;
    }
    return nullptr;
}

// The state that QAccessibleWidget gives, except that a control which its list holds back while it
// lies far from the view, and what lies on it, read as shown: to a listener they are items of the
// list, out of view like any other.
QAccessible::State shownState(QAccessible::State state, const QWidget *widget)
{
    if (state.invisible && ScrollBox::isHeldBack(widget))
        state.invisible = false;
    return state;
}

// Where such a control lies on the screen; QAccessibleWidget gives a hidden widget no place.
QRect shownRect(const QRect &rect, const QWidget *widget)
{
    if (!rect.isEmpty() || !ScrollBox::isHeldBack(widget))
        return rect;
    return { widget->mapToGlobal(QPoint(0, 0)), widget->size() };
}

// A ScrollBox: a list whose children are the box's controls in their order. The viewport and the
// client that lie between the box and its controls mean nothing to a listener and are left out.
class ListAccessible : public QAccessibleWidget
{
public:
    explicit ListAccessible(ScrollBox *box)
        : QAccessibleWidget(box, QAccessible::List)
    { }

    int childCount() const override { return box()->controlCount(); }

    QAccessibleInterface *child(int index) const override
    {
        QWidget *control = box()->control(index);
        return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        QObject *object = child ? child->object() : nullptr;
        return object && object->isWidgetType() ? box()->indexOf(static_cast<QWidget *>(object)) : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // A control scrolled out of the view lies under no point of the screen.
        const QWidget *view = box()->viewport();
        if (!QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(x, y))
            return nullptr;
        return QAccessibleWidget::childAt(x, y);
    }

private:
    ScrollBox *box() const { return static_cast<ScrollBox *>(widget()); }
};

// The parts of a panel that assistive technology sees, in the panel's order: its child widgets and
// its labels. Image slots show nothing and hidden edits hold data, so they are left out.
QList<QObject *> accessiblePartsOf(const Panel *panel)
{
    QList<QObject *> parts;
    for (int n = 0; n < panel->controlCount(); ++n) {
        QObject *control = panel->control(n);
        if (control->isWidgetType() || qobject_cast<Label *>(control))
            parts.append(control);
    }
    return parts;
}

// A Panel. A control of a ScrollBox is an item of its list, which can be selected; any other panel
// is a plain pane. Its children are its parts (see accessiblePartsOf()), labels included, which
// have no widget of their own.
class PanelAccessible : public QAccessibleWidget
{
public:
    explicit PanelAccessible(Panel *panel)
        : QAccessibleWidget(panel, QAccessible::Pane)
    { }

    QAccessible::Role role() const override
    {
        return listOf(widget()) ? QAccessible::ListItem : QAccessible::Pane;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = shownState(QAccessibleWidget::state(), widget());
        if (listOf(widget())) {
            state.selectable = true;
            state.selected = panel()->isSelected();
        }
        return state;
    }

    QRect rect() const override { return shownRect(QAccessibleWidget::rect(), widget()); }

    QAccessibleInterface *parent() const override
    {
        if (ScrollBox *box = listOf(widget()))
            return QAccessible::queryAccessibleInterface(box);
        return QAccessibleWidget::parent();
    }

    int childCount() const override { return int(accessiblePartsOf(panel()).size()); }

    QAccessibleInterface *child(int index) const override
    {
        QObject *part = accessiblePartsOf(panel()).value(index);
        return part ? QAccessible::queryAccessibleInterface(part) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(accessiblePartsOf(panel()).indexOf(child->object())) : -1;
    }

private:
    Panel *panel() const { return static_cast<Panel *>(widget()); }
};

// A Label: static text that reads as the label says. It has no widget: it lies on its panel, whose
// child it is. A label that lies wholly outside its panel, as the fields of a closed card do, is
// offscreen.
class LabelAccessible : public QAccessibleObject
{
public:
    explicit LabelAccessible(Label *label)
        : QAccessibleObject(label)
    { }

    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? label()->text() : QString();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const Panel *panel = label()->panel();
        if (!panel->isVisible() && !ScrollBox::isHeldBack(panel))
            state.invisible = true;
        if (!panel->rect().intersects(label()->geometry()))
            state.offscreen = true;
        return state;
    }

    QRect rect() const override
    {
        const QRect area = label()->geometry();
        return { label()->panel()->mapToGlobal(area.topLeft()), area.size() };
    }

    QWindow *window() const override { return label()->panel()->window()->windowHandle(); }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(label()->panel());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

private:
    Label *label() const { return static_cast<Label *>(object()); }
};

// A PushButton: a push button that assistive technology can press. An expand button is named for
// what a press does and described with the name of the item it opens and closes.
class ButtonAccessible : public QAccessibleWidget
{
public:
    explicit ButtonAccessible(PushButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    { }

    QString text(QAccessible::Text t) const override
    {
        const bool expandButton = button()->isExpandable();
        const bool expanded = button()->isExpanded();
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (!expandButton)
                return withoutMnemonic(button()->text());
            return expanded ? translated("Collapse") : translated("Expand");
        }
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty() && expandButton) {
            const QString item = itemName();
            if (!item.isEmpty())
                return (expanded ? translated("Collapse %1") : translated("Expand %1")).arg(item);
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = shownState(QAccessibleWidget::state(), widget());
        state.pressed = button()->isDown();
        state.expandable = button()->isExpandable();
        state.expanded = button()->isExpanded();
        return state;
    }

    QRect rect() const override { return shownRect(QAccessibleWidget::rect(), widget()); }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (widget()->isEnabled())
            button()->click();
    }

private:
    PushButton *button() const { return static_cast<PushButton *>(widget()); }

    QString itemName() const
    {
        QWidget *item = widget()->parentWidget();
        QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        return iface ? iface->text(QAccessible::Name) : QString();
    }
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
    return nullptr;
}

// A control with changes that assistive technology has yet to hear of, and the states it last
// heard of.
struct Untold
{
    QPointer<QWidget> control;
    int told = 0;
};

QList<Untold> &untold()
{
    static QList<Untold> controls;
    return controls;
}

// Sends the events for the states of control that differ from told.
void tell(QWidget *control, int told)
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

void accessibleStateChanging(QWidget *control)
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
