// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

namespace Controls {

// The scrolled widget inside a ScrollBox. It keeps its child widgets in creation order (QObject's
// children() would also hold non-widget objects and is reordered by raise() and lower()) and sizes
// itself to the extent of those children, which sets the scroll range.
class ScrollBoxClient : public QWidget
{
    Q_OBJECT
public:
    explicit ScrollBoxClient(QWidget *parent = nullptr);

    int count() const { return int(m_entries.size()); }
    QWidget *at(int index) const;
    int indexOf(const QWidget *widget) const { return m_index.value(widget, -1); }
    QSize extent() const { return { m_right.value, m_bottom.value }; }

    // While held, the client keeps its size, so moves and resizes of several controls change the
    // scroll range once, to its final value, when the last hold is released.
    void holdExtent();
    void releaseExtent();

protected:
    void childEvent(QChildEvent *event) override;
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
        int right = 0;
        int bottom = 0;
    };

    void track(int index);
    void rescan();
    void applyExtent();

    QList<Entry> m_entries;
    QHash<const QObject *, int> m_index;
    Edge m_right;
    Edge m_bottom;
    int m_holds = 0;
};

} // namespace Controls
