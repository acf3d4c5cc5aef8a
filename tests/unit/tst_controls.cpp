// SPDX-License-Identifier: MIT
// The list of the controls layer on its own: cards in creation order, a scroll range that follows
// the cards, cards that keep their state and take clicks wherever the view stands, changes out of
// view that paint nothing, and a list that goes away with the focus.
#include "cardlisttest.h"
#include "controls/label.h"
#include "controls/panel.h"
#include "controls/pushbutton.h"
#include "controls/scrollbox.h"
#include "testmain.h"

#include <QPushButton>
#include <QScrollBar>

#include <memory>

using namespace Qt::StringLiterals;
using CardlistTest::EventCounter;
using Controls::Control;
using Controls::Label;
using Controls::Panel;
using Controls::PushButton;
using Controls::ScrollBox;

namespace {

// A long list as the window builds its cards: 50 px high, 5 px apart from y 5 on, each with an
// expand button that is a Tab stop and a title. The view is 456 px high; the list ends at 5500.
constexpr int longListCards = 100;
constexpr int viewHeight = 456;
constexpr int listEnd = 5 + 55 * longListCards - 5;

int topOf(int card)
{
    return 5 + 55 * card;
}

// The cards whose buttons a click reached, in turn.
class Clicks
{
public:
    QList<int> cards;
    void note(Control *sender) { cards.append(sender->parent() ? sender->parent()->index() : -1); }
};

QString listText(const QList<int> &cards)
{
    QStringList words;
    for (int n : cards)
        words << QString::number(n);
    return words.join(u' ');
}

} // namespace

class TestControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void orderIsCreationOrder();
    void extentFollowsControls();
    void extentHeldUntilReleased();

    void cardsKeepTheirStateWhereverTheViewStands_data();
    void cardsKeepTheirStateWhereverTheViewStands();
    void changesOutOfViewPaintNothing_data();
    void changesOutOfViewPaintNothing();
    void deletedBoxLeavesNoFocusBehind();

private:
    Panel *addControl(const QRect &geometry);
    // Turns the box into the long list described above, scrolled to the top.
    bool makeLongList();
    Panel *card(int n) const { return m_box->control(n); }
    PushButton *button(int n) const { return Controls::control_cast<PushButton>(card(n)->control(0)); }
    Label *title(int n) const { return Controls::control_cast<Label>(card(n)->control(1)); }
    void scrollTo(int value) { m_box->verticalScrollBar()->setValue(value); }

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

Panel *TestControls::addControl(const QRect &geometry)
{
    Panel *control = m_box->addPanel();
    control->setGeometry(geometry);
    return control;
}

bool TestControls::makeLongList()
{
    m_box->resize(200, viewHeight + 2 * m_box->frameWidth());
    {
        const ScrollBox::ExtentUpdate update(m_box.get());
        for (int n = 0; n < longListCards; ++n) {
            Panel *panel = addControl({ 0, topOf(n), 150, 50 });
            auto *button = panel->add<PushButton>();
            button->setGeometry(110, 8, 32, 32);
            button->setFocusPolicy(Qt::TabFocus);
            auto *label = panel->add<Label>();
            label->setGeometry(8, 12, 100, 30);
            label->setText(u"Element%1"_s.arg(n));
        }
    }
    return m_box->viewport()->height() == viewHeight && m_box->verticalScrollBar()->value() == 0
        && QTest::qWaitForWindowActive(m_box.get());
}

void TestControls::orderIsCreationOrder()
{
    // The cards are in the order they were made, not in the order they lie: b lies below the view,
    // c is made after it but lies above it.
    Panel *a = addControl({ 0, 0, 50, 20 });
    Panel *b = addControl({ 0, 250, 50, 20 });
    Panel *c = addControl({ 0, 30, 50, 20 });
    ScrollBox other;
    const Panel *elsewhere = other.addPanel(); // a card of another list
    const Control *part = a->add<Label>(); // a part, no card

    QCOMPARE(m_box->controlCount(), 3);
    QCOMPARE(m_box->control(0), a);
    QCOMPARE(m_box->control(1), b);
    QCOMPARE(m_box->control(2), c);
    QCOMPARE(m_box->indexOf(c), 2);
    QCOMPARE(c->index(), 2);
    QCOMPARE(m_box->indexOf(elsewhere), -1);
    QCOMPARE(m_box->indexOf(part), -1);
    QCOMPARE(m_box->indexOf(nullptr), -1);
    QCOMPARE(m_box->control(3), nullptr);
    QCOMPARE(m_box->control(-1), nullptr);
}

