// SPDX-License-Identifier: MIT
// What a step repaints: only what changes. Opening a card moves the cards below it and grows the
// list, and leaves the cards above it as they are on screen.
#include "cardlisttest.h"
#include "testmain.h"

#include <QHash>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <memory>

using namespace CardlistTest;
using namespace Qt::StringLiterals;

namespace {

// The area that paint events of the widgets it is installed on cover, in each widget's own
// coordinates, gathered per widget.
class PaintedArea : public QObject
{
public:
    QHash<QObject *, QRegion> painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted[watched] += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

class TestRepaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void openingACardRepaintsNothingAboveIt_data();
    void openingACardRepaintsNothingAboveIt();

private:
    std::unique_ptr<TForm1> m_form;
};

void TestRepaint::init()
{
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
}

void TestRepaint::cleanup()
{
    m_form.reset();
}

void TestRepaint::openingACardRepaintsNothingAboveIt_data()
{
    QTest::addColumn<int>("card");
    QTest::newRow("the first card, selected") << 0;
    QTest::newRow("card 3") << 3;
    QTest::newRow("card 6, the last one wholly in view") << 6;
}

void TestRepaint::openingACardRepaintsNothingAboveIt()
{
    QFETCH(int, card);
    // The card selected first, so that the toggle changes no look but its own card's button.
    QTest::mouseClick(widgetOf(cardOf(*m_form, card)), Qt::LeftButton, {}, QPoint(45, 25));
    QCoreApplication::sendPostedEvents();

    PaintedArea area;
    QWidget *client = listOf(*m_form)->client();
    client->installEventFilter(&area);
    QList<QWidget *> above;
    for (int n = 0; n < card; ++n) {
        above.append(widgetOf(cardOf(*m_form, n)));
        above.last()->installEventFilter(&area);
    }
    QWidget *opened = widgetOf(cardOf(*m_form, card));
    opened->installEventFilter(&area);

    QTest::mouseClick(widgetOf(buttonOf(cardOf(*m_form, card))), Qt::LeftButton);
    QCOMPARE(cardOf(*m_form, card)->height(), 250);
    // Everything the click left for later, the repaint included, done now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY2(area.painted.contains(opened), "the opened card is repainted");
    for (QWidget *w : std::as_const(above))
        QVERIFY2(!area.painted.contains(w), "a card above the opened one is repainted");
    // Nor is the list's background where those cards lie, or anywhere above the opened card.
    const QRect untouched(0, 0, client->width(), cardOf(*m_form, card)->y());
    const QRegion painted = area.painted.value(client) & untouched;
    QVERIFY2(painted.isEmpty(),
        qPrintable(u"the list's background is repainted above the opened card, %1 pixels"_s.arg(
            painted.boundingRect().width() * painted.boundingRect().height())));
}

CARDLIST_TEST_MAIN(TestRepaint)
#include "tst_repaint.moc"
