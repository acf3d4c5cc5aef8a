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

namespace ModelTest {

using namespace CardlistParts;

namespace {

int scrollBarWidth()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Where the style puts the arrows, the slider and the page areas of a vertical bar as tall as the
// list, for the given value and maximum.
ScrollBarPart barPartAt(int y, int value, int maximum)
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
    option.singleStep = CardListModel::lineStep;
    option.pageStep = CardListModel::listRect.height();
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

} // namespace

ModelSession::ModelSession()
    : m_form(std::make_unique<TForm1>())
    , m_model(scrollBarWidth(), barPartAt)
{
    m_form->show();
    if (!QTest::qWaitForWindowExposed(m_form.get()) || !QTest::qWaitForWindowActive(m_form.get())) {
        m_setupProblems << QStringLiteral("the window did not become visible and active");
        return;
    }

    // What the model assumes about the toolkit: a click on the scroll bar steps rather than jumps,
    // the steps of the bar, one device pixel per unit, the view beside the bar.
    const Controls::ScrollBox *list = listOf(*m_form);
    const QScrollBar *bar = list->verticalScrollBar();
    if (QApplication::style()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition, nullptr, bar))
        m_setupProblems << QStringLiteral(
            "the style makes a click on the scroll bar jump to the point clicked");
    if (bar->singleStep() != CardListModel::lineStep || bar->pageStep() != m_model.viewHeight()) {
        m_setupProblems << QStringLiteral("scroll bar steps %1 and %2, the model takes %3 and %4")
                               .arg(bar->singleStep())
                               .arg(bar->pageStep())
                               .arg(CardListModel::lineStep)
                               .arg(m_model.viewHeight());
    }
    if (m_form->devicePixelRatio() != 1.0)
        m_setupProblems
            << QStringLiteral("device pixel ratio %1, expected 1").arg(m_form->devicePixelRatio());
    const QRect view(list->viewport()->mapTo(m_form.get(), QPoint(0, 0)), list->viewport()->size());
    if (view != m_model.viewRect()) {
        m_setupProblems << QStringLiteral(
            "the view lies at %1,%2 %3x%4 in the window, the model has %5,%6 %7x%8")
                               .arg(view.x())
                               .arg(view.y())
                               .arg(view.width())
                               .arg(view.height())
                               .arg(m_model.viewRect().x())
                               .arg(m_model.viewRect().y())
                               .arg(m_model.viewRect().width())
                               .arg(m_model.viewRect().height());
    }
    for (int n = 0; n < list->controlCount(); ++n) {
        const auto *title = qobject_cast<const Controls::Label *>(partOf(cardOf(*m_form, n), 3));
        const QString expected = QStringLiteral("Element%1").arg(n);
        if (!title || title->text() != expected)
            m_setupProblems << QStringLiteral("card %1 is not titled %2").arg(n).arg(expected);
    }
    m_setupProblems << stateDifferences(m_model, m_form.get());
    m_setupProblems << shownPixelDifferences(m_model, m_form.get());
}

ModelSession::~ModelSession() = default;

QStringList ModelSession::run(const InputStep &step, bool checkPixels)
{
    QStringList found;
    if (step.kind == InputStep::Kind::Click || step.kind == InputStep::Kind::DoubleClick) {
        // The model and the window must agree on what the click lands on before it does.
        const Hit expected = m_model.hitAt(step.pos);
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
    step.applyTo(m_model);
    found << stateDifferences(m_model, m_form.get());
    if (checkPixels && found.isEmpty())
        found << shownPixelDifferences(m_model, m_form.get());
    return found;
}

} // namespace ModelTest
