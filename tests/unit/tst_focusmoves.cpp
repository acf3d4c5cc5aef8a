// SPDX-License-Identifier: MIT
// A handler passes the focus through the list and the card on its way to the card's button. These
// are moves of the list's own focus: Qt's stays on the list, so no widget hears of a focus change,
// and a screen reader hears only of the control where the moves end (told after the handler).
#include "cardlisttest.h"
#include "testmain.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace CardlistTest;
using namespace Qt::StringLiterals;

namespace {

// Every widget that gets the focus, in order, while it is installed on the application.
class FocusLog : public QObject
{
public:
    QList<QObject *> focused;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The style hears of focus changes too, for its animations.
        if (event->type() == QEvent::FocusIn && watched->isWidgetType())
            focused.append(watched);
        return false;
    }
};

} // namespace

class TestFocusMoves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void focusMovesInsideTheList_data();
    void focusMovesInsideTheList();
    void handlerCalledDirectlyMovesTheFocus();

private:
    std::unique_ptr<TForm1> m_form;
};

void TestFocusMoves::init()
{
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
    QTRY_COMPARE(focusedControl(), buttonOf(cardOf(*m_form, 0)));
}

void TestFocusMoves::cleanup()
{
    m_form.reset();
}

void TestFocusMoves::focusMovesInsideTheList_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("focusedCard"); // whose button has the focus afterwards

    QTest::newRow("click on another card") << u"click 4"_s << 4;
    QTest::newRow("click on the selected card") << u"click 0"_s << 0;
    QTest::newRow("click on another card's button") << u"button 3"_s << 3;
    QTest::newRow("Space on the focused button") << u"space"_s << 0;
    QTest::newRow("Down released") << u"down"_s << 1;
}

void TestFocusMoves::focusMovesInsideTheList()
{
    QFETCH(QString, input);
    QFETCH(int, focusedCard);

    FocusLog log;
    qApp->installEventFilter(&log);
    const QStringList words = input.split(u' ');
    if (words.at(0) == u"click") {
        clickControl(cardOf(*m_form, words.at(1).toInt()), QPoint(45, 25));
    } else if (words.at(0) == u"button") {
        clickControl(buttonOf(cardOf(*m_form, words.at(1).toInt())));
    } else if (words.at(0) == u"space") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    qApp->removeEventFilter(&log);

    QCOMPARE(focusedControl(), buttonOf(cardOf(*m_form, focusedCard)));
    QCOMPARE(QApplication::focusWidget(), listOf(*m_form));
    QVERIFY2(log.focused.isEmpty(),
        qPrintable(u"expected no widget to gain Qt's focus, seen %1"_s.arg(log.focused.size())));
}

void TestFocusMoves::handlerCalledDirectlyMovesTheFocus()
{
    Controls::Panel *card = cardOf(*m_form, 6);
    m_form->pnBaseClick(card);
    QCOMPARE(focusedControl(), buttonOf(card));
}

CARDLIST_TEST_MAIN(TestFocusMoves)
#include "tst_focusmoves.moc"
