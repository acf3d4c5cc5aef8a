// SPDX-License-Identifier: MIT
// A handler passes the focus through the list and the card on its way to the card's button; Qt, and
// so a screen reader, hears of one focus change only: where it ends.
#include "cardlisttest.h"
#include "eventcounter.h"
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

class TestFocusRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void oneFocusChangePerInput_data();
    void oneFocusChangePerInput();
    void handlerCalledDirectlyMovesTheFocusAtOnce();

private:
    std::unique_ptr<TForm1> m_form;
};

void TestFocusRequest::init()
{
    m_form = shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
    QTRY_COMPARE(focusedControl(), buttonOf(cardOf(*m_form, 0)));
}

void TestFocusRequest::cleanup()
{
    m_form.reset();
}

void TestFocusRequest::oneFocusChangePerInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("focusedCard"); // whose button has the focus afterwards
    QTest::addColumn<bool>("moves"); // whether the focus changes at all

    QTest::newRow("click on another card") << u"click 4"_s << 4 << true;
    QTest::newRow("click on the selected card") << u"click 0"_s << 0 << false;
    QTest::newRow("click on another card's button") << u"button 3"_s << 3 << true;
    QTest::newRow("Space on the focused button") << u"space"_s << 0 << false;
    QTest::newRow("Down released") << u"down"_s << 1 << true;
}

void TestFocusRequest::oneFocusChangePerInput()
{
    QFETCH(QString, input);
    QFETCH(int, focusedCard);
    QFETCH(bool, moves);

    FocusLog log;
    qApp->installEventFilter(&log);
    const QStringList words = input.split(u' ');
    if (words.at(0) == u"click") {
        QTest::mouseClick(widgetOf(cardOf(*m_form, words.at(1).toInt())), Qt::LeftButton, {}, QPoint(45, 25));
    } else if (words.at(0) == u"button") {
        QTest::mouseClick(widgetOf(buttonOf(cardOf(*m_form, words.at(1).toInt()))), Qt::LeftButton);
    } else if (words.at(0) == u"space") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    qApp->removeEventFilter(&log);

    QCOMPARE(focusedControl(), buttonOf(cardOf(*m_form, focusedCard)));
    const QList<QObject *> expected
        = moves ? QList<QObject *> { QApplication::focusWidget() } : QList<QObject *> {};
    QVERIFY2(log.focused == expected,
        qPrintable(u"expected %1 focus change(s), seen %2"_s.arg(expected.size()).arg(log.focused.size())));
}

void TestFocusRequest::handlerCalledDirectlyMovesTheFocusAtOnce()
{
    // Outside the handling of an event there is nothing to wait for.
    Controls::Panel *card = cardOf(*m_form, 6);
    m_form->pnBaseClick(card);
    QCOMPARE(focusedControl(), buttonOf(card));
}

CARDLIST_TEST_MAIN(TestFocusRequest)
#include "tst_focusrequest.moc"
