// SPDX-License-Identifier: MIT
// What assistive technology reads from the window through the accessible interfaces of the
// controls: the list, its items, the selected item and the expand buttons. The events that tell
// of changes reach no update handler without a screen reader; test_atspi.py listens to them.
#include "cardlistparts.h"

#include "controls/accessibility.h"
#include "controls/application.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using CardlistParts::accessibleOf;
using CardlistParts::stateText;

namespace {

constexpr int cardCount = 31;

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void interfaces_data();
    void interfaces();
    void listHoldsTheCardsInOrder();
    void pointsOutsideTheViewHitNoCard();
    void selectionFollows_data();
    void selectionFollows();
    void expandedStateFollows_data();
    void expandedStateFollows();
    void pressActionOpensTheCard();

private:
    Controls::ScrollBox *list() const { return CardlistParts::listOf(*m_form); }
    Controls::Panel *card(int n) const { return CardlistParts::cardOf(*m_form, n); }
    QObject *part(int n, int tag) const { return CardlistParts::partOf(card(n), tag); }
    Controls::PushButton *button(int n) const { return CardlistParts::buttonOf(card(n)); }
    QList<int> selectedItems() const;
    QList<int> expandedButtons() const;

    std::unique_ptr<TForm1> m_form;
};

void TestAccessibility::init()
{
    m_form = CardlistParts::shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
    Form1 = m_form.get();
    QCOMPARE(list()->controlCount(), cardCount);
}

void TestAccessibility::cleanup()
{
    m_form.reset();
}

QList<int> TestAccessibility::selectedItems() const
{
    QList<int> selected;
    for (int n = 0; n < list()->controlCount(); ++n) {
        if (accessibleOf(card(n))->state().selected)
            selected.append(n);
    }
    return selected;
}

QList<int> TestAccessibility::expandedButtons() const
{
    QList<int> expanded;
    for (int n = 0; n < list()->controlCount(); ++n) {
        if (accessibleOf(button(n))->state().expanded)
            expanded.append(n);
    }
    return expanded;
}

void TestAccessibility::interfaces_data()
{
    QTest::addColumn<QString>("part"); // "window", "list", or "card N tag T"
    QTest::addColumn<int>("opened"); // the card whose expand button is clicked first, or -1
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("states");

    QTest::newRow("window") << u"window"_s << -1 << int(QAccessible::Window) << u"Form1"_s << QString()
                            << QString();
    QTest::newRow("list") << u"list"_s << -1 << int(QAccessible::List) << QString() << QString() << QString();
    QTest::newRow("first card, selected") << u"card 0"_s << -1 << int(QAccessible::ListItem) << u"Element0"_s
                                          << QString() << u"selectable selected"_s;
    QTest::newRow("other card") << u"card 3"_s << -1 << int(QAccessible::ListItem) << u"Element3"_s
                                << QString() << u"selectable"_s;
    QTest::newRow("expand button") << u"card 3 tag 5"_s << -1 << int(QAccessible::Button) << u"Expand"_s
                                   << u"Expand Element3"_s << u"expandable"_s;
    QTest::newRow("collapse button") << u"card 3 tag 5"_s << 3 << int(QAccessible::Button) << u"Collapse"_s
                                     << u"Collapse Element3"_s << u"expandable expanded"_s;
    QTest::newRow("title") << u"card 3 tag 3"_s << -1 << int(QAccessible::StaticText) << u"Element3"_s
                           << QString() << QString();
    QTest::newRow("field of a closed card") << u"card 3 tag 6"_s << -1 << int(QAccessible::StaticText)
                                            << u"Titel"_s << QString() << u"offscreen"_s;
    QTest::newRow("field of an open card")
        << u"card 3 tag 6"_s << 3 << int(QAccessible::StaticText) << u"Titel"_s << QString() << QString();
    QTest::newRow("field below an open card") << u"card 3 tag 14"_s << 3 << int(QAccessible::StaticText)
                                              << u"Titel"_s << QString() << u"offscreen"_s;
}

void TestAccessibility::interfaces()
{
    QFETCH(QString, part);
    QFETCH(int, opened);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, states);

    if (opened >= 0)
        QTest::mouseClick(button(opened), Qt::LeftButton);

    QObject *object = nullptr;
    const QStringList words = part.split(u' ');
    if (part == u"window")
        object = m_form.get();
    else if (part == u"list")
        object = list();
    else if (words.size() == 2)
        object = card(words.at(1).toInt());
    else
        object = this->part(words.at(1).toInt(), words.at(3).toInt());
    QVERIFY2(object, qPrintable(u"no widget for "_s + part));

    QAccessibleInterface *iface = accessibleOf(object);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(stateText(iface->state()), states);
}

