// SPDX-License-Identifier: MIT
// Where the keyboard focus stays and goes: clicks that select no card leave it on the selected
// card's expand button, so Space still opens that card; Tab, Shift+Tab, Left and Right walk the
// buttons, bring the one they reach into view as Qt's scroll area does and draw its focus frame;
// the focus that comes into a list from the window's other widgets lands where Qt's focus chain
// has it.
#include "cardlisttest.h"
#include "testmain.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>

using namespace CardlistTest;
using namespace Qt::StringLiterals;
using Controls::Panel;

namespace {

// A place in the window that a click can reach, named for what is shown there.
enum class Spot {
    SelectedCard, // card 3, selected before each test, away from its parts
    OtherCard, // card 5, away from its parts
    OtherTitle, // card 5's title
    OtherButton, // card 5's expand button
    Gap, // the gap between cards 3 and 4
    RightStrip, // right of card 3, inside the view
    UpArrow, // the scroll bar's arrows and its trough below the handle
    DownArrow,
    Trough,
};

constexpr int selected = 3;
constexpr int other = 5;

// A key that walks the focus, by its name in the tables.
void walkKey(QWindow *window, const QString &key)
{
    if (key == u"Shift+Tab")
        QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    else
        QTest::keyClick(window, key == u"Tab" ? Qt::Key_Tab : key == u"Left" ? Qt::Key_Left : Qt::Key_Right);
}

// A window with more stops than its list: a line edit before the list and one after it, and a list
// of three cards, each with a button that takes Tab; as the layer's own windows are built.
struct ThreeStops
{
    ThreeStops()
    {
        window.resize(320, 300);
        before->setGeometry(10, 10, 200, 24);
        list->setGeometry(10, 40, 300, 200);
        for (int n = 0; n < 3; ++n) {
            Panel *card = list->addPanel();
            card->setGeometry(0, 60 * n, 260, 50);
            buttons.append(card->add<Controls::PushButton>());
            buttons.last()->setGeometry(200, 10, 32, 32);
            buttons.last()->setFocusPolicy(Qt::TabFocus);
        }
        after->setGeometry(10, 250, 200, 24);
    }

    // Where the focus is, as words: a line edit, the list itself or a button.
    QString focusText() const
    {
        const QWidget *focus = QApplication::focusWidget();
        if (focus == before)
            return u"the edit before"_s;
        if (focus == after)
            return u"the edit after"_s;
        if (focus != list)
            return focus ? u"another widget"_s : u"nothing"_s;
        const int n = int(buttons.indexOf(list->focusedControl()));
        return n < 0 ? (list->focusedControl() ? u"another control"_s : u"the list itself"_s)
                     : u"button %1"_s.arg(n);
    }

    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    Controls::ScrollBox *list = new Controls::ScrollBox(&window);
    QLineEdit *after = new QLineEdit(&window);
    QList<Controls::PushButton *> buttons;
};

} // namespace

Q_DECLARE_METATYPE(Spot)

class TestFocus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void clickLeavesFocus_data();
    void clickLeavesFocus();
    void listStaysATabStop();
    void tabWalksTheButtons_data();
    void tabWalksTheButtons();
    void tabScrollsAsQtsScrollArea_data();
    void tabScrollsAsQtsScrollArea();
    void tabDrawsTheFocusFrame_data();
    void tabDrawsTheFocusFrame();
    void focusComesIntoTheList_data();
    void focusComesIntoTheList();
    void focusWalksThroughTheWindow_data();
    void focusWalksThroughTheWindow();

private:
    // A spot as a point of a widget, and the widget that a click there reaches.
    struct Place
    {
        QWidget *widget = nullptr;
        QPoint pos;
        QWidget *shown = nullptr;
    };
    Place placeOf(Spot spot) const;
    // The window coordinates of a spot, once the spot shows what it names.
    QPoint pointAt(Spot spot) const;
    QWindow *window() const { return m_form->windowHandle(); }

    std::unique_ptr<TForm1> m_form;
};

