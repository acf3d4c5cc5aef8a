// SPDX-License-Identifier: MIT
// What the list keeps of its cards: the texts its controls share and give back, cards of more parts
// than their first block holds, one selected card at a time, and parts changed while their new
// card waits for its first paint or after it, which the window shows as a fresh paint does.
#include "cardlisttest.h"
#include "controls/edit.h"
#include "controls/label.h"
#include "controls/textstore.h"
#include "testmain.h"

#include <QCursor>

#include <memory>

using namespace CardlistTest;
using namespace Qt::StringLiterals;
using Controls::Control;
using Controls::Label;
using Controls::Panel;
using Controls::TextStore;

class TestStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textsAreSharedWhileHeld_data();
    void textsAreSharedWhileHeld();
    void changingTextsTakeNoMoreRoom();
    void cardOfManyParts_data();
    void cardOfManyParts();
    void oneCardIsSelected();
    void everyClickEventReachesItsReceiver();
    void partChangesShowAsAFreshPaint_data();
    void partChangesShowAsAFreshPaint();
};

void TestStore::textsAreSharedWhileHeld_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("placeholder") << u"Titel"_s;
    QTest::newRow("caption") << u"\u25BC"_s;
    QTest::newRow("one character") << u"2"_s;
    QTest::newRow("a surrogate pair and a null") << u"a\U0001F600\u0000b"_s;
    QTest::newRow("long") << QString(5000, u'x');
}

void TestStore::textsAreSharedWhileHeld()
{
    QFETCH(QString, text);
    TextStore texts;
    const quint32 first = texts.hold(text);
    const quint32 second = texts.hold(QString(text)); // the same characters, another string
    QVERIFY(first != 0);
    QCOMPARE(second, first);
    QCOMPARE(texts.view(first), QStringView(text));
    const QString longer = text + u'!';
    const quint32 other = texts.hold(longer);
    QVERIFY(other != first);
    QCOMPARE(texts.view(other), QStringView(longer));

    texts.release(first);
    QCOMPARE(texts.view(second), QStringView(text)); // one holder is left
    texts.release(second);
    // Given back, the text is gone: the same characters come back as a text anew.
    const quint32 again = texts.hold(text);
    QCOMPARE(texts.view(again), QStringView(text));
    QCOMPARE(texts.view(other), QStringView(longer));
    QCOMPARE(texts.hold(QString()), 0u);
    QVERIFY(texts.view(0).isEmpty());
}

// A label whose text changes all the time, as a clock's would, keeps no old text.
void TestStore::changingTextsTakeNoMoreRoom()
{
    TextStore texts;
    quint32 held = texts.hold(u"0"_s);
    quint32 highest = held;
    for (int n = 1; n < 10000; ++n) {
        const quint32 now = texts.hold(QString::number(n));
        texts.release(held);
        held = now;
        highest = std::max(highest, held);
    }
    QCOMPARE(texts.view(held), u"9999");
    QVERIFY2(highest <= 2, qPrintable(u"texts given back were not used again: id %1"_s.arg(highest)));
}

void TestStore::cardOfManyParts_data()
{
    QTest::addColumn<int>("parts");
    for (int parts : { 0, 1, 9, 10, 11, 25, 100 })
        QTest::addRow("%d parts", parts) << parts;
}

