// SPDX-License-Identifier: MIT
// The containers of the controls layer on their own: controls in creation order whatever happens
// to their widgets, a scroll range that follows the controls, the widgets a box lends to the
// controls near its view and takes back, and controls that go away.
#include "controls/edit.h"
#include "controls/label.h"
#include "controls/panel.h"
#include "controls/panelwidget.h"
#include "controls/pushbutton.h"
#include "controls/scrollbox.h"
#include "eventcounter.h"
#include "testmain.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include <memory>

using namespace Qt::StringLiterals;
using Controls::Edit;
using Controls::Label;
using Controls::Panel;
using Controls::PushButton;
using Controls::ScrollBox;

namespace {

// A long list as the window builds its cards: 50 px high, 5 px apart from y 5 on, each with an
// expand button that is a Tab stop and a title. The view is 456 px high, so the box lends widgets
// to the cards that meet y -456 to 912 around a view at the top; the list ends at 5500.
constexpr int longListCards = 100;
constexpr int viewHeight = 456;
constexpr int listEnd = 5 + 55 * longListCards - 5;

int topOf(int card)
{
    return 5 + 55 * card;
}

QList<int> range(int first, int last)
{
    QList<int> cards;
    for (int n = first; n <= last; ++n)
        cards.append(n);
    return cards;
}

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
    void removedControlsLeaveTheList();

    void widgetsAreLentNearTheView_data();
    void widgetsAreLentNearTheView();
    void changesWithoutAWidgetPaintNothing_data();
    void changesWithoutAWidgetPaintNothing();
    void deletedCardLeavesNoTrace_data();
    void deletedCardLeavesNoTrace();
    void deletedBoxLeavesNoFocusBehind();
    void editKeepsItsTextAcrossItsPanelsWidgets();
    void editShownWithoutAWidgetGetsAnEditorLater();
    void listWidgetHasFewChildren();

private:
    Panel *addControl(const QRect &geometry);
    // Turns the box into the long list described above, scrolled to the top.
    bool makeLongList();
    Panel *card(int n) const { return qobject_cast<Panel *>(m_box->control(n)); }
    PushButton *button(int n) const { return qobject_cast<PushButton *>(card(n)->control(0)); }
    Label *title(int n) const { return qobject_cast<Label *>(card(n)->control(1)); }
    void scrollTo(int value) { m_box->verticalScrollBar()->setValue(value); }
    // The cards that have a widget now, and, as -1 entries, any widget of the client that is not the
    // widget of one of them.
    QList<int> lentCards() const;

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
    auto *control = new Panel(m_box.get());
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
            auto *button = new PushButton(panel);
            button->setGeometry(110, 8, 32, 32);
            button->setFocusPolicy(Qt::TabFocus);
            auto *label = new Label(panel);
            label->setGeometry(8, 12, 100, 30);
            label->setText(u"Element%1"_s.arg(n));
        }
    }
    return m_box->viewport()->height() == viewHeight && m_box->verticalScrollBar()->value() == 0
        && QTest::qWaitForWindowActive(m_box.get());
}

QList<int> TestControls::lentCards() const
{
    QList<int> lent;
    for (int n = 0; n < m_box->controlCount(); ++n) {
        if (card(n)->realisedWidget())
            lent.append(n);
    }
    const QList<QWidget *> widgets = m_box->client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *widget : widgets) {
        const auto *panelWidget = qobject_cast<const Controls::PanelWidget *>(widget);
        if (!panelWidget || m_box->indexOf(panelWidget->panel()) < 0
            || panelWidget->panel()->realisedWidget() != widget)
            lent.append(-1);
    }
    return lent;
}

