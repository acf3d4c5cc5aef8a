// SPDX-License-Identifier: MIT
// Entry records, plain and of every odd shape, added to a shown list: each becomes the next card,
// placed below the last one, unselected and closed, tagged with the record's number; it is split
// at every "|" into title, kind and id, with missing fields empty; the four detail lines exist only
// for the kind "2"; the icon index is the kind read as a decimal 32-bit number, else -1. The card
// must then paint and open like any other.
#include "cardlistparts.h"
#include "testmain.h"

#include "controls/edit.h"
#include "controls/image.h"
#include "controls/label.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <memory>

using namespace CardlistParts;

namespace {

constexpr int shownCards = 31; // the cards the window makes when it is first shown
// Differs from 31, the index the new card gets, so a card tagged with its place instead of its
// record number fails the tag check.
constexpr int recordNumber = 40; // of the added record: not the card's place in the list
const QList<int> detailTags { 8, 10, 12, 14 };

// A missing edit, or a control of another type under that tag, gives a placeholder text instead of
// a null pointer. The placeholder matches no expected field, not even an empty one, so the
// comparison fails and its message names the tag.
QString editText(const Controls::Panel *card, int tag)
{
    const auto *edit = Controls::control_cast<Controls::Edit>(partOf(card, tag));
    return edit ? edit->text() : QStringLiteral("(no edit with tag %1)").arg(tag);
}

} // namespace

// Qt Test calls init() and cleanup() around every data row, so each record is added to a window of
// its own and no row sees the card of an earlier one.
class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void recordBecomesCard_data();
    void recordBecomesCard();

private:
    std::unique_ptr<TForm1> m_form;
};

// A failed check here makes Qt Test skip the row's test body, so recordBecomesCard() can use
// m_form without testing it again.
void TestRecords::init()
{
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
    // The test later fetches the new card by index 31, which is right only if exactly 31 cards, 0
    // to 30, are there beforehand.
    QCOMPARE(listOf(*m_form)->controlCount(), shownCards);
}

// Runs after a failed row too. Without it the old window would live on until the assignment in
// init(), which builds the next window before it lets go of the previous one.
void TestRecords::cleanup()
{
    m_form.reset();
}