void TestControls::extentFollowsControls()
{
    Panel *a = addControl({ 0, 0, 150, 60 });
    Panel *b = addControl({ 0, 70, 150, 60 });
    QCOMPARE(m_box->extent(), QSize(150, 130));
    QCOMPARE(m_box->verticalScrollBar()->maximum(), 130 - m_box->viewport()->height());

    b->setTop(300); // the lowest control moves further down
    QCOMPARE(m_box->extent().height(), 360);
    b->setHeight(10); // and shrinks
    QCOMPARE(m_box->extent().height(), 310);
    b->setTop(0); // the edge is now the other control's
    QCOMPARE(m_box->extent().height(), 60);
    a->hide(); // hidden on purpose: no longer counts
    QCOMPARE(m_box->extent().height(), 10);
    QCOMPARE(m_box->verticalScrollBar()->maximum(), 0);
}

void TestControls::extentHeldUntilReleased()
{
    Panel *a = addControl({ 0, 0, 150, 400 });
    QScrollBar *bar = m_box->verticalScrollBar();
    bar->setValue(bar->maximum());
    const int end = bar->value();
    {
        const ScrollBox::ExtentUpdate update(m_box.get());
        a->setHeight(50); // for a moment far shorter than the view's position allows
        QCOMPARE(bar->value(), end);
        a->setHeight(400);
    }
    QCOMPARE(m_box->extent().height(), 400);
    QCOMPARE(bar->value(), end);
}

void TestControls::cardsKeepTheirStateWhereverTheViewStands_data()
{
    QTest::addColumn<QList<int>>("scrolls"); // the scroll positions visited in turn
    QTest::addColumn<int>("focused"); // the card whose button takes the focus at the top, or -1
    QTest::addColumn<int>("selected"); // the card selected at the top, or -1
    QTest::addColumn<int>("hidden"); // the card hidden at the top, or -1

    const int end = listEnd - viewHeight;
    QTest::newRow("at the top") << QList<int>() << -1 << -1 << -1;
    QTest::newRow("in the middle") << QList<int> { 2000 } << -1 << -1 << -1;
    QTest::newRow("at the end") << QList<int> { end } << -1 << -1 << -1;
    QTest::newRow("there and back") << QList<int> { end, 0 } << -1 << -1 << -1;
    QTest::newRow("a card's bottom on the view's top") << QList<int> { 605 } << -1 << -1 << -1;
    QTest::newRow("the focused card far off") << QList<int> { end } << 40 << -1 << -1;
    QTest::newRow("the selected card far off") << QList<int> { end, 2000 } << -1 << 60 << -1;
    QTest::newRow("the focused and the selected card far off") << QList<int> { end } << 3 << 5 << -1;
    QTest::newRow("a hidden card in view") << QList<int> {} << -1 << -1 << 2;
    QTest::newRow("a hidden card comes into view") << QList<int> { end, 0 } << -1 << -1 << 2;
}

void TestControls::cardsKeepTheirStateWhereverTheViewStands()
{
    QFETCH(QList<int>, scrolls);
    QFETCH(int, focused);
    QFETCH(int, selected);
    QFETCH(int, hidden);

    QVERIFY2(makeLongList(), "the long list did not come up with its view 456 px high, active");
    Clicks clicks;
    for (int n = 0; n < m_box->controlCount(); ++n)
        button(n)->setOnClick(Controls::NotifyEvent::of<&Clicks::note>(&clicks));
    if (selected >= 0)
        card(selected)->setSelected(true);
    if (focused >= 0) {
        button(focused)->setFocus();
        QVERIFY2(button(focused)->list()->isFocused(button(focused)), "the button did not take the focus");
    }
    if (hidden >= 0)
        card(hidden)->hide();
    for (int value : scrolls) {
        scrollTo(value);
        QCOMPARE(m_box->verticalScrollBar()->value(), value);
    }

    const int top = m_box->verticalScrollBar()->value();
    QCOMPARE(m_box->viewRect(), QRect(0, top, m_box->viewport()->width(), viewHeight));
    if (focused >= 0) {
        QVERIFY2(button(focused)->list()->isFocused(button(focused)),
            "the focused button lost the focus as the view moved");
        QCOMPARE(m_box->focusedControl(), button(focused));
    }
    for (int n = 0; n < m_box->controlCount(); ++n) {
        QVERIFY2(card(n)->isSelected() == (n == selected),
            qPrintable(u"card %1 is %2selected"_s.arg(n).arg(card(n)->isSelected() ? u""_s : u"not "_s)));
    }
    // Every button the view shows whole takes a click, and the hidden card none anywhere.
    QList<int> expected;
    for (int n = 0; n < m_box->controlCount(); ++n) {
        if (n == hidden || !m_box->viewRect().contains(button(n)->rectInList()))
            continue;
        expected.append(n);
        QTest::mouseClick(m_box->client(), Qt::LeftButton, {}, button(n)->rectInList().center());
    }
    QVERIFY2(clicks.cards == expected,
        qPrintable(u"clicks reached the buttons of cards %1, expected %2"_s.arg(
            listText(clicks.cards), listText(expected))));
    QVERIFY2(!expected.isEmpty() && expected.first() <= (top - 5) / 55 + 1,
        qPrintable(u"no button in view from card %1 on"_s.arg((top - 5) / 55)));
    if (hidden >= 0) {
        const QRect where = card(hidden)->geometry();
        for (QPoint point : { where.center(), button(hidden)->rectInList().center() })
            QCOMPARE(m_box->store().controlAt(point), nullptr);
    }
}

