// SPDX-License-Identifier: MIT
// The mouse and the keyboard as the list turns them into clicks and looks: a press keeps its
// control while the list scrolls, a double click is two clicks, the hover look follows the pointer
// as the list scrolls under it, Space holds a button down until its release, a held button looks
// and lets go as a QPushButton does, and no step paints more of the list than changes.
#include "cardlisttest.h"
#include "testmain.h"

#include <QBackingStore>
#include <QCursor>
#include <QHash>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWheelEvent>
#include <QWindow>

#include <functional>
#include <memory>

using namespace CardlistTest;
using namespace Qt::StringLiterals;

namespace {

// The card the tests press on: unselected at the start, wholly in view with the view at the top.
constexpr int pressedCard = 2;
constexpr int iconTag = 1;
constexpr int titleTag = 3;

// One wheel notch after another over the list's view, down for positive notches; buttons are the
// mouse buttons held meanwhile.
void wheel(QWidget &form, int notches, Qt::MouseButtons buttons = Qt::NoButton)
{
    QWidget *viewport = listOf(form)->viewport();
    const QPointF pos(viewport->width() / 2.0, viewport->height() / 2.0);
    for (int n = 0; n < std::abs(notches); ++n) {
        QWheelEvent event(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
            buttons, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    }
}

void sendKey(QWidget *to, QEvent::Type type, Qt::Key key, bool autoRepeat = false)
{
    const QString text = key == Qt::Key_Space ? u" "_s : QString();
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    QCoreApplication::sendEvent(to, &event);
}

} // namespace

class TestInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pressScrollRelease_data();
    void pressScrollRelease();
    void doubleClick_data();
    void doubleClick();
    void hoverFollowsTheScroll();
    void spaceHoldsTheFocusedButton_data();
    void spaceHoldsTheFocusedButton();
    void heldButtonLooksAsAPushButton_data();
    void heldButtonLooksAsAPushButton();
    void lookChangesShowOnACutCard_data();
    void lookChangesShowOnACutCard();
    void stepPaintsNoMoreThanChanges_data();
    void stepPaintsNoMoreThanChanges();

private:
    // The control of the pressed card that a row names: card, title, icon or button.
    Controls::Control *target(const QString &name) const;
    // Moves the pointer of the window system away from every window.
    static void parkPointerAway() { QCursor::setPos(-1000, -1000); }

    std::unique_ptr<TForm1> m_form;
};

void TestInput::init()
{
    parkPointerAway();
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
    QCOMPARE(selectedCards(*m_form), QList<int> { 0 });
    QCOMPARE(scrollValue(*m_form), 0);
    settle();
}

void TestInput::cleanup()
{
    parkPointerAway();
    m_form.reset();
}

Controls::Control *TestInput::target(const QString &name) const
{
    Controls::Panel *card = cardOf(*m_form, pressedCard);
    if (name == u"title")
        return partOf(card, titleTag);
    if (name == u"icon")
        return partOf(card, iconTag);
    if (name == u"button")
        return buttonOf(card);
    return card;
}

void TestInput::pressScrollRelease_data()
{
    QTest::addColumn<QString>("pressed"); // card (between its parts), title, icon or button
    QTest::addColumn<QString>("scroll"); // wheel, page down or bar
    // back: the view back at the top, released at the press's window point; away: released there
    // with the view still scrolled; elsewhere: the view back, released on another card.
    QTest::addColumn<QString>("release");
    QTest::addColumn<bool>("clicked");

    for (const char *pressed : { "card", "title", "icon", "button" }) {
        for (const char *scroll : { "wheel", "page down", "bar" })
            QTest::addRow("%s, %s, back", pressed, scroll)
                << QString::fromLatin1(pressed) << QString::fromLatin1(scroll) << u"back"_s << true;
        QTest::addRow("%s, wheel, released scrolled away", pressed)
            << QString::fromLatin1(pressed) << u"wheel"_s << u"away"_s << false;
        QTest::addRow("%s, bar, released elsewhere", pressed)
            << QString::fromLatin1(pressed) << u"bar"_s << u"elsewhere"_s << false;
    }
}

