// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

namespace Controls {

// The scrolled widget inside a ScrollBox. It keeps its child widgets in creation order (QObject's
// children() would also hold non-widget objects and is reordered by raise() and lower()) and sizes
// itself to the extent of those children, which sets the scroll range.
//
// It also holds back the controls that leave their showing to it (see takeShowing()): such a
// control stays hidden while it lies far from the view, and is shown once scrolling, a move or a
// resize, or the keyboard focus brings it near. A control held back still counts towards the
// extent. Qt tells no one of a hidden widget's moves and resizes, so such a control reports its
// own through controlChanged(), as Panel's setters do; QWidget::move() and the like, called on it
// directly while it is held back, go unseen.
class ScrollBoxClient : public QWidget
{
    Q_OBJECT
public:
    explicit ScrollBoxClient(QWidget *parent = nullptr);
    ~ScrollBoxClient() override;

    int count() const { return int(m_entries.size()); }
    QWidget *at(int index) const;
    int indexOf(const QWidget *widget) const { return m_index.value(widget, -1); }
    QSize extent() const { return { m_right.value, m_bottom.value }; }

    // While held, the client keeps its size, so moves and resizes of several controls change the
    // scroll range once, to its final value, when the last hold is released.
    void holdExtent();
    void releaseExtent();

    // Called by a control's setVisible() before it shows or hides itself. True when the client
    // takes over the showing: the control is to show but lies far from the view, so it stays
    // hidden until it comes near. A control that is to hide always hides.
    bool takeShowing(QWidget *control, bool visible);
    // Whether the control is one that is to show but is held back.
    bool isHeldBack(const QWidget *control) const;
    // Called by a control whose geometry or visibility changed while Qt tells no one: a hidden
    // widget gets no move or resize events.
    void controlChanged(QWidget *control);
    // Shows the controls that a Tab (next) or Shift+Tab walk from the window's focus widget may
    // reach: the next control in that direction from the one holding the focus, or the first
    // (last) control when the focus lies outside the client, up to one that takes the Tab focus.
    void revealForFocusWalk(bool next);

protected:
    void childEvent(QChildEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The largest of a set of non-negative values, kept up to date one change at a time, so that
    // moving many controls costs a full scan only when the one at the edge moves inwards.
    struct Edge
    {
        int value = 0;
        int holders = 0; // how many controls reach value, when value > 0
        // Returns false when the edge has to be found again by a full scan.
        bool change(int from, int to);
    };
    struct Entry
    {
        QWidget *widget;
        // Where the control was when last tracked: it decides whether the control lies near the
        // view.
        QRect geometry;
        int right = 0;
        int bottom = 0;
        bool wanted = false; // the control left its showing to the client and is to show
        bool heldBack = false; // ... and the client keeps it hidden for now
    };

    void track(int index);
    void rescan();
    void applyExtent();
    // The area whose controls are shown, in the client's coordinates: the view and four times its
    // size on every side. A list of 31 cards of 50 pixels, one of them open at 250, lies within it
    // wherever a view of 456 pixels stands, so a list as short as that is never held back.
    QRect nearArea() const;
    // The control that is or holds widget, or nullptr; focusHolder() that of the window's focus
    // widget.
    const QWidget *holderOf(const QWidget *widget) const;
    const QWidget *focusHolder() const;
    // Shows or holds back one control that leaves its showing to the client, as area and focus
    // ask; sightAll() does it for every such control.
    void sight(Entry &entry, const QRect &area, const QWidget *focused);
    void sightAll();
    void reveal(Entry &entry);
    void focusMoved(QWidget *old, QWidget *now);

    QList<Entry> m_entries;
    QHash<const QObject *, int> m_index;
    Edge m_right;
    Edge m_bottom;
    int m_holds = 0;
    // How many controls left their showing to the client: with none, nothing is held back and the
    // view's moves cost nothing more.
    int m_wanted = 0;
    QMetaObject::Connection m_focusWatch;
};

} // namespace Controls