void TestFocus::init()
{
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
    // Mouse input goes to the window, which hands it to the widget under the pointer and keeps a
    // pressed button's events with the widget pressed, as the window system's input does.
    const QPoint body = pointAt(Spot::SelectedCard);
    QVERIFY(!body.isNull());
    QTest::mouseClick(window(), Qt::LeftButton, {}, body);
    QCOMPARE(SelPanel, cardOf(*m_form, selected));
    QTRY_COMPARE(focusedControl(), buttonOf(cardOf(*m_form, selected)));
}

void TestFocus::cleanup()
{
    m_form.reset();
}

TestFocus::Place TestFocus::placeOf(Spot spot) const
{
    Controls::ScrollBox *list = listOf(*m_form);
    const bool onOther = spot == Spot::OtherCard || spot == Spot::OtherTitle || spot == Spot::OtherButton;
    Panel *card = cardOf(*m_form, onOther ? other : selected);
    // Cards and their parts are drawn by the list's area, which takes the clicks on them.
    QWidget *area = list->client();
    QScrollBar *bar = list->verticalScrollBar();
    switch (spot) {
    case Spot::SelectedCard:
    case Spot::OtherCard:
        return { area, areaPointOf(card, QPoint(45, 45)), area };
    case Spot::OtherButton:
        return { area, areaPointOf(buttonOf(card)), area };
    case Spot::OtherTitle:
        return { area, areaPointOf(partOf(card, 3), QPoint(20, 15)), area };
    case Spot::Gap:
        return { list->client(), card->geometry().bottomLeft() + QPoint(100, 3), list->client() };
    case Spot::RightStrip: {
        // The client ends with the cards; beside them the viewport shows.
        QWidget *view = list->viewport();
        const int x = (card->geometry().right() + view->width()) / 2;
        return { view, QPoint(x, area->mapTo(view, areaPointOf(card)).y()), view };
    }
    case Spot::UpArrow:
        return { bar, QPoint(bar->width() / 2, 3), bar };
    case Spot::DownArrow:
        return { bar, QPoint(bar->width() / 2, bar->height() - 4), bar };
    case Spot::Trough:
        return { bar, QPoint(bar->width() / 2, bar->height() * 3 / 4), bar };
    }
    return {};
}

QPoint TestFocus::pointAt(Spot spot) const
{
    const Place place = placeOf(spot);
    if (!place.widget || shownAt(place.widget, place.pos) != place.shown)
        return {};
    return place.widget->mapTo(m_form.get(), place.pos);
}

void TestFocus::clickLeavesFocus_data()
{
    QTest::addColumn<Spot>("press");
    QTest::addColumn<Spot>("release");
    QTest::addColumn<Qt::MouseButton>("button");

    QTest::newRow("gap between cards") << Spot::Gap << Spot::Gap << Qt::LeftButton;
    QTest::newRow("right of the cards") << Spot::RightStrip << Spot::RightStrip << Qt::LeftButton;
    QTest::newRow("scroll bar's up arrow") << Spot::UpArrow << Spot::UpArrow << Qt::LeftButton;
    QTest::newRow("scroll bar's down arrow") << Spot::DownArrow << Spot::DownArrow << Qt::LeftButton;
    QTest::newRow("scroll bar's trough") << Spot::Trough << Spot::Trough << Qt::LeftButton;
    QTest::newRow("right button on the selected card")
        << Spot::SelectedCard << Spot::SelectedCard << Qt::RightButton;
    QTest::newRow("right button on another card") << Spot::OtherCard << Spot::OtherCard << Qt::RightButton;
    QTest::newRow("middle button on another card") << Spot::OtherCard << Spot::OtherCard << Qt::MiddleButton;
    QTest::newRow("right button on another card's title")
        << Spot::OtherTitle << Spot::OtherTitle << Qt::RightButton;
    QTest::newRow("right button on another card's button")
        << Spot::OtherButton << Spot::OtherButton << Qt::RightButton;
    QTest::newRow("pressed on another card's button, released beside it")
        << Spot::OtherButton << Spot::OtherCard << Qt::LeftButton;
    QTest::newRow("pressed on the selected card, released on another")
        << Spot::SelectedCard << Spot::OtherCard << Qt::LeftButton;
    QTest::newRow("pressed on another card, released on the selected one")
        << Spot::OtherCard << Spot::SelectedCard << Qt::LeftButton;
    QTest::newRow("pressed on a card, released in the gap") << Spot::OtherCard << Spot::Gap << Qt::LeftButton;
}

