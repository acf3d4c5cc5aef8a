// SPDX-License-Identifier: MIT
#include "controls/label.h"

#include <QEvent>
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
    m_layoutValid = false;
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
    if (!m_layoutValid) {
        // One line, as Qt::TextSingleLine draws it: line breaks read as spaces.
        QString line = m_text;
        for (QChar &c : line) {
            if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                c = u' ';
        }
        m_layout.setTextFormat(Qt::PlainText);
        m_layout.setText(line);
        m_layout.prepare(QTransform(), font());
        m_layoutValid = true;
    }
    QPainter painter(this);
    painter.setPen(m_fontColor);
    painter.drawStaticText(0, 0, m_layout);
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_layoutValid = false;
    Widget::changeEvent(event);
}

} // namespace Controls