void TestInput::pressScrollRelease()
{
    QFETCH(QString, pressed);
    QFETCH(QString, scroll);
    QFETCH(QString, release);
    QFETCH(bool, clicked);

    Controls::ScrollBox *list = listOf(*m_form);
    QWidget *area = areaOf(list->control(0));
    Controls::Panel *card = cardOf(*m_form, pressedCard);
    Controls::Control *control = target(pressed);
    QVERIFY(control);
    // A point of the card between its parts: left of the title, below the icon.
    const QPoint point = pressed == u"card" ? areaPointOf(card, QPoint(45, 45)) : areaPointOf(control);
    QCOMPARE(list->store().controlAt(point), control);

    QTest::mousePress(area, Qt::LeftButton, {}, point);
    auto scrollBy = [&](int direction) {
        if (scroll == u"wheel") {
            wheel(*m_form, 20 * direction, Qt::LeftButton);
        } else if (scroll == u"page down") {
            for (int n = 0; n < 2; ++n)
                QTest::keyClick(list, direction > 0 ? Qt::Key_PageDown : Qt::Key_PageUp);
        } else {
            scrollBarOf(*m_form)->setValue(direction > 0 ? 1000 : 0);
        }
        settle();
    };
    scrollBy(1);
    QVERIFY2(!list->viewRect().intersects(control->rectInList()),
        qPrintable(
            u"expected the %1 out of view, seen the view at %2"_s.arg(pressed).arg(scrollValue(*m_form))));
    if (release != u"away") {
        scrollBy(-1);
        QCOMPARE(scrollValue(*m_form), 0);
    }
    const QPoint releasePoint = release == u"back" ? point
        : release == u"away"                       ? point + QPoint(0, scrollValue(*m_form))
                             : areaPointOf(cardOf(*m_form, pressedCard + 2), QPoint(45, 45));
    QTest::mouseRelease(area, Qt::LeftButton, {}, releasePoint);

    const QList<int> selected = selectedCards(*m_form);
    const QString caption = buttonOf(card)->caption();
    if (!clicked) {
        QVERIFY2(selected == QList<int> { 0 } && caption == closedCaption,
            qPrintable(u"expected no click, seen cards %1 selected and the caption %2"_s.arg(
                QString::number(selected.value(0, -2)), caption)));
        QVERIFY2(!list->isDown(buttonOf(card)), "the button stays down after the release");
        return;
    }
    QVERIFY2(selected == QList<int> { pressedCard },
        qPrintable(u"expected card %1 selected by the click, seen %2"_s.arg(pressedCard)
                       .arg(selected.value(0, -2))));
    QCOMPARE(SelPanel, card);
    QCOMPARE(caption, pressed == u"button" ? openCaption : closedCaption);
    QCOMPARE(focusedControl(), buttonOf(card));
}

void TestInput::doubleClick_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QStringList>("captions"); // the button's caption after each release

    QTest::newRow("button: opens and closes") << u"button"_s << QStringList { openCaption, closedCaption };
    for (const char *pressed : { "card", "title", "icon" })
        QTest::newRow(pressed) << QString::fromLatin1(pressed)
                               << QStringList { closedCaption, closedCaption };
}

