// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QLineEdit;

namespace Controls {

class Panel;

// A single-line text edit on a panel. It is created hidden, and while it has never been shown it
// is only its text: the line editor, a widget, is made when the edit is first shown.
class Edit : public QObject, public Control
{
    Q_OBJECT
public:
    // The panel owns the edit.
    explicit Edit(Panel *parent);
    ~Edit() override;

    QString text() const;
    void setText(const QString &text);

    // In the panel's coordinates.
    QRect geometry() const { return m_geometry; }
    void setGeometry(const QRect &geometry);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

private:
    QString m_text;
    QRect m_geometry { 0, 0, 80, 23 };
    bool m_visible = false;
    QPointer<QLineEdit> m_editor;
};

} // namespace Controls
