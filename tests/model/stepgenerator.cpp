// SPDX-License-Identifier: MIT
#include "stepgenerator.h"

#include "cardlistmodel.h"

#include <array>

namespace ModelTest {

namespace {

// The modifiers are the state the event itself carries, so a press of Shift is made without
// ShiftModifier while the keys struck under it have it.
KeyStroke press(int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false)
{
    return { true, key, modifiers, autoRepeat };
}

KeyStroke release(int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false)
{
    return { false, key, modifiers, autoRepeat };
}

// A key held long enough to repeat: the press, a release and press pair per repeat, both marked
// as repeats, then the final release; this is how X11 delivers it.
QList<KeyStroke> held(int key, int repeats, Qt::KeyboardModifiers modifiers = {})
{
    // Makes 2 + 2 * repeats strokes: two repeats give press, release (repeat), press (repeat),
    // release (repeat), press (repeat), release. Only the outer pair is unmarked, and zero repeats
    // give a plain keystroke.
    QList<KeyStroke> strokes { press(key, modifiers) };
    for (int n = 0; n < repeats; ++n)
        strokes << release(key, modifiers, true) << press(key, modifiers, true);
    strokes << release(key, modifiers);
    return strokes;
}

InputStep keySteps(QList<KeyStroke> strokes, const QString &intent)
{
    InputStep step;
    step.kind = InputStep::Kind::Keys;
    step.keys = std::move(strokes);
    step.intent = intent;
    return step;
}

QString arrowName(int key)
{
    return key == Qt::Key_Down ? QStringLiteral("Down") : QStringLiteral("Up");
}

} // namespace

// Both ends are included: bounded() leaves out its argument, hence the + 1, and between(0, 99)
// draws from 100 values. high must not be below low, so callers rule out empty lists and
// rectangles first.
int StepGenerator::between(int low, int high)
{
    return low + int(m_random.bounded(quint32(high - low + 1)));
}

bool StepGenerator::chance(int percent)
{
    // The draw runs from 0 to 99, so 30 is met by exactly 30 of the 100 values, 0 never holds and
    // 100 always does.
    return between(0, 99) < percent;
}

// One draw is split into cumulative bands: 26% clicks, 4% double clicks, 14% expand buttons, 8%
// Space, 28% arrows, 6% Tab, 10% other keys, 4% resizes. The model is only read, to aim at the
// layout as it stands, so each step has to be applied to it before the next is asked for if the
// aim is to stay true.
InputStep StepGenerator::next(const CardListModel &model)
{
    const int pick = between(0, 99);
    if (pick < 26)
        return click(model);
    if (pick < 30) {
        InputStep step = click(model);
        step.kind = InputStep::Kind::DoubleClick;
        return step;
    }
    if (pick < 44)
        return expandButtonClick(model);
    if (pick < 52)
        return space();
    if (pick < 80)
        return arrows();
    if (pick < 86)
        return tab();
    if (pick < 96)
        return otherKey();
    return resize();
}

QPoint StepGenerator::anywhere(const CardListModel &model)
{
    return { between(0, model.windowSize().width() - 1), between(0, model.windowSize().height() - 1) };
}

// The bands share one draw and have no lower bound, so a target that turns out not to be visible
// hands over to the next one: list, card part, scroll bar, and finally any point of the window,
// which always succeeds. An intent set on the way is overwritten by the later choice.
QPoint StepGenerator::randomClickPoint(const CardListModel &model, QString &intent)
{
    const QRect window(QPoint(0, 0), model.windowSize());
    // A resized window can be smaller than the list, even leaving none of it in sight, so the view
    // is cut to the window and may be empty.
    const QRect view = model.viewRect() & window;
    // A rectangle of the scrolled area as it shows in the window, clipped to what is visible.
    auto onScreen = [&](const QRect &area) {
        // With the view's top at 8 and a scroll value of 500, something at 550 in the scrolled
        // area shows at 550 + 8 - 500 = 58.
        return area.translated(model.viewRect().left(), model.viewRect().top() - model.scrollValue()) & view;
    };
    auto pointIn = [this](const QRect &r) {
        // right() and bottom() are the last pixels inside the rectangle, which suits the inclusive
        // between(); r must not be empty.
        return QPoint(between(r.left(), r.right()), between(r.top(), r.bottom()));
    };

    const int pick = between(0, 99);
    if (pick < 45 && !view.isEmpty()) {
        intent = QStringLiteral("somewhere in the list");
        return pointIn(view);
    }
    if (pick < 62) {
        // A card counts as visible if even one pixel of it shows, so the part chosen below may
        // still be out of sight.
        QList<int> visible;
        for (int n = 0; n < CardListModel::cardCount; ++n) {
            if (!onScreen({ 0, model.top(n), CardListModel::cardWidth, model.height(n) }).isEmpty())
                visible << n;
        }
        if (!visible.isEmpty()) {
            const int n = visible.at(between(0, int(visible.size()) - 1));
            const int top = model.top(n);
            const int w = CardListModel::cardWidth;
            QRect part;
            switch (between(0, 5)) {
            case 0:
                part = { 8, top + 8, 32, 32 };
                intent = QStringLiteral("icon slot of card %1").arg(n);
                break;
            case 1:
                part = { 50, top + 12, 336, 30 };
                intent = QStringLiteral("title of card %1").arg(n);
                break;
            case 2:
                // The left or right edge strip, two pixels wide: columns 0 and 1, or 432 and 433
                // of the 434.
                part = { between(0, 1) * (w - 2), top, 2, model.height(n) };
                intent = QStringLiteral("frame of card %1").arg(n);
                break;
            case 3:
                // The first line starts at 56, beyond the 50 pixels of a closed card, so a closed
                // card is aimed at as a whole instead.
                if (model.isOpen(n)) {
                    const std::array lineTops { 56, 104, 156, 208 };
                    const int line = between(0, int(lineTops.size()) - 1);
                    part = { 8, top + lineTops.at(line), w - 16, 20 };
                    intent = QStringLiteral("line %1 below the title of open card %2").arg(line + 1).arg(n);
                    break;
                }
                [[fallthrough]];
            case 4:
                part = { 0, top, w, model.height(n) };
                intent = QStringLiteral("card %1").arg(n);
                break;
            default:
                // Nothing follows the last card, so its gap has no height, comes out empty and
                // passes the draw on to the scroll bar.
                const int gapEnd = n + 1 < CardListModel::cardCount ? model.top(n + 1) : model.bottom(n);
                part = { 0, model.bottom(n), w, gapEnd - model.bottom(n) };
                intent = QStringLiteral("gap below card %1").arg(n);
                break;
            }
            const QRect shown = onScreen(part);
            if (!shown.isEmpty())
                return pointIn(shown);
        }
    }
    if (pick < 75) {
        // The bar is what the list has to the right of the view. An end square is as high as the
        // bar is wide; clipping to the window comes afterwards, so the lower one can vanish in a
        // short window.
        QRect bar(QPoint(model.viewRect().right() + 1, CardListModel::listRect.top()),
            CardListModel::listRect.bottomRight());
        // The arrows at the ends are small; aim at them now and then.
        const int arrow = bar.width();
        switch (between(0, 3)) {
        case 0:
            bar.setBottom(bar.top() + arrow - 1);
            break;
        case 1:
            bar.setTop(bar.bottom() - arrow + 1);
            break;
        default:
            break;
        }
        bar &= window;
        if (!bar.isEmpty()) {
            intent = QStringLiteral("scroll bar");
            return pointIn(bar);
        }
    }
    intent = QStringLiteral("anywhere in the window");
    return anywhere(model);
}

InputStep StepGenerator::click(const CardListModel &model)
{
    InputStep step;
    step.kind = InputStep::Kind::Click;
    step.pos = randomClickPoint(model, step.intent);
    return step;
}

// Only the visible part of each button is aimed at, so a button half scrolled away is still hit.
// With no button in sight an ordinary click takes its place.
InputStep StepGenerator::expandButtonClick(const CardListModel &model)
{
    const QRect window(QPoint(0, 0), model.windowSize());
    const QRect view = model.viewRect() & window;
    QList<QPair<int, QRect>> shown;
    for (int n = 0; n < CardListModel::cardCount; ++n) {
        const QRect button = CardListModel::buttonRect.translated(
            model.viewRect().left(), model.viewRect().top() + model.top(n) - model.scrollValue());
        if (const QRect part = button & view; !part.isEmpty())
            shown.append({ n, part });
    }
    if (shown.isEmpty())
        return click(model);
    const auto &[card, part] = shown.at(between(0, int(shown.size()) - 1));
    InputStep step;
    step.kind = InputStep::Kind::Click;
    step.pos = { between(part.left(), part.right()), between(part.top(), part.bottom()) };
    step.intent = QStringLiteral("expand button of card %1").arg(card);
    return step;
}

// Both variants end with the final release, so no Space press is left down for a later step.
InputStep StepGenerator::space()
{
    if (chance(80))
        return keySteps({ press(Qt::Key_Space), release(Qt::Key_Space) }, QStringLiteral("Space"));
    const int repeats = between(1, 4);
    return keySteps(held(Qt::Key_Space, repeats), QStringLiteral("Space held, %1 repeats").arg(repeats));
}

InputStep StepGenerator::arrows()
{
    // The arrows lean one way for a while and then the other, so that the selection sweeps the
    // whole list and runs into both ends instead of wandering near where it started.
    if (++m_arrowSteps % 60 == 0)
        m_downPercent = 100 - m_downPercent;
    const int key = chance(m_downPercent) ? Qt::Key_Down : Qt::Key_Up;
    // Drawn separately from key, so the two can be the same; the pairs below then press one key
    // twice before releasing it.
    const int other = chance(m_downPercent) ? Qt::Key_Down : Qt::Key_Up;
    const QString name = arrowName(key);
    const int pick = between(0, 99);
    if (pick < 40)
        return keySteps({ press(key), release(key) }, name);
    if (pick < 60) {
        const int repeats = between(1, 6);
        return keySteps(held(key, repeats), QStringLiteral("%1 held, %2 repeats").arg(name).arg(repeats));
    }
    if (pick < 70) {
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        QList<KeyStroke> strokes { press(Qt::Key_Shift) };
        if (chance(30))
            strokes << held(key, between(1, 3), shift);
        else
            strokes << press(key, shift) << release(key, shift);
        strokes << release(Qt::Key_Shift, shift);
        return keySteps(strokes, QStringLiteral("Shift+%1").arg(name));
    }
    // Here the key pressed first is released first; in the next band the second key is pressed and
    // released while the first stays down.
    if (pick < 82) {
        return keySteps({ press(key), press(other), release(key), release(other) },
            QStringLiteral("%1 and %2 overlapping").arg(name, arrowName(other)));
    }
    if (pick < 90) {
        return keySteps({ press(key), press(other), release(other), release(key) },
            QStringLiteral("%1 inside %2").arg(arrowName(other), name));
    }
    // Lone strokes leave the input unbalanced across steps: a later step may press a key that was
    // not released, or release one that was not pressed.
    if (pick < 95)
        return keySteps({ press(key) }, QStringLiteral("%1 pressed only").arg(name));
    return keySteps({ release(key) }, QStringLiteral("%1 released only").arg(name));
}

InputStep StepGenerator::tab()
{
    // 60% go forward; of the rest, 30% use Backtab and 10% Tab with Shift.
    const int pick = between(0, 99);
    if (pick < 60)
        return keySteps({ press(Qt::Key_Tab), release(Qt::Key_Tab) }, QStringLiteral("Tab"));
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // X11 reports Shift+Tab as Backtab; a plain Tab with Shift held means the same to Qt.
    const int key = pick < 90 ? Qt::Key_Backtab : Qt::Key_Tab;
    return keySteps(
        { press(Qt::Key_Shift), press(key, shift), release(key, shift), release(Qt::Key_Shift, shift) },
        QStringLiteral("Shift+Tab"));
}

InputStep StepGenerator::otherKey()
{
    // PageUp and PageDown are listed twice to double their odds, 2 in 19 each.
    static constexpr std::array keys { Qt::Key_A, Qt::Key_Z, Qt::Key_5, Qt::Key_Escape, Qt::Key_Return,
        Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageDown,
        Qt::Key_Left, Qt::Key_Right, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_F5,
        Qt::Key_Shift, Qt::Key_Control };
    const int key = keys.at(between(0, int(keys.size()) - 1));
    if (key == Qt::Key_Shift || key == Qt::Key_Control) {
        // A modifier's own release already carries that modifier.
        const Qt::KeyboardModifiers own = key == Qt::Key_Shift ? Qt::ShiftModifier : Qt::ControlModifier;
        return keySteps({ press(key), release(key, own) }, QStringLiteral("modifier alone"));
    }
    if (chance(15)) {
        const int repeats = between(1, 3);
        return keySteps(held(key, repeats), QStringLiteral("other key held, %1 repeats").arg(repeats));
    }
    return keySteps({ press(key), release(key) }, QStringLiteral("other key"));
}

InputStep StepGenerator::resize()
{
    InputStep step;
    step.kind = InputStep::Kind::Resize;
    // The window's own size, one that shows the whole list, or one that cuts the list off.
    const QRect list = CardListModel::listRect;
    // The list's last pixel is at 657,463, so 658 by 464 is the smallest window that shows all of
    // it. The last band goes down to 60 by 60, where no part of the list shows and the click
    // makers need their fallbacks.
    const int pick = between(0, 99);
    if (pick < 35)
        step.size = CardListModel::initialWindowSize;
    else if (pick < 70)
        step.size = QSize(between(list.right() + 1, 900), between(list.bottom() + 1, 700));
    else
        step.size = QSize(between(60, 900), between(60, 700));
    return step;
}

} // namespace ModelTest
