// SPDX-License-Identifier: MIT
// The containers of the controls layer on their own: controls in creation order whatever raise()
// and lower() do, a scroll range that follows the controls, and controls that go away.
#include "controls/panel.h"
#include "controls/scrollbox.h"
#include "testmain.h"

#include <QScrollBar>

#include <memory>

using Controls::Panel;
using Controls::ScrollBox;

class TestControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void orderIgnoresRaiseAndLower();
    void extentFollowsControls();
    void extentHeldUntilReleased();
    void removedControlsLeaveTheList();

private:
    QWidget *addControl(const QRect &geometry);

    std::unique_ptr<ScrollBox> m_box;
};

void TestControls::init()
{
    m_box = std::make_unique<ScrollBox>();
    m_box->resize(200, 100);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box.get()));
}

void TestControls::cleanup()
{
    m_box.reset();
}

QWidget *TestControls::addControl(const QRect &geometry)
{
    auto *control = new Panel(m_box->client());
    control->setGeometry(geometry);
    control->show();
    return control;
}

void TestControls::orderIgnoresRaiseAndLower()
{
    QWidget *a = addControl({ 0, 0, 50, 20 });
    QWidget *b = addControl({ 0, 30, 50, 20 });
    QWidget *c = addControl({ 0, 60, 50, 20 });
    a->raise();
    c->lower();
    new QObject(m_box->client()); // not a control

    QCOMPARE(m_box->controlCount(), 3);
    QCOMPARE(m_box->control(0), a);
    QCOMPARE(m_box->control(1), b);
    QCOMPARE(m_box->control(2), c);
    QCOMPARE(m_box->indexOf(c), 2);
    QCOMPARE(m_box->indexOf(m_box.get()), -1);
    QCOMPARE(m_box->control(3), nullptr);
}

void TestControls::extentFollowsControls()
{
    QWidget *a = addControl({ 0, 0, 150, 60 });
    QWidget *b = addControl({ 0, 70, 150, 60 });
    QCOMPARE(m_box->extent(), QSize(150, 130));
    QCOMPARE(m_box->verticalScrollBar()->maximum(), 130 - m_box->viewport()->height());

    b->move(0, 300); // the lowest control moves further down
    QCOMPARE(m_box->extent().height(), 360);
    b->resize(150, 10); // and shrinks
    QCOMPARE(m_box->extent().height(), 310);
    b->move(0, 0); // the edge is now the other control's
    QCOMPARE(m_box->extent().height(), 60);
    a->hide(); // hidden on purpose: no longer counts
    QCOMPARE(m_box->extent().height(), 10);
    QCOMPARE(m_box->verticalScrollBar()->maximum(), 0);
}

void TestControls::extentHeldUntilReleased()
{
    QWidget *a = addControl({ 0, 0, 150, 400 });
    QScrollBar *bar = m_box->verticalScrollBar();
    bar->setValue(bar->maximum());
    const int end = bar->value();
    {
        const ScrollBox::ExtentUpdate update(m_box.get());
        a->resize(150, 50); // for a moment far shorter than the view's position allows
        QCOMPARE(bar->value(), end);
        a->resize(150, 400);
    }
    QCOMPARE(m_box->extent().height(), 400);
    QCOMPARE(bar->value(), end);
}

void TestControls::removedControlsLeaveTheList()
{
    QWidget *a = addControl({ 0, 0, 50, 20 });
    QWidget *b = addControl({ 0, 30, 50, 200 });
    QWidget *c = addControl({ 0, 60, 50, 20 });
    auto *card = static_cast<Panel *>(a);
    auto *part = new QWidget(card);
    new QWidget(card);
    QCOMPARE(card->controlCount(), 2);

    delete part;
    QCOMPARE(card->controlCount(), 1);
    delete b;
    QCOMPARE(m_box->controlCount(), 2);
    QCOMPARE(m_box->control(1), c);
    QCOMPARE(m_box->indexOf(c), 1);
    QCOMPARE(m_box->extent().height(), 80);
}

CARDLIST_TEST_MAIN(TestControls)

#include "tst_controls.moc"