// Each row streams its values in the order of these columns, and the names and types have to match
// the QFETCH lines in recordBecomesCard().
void TestRecords::recordBecomesCard_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("iconIndex");
    QTest::addColumn<bool>("details");

    const QString longTitle(10000, QLatin1Char('W'));
    // A null string. QString compares null and empty as equal, so it stands for a field that is
    // missing as well as for one that is there but empty.
    const QString none;

    QTest::newRow("plain record") << QStringLiteral("Element7|2|7") << QStringLiteral("Element7")
                                  << QStringLiteral("2") << QStringLiteral("7") << 2 << true;
    QTest::newRow("empty record") << QString() << none << none << none << -1 << false;
    QTest::newRow("no separator") << QStringLiteral("Only a title") << QStringLiteral("Only a title") << none
                                  << none << -1 << false;
    // The split gives "Title" and an empty kind; the id has no field at all. Both are expected as
    // empty text, and an empty kind is no number, hence icon -1.
    QTest::newRow("one field and a separator")
        << QStringLiteral("Title|") << QStringLiteral("Title") << none << none << -1 << false;
    QTest::newRow("two fields") << QStringLiteral("Title|2") << QStringLiteral("Title") << QStringLiteral("2")
                                << none << 2 << true;
    // Fields after the third are dropped: "spare" turns up nowhere and the id stays "7".
    QTest::newRow("four fields") << QStringLiteral("Title|2|7|spare") << QStringLiteral("Title")
                                 << QStringLiteral("2") << QStringLiteral("7") << 2 << true;
    // Kind "1" gives icon index 1 but no detail lines, so a readable number alone does not bring
    // them; the id is the third field, "2".
    QTest::newRow("many fields") << QStringLiteral("a|1|2|3|4|5|6|7|8|9") << QStringLiteral("a")
                                 << QStringLiteral("1") << QStringLiteral("2") << 1 << false;
    QTest::newRow("separator only") << QStringLiteral("|") << none << none << none << -1 << false;
    QTest::newRow("two separators only") << QStringLiteral("||") << none << none << none << -1 << false;
    // Detail lines depend on the kind alone; an empty title or id does not hold them back.
    QTest::newRow("kind 2 without title or id")
        << QStringLiteral("|2|") << none << QStringLiteral("2") << none << 2 << true;
    QTest::newRow("kind not a number") << QStringLiteral("Title|two|1") << QStringLiteral("Title")
                                       << QStringLiteral("two") << QStringLiteral("1") << -1 << false;
    // The kind is read in base 10 with no prefix allowed, so "0x2" is not a number and gives -1,
    // not 2.
    QTest::newRow("kind in hex") << QStringLiteral("Title|0x2|1") << QStringLiteral("Title")
                                 << QStringLiteral("0x2") << QStringLiteral("1") << -1 << false;
    QTest::newRow("kind with a fraction") << QStringLiteral("Title|2.0|1") << QStringLiteral("Title")
                                          << QStringLiteral("2.0") << QStringLiteral("1") << -1 << false;
    // The largest signed 32-bit value is still taken as it is; one more, in the next row, falls
    // back to -1.
    QTest::newRow("kind at the top of 32 bits")
        << QStringLiteral("Title|2147483647|1") << QStringLiteral("Title") << QStringLiteral("2147483647")
        << QStringLiteral("1") << 2147483647 << false;
    QTest::newRow("kind above 32 bits") << QStringLiteral("Title|2147483648|1") << QStringLiteral("Title")
                                        << QStringLiteral("2147483648") << QStringLiteral("1") << -1 << false;
    // Too large for 64 bits as well, so a reading through a wider type has to end at -1 too.
    QTest::newRow("kind far above 32 bits")
        << QStringLiteral("Title|99999999999999999999|1") << QStringLiteral("Title")
        << QStringLiteral("99999999999999999999") << QStringLiteral("1") << -1 << false;
    // A negative number is kept, so an index below zero does not by itself mean that the kind was
    // unreadable.
    QTest::newRow("negative kind") << QStringLiteral("Title|-7|1") << QStringLiteral("Title")
                                   << QStringLiteral("-7") << QStringLiteral("1") << -7 << false;
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would
    // only be applied to the already wider literal.
    QTest::newRow("kind at the bottom of 32 bits")
        << QStringLiteral("Title|-2147483648|1") << QStringLiteral("Title") << QStringLiteral("-2147483648")
        << QStringLiteral("1") << int(-2147483647 - 1) << false;
    QTest::newRow("kind below 32 bits")
        << QStringLiteral("Title|-2147483649|1") << QStringLiteral("Title") << QStringLiteral("-2147483649")
        << QStringLiteral("1") << -1 << false;
    // Spaces around a number and a plus sign still read as the number, but the kind is then not
    // exactly "2", so the card has no detail lines.
    QTest::newRow("kind with spaces") << QStringLiteral("Title| 2 |1") << QStringLiteral("Title")
                                      << QStringLiteral(" 2 ") << QStringLiteral("1") << 2 << false;
    QTest::newRow("kind with a plus sign") << QStringLiteral("Title|+2|1") << QStringLiteral("Title")
                                           << QStringLiteral("+2") << QStringLiteral("1") << 2 << false;
    // Read as decimal 2, but the text "02" is not "2": the icon goes by the number, the detail
    // lines by the exact text.
    QTest::newRow("kind with a leading zero") << QStringLiteral("Title|02|1") << QStringLiteral("Title")
                                              << QStringLiteral("02") << QStringLiteral("1") << 2 << false;
    QTest::newRow("umlaut title") << QStringLiteral("\u00C4rger|2|1") << QStringLiteral("\u00C4rger")
                                  << QStringLiteral("2") << QStringLiteral("1") << 2 << true;
    QTest::newRow("CJK title") << QStringLiteral("\u65E5\u672C\u8A9E\u306E\u30AB\u30FC\u30C9|2|3")
                               << QStringLiteral("\u65E5\u672C\u8A9E\u306E\u30AB\u30FC\u30C9")
                               << QStringLiteral("2") << QStringLiteral("3") << 2 << true;
    // Both characters lie beyond the 16-bit range and take two QChars each, so a title cut or
    // copied by halves would show here.
    QTest::newRow("emoji title") << QStringLiteral("\U0001F600 \U0001F0CF|1|1")
                                 << QStringLiteral("\U0001F600 \U0001F0CF") << QStringLiteral("1")
                                 << QStringLiteral("1") << 1 << false;
    QTest::newRow("right-to-left title")
        << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627|2|4")
        << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627") << QStringLiteral("2")
        << QStringLiteral("4") << 2 << true;
    // Only "|" separates fields; the line break and the tab must reach the title label unchanged.
    QTest::newRow("title with a line break and a tab")
        << QStringLiteral("one\ntwo\tthree|2|5") << QStringLiteral("one\ntwo\tthree") << QStringLiteral("2")
        << QStringLiteral("5") << 2 << true;
    QTest::newRow("title of 10000 characters") << longTitle + QStringLiteral("|2|1") << longTitle
                                               << QStringLiteral("2") << QStringLiteral("1") << 2 << true;
}