void TestInput::doubleClick()
{
    QFETCH(QString, pressed);
    QFETCH(QStringList, captions);

    Controls::Panel *card = cardOf(*m_form, pressedCard);
    Controls::Control *control = target(pressed);
    const QPoint point = pressed == u"card" ? areaPointOf(card, QPoint(45, 45)) : areaPointOf(control);
    QWidget *area = areaOf(card);
    // As Qt delivers a double click: press, release, the second press as a double click, release.
    QStringList seen;
    QTest::mousePress(area, Qt::LeftButton, {}, point);
    QTest::mouseRelease(area, Qt::LeftButton, {}, point, 0);
    seen << buttonOf(card)->caption();
    QTest::mouseDClick(area, Qt::LeftButton, {}, point, 0);
    QTest::mouseRelease(area, Qt::LeftButton, {}, point, 0);
    seen << buttonOf(card)->caption();

    QCOMPARE(seen, captions);
    QCOMPARE(card->height(), 50);
    QCOMPARE(selectedCards(*m_form), QList<int> { pressedCard });
    QCOMPARE(focusedControl(), buttonOf(card));
    QVERIFY2(!listOf(*m_form)->isDown(buttonOf(card)), "the button stays down after the second release");
}

void TestInput::hoverFollowsTheScroll()
{
    Controls::ScrollBox *list = listOf(*m_form);
    QWidget *area = list->client();
    Controls::PushButton *first = buttonOf(cardOf(*m_form, 1));
    const QRect firstRect = first->rectInList();
    const QImage plain = shownPixels(*m_form, firstRect);
    QVERIFY2(!plain.isNull(), "the window has no backing store image to read");

    // Where a wheel scroll of a few notches brings another button under the pointer: the pointer
    // lies inside the first button and, that far down the list, inside another one.
    const int notch = list->verticalScrollBar()->singleStep() * QApplication::wheelScrollLines();
    int notches = 0;
    QPoint pointer;
    for (int n = 1; n <= 10 && notches == 0; ++n) {
        for (int y = firstRect.top() + 4; y <= firstRect.bottom() - 4; ++y) {
            const QPoint at(firstRect.center().x(), y);
            auto *under = Controls::control_cast<Controls::PushButton>(
                list->store().controlAt(at + QPoint(0, n * notch)));
            if (under && under != first
                && under->rectInList().adjusted(4, 4, -4, -4).contains(at + QPoint(0, n * notch))) {
                notches = n;
                pointer = at;
                break;
            }
        }
    }
    QVERIFY2(notches > 0,
        qPrintable(
            u"no wheel scroll of up to 10 notches of %1 px brings another button under the first"_s.arg(
                notch)));

    QTest::mouseMove(area, pointer);
    settle();
    const QImage hovered = shownPixels(*m_form, firstRect);
    QVERIFY2(hovered != plain, "the button under the pointer is drawn as without it");
    QCOMPARE(paintedPixels(*m_form, firstRect), hovered);

    wheel(*m_form, notches);
    QCOMPARE(scrollValue(*m_form), notches * notch);
    auto *second = Controls::control_cast<Controls::PushButton>(
        list->store().controlAt(pointer + QPoint(0, notches * notch)));
    QVERIFY(second && second != first);
    QVERIFY2(list->viewRect().contains(firstRect), "the first button left the view");
    // On screen and in a paint now: the button under the pointer lit, the one it left not. Both
    // cards are unselected and alike, their buttons unfocused.
    QVERIFY2(shownPixels(*m_form, second->rectInList()) == hovered,
        "the button scrolled under the pointer is not drawn hovered on screen");
    QVERIFY2(shownPixels(*m_form, firstRect) == plain,
        "the button the pointer left is still drawn hovered on screen");
    QCOMPARE(paintedPixels(*m_form, second->rectInList()), hovered);
    QCOMPARE(paintedPixels(*m_form, firstRect), plain);
}

