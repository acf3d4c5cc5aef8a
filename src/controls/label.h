// SPDX-License-Identifier: MIT
#pragma once

#include "controls/graphiccontrol.h"

#include <QColor>
#include <QFont>
#include <QStaticText>
#include <QString>

namespace Controls {

// A transparent single-line caption at the top left of its rectangle. It never sizes itself:
// text that does not fit is clipped at the label's edges.
class Label : public GraphicControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit Label(Panel *parent);

    QString text() const { return m_text; }
    void setText(const QString &text);

    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);

    // The label's own font: what it sets of its own, the rest taken from its panel's font.
    QFont font() const;
    // Each changes only that one property of the label's font.
    void setBold(bool bold);
    void setPointSize(int pointSize);

    void paint(QPainter &painter) const override;

private:
    QString m_text;
    QColor m_fontColor = Qt::black;
    QFont m_font; // only the properties set on the label are resolved
    // The caption laid out for painting, made on the first paint after the text or the font
    // changed; QStaticText itself lays it out again for a painter with another font, as when the
    // panel's font changes. QPainter::drawText() would shape the text anew on every paint, which was a third
    // of what opening a card cost.
    mutable QStaticText m_layout;
    mutable bool m_layoutValid = false;
};

} // namespace Controls