void TestAccessibility::listHoldsTheCardsInOrder()
{
    QAccessibleInterface *listIface = accessibleOf(list());
    QCOMPARE(listIface->childCount(), cardCount);
    for (int n = 0; n < cardCount; ++n) {
        QAccessibleInterface *item = listIface->child(n);
        QVERIFY2(item && item->object() == card(n), qPrintable(u"child %1 is not card %1"_s.arg(n)));
        QCOMPARE(listIface->indexOfChild(item), n);
        // A screen reader walks up as well as down.
        QCOMPARE(item->parent(), listIface);
    }
    QVERIFY2(
        accessibleOf(m_form.get())->indexOfChild(listIface) >= 0, "the list is not a child of the window");
}

void TestAccessibility::pointsOutsideTheViewHitNoCard()
{
    QAccessibleInterface *listIface = accessibleOf(list());
    const QRect shown = accessibleOf(card(1))->rect();
    QAccessibleInterface *hit = listIface->childAt(shown.center().x(), shown.center().y());
    QVERIFY2(hit && hit->object() == card(1), "the centre of card 1 does not hit card 1");

    // Card 20 lies below the view, under whatever the screen shows there.
    const QRect hidden = accessibleOf(card(20))->rect();
    QVERIFY2(!listIface->rect().contains(hidden.center()), "card 20 is expected below the view");
    QCOMPARE(listIface->childAt(hidden.center().x(), hidden.center().y()), nullptr);
}

void TestAccessibility::selectionFollows_data()
{
    // Each step: "card N" clicks the card, "button N" clicks its expand button, "down"/"up" release
    // the arrow key.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("selected");

    QTest::newRow("at start") << QStringList() << 0;
    QTest::newRow("click a card") << QStringList { u"card 2"_s } << 2;
    QTest::newRow("click a button") << QStringList { u"button 4"_s } << 4;
    QTest::newRow("Down") << QStringList { u"card 2"_s, u"down"_s } << 3;
    QTest::newRow("Up") << QStringList { u"card 2"_s, u"up"_s } << 1;
    QTest::newRow("Up at the first card") << QStringList { u"up"_s } << 0;
}

void TestAccessibility::selectionFollows()
{
    QFETCH(QStringList, steps);
    QFETCH(int, selected);

    for (const QString &step : steps) {
        const QStringList words = step.split(u' ');
        if (words.first() == u"card")
            QTest::mouseClick(card(words.at(1).toInt()), Qt::LeftButton, {}, QPoint(45, 45));
        else if (words.first() == u"button")
            QTest::mouseClick(button(words.at(1).toInt()), Qt::LeftButton);
        else
            QTest::keyRelease(
                QApplication::focusWidget(), words.first() == u"down" ? Qt::Key_Down : Qt::Key_Up);
    }
    QCOMPARE(selectedItems(), QList<int> { selected });
}

void TestAccessibility::expandedStateFollows_data()
{
    QTest::addColumn<QList<int>>("toggled"); // the cards whose expand buttons are clicked in turn
    QTest::addColumn<QList<int>>("expanded");

    QTest::newRow("open one") << QList<int> { 2 } << QList<int> { 2 };
    QTest::newRow("open and close") << QList<int> { 2, 2 } << QList<int> {};
    QTest::newRow("open another") << QList<int> { 2, 5 } << QList<int> { 5 };
    QTest::newRow("reopen the first") << QList<int> { 2, 5, 2 } << QList<int> { 2 };
}

void TestAccessibility::expandedStateFollows()
{
    QFETCH(QList<int>, toggled);
    QFETCH(QList<int>, expanded);

    for (int n : toggled)
        QTest::mouseClick(button(n), Qt::LeftButton);

    QCOMPARE(expandedButtons(), expanded);
    for (int n = 0; n < cardCount; ++n) {
        QAccessibleInterface *iface = accessibleOf(button(n));
        const bool open = expanded.contains(n);
        QVERIFY2(iface->state().expandable, qPrintable(u"button %1 is not expandable"_s.arg(n)));
        QCOMPARE(iface->text(QAccessible::Name), open ? u"Collapse"_s : u"Expand"_s);
        QCOMPARE(iface->text(QAccessible::Description),
            (open ? u"Collapse Element%1"_s : u"Expand Element%1"_s).arg(n));
        // The captions on screen stay the arrows.
        QCOMPARE(button(n)->caption(), open ? u"\u25B2"_s : u"\u25BC"_s);
    }
}

void TestAccessibility::pressActionOpensTheCard()
{
    QAccessibleInterface *iface = accessibleOf(button(4));
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
        qPrintable(u"the button offers only: "_s + actions->actionNames().join(u", ")));

    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(card(4)->height(), 250);
    QCOMPARE(expandedButtons(), QList<int> { 4 });
    QCOMPARE(selectedItems(), QList<int> { 4 });
}

int main(int argc, char **argv)
{
    Controls::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Controls::installAccessibility();
    TestAccessibility test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