void TestInput::spaceHoldsTheFocusedButton_data()
{
    QTest::addColumn<Qt::Key>("key"); // an activation key of the platform: Space, or Select
    QTest::addColumn<QString>("meanwhile"); // what happens while the key is held
    QTest::addColumn<bool>("clicked");

    QTest::newRow("released") << Qt::Key_Space << QString() << true;
    QTest::newRow("auto-repeated, then released") << Qt::Key_Space << u"repeat"_s << true;
    QTest::newRow("Tab moves the focus on") << Qt::Key_Space << u"tab"_s << false;
    QTest::newRow("another button takes the focus") << Qt::Key_Space << u"other button"_s << false;
    QTest::newRow("the list loses Qt's focus") << Qt::Key_Space << u"focus out"_s << false;
    QTest::newRow("Escape") << Qt::Key_Space << u"escape"_s << false;
    QTest::newRow("Select released") << Qt::Key_Select << QString() << true;
    QTest::newRow("Select, Escape") << Qt::Key_Select << u"escape"_s << false;
}

void TestInput::spaceHoldsTheFocusedButton()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, meanwhile);
    QFETCH(bool, clicked);

    Controls::ScrollBox *list = listOf(*m_form);
    Controls::Panel *card = cardOf(*m_form, 1);
    Controls::PushButton *button = buttonOf(card);
    button->setFocus();
    QCOMPARE(focusedControl(), button);
    settle();
    const QRect rect = button->rectInList();
    const QImage raised = paintedPixels(*m_form, rect);

    sendKey(list, QEvent::KeyPress, key);
    QVERIFY2(button->list()->isDown(button), "the key held does not hold the button down");
    const QImage sunken = paintedPixels(*m_form, rect);
    QVERIFY2(sunken != raised, "the held button is drawn as a raised one");
    QCOMPARE(shownPixels(*m_form, rect), sunken);
    QCOMPARE(button->caption(), closedCaption);

    if (meanwhile == u"repeat") {
        for (int n = 0; n < 3; ++n) {
            sendKey(list, QEvent::KeyRelease, key, true);
            sendKey(list, QEvent::KeyPress, key, true);
            QVERIFY2(button->list()->isDown(button), "an auto-repeated key lets the button go");
            QCOMPARE(button->caption(), closedCaption);
        }
    } else if (meanwhile == u"tab") {
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(focusedControl(), buttonOf(cardOf(*m_form, 2)));
    } else if (meanwhile == u"other button") {
        buttonOf(cardOf(*m_form, 3))->setFocus();
    } else if (meanwhile == u"focus out") {
        list->clearFocus();
        QCOMPARE(QApplication::focusWidget(), nullptr);
    } else if (meanwhile == u"escape") {
        QTest::keyClick(list, Qt::Key_Escape);
    }
    if (!clicked) {
        QVERIFY2(!button->list()->isDown(button),
            "the button stays down after its focus or the key was taken away");
        QVERIFY2(paintedPixels(*m_form, rect) != sunken, "the let-go button is still drawn sunken");
    }
    sendKey(list, QEvent::KeyRelease, key);

    QVERIFY2(!button->list()->isDown(button), "the button stays down after the release");
    const QString expected = clicked ? openCaption : closedCaption;
    QVERIFY2(button->caption() == expected,
        qPrintable(u"expected the caption %1 (%2 click), seen %3"_s.arg(
            expected, clicked ? u"one"_s : u"no"_s, button->caption())));
    QCOMPARE(card->height(), clicked ? 250 : 50);
    for (int n = 0; n < list->controlCount(); ++n) {
        if (n != 1)
            QCOMPARE(buttonOf(cardOf(*m_form, n))->caption(), closedCaption);
    }
}

