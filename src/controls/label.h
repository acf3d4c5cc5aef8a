// SPDX-License-Identifier: MIT
#pragma once

#include "controls/widget.h"

#include <QColor>
#include <QString>

namespace Controls {

// A transparent single-line caption at the top left of its rectangle. It never sizes itself:
// text that does not fit is clipped at the label's edges.
class Label : public Widget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit Label(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);

    // Changes only the boldness of the label's own font.
    void setBold(bool bold);
    void setPointSize(int pointSize);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_fontColor = Qt::black;
};

} // namespace Controls
