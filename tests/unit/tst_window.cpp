// SPDX-License-Identifier: MIT
// The window and its cards as they are after start-up: layout, parts, looks, icon.
#include "cardlisttest.h"
#include "testmain.h"

#include "controls/application.h"
#include "controls/edit.h"
#include "controls/image.h"
#include "controls/label.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QShowEvent>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace CardlistTest;
using Controls::Panel;

// Checks what a freshly opened window holds: its layout numbers, the cards with their parts,
// colours as properties and as pixels, the scroll range and the icon. Qt Test calls init() before
// each test function, and again before each data row, and cleanup() after it, so no check inherits
// a selection or scroll position from m_form's previous window. The tests read through the
// cardlisttest.h helpers and the names SelPanel and dfLastEnd, which live outside the form. Most
// only look; the test of showing again clicks a card first, and the icon test loads the icon
// itself.
class TestWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void layoutValues();
    void windowGeometry();
    void listBackgroundIsBase();
    void listHoldsTheCardsInOrder();
    void cardGeometry_data();
    void cardGeometry();
    void cardParts();
    void subElementByTag_data();
    void subElementByTag();
    void looksAsProperties();
    void looksAsPixels_data();
    void looksAsPixels();
    void scrollRangeEndsAtLastCard();
    void showingAgainKeepsListAndSelection_data();
    void showingAgainKeepsListAndSelection();
    void windowIconSizes();

private:
    // Owns the window under test. The tests use it unchecked, because a failed init() keeps Qt
    // Test from running the test function.
    std::unique_ptr<TForm1> m_form;
};

void TestWindow::init()
{
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
}

// Destroys the window before the next init(). Assignment alone would build the new window while
// the old one still existed, and both would share SelPanel and dfLastEnd.
void TestWindow::cleanup()
{
    m_form.reset();
}

void TestWindow::layoutValues()
{
    QCOMPARE(dfHeight, 50);
    QCOMPARE(dfHeight_Key, 250);
    QCOMPARE(dfSpace, 5);
    QCOMPARE(dfLeft, 0);
    // The bottom of the last card. With 31 cards, each 50 high after a gap of 5, the last one
    // starts at 5 + 55 * 30 = 1655 and ends at 1705.
    QCOMPARE(dfLastEnd, 1705);
}

void TestWindow::windowGeometry()
{
    // The position is the frame's, as the window system places it; the size is the inside's.
    QCOMPARE(m_form->pos(), QPoint(335, 30));
    QCOMPARE(m_form->size(), QSize(679, 478));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Form1"));
    QVERIFY2(m_form->keyPreview(), "the window previews keys before its controls do");

    Controls::ScrollBox *list = listOf(*m_form);
    QVERIFY(list);
    QCOMPARE(list->geometry(), QRect(192, 8, 466, 456));
    QCOMPARE(list->frameShape(), QFrame::NoFrame);
    QCOMPARE(list->viewport()->height(), viewHeight);
}

void TestWindow::listBackgroundIsBase()
{
    const QImage image = m_form->grab().toImage();
    const QColor base = m_form->palette().color(QPalette::Base);
    const QColor window = m_form->palette().color(QPalette::Window);
    QCOMPARE(base, white);
    // Guards the pixel checks below: if both colours were equal, they could not tell the list's
    // background from the window's.
    QVERIFY2(window != base,
        qPrintable(QStringLiteral("the window's own colour %1 should differ from Base").arg(window.name())));

    // The gap between cards 0 and 1 (list rows 55..59) and the strip right of the cards show the
    // list's background; a point left of the list shows the window's.
    const QPoint listOrigin = listOf(*m_form)->pos();
    QCOMPARE(pixelOf(image, listOrigin.x() + 200, listOrigin.y() + 57), base);
    // Cards are 434 wide and start at the list's left edge, so column 436 is just past them. Row
    // 30 lies beside card 0, which covers rows 5 to 54.
    QCOMPARE(pixelOf(image, listOrigin.x() + 436, listOrigin.y() + 30), base);
    QCOMPARE(pixelOf(image, 100, 100), window);
}

