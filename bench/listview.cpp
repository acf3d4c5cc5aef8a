// SPDX-License-Identifier: MIT
// The same list built the way long lists are usually built in Qt, for comparison with
// bench_interactions: a QListView over a list model, its cards painted by an item delegate.
//
//   bench_listview CARDS [REPETITIONS] [ONLY]
//
// Takes the command line of bench_interactions and prints the same JSON object. The window has
// the program's size and its list the program's place; the model starts with 31 entries and grows
// to CARDS. The steps are those of bench_interactions, done as a list view does them: a click makes
// a row the current and only selected one, the expand button flips a row's open state in the model
// (closing any other) and lays the rows out again, and Down or Up goes to the view's own key
// handling. Each time runs from the call until the repaint it caused has been done.
#include "measure.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStyleOptionButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

using Bench::finishRepaint;

// The program's card geometry: 434 px wide, 50 or 250 px high, 5 px below the card before it.
constexpr int cardWidth = 434;
constexpr int closedHeight = 50;
constexpr int openHeight = 250;
constexpr int gap = 5;

// The entries of the list; at most one of them is open.
class CardModel : public QAbstractListModel
{
public:
    // True for the open entry.
    static constexpr int OpenRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_titles.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        if (role == Qt::DisplayRole)
            return m_titles.at(index.row());
        if (role == OpenRole)
            return index.row() == m_open;
        return {};
    }

    // Opening an entry closes the open one, as an accordion does.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != OpenRole
            || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return false;
        const bool open = value.toBool();
        if (open == (index.row() == m_open))
            return true;
        const int closed = m_open;
        m_open = open ? index.row() : -1;
        if (open && closed >= 0)
            Q_EMIT dataChanged(this->index(closed), this->index(closed), { OpenRole });
        Q_EMIT dataChanged(index, index, { OpenRole });
        return true;
    }

    // Appends entries up to the given count, in one insertion.
    void grow(int count)
    {
        const int first = rowCount();
        if (count <= first)
            return;
        beginInsertRows({}, first, count - 1);
        m_titles.reserve(count);
        for (int i = first; i < count; ++i)
            m_titles.append(QStringLiteral("Element%1").arg(i));
        endInsertRows();
    }

private:
    QStringList m_titles;
    int m_open = -1;
};

// Paints an entry as the program's card: a framed panel with the title and the expand button,
// and the sub-title and detail lines of an open card.
class CardDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        return { cardWidth, gap + (isOpen(index) ? openHeight : closedHeight) };
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool open = isOpen(index);
        const bool selected = option.state & QStyle::State_Selected;
        const QRect card(option.rect.x(), option.rect.y() + gap, cardWidth, open ? openHeight : closedHeight);
        painter->save();

        // A 2-px frame round the fill.
        painter->fillRect(card, selected ? QColor(0x80, 0, 0) : QColor(Qt::black));
        painter->fillRect(card.adjusted(2, 2, -2, -2), selected ? QColor(Qt::red) : QColor(Qt::white));

        painter->setPen(Qt::black);
        QFont title = option.font;
        title.setPointSize(14);
        title.setBold(true);
        painter->setFont(title);
        const int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        painter->drawText(card.x() + 50, card.y() + 12, 336, 30, textFlags, index.data().toString());
        if (open) {
            painter->setFont(option.font);
            for (int y : { 56, 104, 156, 208 })
                painter->drawText(
                    card.x() + 8, card.y() + y, cardWidth - 16, 20, textFlags, QStringLiteral("Titel"));
        }

        // The button is only a look: the view's items are not widgets. The selected card's button
        // holds the focus in the program.
        QStyleOptionButton button;
        button.initFrom(option.widget);
        button.rect = QRect(card.x() + 394, card.y() + 8, 32, 32);
        button.text = open ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        if (selected)
            button.state |= QStyle::State_HasFocus;
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);

        painter->restore();
    }

private:
    static bool isOpen(const QModelIndex &index) { return index.data(CardModel::OpenRole).toBool(); }
};

