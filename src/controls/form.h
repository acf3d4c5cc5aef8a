// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QWidget>

class QKeyEvent;

namespace Controls {

template <typename Layout> class DesignedForm;

// A top-level window. It reports each time it is shown and, with key preview on, each key release
// in the window before the focused control sees it. Previewing never consumes a key.
// A form always comes from a layout description: see DesignedForm.
class Form : public QWidget, public Control
{
    Q_OBJECT
    Q_PROPERTY(bool keyPreview READ keyPreview WRITE setKeyPreview)
public:
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    // Called by Application for every key event addressed to a widget of this form, once per
    // event and before the event is delivered.
    void previewKeyEvent(QKeyEvent *event);

Q_SIGNALS:
    // The form became visible; spontaneous when the window system restored it.
    void shown(bool spontaneous);
    // A key was released; key is the 16-bit virtual key code (see virtualKey()).
    void keyUp(quint16 key, Qt::KeyboardModifiers shift);

protected:
    void showEvent(QShowEvent *event) override;

private:
    explicit Form(QWidget *parent = nullptr);

    template <typename Layout> friend class DesignedForm;

    bool m_keyPreview = false;
};

// A form built from its layout description: Layout is the class that uic generates from a .ui file.
// Form's constructor is reachable only from here, so no window class can exist without one.
template <typename Layout> class DesignedForm : public Form, protected Layout
{
public:
    explicit DesignedForm(QWidget *parent = nullptr)
        : Form(parent)
    {
        Layout::setupUi(this);
    }
};

} // namespace Controls