void TestWindow::listHoldsTheCardsInOrder()
{
    Controls::ScrollBox *list = listOf(*m_form);
    QCOMPARE(list->controlCount(), cardCount);
    // Position in the list, tag and title number must all be the same n: the other tests find a
    // card by its index and rely on this.
    for (int n = 0; n < cardCount; ++n) {
        const Panel *card = cardOf(*m_form, n);
        QVERIFY2(card, qPrintable(QStringLiteral("control %1 should be a card").arg(n)));
        QCOMPARE(card->list(), list);
        QCOMPARE(card->tag(), n);
        QCOMPARE(list->indexOf(card), n);
        const auto *title = Controls::control_cast<Controls::Label>(partOf(card, 3));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Element%1").arg(n));
        QVERIFY2(card->isVisible(), qPrintable(QStringLiteral("card %1 should be shown").arg(n)));
    }
}

// One row for each card, so each card is measured in a window opened for it alone.
void TestWindow::cardGeometry_data()
{
    QTest::addColumn<int>("index");
    for (int n = 0; n < cardCount; ++n)
        QTest::addRow("card %d", n) << n;
}

void TestWindow::cardGeometry()
{
    QFETCH(int, index);
    const Panel *card = cardOf(*m_form, index);
    QVERIFY(card);
    // Each card takes 55 pixels, a gap of 5 and then its height of 50. Card 2, for example, starts
    // at 5 + 110 = 115 and ends at 165, and card 3 follows at 170.
    QCOMPARE(card->geometry(), QRect(0, 5 + 55 * index, 434, 50));
    QCOMPARE(geometryOf(partOf(card, 1)), QRect(8, 8, 32, 32));
    QCOMPARE(geometryOf(partOf(card, 5)), QRect(394, 8, 32, 32));
    QCOMPARE(geometryOf(partOf(card, 3)), QRect(50, 12, 336, 30));
    // The detail lines keep a margin of 8 on both sides of the card: 434 - 2 * 8 = 418.
    for (int tag : { 6, 8, 10, 12, 14 })
        QCOMPARE(geometryOf(partOf(card, tag)).width(), 418);
    if (index == cardCount - 1)
        QCOMPARE(card->y() + card->height(), 1705);
}

void TestWindow::cardParts()
{
    const Panel *card = cardOf(*m_form, 12);
    QCOMPARE(card->controlCount(), 10);

    // Creation order: the two hidden fields, the icon, the button, the title, the five lines.
    const QList<int> tags { 2, 4, 1, 5, 3, 6, 8, 10, 12, 14 };
    // Pins the position of each part, since the checks below fetch the parts by position and not
    // by tag.
    for (int n = 0; n < tags.size(); ++n)
        QCOMPARE(card->controlTag(n), tags.at(n));

    const auto *kind = Controls::control_cast<Controls::Edit>(card->control(0));
    const auto *id = Controls::control_cast<Controls::Edit>(card->control(1));
    QVERIFY(kind && id);
    QVERIFY2(!kind->isVisible() && !id->isVisible(), "the kind and id fields are kept out of sight");
    QCOMPARE(kind->text(), QStringLiteral("2"));
    QCOMPARE(id->text(), QStringLiteral("12"));

    const auto *icon = Controls::control_cast<Controls::Image>(card->control(2));
    QVERIFY(icon);
    QCOMPARE(icon->imageIndex(), 2);

    const auto *button = Controls::control_cast<Controls::PushButton>(card->control(3));
    QVERIFY(button);
    QCOMPARE(button->caption(), closedCaption);

    const auto *title = Controls::control_cast<Controls::Label>(card->control(4));
    QVERIFY(title);
    QVERIFY2(title->font().bold(), "the title is bold");
    QCOMPARE(title->font().pointSize(), 14);

    // All these tops lie below the 50 pixels of a closed card, so the lines are outside its area
    // until it grows.
    const QList<int> lineTops { 56, 104, 156, 208, 264 };
    for (int n = 0; n < lineTops.size(); ++n) {
        // The lines follow the title, which is at position 4, so line n is at position 5 + n.
        const auto *line = Controls::control_cast<Controls::Label>(card->control(5 + n));
        QVERIFY(line);
        QCOMPARE(line->geometry(), QRect(8, lineTops.at(n), 418, 20));
        QCOMPARE(line->text(), QStringLiteral("Titel"));
        QVERIFY2(!line->font().bold(), "detail lines are not bold");
    }
}