// Checks the new card from the outside in: place, look, parts, then opening and painting. A failed
// check returns at once, so the pointer checks also guard the lines that use the pointer.
void TestRecords::recordBecomesCard()
{
    QFETCH(QString, record);
    QFETCH(QString, title);
    QFETCH(QString, kind);
    QFETCH(QString, id);
    QFETCH(int, iconIndex);
    QFETCH(bool, details);

    m_form->AddListEle(record, recordNumber);
    QCOMPARE(listOf(*m_form)->controlCount(), shownCards + 1);
    Controls::Panel *card = cardOf(*m_form, shownCards);
    QVERIFY(card);
    QVERIFY2(card->isVisible(), "a card added to a shown list is not shown");
    QCOMPARE(card->tag(), recordNumber);
    // Placed like any card: below the last one, as wide as the others, closed.
    QCOMPARE(card->geometry(), QRect(0, 1710, 434, 50));
    // The bottom edge of the new card: top 1710 plus height 50.
    QCOMPARE(dfLastEnd, 1760);
    QVERIFY2(hasUnselectedLook(card), "a new card is selected");

    const auto *titleLabel = Controls::control_cast<Controls::Label>(partOf(card, 3));
    QVERIFY(titleLabel);
    QCOMPARE(titleLabel->text(), title);
    QCOMPARE(editText(card, 2), kind);
    QCOMPARE(editText(card, 4), id);
    const auto *icon = Controls::control_cast<Controls::Image>(partOf(card, 1));
    QVERIFY(icon);
    // The number is compared as read, whether or not an image could exist for it, as with
    // 2147483647 or -7.
    QCOMPARE(icon->imageIndex(), iconIndex);

    // Unlike the detail lines, this one is expected for every record, the empty one included.
    const auto *subTitle = Controls::control_cast<Controls::Label>(partOf(card, 6));
    QVERIFY2(subTitle, "the line below the title is missing");
    QCOMPARE(subTitle->text(), QStringLiteral("Titel"));
    for (int tag : detailTags) {
        const auto *line = Controls::control_cast<Controls::Label>(partOf(card, tag));
        // Fails both ways: for a line missing from a card of kind "2" and for one present on any
        // other card. The cast leaves line null when the tag is not there as a label.
        QVERIFY2(bool(line) == details,
            qPrintable(QStringLiteral("detail line with tag %1: expected %2, seen %3")
                           .arg(tag)
                           .arg(details ? QStringLiteral("present") : QStringLiteral("absent"),
                               line ? QStringLiteral("present") : QStringLiteral("absent"))));
        if (line)
            QCOMPARE(line->text(), QStringLiteral("Titel"));
    }

    // Whatever the title, the card paints in its frame and opens with its button.
    auto *button = buttonOf(card);
    QVERIFY(button);
    // The caption has to be the closed one before the click, or the click would not test opening.
    QCOMPARE(button->caption(), closedCaption);
    clickControl(button);
    // Opening takes the card from 50 to 250 high, and the click leaves it with the red fill, where
    // hasUnselectedLook() held before.
    QCOMPARE(card->height(), 250);
    QCOMPARE(card->color(), red);
    const QImage image = imageOf(card);
    // Checked first so that the pixels read below are sure to lie inside the image.
    QCOMPARE(image.size(), QSize(434, 250));
    // Row 125 is half of the height of 250. Column 0 lies on the left frame, column 4 past it in
    // the fill.
    QCOMPARE(QColor(image.pixel(0, 125)), maroon);
    QCOMPARE(QColor(image.pixel(4, 125)), red);
}

CARDLIST_TEST_MAIN(TestRecords)
#include "tst_records.moc"
