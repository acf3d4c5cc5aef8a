// SPDX-License-Identifier: MIT
#include "modelsession.h"

#include "inputstep.h"
#include "windowcheck.h"

#include "cardlistparts.h"

#include "controls/label.h"
#include "controls/panel.h"
#include "controls/scrollbox.h"
#include "unit1/unit1.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <optional>
#include <utility>

namespace ModelTest {

using namespace CardlistParts;

namespace {

int scrollBarWidth()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Where the style puts the arrows, the slider and the page areas of a vertical bar as tall as the
// list, with the given steps, for the given value and maximum.
ScrollBarPart barPartAt(int y, int value, int maximum, int singleStep, int pageStep)
{
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, scrollBarWidth(), CardListModel::listRect.height());
    option.state = QStyle::State_Enabled;
    option.direction = Qt::LeftToRight;
    option.orientation = Qt::Vertical;
    option.subControls = QStyle::SC_All;
    option.minimum = 0;
    option.maximum = maximum;
    option.sliderPosition = value;
    option.sliderValue = value;
    option.singleStep = singleStep;
    option.pageStep = pageStep;
    const QPoint point(option.rect.width() / 2, y);
    switch (QApplication::style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, point)) {
    case QStyle::SC_ScrollBarSubLine:
        return ScrollBarPart::LineUp;
    case QStyle::SC_ScrollBarAddLine:
        return ScrollBarPart::LineDown;
    case QStyle::SC_ScrollBarSubPage:
        return ScrollBarPart::PageUp;
    case QStyle::SC_ScrollBarAddPage:
        return ScrollBarPart::PageDown;
    case QStyle::SC_ScrollBarSlider:
        return ScrollBarPart::Slider;
    default:
        return ScrollBarPart::None;
    }
}

// The top and bottom edge of card n's expand button in the list's scrolled area.
std::pair<int, int> buttonSpan(const QWidget &form, int n)
{
    const Controls::Panel *card = cardOf(form, n);
    const Controls::PushButton *button = buttonOf(card);
    const int top = card->y() + button->y();
    return { top, top + button->height() };
}

// Tab, or Shift+Tab when to lies before from, from card from's expand button with the view at
// scroll: the scroll position afterwards, or nullopt when the focus did not go on to card to's.
std::optional<int> scrollAfterTab(QWidget &form, int from, int to, int scroll)
{
    QScrollBar *bar = listOf(form)->verticalScrollBar();
    buttonOf(cardOf(form, from))->setFocus();
    bar->setValue(scroll);
    // The key goes to the widget with the focus, as the keyboard's do.
    QTest::keyClick(QApplication::focusWidget(), to > from ? Qt::Key_Tab : Qt::Key_Backtab);
    if (focusedControl() != buttonOf(cardOf(form, to)))
        return std::nullopt;
    return bar->value();
}

// The room that Qt's scroll area keeps around a widget that Tab brings into view (its
// focusNextPrevChild() asks ensureWidgetVisible() for the default margins), measured on the fresh
// window: Tab from the last button wholly in view to the next one, which ends below the view, and
// Shift+Tab back to that one from the button after it, with the view starting at the latter. The
// window is put back as it was, the view at the top and the focus on the first card's button.
QStringList measureFocusMargins(QWidget &form, ToolkitHabits &toolkit)
{
    const Controls::ScrollBox *list = listOf(form);
    for (int n = 0; n < list->controlCount(); ++n) {
        if (!buttonOf(cardOf(form, n)))
            return { QStringLiteral("card %1 has no expand button").arg(n) };
    }
    const int viewHeight = list->viewport()->height();
    int below = 1;
    while (below < list->controlCount() - 1 && buttonSpan(form, below).second <= viewHeight)
        ++below;
    if (below >= list->controlCount() - 1)
        return { QStringLiteral("no expand button ends below the view at the start") };

    const auto [top, bottom] = buttonSpan(form, below);
    const std::optional<int> down = scrollAfterTab(form, below - 1, below, 0);
    const int nextTop = buttonSpan(form, below + 1).first;
    const std::optional<int> up = scrollAfterTab(form, below + 1, below, nextTop);
    buttonOf(cardOf(form, 0))->setFocus();
    list->verticalScrollBar()->setValue(0);

    if (!down || !up) {
        return { QStringLiteral("Tab does not move the focus from one expand button to the next, as "
                                "the model has it") };
    }
    if (*down <= 0 || *up >= nextTop) {
        return { QStringLiteral("Tab to an expand button out of view did not scroll it into view "
                                "(scroll %1 for one below the view, %2 for one above)")
                     .arg(*down)
                     .arg(*up) };
    }
    toolkit.focusMarginBelow = *down - (bottom - viewHeight);
    toolkit.focusMarginAbove = top - *up;
    return {};
}

} // namespace

