// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

namespace Controls {

class Panel;

// The widget of a Panel while it has one: it paints the panel and its graphic controls and turns
// the mouse into the clicks of the panel and of those controls.
class PanelWidget : public QWidget
{
    Q_OBJECT
public:
    PanelWidget(Panel *panel, QWidget *parent);

    Panel *panel() const { return m_panel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Panel *m_panel;
    // What the left button went down on: the panel, one of its graphic controls, or nothing.
    QPointer<QObject> m_pressed;
};

} // namespace Controls