void TestInput::heldButtonLooksAsAPushButton_data()
{
    // Input through the window, as the window system gives it: "press SPOT", "move SPOT" and
    // "release" (where the pointer is) of the left mouse button; "space" pressed, "escape" typed;
    // "wheel", one notch down with the mouse's buttons as they are. The spots: "button" (card 1's,
    // which has the focus), "button nudged" (a few pixels off its centre, still on it), "other
    // button" (card 2's), "card" (card 1 between its parts), "title" (card 1's) and "outside" (the
    // window left of the list). Then the looks of the two buttons, each as a QPushButton shows it:
    // "raised" or "sunken", "hover" when lit under the pointer.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("otherLook");
    // After the looks the mouse button and Space, where held, are released: whether card 1 opened.
    QTest::addColumn<bool>("opened");

    const auto steps = [](const char *text) { return QString::fromLatin1(text).split(u", "_s); };
    QTest::newRow("pointer over the button")
        << steps("move button") << u"raised hover"_s << u"raised"_s << false;
    QTest::newRow("pointer over a button, then out of the list")
        << steps("move other button, move outside") << u"raised"_s << u"raised"_s << false;
    QTest::newRow("pressed") << steps("press button") << u"sunken hover"_s << u"raised"_s << true;
    QTest::newRow("pressed, dragged off onto its card")
        << steps("press button, move card") << u"raised"_s << u"raised"_s << false;
    QTest::newRow("pressed, dragged off and back")
        << steps("press button, move card, move button") << u"sunken hover"_s << u"raised"_s << true;
    QTest::newRow("pressed, dragged out of the list and back")
        << steps("press button, move outside, move button") << u"sunken hover"_s << u"raised"_s << true;
    QTest::newRow("pressed, dragged onto another button")
        << steps("press button, move other button") << u"raised"_s << u"raised"_s << false;
    QTest::newRow("pressed, dragged onto another button, released there")
        << steps("press button, move other button, release") << u"raised"_s << u"raised hover"_s << false;
    // QAbstractButton lets Escape cancel a mouse press too; the press itself lasts, so that the
    // button comes down again once the pointer moves over it.
    QTest::newRow("pressed, Escape") << steps("press button, escape") << u"raised hover"_s << u"raised"_s
                                     << false;
    QTest::newRow("pressed, Escape, moved on the button")
        << steps("press button, escape, move button nudged") << u"sunken hover"_s << u"raised"_s << true;
    QTest::newRow("pressed, Escape, dragged off")
        << steps("press button, escape, move card") << u"raised"_s << u"raised"_s << false;
    QTest::newRow("pressed, Escape, dragged off and back")
        << steps("press button, escape, move card, move button") << u"sunken hover"_s << u"raised"_s << true;
    QTest::newRow("card held, pointer over a button")
        << steps("press card, move other button") << u"raised"_s << u"raised"_s << false;
    QTest::newRow("title held, pointer over a button")
        << steps("press title, move other button") << u"raised"_s << u"raised"_s << false;
    QTest::newRow("card held, released over a button")
        << steps("press card, move other button, release") << u"raised"_s << u"raised hover"_s << false;
    QTest::newRow("Space held") << steps("space") << u"sunken"_s << u"raised"_s << true;
    QTest::newRow("Space held, Escape") << steps("space, escape") << u"raised"_s << u"raised"_s << false;
    QTest::newRow("Space held, the mouse pressed on the button, Escape")
        << steps("space, press button, escape") << u"raised hover"_s << u"raised"_s << false;
    // Space keeps the button down however the mouse goes: the wheel brings the other button under
    // the pointer, where the mouse is released; Space's release then clicks.
    QTest::newRow("Space held, the mouse pressed on it, the list scrolled, released off it")
        << steps("space, press button, wheel, release") << u"sunken"_s << u"raised hover"_s << true;
}