void TestControls::orderIsCreationOrder()
{
    // b lies beyond the reach of the widgets at first; selected, it keeps the widget it gets when the
    // view comes to it, while a and c get theirs anew when the view returns.
    Panel *a = addControl({ 0, 0, 50, 20 });
    Panel *b = addControl({ 0, 250, 50, 20 });
    Panel *c = addControl({ 0, 30, 50, 20 });
    b->setSelected(true);
    QVERIFY2(a->realisedWidget() && !b->realisedWidget() && c->realisedWidget(),
        "a and c are expected near the view, b beyond it");
    scrollTo(m_box->verticalScrollBar()->maximum());
    scrollTo(0);
    QVERIFY2(a->realisedWidget() && b->realisedWidget() && c->realisedWidget(), "all three have widgets");
    a->realisedWidget()->raise();
    c->realisedWidget()->lower();
    QList<Panel *> stacked;
    for (QObject *child : m_box->client()->children()) {
        if (auto *widget = qobject_cast<Controls::PanelWidget *>(child))
            stacked.append(widget->panel());
    }
    QCOMPARE(stacked, QList<Panel *>({ c, b, a }));
    new QObject(m_box.get()); // not a control
    new QObject(m_box->client()); // nor this
    const Panel elsewhere; // a panel of no box

    QCOMPARE(m_box->controlCount(), 3);
    QCOMPARE(m_box->control(0), a);
    QCOMPARE(m_box->control(1), b);
    QCOMPARE(m_box->control(2), c);
    QCOMPARE(m_box->indexOf(c), 2);
    QCOMPARE(m_box->indexOf(&elsewhere), -1);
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

void TestControls::removedControlsLeaveTheList()
{
    Panel *a = addControl({ 0, 0, 50, 20 });
    Panel *b = addControl({ 0, 30, 50, 200 });
    Panel *c = addControl({ 0, 60, 50, 20 });
    auto *part = new Label(a);
    new PushButton(a);
    QCOMPARE(a->controlCount(), 2);

    delete part;
    QCOMPARE(a->controlCount(), 1);
    delete b;
    QCOMPARE(m_box->controlCount(), 2);
    QCOMPARE(m_box->control(1), c);
    QCOMPARE(m_box->indexOf(c), 1);
    QCOMPARE(m_box->extent().height(), 80);
}

void TestControls::widgetsAreLentNearTheView_data()
{
    QTest::addColumn<QList<int>>("scrolls"); // the scroll positions visited in turn
    QTest::addColumn<int>("focused"); // the card whose button takes the focus at the top, or -1
    QTest::addColumn<int>("selected"); // the card selected at the top, or -1
    QTest::addColumn<int>("hidden"); // the card hidden at the top, or -1
    QTest::addColumn<QList<int>>("lent");

    const int end = listEnd - viewHeight;
    QTest::newRow("at the top") << QList<int>() << -1 << -1 << -1 << range(0, 16);
    QTest::newRow("in the middle") << QList<int> { 2000 } << -1 << -1 << -1 << range(28, 52);
    QTest::newRow("at the end") << QList<int> { end } << -1 << -1 << -1 << range(83, 99);
    QTest::newRow("there and back") << QList<int> { end, 0 } << -1 << -1 << -1 << range(0, 16);
    // Card 10 ends at 605, where the reach begins; card 35 begins at 1930, before it ends at 1973.
    QTest::newRow("a card's bottom on the reach's top")
        << QList<int> { 1061 } << -1 << -1 << -1 << range(11, 35);
    // Card 20 begins at 1105, where the reach ends.
    QTest::newRow("a card's top on the reach's bottom")
        << QList<int> { 193 } << -1 << -1 << -1 << range(0, 19);
    QTest::newRow("the focused card far off")
        << QList<int> { end } << 40 << -1 << -1 << QList<int> { 40 } + range(83, 99);
    QTest::newRow("the focused card beyond the reach")
        << QList<int> { 10 } << 40 << -1 << -1 << range(0, 16) + QList<int> { 40 };
    QTest::newRow("the selected card far off")
        << QList<int> { end, 2000 } << -1 << 60 << -1 << range(28, 52) + QList<int> { 60 };
    QTest::newRow("the focused and the selected card far off")
        << QList<int> { end } << 3 << 5 << -1 << QList<int> { 3, 5 } + range(83, 99);
    QTest::newRow("a hidden card in reach")
        << QList<int> {} << -1 << -1 << 2 << QList<int> { 0, 1 } + range(3, 16);
    QTest::newRow("a hidden card comes into reach")
        << QList<int> { end, 0 } << -1 << -1 << 2 << QList<int> { 0, 1 } + range(3, 16);
}

void TestControls::widgetsAreLentNearTheView()
{
    QFETCH(QList<int>, scrolls);
    QFETCH(int, focused);
    QFETCH(int, selected);
    QFETCH(int, hidden);
    QFETCH(QList<int>, lent);

    QVERIFY2(makeLongList(), "the long list did not come up with its view 456 px high, active");
    if (selected >= 0)
        card(selected)->setSelected(true);
    if (focused >= 0) {
        button(focused)->setFocus();
        QVERIFY2(button(focused)->hasFocus(), "the button did not take the focus");
    }
    if (hidden >= 0)
        card(hidden)->hide();
    for (int value : scrolls) {
        scrollTo(value);
        QCOMPARE(m_box->verticalScrollBar()->value(), value);
    }

    const QList<int> seen = lentCards();
    QVERIFY2(seen == lent,
        qPrintable(u"widgets lent to cards %1, expected %2"_s.arg(listText(seen), listText(lent))));
    for (int n = 0; n < m_box->controlCount(); ++n) {
        const QWidget *widget = card(n)->realisedWidget();
        // A card's button has its widget exactly while the card does, on the card's widget.
        const QWidget *buttonWidget = button(n)->realisedWidget();
        QVERIFY2(bool(buttonWidget) == bool(widget) && (!widget || buttonWidget->parentWidget() == widget),
            qPrintable(u"card %1 has %2 widget and its button %3"_s.arg(n).arg(
                widget ? u"a"_s : u"no"_s, buttonWidget ? u"one"_s : u"none"_s)));
        if (widget) {
            QVERIFY2(widget->isVisible(), qPrintable(u"the widget of card %1 is hidden"_s.arg(n)));
            QCOMPARE(widget->geometry(), card(n)->geometry());
        }
    }
}

void TestControls::changesWithoutAWidgetPaintNothing_data()
{
    QTest::addColumn<QString>("change");
    for (const char *change : { "colour", "bevel colour", "bevels", "font", "caption", "label text",
             "bold label", "moved", "resized", "hidden", "hidden and shown again" })
        QTest::newRow(change) << QString::fromLatin1(change);
}

void TestControls::changesWithoutAWidgetPaintNothing()
{
    QFETCH(QString, change);
    QVERIFY2(makeLongList(), "the long list did not come up with its view 456 px high, active");
    auto apply = [&](int n) {
        Panel *panel = card(n);
        if (change == u"colour")
            panel->setColor(Qt::red);
        else if (change == u"bevel colour")
            panel->setBevelColor(Qt::darkRed);
        else if (change == u"bevels")
            panel->setBevels(Panel::Bevel::Lowered, Panel::Bevel::Raised);
        else if (change == u"font")
            panel->setFont(QFont(panel->font().family(), 20));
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
    QVERIFY2(!card(far)->realisedWidget() && !button(far)->realisedWidget(),
        "a change of a card far from the view made it a widget");
    QCOMPARE(updates.count, 0);
    QCOMPARE(paints.count, 0);

    // The same change of a card in view is painted: the counters would have seen it.
    apply(1);
    settle();
    QVERIFY2(updates.count > 0, "the change of a card in view asked for no repaint");
}

void TestControls::deletedCardLeavesNoTrace_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<bool>("focused"); // its button holds the focus
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("held"); // deleted inside an ExtentUpdate hold

    QTest::newRow("in view, with the focus") << 3 << true << false << false;
    QTest::newRow("in view, with the focus, in a hold") << 3 << true << false << true;
    QTest::newRow("far off, without a widget") << 50 << false << false << false;
    QTest::newRow("far off, without a widget, in a hold") << 50 << false << false << true;
    QTest::newRow("far off, selected") << 60 << false << true << false;
    QTest::newRow("far off, selected and with the focus") << 60 << true << true << false;
    QTest::newRow("the last") << 99 << false << false << false;
}

void TestControls::deletedCardLeavesNoTrace()
{
    QFETCH(int, deleted);
    QFETCH(bool, focused);
    QFETCH(bool, selected);
    QFETCH(bool, held);

    QVERIFY2(makeLongList(), "the long list did not come up with its view 456 px high, active");
    Panel *doomed = card(deleted);
    Panel *next = card(deleted + 1); // nullptr for the last
    if (selected)
        doomed->setSelected(true);
    if (focused)
        button(deleted)->setFocus();
    const QPointer<QWidget> widget = doomed->realisedWidget();
    const QPointer<QWidget> buttonWidget = button(deleted)->realisedWidget();
    if (held) {
        const ScrollBox::ExtentUpdate update(m_box.get());
        delete doomed;
    } else {
        delete doomed;
    }

    QCOMPARE(m_box->controlCount(), longListCards - 1);
    QCOMPARE(m_box->control(deleted), next);
    QVERIFY2(!widget && !buttonWidget, "the widgets of the deleted card outlive it");
    QCOMPARE(m_box->extent().height(), deleted == longListCards - 1 ? topOf(deleted - 1) + 50 : listEnd);

    // The box goes on as before: it lends its widgets along the whole list, walks the Tab focus
    // through the cards, and paints.
    const int end = m_box->verticalScrollBar()->maximum();
    for (int value : { end, 0, 2000 }) {
        scrollTo(value);
        QVERIFY2(!lentCards().contains(-1), "a widget of the client belongs to no card of the box");
    }
    scrollTo(0);
    for (int step = 0; step < 6; ++step)
        QVERIFY2(m_box->focusNextPrevControl(true), "the Tab walk ended in the list");
    QCOMPARE(QApplication::focusWidget(), button(5)->realisedWidget());
    QVERIFY(!m_box->grab().isNull());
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
    auto *panel = new Panel(box);
    panel->setGeometry(0, 0, 150, 50);
    auto *button = new PushButton(panel);
    button->setGeometry(110, 8, 32, 32);
    button->setFocusPolicy(Qt::TabFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QCOMPARE(QApplication::focusWidget(), button->realisedWidget());

    const QPointer<QObject> panelGuard = panel, buttonGuard = button;
    const QPointer<QWidget> panelWidget = panel->realisedWidget(), buttonWidget = button->realisedWidget();
    delete box;
    QVERIFY2(!panelGuard && !buttonGuard, "the box's controls outlive it");
    QVERIFY2(!panelWidget && !buttonWidget, "the controls' widgets outlive the box");
    QCOMPARE(window.focusWidget(), nullptr);
    QCoreApplication::processEvents();
    // The window's own focus walk finds what is left.
    QTest::keyClick(&window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), other);
}

void TestControls::editKeepsItsTextAcrossItsPanelsWidgets()
{
    QVERIFY2(makeLongList(), "the long list did not come up with its view 456 px high, active");
    const int far = 50;
    auto *edit = new Edit(card(far));
    edit->setGeometry({ 8, 20, 80, 23 });
    edit->setText(u"kept"_s);
    edit->show();
    QCOMPARE(edit->editor(), nullptr);

    scrollTo(topOf(far));
    QLineEdit *editor = edit->editor();
    QVERIFY2(editor, "the edit has no editor on its panel's widget");
    QCOMPARE(editor->parentWidget(), card(far)->realisedWidget());
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), u"kept"_s);
    QCOMPARE(editor->geometry(), QRect(8, 20, 80, 23));
    editor->setCursorPosition(4);
    QTest::keyClicks(editor, u" and typed"_s);

    scrollTo(0);
    QVERIFY2(!card(far)->realisedWidget(), "the card far from the view kept its widget");
    QCOMPARE(edit->editor(), nullptr);
    QCOMPARE(edit->text(), u"kept and typed"_s);

    scrollTo(topOf(far));
    QVERIFY2(edit->editor(), "the edit has no editor on its panel's widget again");
    QCOMPARE(edit->editor()->text(), u"kept and typed"_s);
}