void TestFocus::clickLeavesFocus()
{
    QFETCH(Spot, press);
    QFETCH(Spot, release);
    QFETCH(Qt::MouseButton, button);

    Panel *card = cardOf(*m_form, selected);
    const QPoint from = pointAt(press);
    const QPoint to = pointAt(release);
    QVERIFY2(!from.isNull() && !to.isNull(), "a spot of the click does not show what it is named for");
    QTest::mousePress(window(), button, {}, from);
    if (to != from)
        QTest::mouseMove(window(), to);
    QTest::mouseRelease(window(), button, {}, to);
    QCoreApplication::processEvents();

    QCOMPARE(SelPanel, card);
    QCOMPARE(selectedCards(*m_form), QList<int> { selected });
    QCOMPARE(focusedControl(), buttonOf(card));

    // Space reaches the widget with the focus through the window, as a key of the keyboard does.
    QTest::keyClick(window(), Qt::Key_Space);
    QCOMPARE(card->height(), 250);
    QCOMPARE(buttonOf(card)->caption(), openCaption);
}

void TestFocus::listStaysATabStop()
{
    // The list takes no focus from the mouse, but Shift+Tab from the first card's button still
    // reaches it, and its keys scroll it.
    buttonOf(cardOf(*m_form, 0))->setFocus();
    QTest::keyClick(window(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), listOf(*m_form));
    QCOMPARE(focusedControl(), nullptr);
    QTest::keyClick(window(), Qt::Key_PageDown);
    QCOMPARE(scrollValue(*m_form), viewHeight);
}

void TestFocus::tabWalksTheButtons_data()
{
    QTest::addColumn<int>("from"); // the card whose button has the focus, -1 the list itself
    QTest::addColumn<bool>("fromTheCard"); // the card itself has the focus, not its button
    // Tab or Shift+Tab; or Right or Left, which a focused push button takes as Tab and Shift+Tab.
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("noTab"); // a card whose button takes no Tab focus, -1 none
    QTest::addColumn<int>("to"); // the card whose button has the focus after, -1 the list itself

    QTest::newRow("Tab to the next button") << 3 << false << u"Tab"_s << -1 << 4;
    QTest::newRow("Shift+Tab to the previous button") << 3 << false << u"Shift+Tab"_s << -1 << 2;
    QTest::newRow("Tab from a card to its own button") << 3 << true << u"Tab"_s << -1 << 3;
    QTest::newRow("Shift+Tab from a card to the previous button") << 3 << true << u"Shift+Tab"_s << -1 << 2;
    QTest::newRow("Tab over a button that takes no Tab focus") << 3 << false << u"Tab"_s << 4 << 5;
    QTest::newRow("Shift+Tab over it") << 5 << false << u"Shift+Tab"_s << 4 << 3;
    QTest::newRow("Tab from the last button to the list") << 30 << false << u"Tab"_s << -1 << -1;
    QTest::newRow("Tab from the list to the first button") << -1 << false << u"Tab"_s << -1 << 0;
    QTest::newRow("Shift+Tab from the list to the last button") << -1 << false << u"Shift+Tab"_s << -1 << 30;
    QTest::newRow("Right to the next button") << 3 << false << u"Right"_s << -1 << 4;
    QTest::newRow("Left to the previous button") << 3 << false << u"Left"_s << -1 << 2;
    QTest::newRow("Right over a button that takes no Tab focus") << 3 << false << u"Right"_s << 4 << 5;
    QTest::newRow("Left over it") << 5 << false << u"Left"_s << 4 << 3;
    QTest::newRow("Right from the last button to the list") << 30 << false << u"Right"_s << -1 << -1;
    QTest::newRow("Left from the first button to the list") << 0 << false << u"Left"_s << -1 << -1;
    // Only a focused button takes them.
    QTest::newRow("Right on the list itself") << -1 << false << u"Right"_s << -1 << -1;
    QTest::newRow("Left on the list itself") << -1 << false << u"Left"_s << -1 << -1;
}