void TestWindow::subElementByTag_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("expected"); // which part, empty for none

    QTest::newRow("single match") << 1 << QStringLiteral("icon");
    QTest::newRow("duplicated tag gives the last") << 3 << QStringLiteral("second title");
    QTest::newRow("no match") << 9 << QString();
}

void TestWindow::subElementByTag()
{
    QFETCH(int, tag);
    QFETCH(QString, expected);

    // A card of a list of its own whose title tag is given twice.
    Controls::ScrollBox list;
    Panel *card = list.addPanel();
    // Turns the control that was found back into a readable name. A null result is no key here, so
    // value() gives the empty string that the "no match" row expects.
    QHash<const Controls::Control *, QString> names;
    auto *icon = card->add<Controls::Image>();
    icon->setTag(1);
    names.insert(icon, QStringLiteral("icon"));
    // Both titles get tag 3 and are added in this order, so the expected "second title" shows that
    // the later control wins.
    for (const QString &name : { QStringLiteral("first title"), QStringLiteral("second title") }) {
        auto *title = card->add<Controls::Label>();
        title->setTag(3);
        names.insert(title, name);
    }

    // The form only lends its method here; the card searched belongs to the local list, not to the
    // form's.
    const Controls::Control *found = m_form->GetSubEleByTag(card, tag);
    QCOMPARE(names.value(found), expected);
    QCOMPARE(m_form->GetSubEleByTag(nullptr, tag), nullptr);
}

void TestWindow::looksAsProperties()
{
    // The list starts with its first card selected and the focus on that card's button.
    QCOMPARE(SelPanel, cardOf(*m_form, 0));
    // Retries while events are processed, because the focus may arrive only after the window is
    // up.
    QTRY_COMPARE(focusedControl(), buttonOf(cardOf(*m_form, 0)));
    QCOMPARE(selectedCards(*m_form), QList<int> { 0 });
    const Panel *first = cardOf(*m_form, 0);
    QCOMPARE(first->color(), red);
    QCOMPARE(first->bevelColor(), maroon);
    const Panel *second = cardOf(*m_form, 1);
    QCOMPARE(second->color(), white);
    QCOMPARE(second->bevelColor(), black);
}

void TestWindow::looksAsPixels_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("frame");
    QTest::addColumn<QColor>("fill");

    QTest::newRow("selected") << 0 << maroon << red;
    QTest::newRow("unselected") << 1 << black << white;
}

void TestWindow::looksAsPixels()
{
    QFETCH(int, index);
    QFETCH(QColor, frame);
    QFETCH(QColor, fill);

    // The points below are in the card's own coordinates. Column 45 is free over the whole height,
    // between the icon slot, which ends at 39, and the title, which starts at 50.
    const QImage image = imageOf(cardOf(*m_form, index));
    QCOMPARE(image.size(), QSize(434, 50));
    const int w = image.width();
    const int h = image.height();

    // Points on each edge where no part of the card lies: two frame pixels, then the fill.
    for (int d : { 0, 1 }) {
        QCOMPARE(pixelOf(image, d, 25), frame);
        QCOMPARE(pixelOf(image, 45, d), frame);
        // For d = 0 and 1 this reads columns 433 and 432; the fill check at w - 3 then reads 431,
        // the first column inside the frame.
        QCOMPARE(pixelOf(image, w - 1 - d, 45), frame);
        QCOMPARE(pixelOf(image, 45, h - 1 - d), frame);
    }
    QCOMPARE(pixelOf(image, 2, 25), fill);
    QCOMPARE(pixelOf(image, 45, 2), fill);
    QCOMPARE(pixelOf(image, w - 3, 45), fill);
    QCOMPARE(pixelOf(image, 45, h - 3), fill);
    QCOMPARE(pixelOf(image, 45, 25), fill);
    // The icon slot paints nothing: the card's fill shows through it.
    QCOMPARE(pixelOf(image, 24, 24), fill);
}