void TestControls::editShownWithoutAWidgetGetsAnEditorLater()
{
    QVERIFY2(makeLongList(), "the long list did not come up with its view 456 px high, active");
    const int far = 60;
    auto *edit = new Edit(card(far));
    edit->hide();
    edit->setText(u"later"_s);
    edit->show();
    QCOMPARE(edit->editor(), nullptr);

    card(far)->widget();
    QLineEdit *editor = edit->editor();
    QVERIFY2(editor, "the shown edit got no editor when its panel got a widget");
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), u"later"_s);
}

void TestControls::listWidgetHasFewChildren()
{
    // Qt's repaint of a widget walks its parent's children: the list's cards are not among the
    // list widget's own, however many there are.
    auto *first = new Panel(m_box.get());
    first->setGeometry(0, 0, 150, 50);
    const qsizetype withOne = m_box->children().size();
    {
        const ScrollBox::ExtentUpdate hold(m_box.get());
        for (int i = 1; i < 500; ++i)
            (new Panel(m_box.get()))->setGeometry(0, 55 * i, 150, 50);
    }
    QCOMPARE(m_box->controlCount(), 500);
    QCOMPARE(m_box->children().size(), withOne);
    QVERIFY2(m_box->client()->children().size() < 20,
        qPrintable(u"the list's area holds %1 widgets for a view of two cards"_s.arg(
            m_box->client()->children().size())));
}

CARDLIST_TEST_MAIN(TestControls)

#include "tst_controls.moc"