void TestFocus::tabWalksTheButtons()
{
    QFETCH(int, from);
    QFETCH(bool, fromTheCard);
    QFETCH(QString, key);
    QFETCH(int, noTab);
    QFETCH(int, to);

    const QList<int> selectedBefore = selectedCards(*m_form);
    if (noTab >= 0)
        buttonOf(cardOf(*m_form, noTab))->setFocusPolicy(Qt::ClickFocus);
    if (from < 0)
        listOf(*m_form)->setFocus();
    else if (fromTheCard)
        cardOf(*m_form, from)->setFocus();
    else
        buttonOf(cardOf(*m_form, from))->setFocus();
    walkKey(window(), key);

    QCOMPARE(QApplication::focusWidget(), listOf(*m_form));
    QCOMPARE(focusedControl(), to < 0 ? nullptr : buttonOf(cardOf(*m_form, to)));
    // The selection stays where it was: Tab moves the focus only.
    QCOMPARE(selectedCards(*m_form), selectedBefore);
}

void TestFocus::tabScrollsAsQtsScrollArea_data()
{
    QTest::addColumn<int>("from"); // the card whose button has the focus
    QTest::addColumn<int>("scroll"); // where the view is then
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("to"); // the card whose button the key reaches

    // Card n spans 5 + 55n .. 55 + 55n, its button 8 pixels lower and 32 high; the view shows
    // scroll .. scroll + 455. Card 8's button, 453 .. 485, ends below the view at the top.
    QTest::newRow("Tab to a button below the view") << 7 << 0 << u"Tab"_s << 8;
    QTest::newRow("Right to a button below the view") << 7 << 0 << u"Right"_s << 8;
    QTest::newRow("Shift+Tab to a button above the view") << 9 << 500 << u"Shift+Tab"_s << 8;
    QTest::newRow("Left to a button above the view") << 9 << 500 << u"Left"_s << 8;
    QTest::newRow("Tab to a button the view's top cuts") << 7 << 460 << u"Tab"_s << 8;
    QTest::newRow("Tab to a button in view") << 2 << 0 << u"Tab"_s << 3;
    QTest::newRow("Tab to the last button, near the end") << 29 << 1000 << u"Tab"_s << 30;
    QTest::newRow("Shift+Tab to the first button, near the top") << 1 << 100 << u"Shift+Tab"_s << 0;
}

// As Qt's QScrollArea::focusNextPrevChild() brings the widget it focuses into view with
// ensureWidgetVisible()'s margins of 50 pixels, once the widget is not wholly in view: the view
// moves until 50 pixels lie between the button and the view's edge on the side it was beyond,
// as far as the scroll range goes.
void TestFocus::tabScrollsAsQtsScrollArea()
{
    QFETCH(int, from);
    QFETCH(int, scroll);
    QFETCH(QString, key);
    QFETCH(int, to);

    QScrollBar *bar = scrollBarOf(*m_form);
    buttonOf(cardOf(*m_form, from))->setFocus();
    bar->setValue(scroll);
    QCOMPARE(scrollValue(*m_form), scroll);
    const QRect r = buttonOf(cardOf(*m_form, to))->rectInList();
    const int view = listOf(*m_form)->viewport()->height();
    int expected = scroll;
    if (r.top() < scroll)
        expected = r.top() - 50;
    else if (r.bottom() >= scroll + view)
        expected = r.bottom() + 1 + 50 - view;
    expected = std::clamp(expected, 0, bar->maximum());

    walkKey(window(), key);
    QCOMPARE(focusedControl(), buttonOf(cardOf(*m_form, to)));
    QVERIFY2(scrollValue(*m_form) == expected,
        qPrintable(u"the button at %1..%2 of the list, the view at %3 of %4 rows: expected the view at %5, "
                   "seen %6"_s.arg(r.top())
                       .arg(r.bottom())
                       .arg(scroll)
                       .arg(view)
                       .arg(expected)
                       .arg(scrollValue(*m_form))));
}

void TestFocus::tabDrawsTheFocusFrame_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("first"); // the card whose button the first key reaches
    QTest::addColumn<int>("second"); // and the second

    QTest::newRow("Tab") << u"Tab"_s << 4 << 5;
    QTest::newRow("Shift+Tab") << u"Shift+Tab"_s << 2 << 1;
    QTest::newRow("Right") << u"Right"_s << 4 << 5;
    QTest::newRow("Left") << u"Left"_s << 2 << 1;
}

