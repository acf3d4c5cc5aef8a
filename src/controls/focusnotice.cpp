// SPDX-License-Identifier: MIT
#include "controls/focusnotice.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QPointer>

#include <utility>

namespace Controls {

namespace {

// The last focus notice held back: the object and the child of it that has the focus.
QPointer<QObject> s_heldObject;
int s_heldChild = -1;

QAccessible::UpdateHandler s_previous = nullptr;
bool s_installed = false;
QMetaObject::Connection s_waiting;

} // namespace

// Qt calls the update handler only while assistive technology listens (QAccessible::isActive()).
constinit thread_local int FocusNotice::t_depth = 0;
constinit thread_local bool FocusNotice::t_held = false;

void FocusNotice::passOn(QAccessibleEvent *event)
{
    if (s_previous) {
        s_previous(event);
        return;
    }
    // Without another handler, Qt hands events to the platform's bridge (AT-SPI), which no public
    // call reaches past the handler; updateAccessibility() does while the handler steps aside.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(handle);
}

void FocusNotice::tellHeld()
{
    t_held = false;
    QObject *object = std::exchange(s_heldObject, nullptr);
    if (!object)
        return; // gone meanwhile, and with it what the notice was about
    QAccessibleEvent event(object, QAccessible::Focus);
    event.setChild(s_heldChild);
    passOn(&event);
}

void FocusNotice::handle(QAccessibleEvent *event)
{
    const QAccessible::Event type = event->type();
    if (type == QAccessible::Focus && t_depth > 0 && event->object()) {
        s_heldObject = event->object();
        s_heldChild = event->child();
        t_held = true;
        return;
    }
    // Qt has already applied a table's model change to its cached cells before it called the
    // handler; updateAccessibility() would apply it a second time, and the AT-SPI bridge does
    // nothing more with the event.
    if (type == QAccessible::TableModelChanged && !s_previous)
        return;
    passOn(event);
}

void FocusNotice::install()
{
    if (s_installed)
        return;
    // QWidget::setFocus() tells of every change at once, and Qt offers no way to defer that but
    // the update handler. installUpdateHandler() is declared in Qt's public header and exported,
    // though its documentation marks it internal; Qt's own accessibility tests record events
    // with it.
    s_previous = QAccessible::installUpdateHandler(handle);
    s_installed = true;
    // A modal dialog or a menu runs an event loop inside the handling of the event that opened it;
    // what happens in that loop is told before the loop waits for more.
    if (auto *dispatcher = QAbstractEventDispatcher::instance()) {
        s_waiting = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
            if (t_held)
                tellHeld();
        });
    }
}

void FocusNotice::uninstall()
{
    if (!s_installed)
        return;
    if (t_held)
        tellHeld();
    QObject::disconnect(s_waiting);
    // A handler installed after this one stays.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(s_previous);
    if (current != handle)
        QAccessible::installUpdateHandler(current);
    s_previous = nullptr;
    s_installed = false;
}

} // namespace Controls
