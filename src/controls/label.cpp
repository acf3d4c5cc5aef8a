// SPDX-License-Identifier: MIT
#include "controls/label.h"

#include "controls/panel.h"

#include <QPainter>

namespace Controls {

namespace {

// One line, as Qt::TextSingleLine draws it: line breaks read as spaces.
QString singleLine(QString text)
{
    for (QChar &c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

} // namespace

Label::Label(Panel *parent)
    : GraphicControl(parent)
{
    // Nothing of the font is the label's own yet: all of it follows the panel's.
    m_font.setResolveMask(0);
}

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

QFont Label::font() const
{
    return m_font.resolve(panel()->font());
}

void Label::setBold(bool bold)
{
    if (font().bold() == bold && (m_font.resolveMask() & QFont::WeightResolved))
        return;
    m_font.setBold(bold);
    m_layoutValid = false;
    update();
}

void Label::setPointSize(int pointSize)
{
    if (font().pointSize() == pointSize && (m_font.resolveMask() & QFont::SizeResolved))
        return;
    m_font.setPointSize(pointSize);
    m_layoutValid = false;
    update();
}

void Label::paint(QPainter &painter) const
{
    if (m_text.isEmpty())
        return;
    const QFont f = font();
    if (!m_layoutValid) {
        m_layout.setTextFormat(Qt::PlainText);
        m_layout.setText(singleLine(m_text));
        m_layout.prepare(QTransform(), f);
        m_layoutValid = true;
    }
    painter.setFont(f);
    painter.setPen(m_fontColor);
    painter.drawStaticText(0, 0, m_layout);
}

} // namespace Controls