void TestInput::heldButtonLooksAsAPushButton()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, look);
    QFETCH(QString, otherLook);
    QFETCH(bool, opened);

    QWindow *window = m_form->windowHandle();
    Controls::ScrollBox *list = listOf(*m_form);
    Controls::Panel *card = cardOf(*m_form, 1);
    Controls::PushButton *button = buttonOf(card);
    Controls::PushButton *other = buttonOf(cardOf(*m_form, 2));
    button->setFocus();
    QCOMPARE(focusedControl(), button);
    // What a QPushButton shows in each look, in the place of each of the two buttons.
    const auto looksOf = [this](Controls::PushButton *b, bool focused) {
        QHash<QString, QImage> looks;
        for (const bool down : { false, true }) {
            for (const bool hovered : { false, true }) {
                looks.insert(
                    u"%1%2"_s.arg(down ? u"sunken"_s : u"raised"_s, hovered ? u" hover"_s : QString()),
                    pushButtonLook(*m_form, b, { down, hovered, focused }));
            }
        }
        return looks;
    };
    const QHash<QString, QImage> looks = looksOf(button, true);
    const QHash<QString, QImage> otherLooks = looksOf(other, false);
    QCOMPARE(focusedControl(), button);
    QVERIFY2(
        looks.value(u"sunken"_s) != looks.value(u"raised"_s), "a QPushButton is drawn alike up and down");

    const QPoint inList = list->client()->mapTo(m_form.get(), QPoint(0, 0));
    const auto spot = [&](const QString &name) {
        if (name == u"outside")
            return QPoint(inList.x() / 2, inList.y() + 200);
        if (name == u"button nudged")
            return inList + areaPointOf(button) + QPoint(3, 2);
        if (name == u"title")
            return inList + areaPointOf(partOf(card, titleTag));
        if (name == u"card")
            return inList + areaPointOf(card, QPoint(45, 45));
        return inList + areaPointOf(name == u"other button" ? other : button);
    };
    bool mouseHeld = false;
    bool spaceHeld = false;
    QPoint pointer;
    for (const QString &step : std::as_const(steps)) {
        const QString verb = step.section(u' ', 0, 0);
        const QString where = step.section(u' ', 1);
        if (verb == u"press") {
            pointer = spot(where);
            QTest::mouseMove(window, pointer);
            // Far enough in time from any click before that it is no second half of a double click.
            QTest::lastMouseTimestamp += 2 * QTest::mouseDoubleClickInterval;
            QTest::mousePress(window, Qt::LeftButton, {}, pointer);
            mouseHeld = true;
        } else if (verb == u"move") {
            pointer = spot(where);
            QTest::mouseMove(window, pointer);
        } else if (verb == u"release") {
            QTest::mouseRelease(window, Qt::LeftButton, {}, pointer);
            mouseHeld = false;
        } else if (verb == u"space") {
            QTest::keyPress(window, Qt::Key_Space);
            spaceHeld = true;
        } else if (verb == u"escape") {
            QTest::keyClick(window, Qt::Key_Escape);
        } else if (verb == u"wheel") {
            wheel(*m_form, 1, mouseHeld ? Qt::LeftButton : Qt::NoButton);
        } else {
            QFAIL(qPrintable(u"no such step: "_s + step));
        }
    }

    const QImage seen = shownPixels(*m_form, button->rectInList());
    const QImage otherSeen = shownPixels(*m_form, other->rectInList());
    QVERIFY2(seen == looks.value(look),
        qPrintable(u"card 1's button should look as a QPushButton %1; it looks %2"_s.arg(
            look, looks.key(seen, u"like none of them"_s))));
    QVERIFY2(otherSeen == otherLooks.value(otherLook),
        qPrintable(u"card 2's button should look as a QPushButton %1; it looks %2"_s.arg(
            otherLook, otherLooks.key(otherSeen, u"like none of them"_s))));
    const QRect view = list->viewRect() & list->client()->rect();
    QVERIFY2(shownPixels(*m_form, view) == paintedPixels(*m_form, view),
        "the window's pixels of the list differ from a full paint");

    if (mouseHeld)
        QTest::mouseRelease(window, Qt::LeftButton, {}, pointer);
    if (spaceHeld)
        QTest::keyRelease(window, Qt::Key_Space);
    QVERIFY2(!button->list()->isDown(button) && !other->list()->isDown(other),
        "a button stays down after the release");
    QCOMPARE(card->height(), opened ? 250 : 50);
    QCOMPARE(button->caption(), opened ? openCaption : closedCaption);
    QCOMPARE(cardOf(*m_form, 2)->height(), 50);
    QCOMPARE(other->caption(), closedCaption);
}

