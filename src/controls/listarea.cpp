// SPDX-License-Identifier: MIT
#include "controls/listarea.h"

#include "controls/bevel.h"
#include "controls/cardstore.h"
#include "controls/label.h"
#include "controls/panel.h"
#include "controls/pushbutton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyleOptionButton>

#include <cmath>
#include <utility>

namespace Controls {

ListArea::ListArea(CardStore &store)
    : m_store(store)
{
    // The buttons are lit under the pointer, as a QPushButton in a style that draws hover is.
    setMouseTracking(true);
}

void ListArea::paintEvent(QPaintEvent *event)
{
    m_store.painted();
    QPainter painter(this);
    const QRegion &dirty = event->region();
    const auto [first, last] = m_store.cardsIn(event->rect());
    for (int i = first; i < last; ++i) {
        const Panel *card = m_store.card(i);
        if (card->isVisible() && dirty.intersects(card->geometry()))
            paintCard(painter, card, event->rect());
    }
}

void ListArea::paintCard(QPainter &painter, const Panel *card, const QRect &dirty) const
{
    const QRect area = card->geometry();
    painter.setClipRect(area);
    const int bevels
        = int(card->outerBevel() != Panel::Bevel::None) + int(card->innerBevel() != Panel::Bevel::None);
    paintFrame(painter, area, bevels, card->bevelColor(), card->color());

    for (int n = 0; n < card->controlCount(); ++n) {
        const Control *part = card->control(n);
        const QRect partArea = part->geometry().translated(area.topLeft());
        if (!part->isVisible() || !partArea.intersects(dirty & area))
            continue;
        if (const auto *label = control_cast<Label>(part))
            paintLabel(painter, label, partArea & area);
        else if (const auto *button = control_cast<PushButton>(part))
            paintButton(painter, button, partArea);
    }
}

void ListArea::paintLabel(QPainter &painter, const Label *label, const QRect &area) const
{
    const QStringView text = label->textView();
    if (text.isEmpty())
        return;
    // QPainter::drawText() would lay the text out anew on every paint; the layout is kept for the
    // labels painted lately (a view's worth many times over), and made again when the text or the
    // font changed.
    if (m_layouts.size() > 1024)
        m_layouts.clear();
    LabelLayout &layout = m_layouts[label];
    const QFont font = label->font();
    if (layout.text != text || layout.font != font) {
        layout.text = text.toString();
        layout.font = font;
        // A label is one line: each of its line breaks reads as a space.
        QString line = layout.text;
        for (QChar &c : line) {
            if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                c = u' ';
        }
        layout.staticText.setTextFormat(Qt::PlainText);
        layout.staticText.setText(line);
        layout.staticText.prepare(QTransform(), font);
    }
    painter.setClipRect(area);
    painter.setFont(font);
    painter.setPen(label->fontColor());
    painter.drawStaticText(label->rectInList().topLeft(), layout.staticText);
}

// As QPushButton::paintEvent() paints a button through the style, with the options that
// QPushButton::initStyleOption() sets for a plain button.
void ListArea::paintButton(QPainter &painter, const PushButton *button, const QRect &area) const
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.rect = area;
    option.state |= isDown(button) ? QStyle::State_Sunken : QStyle::State_Raised;
    if (button == m_focused)
        option.state |= QStyle::State_HasFocus;
    if (button == hovered())
        option.state |= QStyle::State_MouseOver;
    option.text = button->caption();
    painter.setClipRect(button->panel()->geometry());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setBrush(Qt::NoBrush);
    // A button widget on half a device row paints as if on the row below. Painted there itself, the
    // style's cached frame rounds the half row up when drawn whole and down when the view's edge
    // clips it, so a button cut by the view lost a row of its outline; a row lower it loses none.
    const QTransform world = painter.worldTransform();
    const QTransform toDevice = painter.deviceTransform();
    const qreal row = toDevice.map(QPointF(area.topLeft())).y();
    if (row - std::floor(row) == 0.5)
        painter.translate(0, 0.5 / toDevice.m22());
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    painter.setWorldTransform(world);
}

const Control *ListArea::hovered() const
{
    if (!m_pointerInside || (m_pressed && !control_cast<PushButton>(m_pressed)))
        return nullptr;
    const Control *under = control_cast<PushButton>(m_store.controlAt(m_pointer));
    return !m_pressed || under == m_pressed ? under : nullptr;
}

void ListArea::setPointer(QPoint pos, bool inside)
{
    const Control *before = hovered();
    m_pointer = pos;
    m_pointerInside = inside;
    relight(before);
}

void ListArea::relight(const Control *before)
{
    if (const Control *after = hovered(); after != before) {
        if (before)
            before->update();
        if (after)
            after->update();
    }
}

void ListArea::pointerMoved(QPoint by)
{
    setPointer(m_pointer - by, m_pointerInside);
}

void ListArea::setFocused(const Control *control)
{
    if (control == m_focused)
        return;
    // Only a push button shows that it has the focus.
    if (control_cast<PushButton>(m_focused))
        m_focused->update();
    m_focused = control;
    if (control_cast<PushButton>(m_focused))
        m_focused->update();
}

void ListArea::setDown(Control *button)
{
    if (button == m_down)
        return;
    if (m_down)
        m_down->update();
    m_down = button;
    if (m_down)
        m_down->update();
}

bool ListArea::buttonKey(PushButton *button, const QKeyEvent *event)
{
    // Auto-repeated Space reaches QPushButton too, which ignores it.
    const bool activation
        = (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) && !event->isAutoRepeat();
    if (event->type() == QEvent::KeyPress) {
        if (activation) {
            m_keyDown = true;
            setDown(button);
            return true;
        }
        if (event->key() == Qt::Key_Escape && isDown(button)) {
            letGo();
            return true;
        }
        return false;
    }
    if (!activation || !isDown(button))
        return false;
    m_keyDown = false;
    setDown(nullptr);
    button->click();
    return true;
}

void ListArea::letGo()
{
    m_keyDown = false;
    setDown(nullptr);
}

void ListArea::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    setPointer(pos, true);
    if (event->button() != Qt::LeftButton || !(m_pressed = m_store.controlAt(pos))) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (control_cast<PushButton>(m_pressed))
        setDown(m_pressed);
    event->accept();
}

void ListArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    setPointer(pos, rect().contains(pos));
    // A held button is sunken while the pointer lies over it.
    if (control_cast<PushButton>(m_pressed))
        setDown(m_pressed->rectInList().contains(pos) ? m_pressed : nullptr);
    QWidget::mouseMoveEvent(event);
}

// As Qt grabs the mouse for the widget a press lands on, the control pressed keeps the mouse until
// the release, which counts where that control lies then, whatever lies on top of it there.
void ListArea::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const Control *before = hovered();
    Control *pressed = std::exchange(m_pressed, nullptr);
    // A button that Escape let up clicks nothing, as a QPushButton.
    const bool up = control_cast<PushButton>(pressed) && pressed != m_down;
    if (pressed == m_down && !m_keyDown)
        setDown(nullptr);
    // With nothing held, the button under the pointer lights up.
    m_pointer = pos;
    m_pointerInside = rect().contains(pos);
    relight(before);
    event->accept();
    if (!up && pressed->rectInList().contains(pos))
        pressed->click();
}

void ListArea::enterEvent(QEnterEvent *event)
{
    setPointer(event->position().toPoint(), true);
}

void ListArea::leaveEvent(QEvent *)
{
    setPointer(m_pointer, false);
}

} // namespace Controls
