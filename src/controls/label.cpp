// SPDX-License-Identifier: MIT
#include "controls/label.h"

#include <QPainter>

namespace Controls {

Label::Label(QWidget *parent)
    : Widget(parent)
{ }

void Label::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void Label::setFontColor(const QColor &color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    update();
}

void Label::setBold(bool bold)
{
    if (font().bold() == bold)
        return;
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void Label::setPointSize(int pointSize)
{
    if (font().pointSize() == pointSize)
        return;
    QFont f = font();
    f.setPointSize(pointSize);
    setFont(f);
}

void Label::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(m_fontColor);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_text);
}

} // namespace Controls