void TestWindow::scrollRangeEndsAtLastCard()
{
    QCOMPARE(listOf(*m_form)->extent().height(), 1705);
    QCOMPARE(scrollBarOf(*m_form)->minimum(), 0);
    // The bar's maximum is the part of the content that does not fit the view, so at the maximum
    // the last card's bottom edge meets the view's. The comparison retries, as the range may
    // settle only after pending events.
    QTRY_COMPARE(scrollBarOf(*m_form)->maximum(), 1705 - viewHeight);
}

void TestWindow::showingAgainKeepsListAndSelection_data()
{
    QTest::addColumn<bool>("spontaneous");

    QTest::newRow("hidden and shown") << false;
    QTest::newRow("restored by the window system") << true;
}

void TestWindow::showingAgainKeepsListAndSelection()
{
    QFETCH(bool, spontaneous);

    Panel *third = cardOf(*m_form, 3);
    // The point lies in the free column between icon and title, so the click lands on the card
    // itself and not on one of its parts. It moves the selection away from card 0, the one a new
    // window starts with; otherwise a selection set back to the start would go unnoticed.
    clickControl(third, QPoint(45, 25));
    QCOMPARE(SelPanel, third);

    // Created after init() has shown the window, so the first showing is not counted and exactly
    // one signal is expected.
    QSignalSpy shown(m_form.get(), &Controls::Form::shown);
    if (spontaneous) {
        // What the window system sends when the window comes back from the task bar; sendEvent()
        // would clear the mark, so the event goes to notify() as the toolkit delivers it.
        QShowEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        // The window is never hidden in this row; only the handling of the event is tested.
        qApp->notify(m_form.get(), &event);
    } else {
        m_form->hide();
        QVERIFY(showAndWait(*m_form));
    }
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toBool(), spontaneous);

    // Filling the list a second time would show here as extra cards, or below as a changed end
    // position or a lost selection.
    QCOMPARE(listOf(*m_form)->controlCount(), cardCount);
    QCOMPARE(dfLastEnd, 1705);
    QCOMPARE(SelPanel, third);
    QCOMPARE(selectedCards(*m_form), QList<int> { 3 });
}

void TestWindow::windowIconSizes()
{
    QImageReader reader(QStringLiteral(":/MAINICON"));
    QCOMPARE(reader.imageCount(), 7);

    auto *app = qobject_cast<Controls::Application *>(qApp);
    QVERIFY(app);
    app->loadIcon(QStringLiteral("MAINICON"));

    QList<int> widths;
    for (const QSize &size : QApplication::windowIcon().availableSizes()) {
        QCOMPARE(size.height(), size.width());
        widths.append(size.width());
    }
    // The order of availableSizes() is not relied on; sorting from large to small makes the
    // comparison independent of it.
    std::sort(widths.begin(), widths.end(), std::greater<>());
    // The parentheses around the list keep its commas from splitting the macro's arguments.
    QCOMPARE(widths, (QList<int> { 256, 48, 40, 32, 24, 20, 16 }));
    // QWidget::windowIcon() falls back to the application's icon when a widget has none of its
    // own, so a window opened before loadIcon() can report all seven sizes too.
    QCOMPARE(m_form->windowIcon().availableSizes().size(), 7);
}

CARDLIST_TEST_MAIN(TestWindow)
#include "tst_window.moc"