// A card keeps every part it is given, in order, however many: each with its tag, its text and its
// card, and a click on the topmost reaches it.
void TestStore::cardOfManyParts()
{
    QFETCH(int, parts);
    Controls::ScrollBox list;
    list.resize(300, 200);
    Panel *card = list.addPanel();
    card->setGeometry(0, 0, 250, 150);
    QList<Control *> made;
    for (int n = 0; n < parts; ++n) {
        if (n % 3 == 2) {
            auto *edit = card->add<Controls::Edit>();
            edit->setTag(1000 + n);
            edit->setText(u"edit %1"_s.arg(n));
            made.append(edit);
        } else {
            auto *label = card->add<Label>();
            label->setTag(1000 + n);
            label->setGeometry(10, 10 + n, 100, 20);
            label->setText(u"label %1"_s.arg(n));
            made.append(label);
        }
    }
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    QCOMPARE(card->controlCount(), parts);
    QStringList faults;
    for (int n = 0; n < parts; ++n) {
        Control *part = card->control(n);
        const QString text = Controls::control_cast<Label>(part)
            ? Controls::control_cast<Label>(part)->text()
            : Controls::control_cast<Controls::Edit>(part)->text();
        if (part != made[n] || part->parent() != card || part->tag() != 1000 + n
            || card->controlTag(n) != 1000 + n || !text.endsWith(QString::number(n)))
            faults << u"part %1: tag %2, text \"%3\""_s.arg(n).arg(part->tag()).arg(text);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    QCOMPARE(card->control(parts), nullptr);
    QCOMPARE(card->controlTag(parts), 0);
    QCOMPARE(card->control(-1), nullptr);
    if (parts > 0) {
        // The last label made lies on top of the others.
        int last = parts - 1;
        while (last % 3 == 2)
            --last;
        QCOMPARE(list.store().controlAt(QPoint(50, 10 + last + 5)), made[last]);
    }
}

// However the program sets it, one card at most reads as selected, and assistive technology reads
// the same card.
void TestStore::oneCardIsSelected()
{
    auto form = shownWindow();
    QVERIFY(form);
    Controls::ScrollBox *list = listOf(*form);
    const auto selected = [list] {
        QList<int> cards;
        for (int n = 0; n < list->controlCount(); ++n) {
            if (list->control(n)->isSelected())
                cards.append(n);
        }
        return cards;
    };
    QCOMPARE(selected(), QList<int> { 0 });
    list->control(4)->setSelected(true);
    QCOMPARE(selected(), QList<int> { 4 });
    list->control(0)->setSelected(false); // not the selected one: nothing changes
    QCOMPARE(selected(), QList<int> { 4 });
    list->control(4)->setSelected(false);
    QCOMPARE(selected(), QList<int> {});
    clickControl(cardOf(*form, 7), QPoint(45, 45));
    QCOMPARE(selected(), QList<int> { 7 });
    QVERIFY(accessibleOf(list)->child(7)->state().selected);
    QVERIFY(!accessibleOf(list)->child(4)->state().selected);
}

namespace {

// A receiver of click events that notes which one it was.
struct Receiver
{
    int number = 0;
    QList<int> *heard = nullptr;
    void clicked(Control *) { heard->append(number); }
};

} // namespace

// A list keeps a few click events in a table; however many receivers its controls have, each click
// reaches its own.
void TestStore::everyClickEventReachesItsReceiver()
{
    constexpr int count = 600;
    Controls::ScrollBox list;
    list.resize(300, 200);
    QList<int> heard;
    std::vector<Receiver> receivers(count);
    QList<Control *> cards;
    for (int n = 0; n < count; ++n) {
        receivers[std::size_t(n)] = { n, &heard };
        Panel *card = list.addPanel();
        card->setGeometry(0, 5 + 55 * n, 250, 50);
        card->setOnClick(Controls::NotifyEvent::of<&Receiver::clicked>(&receivers[std::size_t(n)]));
        cards.append(card);
    }
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QList<int> expected;
    for (int n : { 0, 1, 253, 254, 255, 256, 400, count - 1 }) {
        cards[n]->click();
        expected.append(n);
    }
    // One of them by the mouse, once the view shows it.
    list.scrollInView(cards[count - 1]);
    clickControl(cards[count - 1], QPoint(20, 20));
    expected.append(count - 1);
    // A control given another event reaches that one.
    cards[300]->setOnClick(Controls::NotifyEvent::of<&Receiver::clicked>(&receivers[7]));
    cards[300]->click();
    expected.append(7);
    cards[3]->setOnClick(Controls::NotifyEvent::of<&Receiver::clicked>(&receivers[500]));
    cards[3]->click();
    expected.append(500);
    QCOMPARE(heard, expected);
}

void TestStore::partChangesShowAsAFreshPaint_data()
{
    QTest::addColumn<bool>("paintFirst"); // whether the new card is painted before its parts change
    QTest::newRow("before the card's first paint") << false;
    QTest::newRow("after it") << true;
}

// A card added in view repaints whole once; a change of one of its parts before that paint needs
// no paint of its own, and one after it does.
void TestStore::partChangesShowAsAFreshPaint()
{
    QFETCH(bool, paintFirst);
    QCursor::setPos(-1000, -1000);
    auto form = shownWindow();
    QVERIFY(form);
    Controls::ScrollBox *list = listOf(*form);
    // Card 1 is made anew over the place of card 1, in view.
    Panel *card = list->addPanel();
    card->setGeometry(cardOf(*form, 1)->geometry());
    card->setColor(qRgb(0, 0, 255));
    auto *label = card->add<Label>();
    label->setGeometry(50, 12, 300, 30);
    label->setText(u"first"_s);
    if (paintFirst)
        settle();
    // Only the part changes: its card asks no repaint of its own.
    label->setText(u"second"_s);
    label->setGeometry(60, 14, 300, 30);
    const QRect rect = card->geometry();
    const QImage seen = shownPixels(*form, rect);
    QVERIFY(!seen.isNull());
    QVERIFY2(
        seen == paintedPixels(*form, rect), "the window shows the new card otherwise than a fresh paint");
}

CARDLIST_TEST_MAIN(TestStore)
#include "tst_store.moc"
