// SPDX-License-Identifier: MIT
#pragma once

#include "controls/widget.h"

#include <QColor>
#include <QStaticText>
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
    void changeEvent(QEvent *event) override;

private:
    QString m_text;
    QColor m_fontColor = Qt::black;
    // The caption laid out for painting, made on the first paint after the text or the font
    // changed. QPainter::drawText() would shape the text anew on every paint, which was a third of
    // what opening a card cost.
    QStaticText m_layout;
    bool m_layoutValid = false;
};

} // namespace Controls