// The style draws a focus frame only once the keyboard has moved the focus in the window: after the
// click of init() the focused button has none, after a key that walks the focus the button it
// reaches has one and the button it leaves loses it, as QPushButtons do. In an inactive window no
// button has the focus, nor its frame.
void TestFocus::tabDrawsTheFocusFrame()
{
    QFETCH(QString, key);
    QFETCH(int, first);
    QFETCH(int, second);

    // No button is lit under the pointer.
    QCursor::setPos(-1000, -1000);
    settle();
    QVERIFY2(!m_form->testAttribute(Qt::WA_KeyboardFocusChange), "the keyboard moved the focus already");
    Controls::PushButton *start = buttonOf(cardOf(*m_form, selected));
    Controls::PushButton *firstButton = buttonOf(cardOf(*m_form, first));
    Controls::PushButton *secondButton = buttonOf(cardOf(*m_form, second));
    // A QPushButton's looks in each button's place: focused by a click, and with and without the
    // focus frame that the keyboard's moves of the focus bring.
    const QImage clickFocused = pushButtonLook(*m_form, start, { false, false, true });
    m_form->setAttribute(Qt::WA_KeyboardFocusChange);
    const QImage startPlain = pushButtonLook(*m_form, start, {});
    const QImage firstPlain = pushButtonLook(*m_form, firstButton, {});
    const QImage firstFramed = pushButtonLook(*m_form, firstButton, { false, false, true });
    const QImage secondFramed = pushButtonLook(*m_form, secondButton, { false, false, true });
    // Back as the click left it, and the list painted so.
    m_form->setAttribute(Qt::WA_KeyboardFocusChange, false);
    listOf(*m_form)->client()->update();
    QCOMPARE(focusedControl(), start);
    QVERIFY2(firstFramed != firstPlain, "a QPushButton is drawn alike with and without its focus frame");
    QVERIFY2(shownPixels(*m_form, start->rectInList()) == clickFocused,
        "the button focused by a click is not drawn as a QPushButton focused by a click");

    const auto check = [this](Controls::PushButton *button, const QImage &expected, const QString &what) {
        QVERIFY2(shownPixels(*m_form, button->rectInList()) == expected,
            qPrintable(u"card %1's button should be drawn %2"_s.arg(button->panel()->index()).arg(what)));
    };
    walkKey(window(), key);
    QCOMPARE(focusedControl(), firstButton);
    check(firstButton, firstFramed, u"with the focus frame, as a QPushButton that Tab focused"_s);
    check(start, startPlain, u"without focus, as the key left it"_s);
    walkKey(window(), key);
    QCOMPARE(focusedControl(), secondButton);
    check(secondButton, secondFramed, u"with the focus frame, as a QPushButton that Tab focused"_s);
    check(firstButton, firstPlain, u"without its focus frame, as the second key left it"_s);
    const QRect view = listOf(*m_form)->viewRect() & listOf(*m_form)->client()->rect();
    QVERIFY2(shownPixels(*m_form, view) == paintedPixels(*m_form, view),
        "the window's pixels of the list differ from a full paint");

    // Another window takes the keyboard: there, a QPushButton of this window has no focus.
    QWidget otherWindow;
    otherWindow.resize(100, 100);
    otherWindow.show();
    otherWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
    const QImage inactive = shownPixels(*m_form, secondButton->rectInList());
    QVERIFY2(inactive == pushButtonLook(*m_form, secondButton, {}),
        "the focused button should be drawn without its focus frame while the window is inactive");
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(focusedControl(), secondButton);
    check(secondButton, secondFramed, u"with the focus frame again once the window is active"_s);
}

