// SPDX-License-Identifier: MIT
#include "controls/focusrequest.h"

#include "controls/panel.h"
#include "controls/pushbutton.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace Controls {

namespace {

QPointer<QObject> s_target;
Qt::FocusReason s_reason = Qt::OtherFocusReason;

// The widget that takes the focus for target, made if the control has none.
QWidget *focusWidgetOf(QObject *target)
{
    if (auto *widget = qobject_cast<QWidget *>(target))
        return widget;
    if (auto *panel = qobject_cast<Panel *>(target))
        return panel->widget();
    if (auto *button = qobject_cast<PushButton *>(target))
        return button->widget();
    return nullptr;
}

} // namespace

constinit thread_local int FocusRequest::s_depth = 0;
constinit thread_local bool FocusRequest::s_pending = false;

void FocusRequest::request(QObject *target, Qt::FocusReason reason)
{
    if (s_depth > 0) {
        s_target = target;
        s_reason = reason;
        s_pending = true;
        return;
    }
    if (QWidget *widget = focusWidgetOf(target))
        widget->setFocus(reason);
}

const Panel *FocusRequest::pendingPanel()
{
    if (!s_pending || !s_target)
        return nullptr;
    if (auto *panel = qobject_cast<const Panel *>(s_target.data()))
        return panel;
    if (auto *button = qobject_cast<const PushButton *>(s_target.data()))
        return button->panel();
    return nullptr;
}

void FocusRequest::carryOut()
{
    s_pending = false;
    QObject *target = s_target;
    s_target = nullptr;
    // Carried out as a handling of its own: a request that this one leads to waits for it.
    const Handling handling;
    if (QWidget *widget = target ? focusWidgetOf(target) : nullptr)
        widget->setFocus(s_reason);
}

} // namespace Controls
