// SPDX-License-Identifier: MIT
#pragma once

#include "controls/graphiccontrol.h"

#include <QColor>
#include <QFont>
#include <QStaticText>
#include <QString>

#include <memory>
#include <optional>

namespace Controls {

// A transparent single-line caption at the top left of its rectangle. It never sizes itself:
// text that does not fit is clipped at the label's edges.
class Label : public GraphicControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit Label(Panel *parent);
    ~Label() override;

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
    // What the label sets of its own font; the rest follows the panel's.
    std::optional<bool> m_bold;
    int m_pointSize = -1;
    // The caption laid out for painting in the font it was laid out for, made on the first paint
    // and again after the text or the font changed: QPainter::drawText() would shape the text anew
    // on every paint. Made only for a label that is painted, which a card without a widget is not.
    struct Layout
    {
        QFont font;
        QStaticText text;
    };
    mutable std::unique_ptr<Layout> m_layout;
};

} // namespace Controls
