// SPDX-License-Identifier: MIT
#include "controls/label.h"

#include "controls/panel.h"

#include <QPainter>

namespace Controls {

namespace {

// One line, as Qt::TextSingleLine draws it: line breaks read as spaces.
QString singleLine(QString text)
{
    // Replaced one for one, so "\r\n" becomes two spaces.
    for (QChar &c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

} // namespace

Label::Label(Panel *parent)
    : GraphicControl(parent)
{ }

Label::~Label() = default;

void Label::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_layout.reset();
    update();
}

void Label::setFontColor(const QColor &color)
{
    if (color == m_fontColor)
        return;
    // The layout is kept, as the colour comes from the pen set in paint().
    m_fontColor = color;
    update();
}

QFont Label::font() const
{
    QFont f = panel()->font();
    if (m_bold)
        f.setBold(*m_bold);
    if (m_pointSize > 0)
        f.setPointSize(m_pointSize);
    return f;
}

void Label::setBold(bool bold)
{
    // An unset m_bold equals neither true nor false, so setBold(false) on a new label is stored
    // and overrides a bold panel font.
    if (m_bold == bold)
        return;
    m_bold = bold;
    m_layout.reset();
    update();
}

// Sizes of zero or less are ignored, so a label that has set a size cannot go back to following
// the panel's.
void Label::setPointSize(int pointSize)
{
    if (pointSize <= 0 || pointSize == m_pointSize)
        return;
    m_pointSize = pointSize;
    m_layout.reset();
    update();
}

void Label::paint(QPainter &painter) const
{
    if (m_text.isEmpty())
        return;
    // Laid out again when the panel's font has changed since.
    const QFont f = font();
    // Nothing tells the label of a new panel font; comparing the fonts here is what notices it.
    if (!m_layout || m_layout->font != f) {
        m_layout = std::make_unique<Layout>(Layout { f, QStaticText() });
        m_layout->text.setTextFormat(Qt::PlainText);
        m_layout->text.setText(singleLine(m_text));
        // Prepared with the font that the painter is given below; with another one,
        // drawStaticText() would have to lay the text out again.
        m_layout->text.prepare(QTransform(), f);
    }
    painter.setFont(m_layout->font);
    painter.setPen(m_fontColor);
    painter.drawStaticText(0, 0, m_layout->text);
}

} // namespace Controls
