// SPDX-License-Identifier: MIT
#include "windowcheck.h"

#include "cardlistparts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace ModelTest {

using namespace CardlistParts;

namespace {

// An invalid QColor holds the RGB value 0,0,0 and would otherwise be named like black, so a card
// with no frame colour set could pass for one with a black frame. The name leaves out the alpha
// value.
QString colourName(const QColor &colour)
{
    return colour.isValid() ? colour.name().toUpper() : QStringLiteral("none");
}

// Serves as the message and as the thing compared: stateDifferences() sets the expected text
// against the seen one, so any change of wording has to apply to both sides.
QString lookOf(const QColor &fill, const QColor &frame)
{
    return QStringLiteral("%1 inside a %2 frame").arg(colourName(fill), colourName(frame));
}

// What holds the focus, for messages: a widget, or the control of a list that has the list's focus.
QString focusName(const QWidget *widget)
{
    // For a null widget the cast gives null as well, and the call ends in widgetName(), which
    // answers "nothing".
    const auto *list = qobject_cast<const Controls::ScrollBox *>(widget);
    const Controls::Control *control = list ? list->focusedControl() : nullptr;
    if (!control)
        return widgetName(widget);
    // A control without a parent is itself a card, which the static_cast relies on; any other
    // control is taken to sit directly on its card.
    const Controls::Panel *card
        = control->parent() ? control->parent() : static_cast<const Controls::Panel *>(control);
    return QStringLiteral("the control with tag %1 of card %2").arg(control->tag()).arg(card->index());
}

} // namespace

// Accepts null, so the result of QApplication::focusWidget() can be passed on unchecked. The
// object name is added only when one is set.
QString widgetName(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(widget->objectName());
    return name;
}

// Goes from the widget under the point to the list's own controls. A default Hit means that no
// child widget is there, while an empty optional means a widget this function does not know;
// callers have to keep the two apart.
std::optional<Hit> shownAt(const QWidget *form, QPoint pos)
{
    const QWidget *w = form->childAt(pos);
    if (!w)
        return Hit {};
    const Controls::ScrollBox *list = listOf(*form);
    // The bar's parent widget counts as the bar, so a point beside it in that container is no
    // miss. Only this kind of hit fills the last field, with the y position measured from the top
    // of the bar.
    if (auto *bar = list->verticalScrollBar(); w == bar || w == bar->parentWidget())
        return Hit { Hit::Kind::ScrollBar, -1, bar->mapFrom(form, pos).y() };
    if (w == list->viewport())
        return Hit { Hit::Kind::ListBackground, -1, -1 };
    // Cards are not widgets, so childAt() gets no further than this area and the list's store has
    // to find the control.
    if (w == list->client()) {
        // The area draws the cards, and hands a click to the control it shows there.
        const Controls::Control *control = list->store().controlAt(list->client()->mapFrom(form, pos));
        if (!control)
            return Hit { Hit::Kind::ListBackground, -1, -1 };
        const Controls::Panel *card
            = control->parent() ? control->parent() : static_cast<const Controls::Panel *>(control);
        const auto *button = Controls::control_cast<Controls::PushButton>(control);
        // Only the button with the expand tag counts; any other control on the card, another push
        // button included, is reported as the card.
        const bool expand = button && button->tag() == expandButtonTag;
        return Hit { expand ? Hit::Kind::ExpandButton : Hit::Kind::Card, card->index(), -1 };
    }
    return std::nullopt;
}

