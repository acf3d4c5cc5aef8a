// SPDX-License-Identifier: MIT
#include "controls/panelwidget.h"

#include "controls/graphiccontrol.h"
#include "controls/panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace Controls {

// Not marked opaque (Qt::WA_OpaquePaintEvent), though it fills every pixel: Qt would then gather
// the region that the opaque cards of a list cover whenever one moves or repaints.
PanelWidget::PanelWidget(Panel *panel, QWidget *parent)
    : QWidget(parent)
    , m_panel(panel)
{ }

void PanelWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_panel->paint(painter, event->rect());
}

void PanelWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    GraphicControl *graphic = m_panel->graphicAt(event->position().toPoint());
    m_pressed = graphic ? static_cast<QObject *>(graphic) : m_panel;
    event->accept();
}

void PanelWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    QObject *pressed = m_pressed;
    m_pressed = nullptr;
    event->accept();
    // Like a control with a window of its own, the one pressed keeps the mouse until the release,
    // and the release counts where that control lies, whatever lies on top of it there.
    const QPoint pos = event->position().toPoint();
    if (pressed == m_panel) {
        if (rect().contains(pos))
            m_panel->click();
    } else if (auto *graphic = static_cast<GraphicControl *>(pressed); graphic->geometry().contains(pos)) {
        graphic->click();
    }
}

// QWidget repaints a widget whole when it gains or loses the focus. A panel draws no focus
// indicator, so a focus change leaves its pixels as they are.
void PanelWidget::focusInEvent(QFocusEvent *event)
{
    event->accept();
}

void PanelWidget::focusOutEvent(QFocusEvent *event)
{
    event->accept();
}

} // namespace Controls
