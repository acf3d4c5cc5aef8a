// SPDX-License-Identifier: MIT
// The form's key preview on its own, with Qt's plain push buttons: the presses of its reserved
// keys reach no control, so a button does not move the focus on them; every release reaches the
// key-up signal and then the focused control.
#include "controls/form.h"
#include "controls/keys.h"
#include "testmain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

namespace {

// The layout of a form with two buttons; a QPushButton moves the focus on an arrow press.
struct TwoButtons
{
    QPushButton *first = nullptr;
    QPushButton *second = nullptr;

    void setupUi(QWidget *form)
    {
        form->resize(100, 80);
        first = new QPushButton(QStringLiteral("first"), form);
        second = new QPushButton(QStringLiteral("second"), form);
        second->move(0, 40);
    }
};

class TwoButtonForm : public Controls::DesignedForm<TwoButtons>
{
public:
    QPushButton *first() const { return layout().first; }
};

// Logs the presses and releases of one key that reach the widgets it watches. QTest sends the
// modifiers' own presses and releases around the key's.
class KeyLog : public QObject
{
public:
    explicit KeyLog(Qt::Key key)
        : m_key(key)
    { }

    QStringList entries;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        if ((press || event->type() == QEvent::KeyRelease) && static_cast<QKeyEvent *>(event)->key() == m_key)
            entries << (press ? QStringLiteral("press") : QStringLiteral("release"));
        return false;
    }

private:
    Qt::Key m_key;
};

} // namespace

class TestForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reservedPressReachesNoControl_data();
    void reservedPressReachesNoControl();
};

void TestForm::reservedPressReachesNoControl_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("kept"); // the press is kept from the focused button

    // Down is the one reserved key.
    QTest::newRow("reserved key") << true << Qt::Key_Down << Qt::KeyboardModifiers() << true;
    QTest::newRow("reserved key with Shift")
        << true << Qt::Key_Down << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("reserved key on the keypad")
        << true << Qt::Key_Down << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
    QTest::newRow("another arrow") << true << Qt::Key_Up << Qt::KeyboardModifiers() << false;
    QTest::newRow("reserved key, preview off") << false << Qt::Key_Down << Qt::KeyboardModifiers() << false;
}

void TestForm::reservedPressReachesNoControl()
{
    QFETCH(bool, preview);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, kept);

    TwoButtonForm form;
    form.setKeyPreview(preview);
    form.setReservedKeys({ Controls::VK_DOWN });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.first()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form.first());
    KeyLog log(key);
    form.first()->installEventFilter(&log);
    connect(&form, &Controls::Form::keyUp, &log, [&log](quint16 code, Qt::KeyboardModifiers shift) {
        if (code != 0) // not a modifier's own release
            log.entries << QStringLiteral("keyUp %1 %2").arg(code).arg(shift.toInt());
    });

    QTest::keyPress(form.first(), key, modifiers);
    QCOMPARE(log.entries, kept ? QStringList() : QStringList { QStringLiteral("press") });
    // A push button that is not in a group takes an arrow like Tab, to the next or previous button.
    QCOMPARE(QApplication::focusWidget() == form.first(), kept);

    // The release is never kept: it reaches the signal first, then whichever button has the focus.
    QWidget *focused = QApplication::focusWidget();
    focused->installEventFilter(&log);
    log.entries.clear();
    QTest::keyRelease(focused, key, modifiers);
    const int code = key == Qt::Key_Down ? Controls::VK_DOWN : Controls::VK_UP;
    QStringList expected { QStringLiteral("release") };
    if (preview)
        expected.prepend(QStringLiteral("keyUp %1 %2").arg(code).arg(modifiers.toInt()));
    QCOMPARE(log.entries, expected);
}

CARDLIST_TEST_MAIN(TestForm)
#include "tst_form.moc"
