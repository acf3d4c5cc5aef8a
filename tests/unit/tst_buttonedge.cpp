// SPDX-License-Identifier: MIT
// The expand buttons at the scale factor the test runs under (QT_SCALE_FACTOR, one registration of
// this test per factor), where the list's view cuts them: a full repaint of a scrolled view shows
// what the scroll showed, and a painted button shows the pixels of a QPushButton at its place.
#include "cardlisttest.h"
#include "testmain.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPushButton>

#include <memory>

using namespace CardlistTest;

namespace {

// The view painted anew, whole.
QImage repaintedView(QWidget &form)
{
    listOf(form)->client()->repaint();
    return shownView(form);
}

// Where two pictures of the view differ: the bounding box of the differing device pixels and their
// number, as text; empty when they agree.
QString difference(const QImage &seen, const QImage &expected)
{
    if (seen.size() != expected.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(seen.width())
            .arg(seen.height())
            .arg(expected.width())
            .arg(expected.height());
    QRect box;
    int count = 0;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            if (seen.pixel(x, y) != expected.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
                ++count;
            }
        }
    }
    if (count == 0)
        return {};
    return QStringLiteral("%1 device pixels differ within %2,%3 %4x%5, first row %6: seen #%7, expected #%8")
        .arg(count)
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height())
        .arg(box.y())
        .arg(seen.pixel(box.x() + box.width() / 2, box.y()) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .arg(expected.pixel(box.x() + box.width() / 2, box.y()) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

} // namespace

class TestButtonEdge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fullRepaintShowsWhatTheScrollShowed_data();
    void fullRepaintShowsWhatTheScrollShowed();
    void buttonCutByTheViewPaintsAsAPushButton();

private:
    std::unique_ptr<TForm1> m_form;
};

void TestButtonEdge::init()
{
    // No button is lit under the pointer.
    QCursor::setPos(-1000, -1000);
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
    settle();
}

void TestButtonEdge::cleanup()
{
    m_form.reset();
}

void TestButtonEdge::fullRepaintShowsWhatTheScrollShowed_data()
{
    QTest::addColumn<QString>("step"); // the bar's down arrow, or Page Down
    QTest::addColumn<int>("count");
    for (int count = 1; count <= 12; ++count)
        QTest::addRow("down arrow x%d", count) << QStringLiteral("arrow") << count;
    for (int count = 1; count <= 3; ++count)
        QTest::addRow("page down x%d", count) << QStringLiteral("page") << count;
}

// Each step scrolls by whole device pixels at these factors, so Qt moves what the view showed and
// paints only what comes into view.
void TestButtonEdge::fullRepaintShowsWhatTheScrollShowed()
{
    QFETCH(QString, step);
    QFETCH(int, count);
    Controls::ScrollBox *list = listOf(*m_form);
    for (int n = 0; n < count; ++n) {
        if (step == u"arrow") {
            scrollBarOf(*m_form)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QCoreApplication::sendEvent(list, &press);
        }
        settle();
    }
    const QImage scrolled = shownView(*m_form);
    QVERIFY(!scrolled.isNull());
    const QString faults = difference(repaintedView(*m_form), scrolled);
    QVERIFY2(faults.isEmpty(),
        qPrintable(QStringLiteral("at scroll value %1, the full repaint against the scrolled view: %2")
                       .arg(scrollValue(*m_form))
                       .arg(faults)));
}

// The first card's button from wholly in view to wholly above it, at every scroll value between,
// against a QPushButton lying where it lies, as the list once showed its buttons.
void TestButtonEdge::buttonCutByTheViewPaintsAsAPushButton()
{
    Controls::ScrollBox *list = listOf(*m_form);
    Controls::PushButton *painted = buttonOf(cardOf(*m_form, 0));
    QPushButton widget(list->client());
    widget.setFocusPolicy(Qt::NoFocus);
    widget.setText(painted->caption());
    widget.setGeometry(painted->rectInList());
    QStringList faults;
    const int below = painted->rectInList().bottom() + 1;
    for (int value = 0; value <= below; ++value) {
        scrollBarOf(*m_form)->setValue(value);
        widget.hide();
        painted->show();
        const QImage seen = repaintedView(*m_form);
        painted->hide();
        widget.show();
        const QImage expected = repaintedView(*m_form);
        if (const QString fault = difference(seen, expected); !fault.isEmpty())
            faults << QStringLiteral("scroll value %1: %2").arg(value).arg(fault);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

CARDLIST_TEST_MAIN(TestButtonEdge)
#include "tst_buttonedge.moc"
