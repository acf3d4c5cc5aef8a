// SPDX-License-Identifier: MIT
#pragma once

#include "controls/control.h"

#include <QPointer>
#include <QString>

class QLineEdit;

namespace Controls {

class Panel;

// A single-line text edit on a panel, made hidden. While it is hidden, or its panel has no widget,
// it is only its text; the line editor, a widget, exists while the edit is shown on a panel's
// widget.
class Edit : public Control
{
    Q_OBJECT
public:
    // The panel owns the edit.
    explicit Edit(Panel *parent);
    ~Edit() override;

    QString text() const;
    void setText(const QString &text);

    // The line editor while there is one, else nullptr.
    QLineEdit *editor() const;

protected:
    void geometryChanged(const QRect &old) override;
    void visibilityChanged() override;
    void realise(QWidget *panelWidget) override;
    void unrealise() override;

private:
    QString m_text;
    QPointer<QLineEdit> m_editor;
};

} // namespace Controls