// Compares properties only, no pixels, and collects every difference instead of stopping at the
// first, so one message shows how far a fault reaches.
QStringList stateDifferences(const CardListModel &model, const QWidget *form)
{
    QStringList found;
    const Controls::ScrollBox *list = listOf(*form);
    if (form->size() != model.windowSize()) {
        found << QStringLiteral("window size: expected %1x%2, seen %3x%4")
                     .arg(model.windowSize().width())
                     .arg(model.windowSize().height())
                     .arg(form->width())
                     .arg(form->height());
    }
    if (list->geometry() != CardListModel::listRect) {
        const QRect g = list->geometry();
        found << QStringLiteral("the list moved or changed size: seen at %1,%2 %3x%4")
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height());
    }
    if (list->controlCount() != CardListModel::cardCount) {
        found << QStringLiteral("the list holds %1 cards, expected %2")
                     .arg(list->controlCount())
                     .arg(CardListModel::cardCount);
        // The checks below fetch each card by its index up to cardCount, which makes sense only
        // when the count is right.
        return found;
    }

    for (int n = 0; n < CardListModel::cardCount; ++n) {
        const Controls::Panel *card = cardOf(*form, n);
        // Tops are positions in the scrolled area, so scrolling alone must not change them; the
        // scroll position is compared separately at the end.
        if (card->y() != model.top(n))
            found << QStringLiteral("card %1: top expected %2, seen %3")
                         .arg(n)
                         .arg(model.top(n))
                         .arg(card->y());
        if (card->height() != model.height(n)) {
            found << QStringLiteral("card %1: height expected %2, seen %3")
                         .arg(n)
                         .arg(model.height(n))
                         .arg(card->height());
        }
        if (card->x() != 0 || card->width() != CardListModel::cardWidth) {
            found << QStringLiteral("card %1: expected at x 0 and %2 wide, seen at x %3 and %4 wide")
                         .arg(n)
                         .arg(CardListModel::cardWidth)
                         .arg(card->x())
                         .arg(card->width());
        }
        const Controls::PushButton *button = buttonOf(cardOf(*form, n));
        // A missing button becomes a caption that is reported like a wrong one, so the loop
        // carries on with the other cards.
        const QString caption = button ? button->caption() : QStringLiteral("(no button)");
        if (caption != model.caption(n)) {
            found << QStringLiteral("card %1: button caption expected %2, seen %3")
                         .arg(n)
                         .arg(model.caption(n), caption);
        }
        // Every card is held against its expected look, so a second card left red shows up as well
        // as a selected one that stayed white.
        const bool selected = n == model.selected();
        const QString expectedLook = selected ? lookOf(red, maroon) : lookOf(white, black);
        const QString seenLook = lookOf(card->color(), card->bevelColor());
        if (seenLook != expectedLook)
            found << QStringLiteral("card %1: expected %2, seen %3").arg(n).arg(expectedLook, seenLook);
    }

    // The list holds Qt's focus, for itself or for its focused control.
    const Focus focus = model.focus();
    const QWidget *seenFocus = QApplication::focusWidget();
    // Both parts must hold: Qt's focus is on the list widget, and the list's focused control is
    // null when the list itself is expected, or else the expand button of the expected card. A
    // button is never Qt's focus widget here.
    const bool focusAgrees = seenFocus == list
        && list->focusedControl()
            == (focus.kind == Focus::Kind::List ? nullptr : buttonOf(cardOf(*form, focus.card)));
    if (!focusAgrees)
        found
            << QStringLiteral("focus: expected on %1, seen on %2").arg(describe(focus), focusName(seenFocus));

    const int scroll = list->verticalScrollBar()->value();
    if (scroll != model.scrollValue())
        found << QStringLiteral("scroll position: expected %1, seen %2").arg(model.scrollValue()).arg(scroll);
    return found;
}