// Grows the model to the given count with the layout and the repaint after; returns the
// milliseconds taken (profile with --toggle-collect='*buildList*'). The view lays its rows out
// from a zero timer after an insertion; doItemsLayout() is what that timer runs, run here at once
// so that it is timed.
[[gnu::noinline]] double buildList(CardModel &model, QListView &view, int cards)
{
    QElapsedTimer timer;
    timer.start();
    model.grow(cards);
    view.doItemsLayout();
    finishRepaint();
    return double(timer.nsecsElapsed()) / 1e6;
}

void sendKey(QWidget *receiver, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &release);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench::Options options;
    if (!Bench::parseOptions(options))
        return 2;
    const int cards = options.cards;
    const int repetitions = options.repetitions;

    CardModel model;
    model.grow(31);
    CardDelegate delegate;
    QWidget window;
    window.resize(679, 478);
    auto *view = new QListView(&window);
    view->setGeometry(192, 8, 466, 456);
    view->setFrameShape(QFrame::NoFrame);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setUniformItemSizes(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setItemDelegate(&delegate);
    view->setModel(&model);
    view->setCurrentIndex(model.index(0));
    window.show();
    view->setFocus();
    QCoreApplication::processEvents();
    view->doItemsLayout();
    finishRepaint();
    if (!window.windowHandle()->isExposed() || !view->indexAt(QPoint(10, 10)).isValid()) {
        std::fprintf(stderr, "The window did not come up with its list.\n");
        return 1;
    }

    const double buildMs = buildList(model, *view, cards);
    if (model.rowCount() != cards || view->verticalScrollBar()->maximum() <= 0) {
        std::fprintf(stderr, "The list holds %d entries, not %d.\n", model.rowCount(), cards);
        return 1;
    }

    Bench::Report report(cards, buildMs);

    if (options.runs("select")) {
        // Back and forth between two rows in view, as a click sets them.
        const Bench::Result r
            = Bench::measure(repetitions, [&](int n) { view->setCurrentIndex(model.index(1 + n % 2)); });
        report.add("select", r);
    }
    if (options.runs("toggle")) {
        // Opens and closes the second row, which it selects first as the program's button does.
        // The view measures its rows only when it lays them out, not on dataChanged, so a row that
        // changes height asks it to lay them out again.
        const QModelIndex second = model.index(1);
        auto toggle = [&] {
            view->setCurrentIndex(second);
            model.setData(second, !second.data(CardModel::OpenRole).toBool(), CardModel::OpenRole);
            view->doItemsLayout();
        };
        const Bench::Result r = Bench::measure(repetitions, [&](int) { toggle(); });
        if (second.data(CardModel::OpenRole).toBool())
            toggle();
        finishRepaint();
        report.add("toggle", r);
    }
    if (options.runs("key")) {
        // Walks down and back up over at most 60 rows, as a held key would, scrolling on most steps.
        view->setCurrentIndex(model.index(0));
        view->verticalScrollBar()->setValue(0);
        finishRepaint();
        const int span = std::min(60, cards - 1);
        const Bench::Result r = Bench::measure(
            repetitions, [&](int n) { sendKey(view, (n / span) % 2 ? Qt::Key_Up : Qt::Key_Down); });
        report.add("key", r);
    }
    if (options.runs("tab")) {
        // Tab and Shift+Tab in turn, each moving the current row to the next one or back, as the
        // view does with its Tab key navigation on.
        view->setTabKeyNavigation(true);
        view->setCurrentIndex(model.index(0));
        finishRepaint();
        const Bench::Result r = Bench::measure(repetitions, [&](int n) {
            const bool back = n % 2;
            QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                back ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::sendEvent(view, &press);
        });
        report.add("tab", r);
    }
    if (options.runs("wheel")) {
        // One notch down and one back up, in the middle of the list.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
        finishRepaint();
        const Bench::Result r = Bench::measure(
            repetitions, [&](int n) { Bench::sendWheelNotch(view->viewport(), n % 2 == 0); });
        report.add("wheel", r);
    }

    report.print();
    return 0;
}
