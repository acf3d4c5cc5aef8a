// SPDX-License-Identifier: MIT
#include "controls/listbar.h"

#include <QScreen>
#include <QStyleOptionSlider>
#include <QWindow>

#include <utility>

namespace Controls {

ListBar::ListBar(Qt::Orientation orientation)
    : QScrollBar(orientation)
{ }

void ListBar::sliderChange(SliderChange change)
{
    const QRect before = std::exchange(m_handle, handle());
    // The style draws the arrow of an end that the value reaches or leaves anew: then all of it.
    const int ends = int(value() == minimum()) | int(value() == maximum()) << 1;
    const bool endChanged = std::exchange(m_ends, ends) != ends;
    if (change == SliderOrientationChange || before.isNull() || endChanged)
        QScrollBar::sliderChange(change);
    else if (before != m_handle)
        // Fusion draws the handle's outline a pixel outside its rectangle; two for its shade.
        update((before | m_handle).adjusted(-2, -2, 2, 2));
}

void ListBar::resizeEvent(QResizeEvent *event)
{
    QScrollBar::resizeEvent(event);
    m_handle = QRect();
}

QRect ListBar::handle() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void ListBar::showEvent(QShowEvent *event)
{
    chooseStyle();
    // The ratio changes when the window moves to another screen, or the screen's resolution
    // changes.
    if (QWindow *handle = window()->windowHandle(); handle && !m_screenWatch) {
        const auto watch = [this](QScreen *screen) {
            disconnect(m_dpiWatch);
            if (screen)
                m_dpiWatch
                    = connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ListBar::chooseStyle);
        };
        m_screenWatch = connect(handle, &QWindow::screenChanged, this, [this, watch](QScreen *screen) {
            watch(screen);
            chooseStyle();
        });
        watch(handle->screen());
    }
    QScrollBar::showEvent(event);
}

void ListBar::chooseStyle()
{
    // Scaled, a proxy of the style draws Fusion's gradients a shade differently from the style
    // itself, so there the bar keeps the application's style.
    QStyle *wanted = devicePixelRatioF() == 1.0 ? m_serialStyle : nullptr;
    if (wanted ? style() != wanted : testAttribute(Qt::WA_SetStyle))
        setStyle(wanted);
}

} // namespace Controls
