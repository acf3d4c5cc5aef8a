// SPDX-License-Identifier: MIT
#include "controls/pushbutton.h"

#include "controls/accessibility.h"
#include "controls/buttonwidget.h"
#include "controls/focusrequest.h"
#include "controls/panel.h"

#include <QAccessible>

namespace Controls {

PushButton::PushButton(Panel *parent)
    : Control(parent)
{
    // A panel that already has its widget gives the button one here; otherwise the button stays
    // without until realise() is called.
    parent->adopt(this);
    if (QWidget *panelWidget = parent->realisedWidget())
        realise(panelWidget);
}

PushButton::~PushButton()
{
    // m_widget is a QPointer, so if the widget was destroyed first this deletes null, which does
    // nothing.
    delete m_widget;
}

Panel *PushButton::panel() const
{
    return static_cast<Panel *>(parent());
}

void PushButton::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    if (m_widget)
        m_widget->update();
}

// The first setExpanded(false) gets here too: m_expanded is already false, but m_expandable is not
// yet set.
void PushButton::changeExpanded(bool expanded)
{
    // Nobody can have heard of the button before it became an expand button.
    if (m_expandable && QAccessible::isActive())
        accessibleStateChanging(this);
    m_expandable = true;
    m_expanded = expanded;
}

void PushButton::setFocus(Qt::FocusReason reason)
{
    FocusRequest::request(this, reason);
}

bool PushButton::hasFocus() const
{
    return m_widget && m_widget->hasFocus();
}

bool PushButton::isDown() const
{
    return m_widget && m_widget->isDown();
}

QPushButton *PushButton::widget()
{
    if (!m_widget)
        panel()->widget();
    // Making the panel's widget may already have called realise() on this button, so m_widget is
    // tested again.
    if (!m_widget)
        realise(panel()->widget());
    return m_widget;
}

QPushButton *PushButton::realisedWidget() const
{
    return m_widget;
}

void PushButton::geometryChanged(const QRect &)
{
    if (m_widget)
        m_widget->setGeometry(geometry());
}

void PushButton::visibilityChanged()
{
    if (m_widget)
        m_widget->setVisible(isVisible());
}

void PushButton::realise(QWidget *panelWidget)
{
    if (m_widget)
        return;
    m_widget = new ButtonWidget(this, panelWidget);
    // Qt shows children along with their parent unless they were hidden explicitly, and a child
    // added to a visible parent stays invisible until shown.
    if (!isVisible())
        m_widget->hide();
    else if (panelWidget->isVisible())
        m_widget->show();
}

void PushButton::unrealise()
{
    // Deleting clears the QPointer, so a later realise() makes a new widget; caption and expanded
    // state stay in the button.
    delete m_widget;
}

} // namespace Controls