void TestFocus::focusComesIntoTheList_data()
{
    // How the focus comes into the list: Tab from the edit before it, Shift+Tab from the edit
    // after it; a button's setFocus() or Qt's setFocus() on the list, by the program or for a
    // click, while the edit before has the focus; or the window activated again while the list
    // had it.
    QTest::addColumn<QString>("how");
    // The button that had the list's focus when the list lost Qt's, -1 the list itself.
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("focused"); // where it lands, -1 the list itself

    QTest::newRow("Tab, the list left on button 1") << u"Tab"_s << 1 << -1;
    QTest::newRow("Tab, the list left on itself") << u"Tab"_s << -1 << -1;
    QTest::newRow("Tab, the list left on the last button") << u"Tab"_s << 2 << -1;
    QTest::newRow("Shift+Tab, the list left on button 0") << u"Shift+Tab"_s << 0 << 2;
    QTest::newRow("Shift+Tab, the list left on itself") << u"Shift+Tab"_s << -1 << 2;
    QTest::newRow("a button's setFocus(), the list left on button 0") << u"button 1"_s << 0 << 1;
    QTest::newRow("the list's setFocus(), the list left on button 1") << u"program"_s << 1 << 1;
    QTest::newRow("a click's setFocus(), the list left on button 2") << u"click"_s << 2 << 2;
    QTest::newRow("the window activated again, the list left on button 1") << u"window"_s << 1 << 1;
}

void TestFocus::focusComesIntoTheList()
{
    QFETCH(QString, how);
    QFETCH(int, left);
    QFETCH(int, focused);

    ThreeStops stops;
    QVERIFY(showAndWait(stops.window));
    if (left < 0)
        stops.list->setFocus();
    else
        stops.buttons.at(left)->setFocus();
    QVERIFY2(stops.list->hasFocus(), qPrintable(u"the list did not take the focus: "_s + stops.focusText()));

    std::unique_ptr<QWidget> otherWindow;
    if (how == u"window") {
        otherWindow = std::make_unique<QWidget>();
        otherWindow->resize(100, 100);
        otherWindow->show();
        otherWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(otherWindow.get()));
        stops.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stops.window));
    } else {
        QLineEdit *from = how == u"Shift+Tab" ? stops.after : stops.before;
        from->setFocus();
        QCOMPARE(QApplication::focusWidget(), from);
        if (how == u"Tab" || how == u"Shift+Tab")
            walkKey(stops.window.windowHandle(), how);
        else if (how == u"button 1")
            stops.buttons.at(1)->setFocus();
        else
            static_cast<QWidget *>(stops.list)
                ->setFocus(how == u"click" ? Qt::MouseFocusReason : Qt::OtherFocusReason);
    }

    const QString expected = focused < 0 ? u"the list itself"_s : u"button %1"_s.arg(focused);
    QVERIFY2(stops.focusText() == expected,
        qPrintable(u"expected the focus on %1, seen on %2"_s.arg(expected, stops.focusText())));
}

void TestFocus::focusWalksThroughTheWindow_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("stops"); // where the focus is after each key, from the first

    QTest::newRow("Tab") << u"Tab"_s
                         << QStringList { u"the edit before"_s, u"the list itself"_s, u"button 0"_s,
                                u"button 1"_s, u"button 2"_s, u"the edit after"_s, u"the edit before"_s };
    QTest::newRow("Shift+Tab") << u"Shift+Tab"_s
                               << QStringList { u"the edit after"_s, u"button 2"_s, u"button 1"_s,
                                      u"button 0"_s, u"the list itself"_s, u"the edit before"_s,
                                      u"the edit after"_s };
}

// Qt's focus chain through the window, the list's ring [the list itself, button 0 .. button 2] one
// stretch of it: Shift+Tab walks it back the way Tab walks it.
void TestFocus::focusWalksThroughTheWindow()
{
    QFETCH(QString, key);
    QFETCH(QStringList, stops);

    ThreeStops window;
    QVERIFY(showAndWait(window.window));
    (key == u"Tab" ? window.before : window.after)->setFocus();
    QStringList seen { window.focusText() };
    for (qsizetype n = 1; n < stops.size(); ++n) {
        walkKey(window.window.windowHandle(), key);
        seen << window.focusText();
    }
    QVERIFY2(seen == stops,
        qPrintable(
            u"expected the focus on\n  %1\nseen on\n  %2"_s.arg(stops.join(u", "_s), seen.join(u", "_s))));
}

CARDLIST_TEST_MAIN(TestFocus)
#include "tst_focus.moc"