void TestInput::lookChangesShowOnACutCard_data()
{
    QTest::addColumn<int>("card"); // whose button changes its look
    QTest::addColumn<int>("scroll"); // where the view is
    // hover: the pointer moved onto the button, then onto card 4; press: the mouse pressed on the
    // button, dragged onto card 4, released; focus: Tab from the button before, then the focus
    // given to card 4's button.
    QTest::addColumn<QString>("change");

    // The view shows scroll .. scroll + 455; card n spans 5 + 55n .. 55 + 55n, its button
    // 8 .. 40 of it. At 65 the view's top cuts card 1, at 35 its bottom cuts card 8; both buttons
    // lie wholly in view, as card 4 does.
    for (const char *change : { "hover", "press", "focus" }) {
        QTest::addRow("%s, card wholly in view", change) << 3 << 0 << QString::fromLatin1(change);
        QTest::addRow("%s, card cut by the view's top", change) << 1 << 65 << QString::fromLatin1(change);
        QTest::addRow("%s, card cut by the view's bottom", change) << 8 << 35 << QString::fromLatin1(change);
    }
}

// Every change of a button's look shows on screen at once, also where the view's edge cuts its card:
// what the window shows is what a full paint of the view shows, after each step.
void TestInput::lookChangesShowOnACutCard()
{
    QFETCH(int, card);
    QFETCH(int, scroll);
    QFETCH(QString, change);

    QWindow *window = m_form->windowHandle();
    Controls::ScrollBox *list = listOf(*m_form);
    Controls::PushButton *button = buttonOf(cardOf(*m_form, card));
    const Controls::Panel *away = cardOf(*m_form, 4);
    scrollBarOf(*m_form)->setValue(scroll);
    QCOMPARE(scrollValue(*m_form), scroll);
    const QRect view = list->viewRect();
    const QRect cardRect = cardOf(*m_form, card)->geometry();
    QVERIFY2(view.contains(button->rectInList()) && view.contains(away->geometry()),
        "the button and card 4 are expected wholly in view");
    QCOMPARE(view.contains(cardRect), scroll == 0);
    settle();

    const QPoint inList = list->client()->mapTo(m_form.get(), QPoint(0, 0));
    const QPoint onButton = inList + areaPointOf(button);
    const QPoint onAway = inList + areaPointOf(away, QPoint(45, 45));
    QImage before = paintedPixels(*m_form, button->rectInList());
    const auto check = [&](const QString &step) {
        const QImage now = paintedPixels(*m_form, button->rectInList());
        QVERIFY2(now != before, qPrintable(u"the button's look does not change on %1"_s.arg(step)));
        before = now;
        const QRect shown = list->viewRect() & list->client()->rect();
        QVERIFY2(shownPixels(*m_form, shown) == paintedPixels(*m_form, shown),
            qPrintable(u"after %1, the window's pixels of the list differ from a full paint"_s.arg(step)));
    };
    if (change == u"hover") {
        QTest::mouseMove(window, onButton);
        check(u"the pointer's coming"_s);
        QTest::mouseMove(window, onAway);
        check(u"the pointer's leaving"_s);
    } else if (change == u"press") {
        QTest::mouseMove(window, onButton);
        settle();
        before = paintedPixels(*m_form, button->rectInList());
        QTest::mousePress(window, Qt::LeftButton, {}, onButton);
        check(u"the press"_s);
        QTest::mouseMove(window, onAway);
        check(u"the drag off"_s);
        QTest::mouseRelease(window, Qt::LeftButton, {}, onAway);
    } else {
        buttonOf(cardOf(*m_form, card - 1))->setFocus();
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focusedControl(), button);
        QCOMPARE(scrollValue(*m_form), scroll);
        check(u"Tab"_s);
        buttonOf(away)->setFocus();
        check(u"the focus's leaving"_s);
    }
}