// Takes a single grab and compares chosen points exactly, with no tolerance. Repaints still
// pending show up as differences, which is why shownPixelDifferences() calls it repeatedly.
QStringList pixelDifferences(const CardListModel &model, const QWidget *form)
{
    const QSize windowSize = model.windowSize();
    const QImage image = form->screen()->grabWindow(form->winId()).toImage();
    // The samples below take one image pixel per window unit. On a screen with a device pixel
    // ratio of 2 the grab is twice as wide and high, and every point would be read in the wrong
    // place, so the size alone is reported.
    if (image.size() != windowSize) {
        return { QStringLiteral("the window's pixels are %1x%2, expected %3x%4")
                     .arg(image.width())
                     .arg(image.height())
                     .arg(windowSize.width())
                     .arg(windowSize.height()) };
    }

    QStringList found;
    // The part of the view that the window shows.
    const QRect shown = model.viewRect() & image.rect();
    // x and y in the scrolled area; what is expected there and why.
    auto sample = [&](int x, int y, const QColor &expected, const QString &what) {
        // From the scrolled area to the window: with a scroll value of 60, y 100 lies 40 pixels
        // below the top of the view.
        const QPoint p = model.viewRect().topLeft() + QPoint(x, y - model.scrollValue());
        // Points scrolled out or cut off by the window's edge are passed over, so a card that is
        // partly visible is checked on the part that shows.
        if (!shown.contains(p))
            return;
        const QColor seen(image.pixel(p));
        if (seen != expected) {
            found << QStringLiteral("window pixel %1,%2 (%3): expected %4, seen %5")
                         .arg(p.x())
                         .arg(p.y())
                         .arg(what, colourName(expected), colourName(seen));
        }
    };

    const int w = CardListModel::cardWidth;
    for (int n = 0; n < CardListModel::cardCount; ++n) {
        const int t = model.top(n);
        const int h = model.height(n);
        // Leaves out cards wholly above or below the view. A card from 0 to 50 is out at scroll
        // value 50, since its last row is 49. The background points that belong to the card are
        // left out with it.
        if (t + h <= model.scrollValue() || t >= model.scrollValue() + model.viewHeight())
            continue;
        const bool selected = n == model.selected();
        const QColor frame = selected ? maroon : black;
        const QColor fill = selected ? red : white;
        const QString frameText = QStringLiteral("frame of card %1").arg(n);
        const QString fillText = QStringLiteral("inside of card %1").arg(n);
        // Both pixels of the two-pixel frame on each side, halfway along.
        for (int d : { 0, 1 }) {
            sample(d, t + h / 2, frame, frameText);
            // Counted from the far edge: for a card 434 wide, d 0 and 1 give the columns 433 and
            // 432.
            sample(w - 1 - d, t + h / 2, frame, frameText);
            sample(w / 2, t + d, frame, frameText);
            sample(w / 2, t + h - 1 - d, frame, frameText);
        }
        // Inside, away from the icon slot, the labels and the button.
        sample(4, t + 4, fill, fillText);
        // Four pixels in is clear of the two-pixel frame, so a frame drawn too thick shows as a
        // wrong fill.
        sample(4, t + h / 2, fill, fillText);
        sample(4, t + h - 4, fill, fillText);
        sample(w / 2, t + h - 4, fill, fillText);
        sample(w - 4, t + h / 2, fill, fillText);
        sample(w - 4, t + h - 4, fill, fillText);
        // The list's own background: right of the card and in the gap below it.
        sample(w + 4, t + h / 2, white, QStringLiteral("background right of card %1").arg(n));
        // Needs a following card and a real gap. With a card ending at 100 and the next one
        // starting at 105, the point is at 102.
        if (n + 1 < CardListModel::cardCount && model.top(n + 1) > t + h)
            sample(w / 2, (t + h + model.top(n + 1)) / 2, white, QStringLiteral("gap below card %1").arg(n));
    }
    return found;
}

// A match returns at once, while a lasting difference costs the full three seconds, which adds up
// when many failing sequences are replayed.
QStringList shownPixelDifferences(const CardListModel &model, const QWidget *form)
{
    // Repainting follows a change through the event loop, so the window gets a moment to catch up.
    const QDeadlineTimer deadline(std::chrono::seconds(3));
    QStringList found;
    // The body comes first, so at least one comparison is made whatever the deadline says.
    do {
        QApplication::processEvents();
        found = pixelDifferences(model, form);
        if (found.isEmpty())
            break;
        // Waits with the event loop running, so repaints can go on between two grabs.
        QTest::qWait(5);
    } while (!deadline.hasExpired());
    // Holds the result of the last grab only; differences that went away while waiting are not
    // reported.
    return found;
}

} // namespace ModelTest
