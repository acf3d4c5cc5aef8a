// SPDX-License-Identifier: MIT
#pragma once

#include <QScrollBar>

namespace Controls {

// A scroll bar of a list. It repaints where its handle was and is when the handle moves or changes
// size, where QAbstractSlider::sliderChange() repaints the whole bar: a step of a long list moves
// the handle by a few pixels. At one device pixel per pixel it draws with the list's strip-drawing
// style (see SerialPaintStyle), following the ratio as the window changes screens or the screen
// its resolution.
class ListBar : public QScrollBar
{
public:
    explicit ListBar(Qt::Orientation orientation);
    // The style it draws with at one device pixel per pixel, which outlives it; none by default.
    void setSerialStyle(QStyle *style) { m_serialStyle = style; }

protected:
    void sliderChange(SliderChange change) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QRect handle() const;
    void chooseStyle();

    QStyle *m_serialStyle = nullptr;
    QRect m_handle;
    int m_ends = -1; // bit 0: at the minimum, bit 1: at the maximum
    QMetaObject::Connection m_screenWatch;
    QMetaObject::Connection m_dpiWatch;
};

} // namespace Controls