void TestInput::stepPaintsNoMoreThanChanges_data()
{
    QTest::addColumn<QString>("step");
    for (const char *step : { "select by click", "expand", "Down release", "Tab", "wheel notch" })
        QTest::newRow(step) << QString::fromLatin1(step);
}

void TestInput::stepPaintsNoMoreThanChanges()
{
    QFETCH(QString, step);
    Controls::ScrollBox *list = listOf(*m_form);
    QWidget *area = list->client();
    // Card 3 selected first for the expand, so that the toggle changes no card's look but its own.
    if (step == u"expand") {
        clickControl(cardOf(*m_form, 3), QPoint(45, 45));
        QCOMPARE(selectedCards(*m_form), QList<int> { 3 });
    }
    settle();

    const QRect viewBefore = list->viewRect();
    QList<QRect> before;
    for (int n = 0; n < list->controlCount(); ++n)
        before.append(cardOf(*m_form, n)->geometry());

    EventCounter counter;
    area->installEventFilter(&counter);
    // What changes, in the area's coordinates, as the step's behaviour has it.
    QRegion changed;
    auto cardRect = [&](int n) { return cardOf(*m_form, n)->geometry(); };
    if (step == u"select by click") {
        // Card 0 loses the selected look, card 4 takes it; the focus goes from one's button to the
        // other's, inside those cards.
        clickControl(cardOf(*m_form, 4), QPoint(45, 45));
        QCOMPARE(selectedCards(*m_form), QList<int> { 4 });
        changed = QRegion(cardRect(0)) + cardRect(4);
    } else if (step == u"expand") {
        // Card 3 opens; every card below it moves down by the opened height: each where it was and
        // where it is now.
        clickControl(buttonOf(cardOf(*m_form, 3)));
        QCOMPARE(cardOf(*m_form, 3)->height(), 250);
        for (int n = 3; n < list->controlCount(); ++n)
            changed += QRegion(before.at(n)) + cardRect(n);
    } else if (step == u"Down release") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(selectedCards(*m_form), QList<int> { 1 });
        QCOMPARE(scrollValue(*m_form), 0);
        changed = QRegion(cardRect(0)) + cardRect(1);
    } else if (step == u"Tab") {
        // Only the two buttons show the focus move.
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(focusedControl(), buttonOf(cardOf(*m_form, 1)));
        QCOMPARE(scrollValue(*m_form), 0);
        changed = QRegion(buttonOf(cardOf(*m_form, 0))->rectInList())
            + buttonOf(cardOf(*m_form, 1))->rectInList();
    } else {
        // The view moves by one notch: the strip that comes into view at its bottom.
        wheel(*m_form, 1);
        QCOMPARE_GT(scrollValue(*m_form), 0);
        changed = QRegion(QRect(
                      viewBefore.left(), viewBefore.bottom() + 1, viewBefore.width(), scrollValue(*m_form)))
            & area->rect();
    }
    settle();
    counter.counting = false;
    const QRect view = list->viewRect() & area->rect();
    changed &= view;

    QVERIFY2(counter.pixels <= regionArea(changed),
        qPrintable(u"expected at most %1 pixels painted (%2), seen %3 (%4)"_s.arg(regionArea(changed))
                       .arg(rectText(changed.boundingRect()))
                       .arg(counter.pixels)
                       .arg(rectText(counter.painted.boundingRect()))));
    QVERIFY2(counter.pixels > 0, "the step painted nothing");
    // What was painted is right: the window shows what a full paint of the view shows.
    QVERIFY2(shownPixels(*m_form, view) == paintedPixels(*m_form, view),
        "the window's pixels of the list differ from a full paint after the step");
}

CARDLIST_TEST_MAIN(TestInput)

#include "tst_input.moc"
