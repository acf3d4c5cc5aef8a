// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QString>
#include <QWidget>

class QLineEdit;

namespace Controls {

// A single-line text edit. The editor itself is created when the control is first shown, so a
// control that only keeps a text out of sight costs one plain widget.
class Edit : public QWidget, public Control
{
    Q_OBJECT
public:
    explicit Edit(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    // The editor, or nullptr while the control has never been shown.
    QLineEdit *editor() const { return m_editor; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_text;
    QLineEdit *m_editor = nullptr;
};

} // namespace Controls