ModelSession::ModelSession()
    : m_form(std::make_unique<TForm1>())
{
    m_form->show();
    const bool shown
        = QTest::qWaitForWindowExposed(m_form.get()) && QTest::qWaitForWindowActive(m_form.get());

    // What the toolkit decides, read from the window: the scroll bar and its steps, and the room
    // kept around a widget that Tab brings into view.
    const Controls::ScrollBox *list = listOf(*m_form);
    const QScrollBar *bar = list->verticalScrollBar();
    ToolkitHabits toolkit;
    toolkit.scrollBarWidth = scrollBarWidth();
    toolkit.lineStep = bar->singleStep();
    toolkit.pageStep = bar->pageStep();
    toolkit.barLayout = [line = toolkit.lineStep, page = toolkit.pageStep](int y, int value, int maximum) {
        return barPartAt(y, value, maximum, line, page);
    };
    if (!shown) {
        m_model.emplace(std::move(toolkit));
        m_setupProblems << QStringLiteral("the window did not become visible and active");
        return;
    }
    m_setupProblems << measureFocusMargins(*m_form, toolkit);
    m_model.emplace(std::move(toolkit));

    // What the model assumes about the toolkit: a click on the scroll bar steps rather than jumps,
    // one device pixel per unit, the view beside the bar.
    if (QApplication::style()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition, nullptr, bar))
        m_setupProblems << QStringLiteral(
            "the style makes a click on the scroll bar jump to the point clicked");
    if (m_form->devicePixelRatio() != 1.0)
        m_setupProblems
            << QStringLiteral("device pixel ratio %1, expected 1").arg(m_form->devicePixelRatio());
    const QRect view(list->viewport()->mapTo(m_form.get(), QPoint(0, 0)), list->viewport()->size());
    if (view != m_model->viewRect()) {
        m_setupProblems << QStringLiteral(
            "the view lies at %1,%2 %3x%4 in the window, the model has %5,%6 %7x%8")
                               .arg(view.x())
                               .arg(view.y())
                               .arg(view.width())
                               .arg(view.height())
                               .arg(m_model->viewRect().x())
                               .arg(m_model->viewRect().y())
                               .arg(m_model->viewRect().width())
                               .arg(m_model->viewRect().height());
    }
    for (int n = 0; n < list->controlCount(); ++n) {
        const auto *title = Controls::control_cast<Controls::Label>(partOf(cardOf(*m_form, n), 3));
        const QString expected = QStringLiteral("Element%1").arg(n);
        if (!title || title->text() != expected)
            m_setupProblems << QStringLiteral("card %1 is not titled %2").arg(n).arg(expected);
    }
    m_setupProblems << stateDifferences(*m_model, m_form.get());
    m_setupProblems << shownPixelDifferences(*m_model, m_form.get());
}

ModelSession::~ModelSession() = default;

QStringList ModelSession::run(const InputStep &step, bool checkPixels)
{
    QStringList found;
    if (step.kind == InputStep::Kind::Click || step.kind == InputStep::Kind::DoubleClick) {
        // The model and the window must agree on what the click lands on before it does.
        const Hit expected = m_model->hitAt(step.pos);
        const std::optional<Hit> seen = shownAt(m_form.get(), step.pos);
        if (!seen) {
            found << QStringLiteral("at %1,%2 the window shows %3, which the model does not know")
                         .arg(step.pos.x())
                         .arg(step.pos.y())
                         .arg(widgetName(m_form->childAt(step.pos)));
        } else if (*seen != expected) {
            found << QStringLiteral("at %1,%2 the model expects %3, the window shows %4")
                         .arg(step.pos.x())
                         .arg(step.pos.y())
                         .arg(describe(expected), describe(*seen));
        }
    }
    step.perform(m_form.get());
    step.applyTo(*m_model);
    found << stateDifferences(*m_model, m_form.get());
    if (checkPixels && found.isEmpty())
        found << shownPixelDifferences(*m_model, m_form.get());
    return found;
}

} // namespace ModelTest
