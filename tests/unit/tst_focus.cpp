// SPDX-License-Identifier: MIT
// Where the keyboard focus stays: clicks that select no card leave it on the selected card's
// expand button, so Space still opens that card.
#include "cardlisttest.h"
#include "testmain.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace CardlistTest;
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
    QTest::addColumn<bool>("back"); // Shift+Tab
    QTest::addColumn<int>("noTab"); // a card whose button takes no Tab focus, -1 none
    QTest::addColumn<int>("to"); // the card whose button has the focus after, -1 the list itself

    QTest::newRow("Tab to the next button") << 3 << false << false << -1 << 4;
    QTest::newRow("Shift+Tab to the previous button") << 3 << false << true << -1 << 2;
    QTest::newRow("Tab from a card to its own button") << 3 << true << false << -1 << 3;
    QTest::newRow("Shift+Tab from a card to the previous button") << 3 << true << true << -1 << 2;
    QTest::newRow("Tab over a button that takes no Tab focus") << 3 << false << false << 4 << 5;
    QTest::newRow("Shift+Tab over it") << 5 << false << true << 4 << 3;
    QTest::newRow("Tab from the last button to the list") << 30 << false << false << -1 << -1;
    QTest::newRow("Tab from the list to the first button") << -1 << false << false << -1 << 0;
    QTest::newRow("Shift+Tab from the list to the last button") << -1 << false << true << -1 << 30;
}

void TestFocus::tabWalksTheButtons()
{
    QFETCH(int, from);
    QFETCH(bool, fromTheCard);
    QFETCH(bool, back);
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
    QTest::keyClick(window(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);

    QCOMPARE(QApplication::focusWidget(), listOf(*m_form));
    QCOMPARE(focusedControl(), to < 0 ? nullptr : buttonOf(cardOf(*m_form, to)));
    // The selection stays where it was: Tab moves the focus only.
    QCOMPARE(selectedCards(*m_form), selectedBefore);
}

CARDLIST_TEST_MAIN(TestFocus)
#include "tst_focus.moc"
