// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class QKeyEvent;

namespace Controls {

// A top-level window. It reports each time it is shown and, with key preview on, each release of a
// key pressed in the window, before the focused control sees it. Previewing consumes no such
// release; the presses of the form's reserved keys, and releases of keys pressed elsewhere, are
// kept from the controls.
// A form always comes from a layout description: see DesignedForm.
class Form : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool keyPreview READ keyPreview WRITE setKeyPreview)
public:
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    // Keys (virtual key codes) that belong to the form's key-up handler: with key preview on, their
    // presses reach no control of the form, so none of Qt's press behaviours (a push button moving
    // the focus on an arrow, a scroll area stepping) fire for them. Their releases are previewed and
    // delivered like any other key's.
    void setReservedKeys(const QList<quint16> &keys) { m_reservedKeys = keys; }

    // Called by Application for every key event addressed to a widget of this form, once per
    // event and before the event is delivered. True when the form keeps the event from the widget:
    // the press of a reserved key, and a release whose press the form did not see.
    bool previewKeyEvent(QKeyEvent *event);

Q_SIGNALS:
    // The form became visible; spontaneous when the window system restored it.
    void shown(bool spontaneous);
    // A key was released; key is its virtual key code, 0 for a key without one (see virtualKey()).
    void keyUp(quint16 key, Qt::KeyboardModifiers shift);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    explicit Form(QWidget *parent = nullptr);

    template <typename Layout> friend class DesignedForm;

    bool m_keyPreview = false;
    QList<quint16> m_reservedKeys;
    // The keys pressed in the window and not yet released (Qt key codes).
    QList<int> m_pressedKeys;
};

// A form built from its layout description: Layout is the class that uic generates from a .ui file.
// Form's constructor is reachable only from here, so no window class can exist without one. The
// layout is held, not inherited, so that a window's header can name it without including what uic
// generates: the window's constructor and destructor, which make and free it, are where it is
// whole.
template <typename Layout> class DesignedForm : public Form
{
public:
    explicit DesignedForm(QWidget *parent = nullptr)
        : Form(parent)
        , m_layout(std::make_unique<Layout>())
    {
        m_layout->setupUi(this);
    }
    ~DesignedForm() override = default;

protected:
    const Layout &layout() const { return *m_layout; }

private:
    std::unique_ptr<Layout> m_layout;
};

} // namespace Controls