void TestControls::changesOutOfViewPaintNothing_data()
{
    QTest::addColumn<QString>("change");
    for (const char *change : { "colour", "bevel colour", "bevels", "caption", "label text", "bold label",
             "moved", "resized", "hidden", "hidden and shown again" })
        QTest::newRow(change) << QString::fromLatin1(change);
}

void TestControls::changesOutOfViewPaintNothing()
{
    QFETCH(QString, change);
    QVERIFY2(makeLongList(), "the long list did not come up with its view 456 px high, active");
    auto apply = [&](int n) {
        Panel *panel = card(n);
        if (change == u"colour")
            panel->setColor(qRgb(0xFF, 0x00, 0x00));
        else if (change == u"bevel colour")
            panel->setBevelColor(qRgb(0x80, 0x00, 0x00));
        else if (change == u"bevels")
            panel->setBevels(Panel::Bevel::Raised, Panel::Bevel::Raised);
        else if (change == u"caption")
            button(n)->setCaption(u"\u25B2"_s);
        else if (change == u"label text")
            title(n)->setText(u"Changed"_s);
        else if (change == u"bold label")
            title(n)->setBold(true);
        else if (change == u"moved")
            panel->setTop(panel->y() + 2);
        else if (change == u"resized")
            panel->setWidth(140);
        else if (change == u"hidden")
            panel->hide();
        else {
            panel->hide();
            panel->show();
        }
    };
    // Every repaint in the window is asked of it by an update request, before any paint.
    EventCounter updates(QEvent::UpdateRequest);
    EventCounter paints(QEvent::Paint);
    for (QObject *watched : { static_cast<QObject *>(m_box.get()), static_cast<QObject *>(m_box->viewport()),
             static_cast<QObject *>(m_box->client()) }) {
        watched->installEventFilter(&updates);
        watched->installEventFilter(&paints);
    }
    // Qt asks for a repaint a few milliseconds after the change (QWindow::requestUpdate()); what was
    // asked for shows in the counts after a wait well beyond that.
    auto settle = [] { QTest::qWait(30); };
    for (int tries = 0; tries < 20; ++tries) {
        updates.count = paints.count = 0;
        settle();
        if (updates.count == 0 && paints.count == 0)
            break;
    }
    QCOMPARE(updates.count, 0);

    const int far = 50;
    apply(far);
    settle();
    QCOMPARE(updates.count, 0);
    QCOMPARE(paints.count, 0);

    // The same change of a card in view is painted: the counters would have seen it.
    apply(1);
    settle();
    QVERIFY2(updates.count > 0, "the change of a card in view asked for no repaint");
}

void TestControls::deletedBoxLeavesNoFocusBehind()
{
    m_box.reset();
    QWidget window;
    window.resize(300, 300);
    auto *box = new ScrollBox(&window);
    box->setGeometry(0, 0, 200, 200);
    auto *other = new QPushButton(u"Other"_s, &window);
    other->setGeometry(210, 10, 80, 30);
    Panel *panel = box->addPanel();
    panel->setGeometry(0, 0, 150, 50);
    auto *button = panel->add<PushButton>();
    button->setGeometry(110, 8, 32, 32);
    button->setFocusPolicy(Qt::TabFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QVERIFY2(button->list()->isFocused(button), "the button did not take the focus");
    QCOMPARE(QApplication::focusWidget(), box);

    delete box;
    QCOMPARE(window.focusWidget(), nullptr);
    QCoreApplication::processEvents();
    // The window's own focus walk finds what is left.
    QTest::keyClick(&window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), other);
}

CARDLIST_TEST_MAIN(TestControls)

#include "tst_controls.moc"
