// SPDX-License-Identifier: MIT
#include "inputstep.h"

#include "cardlistmodel.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace ModelTest {

namespace {

QString keyName(const KeyStroke &stroke)
{
    const QString name = QKeySequence(stroke.key).toString(QKeySequence::PortableText);
    QString modifiers;
    if (stroke.modifiers & Qt::ShiftModifier)
        modifiers += QStringLiteral("Shift+");
    if (stroke.modifiers & Qt::ControlModifier)
        modifiers += QStringLiteral("Ctrl+");
    return QStringLiteral("%1 %2%3%4")
        .arg(stroke.press ? QStringLiteral("press") : QStringLiteral("release"), modifiers, name,
            stroke.autoRepeat ? QStringLiteral(" (repeat)") : QString());
}

// The text a key event carries; only the keys that type something have one.
QString textOf(int key)
{
    if (key == Qt::Key_Space || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QString(QChar(key));
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key)).toLower();
    return {};
}

// Press and release with no event processing in between, as when a person clicks: a scroll bar
// would otherwise be free to start repeating its step while the button is down.
void clickAt(QWindow *window, QPoint pos, bool twice)
{
    const QPointF global = window->mapToGlobal(QPointF(pos));
    // Far enough from the last click that this is never taken for its second half.
    QTest::lastMouseTimestamp += 2 * QTest::mouseDoubleClickInterval;
    for (int n = 0; n < (twice ? 2 : 1); ++n) {
        QTest::lastMouseTimestamp += 1;
        qt_handleMouseEvent(window, QPointF(pos), global, Qt::LeftButton, Qt::LeftButton,
            QEvent::MouseButtonPress, Qt::NoModifier, QTest::lastMouseTimestamp);
        qt_handleMouseEvent(window, QPointF(pos), global, Qt::NoButton, Qt::LeftButton,
            QEvent::MouseButtonRelease, Qt::NoModifier, QTest::lastMouseTimestamp);
    }
    QApplication::processEvents();
}

} // namespace

QString InputStep::describe() const
{
    QString what;
    switch (kind) {
    case Kind::Click:
    case Kind::DoubleClick:
        what = QStringLiteral("%1 at %2,%3")
                   .arg(kind == Kind::Click ? QStringLiteral("click") : QStringLiteral("double click"))
                   .arg(pos.x())
                   .arg(pos.y());
        break;
    case Kind::Keys: {
        QStringList strokes;
        for (const KeyStroke &stroke : keys)
            strokes << keyName(stroke);
        what = strokes.join(QStringLiteral(", "));
        break;
    }
    case Kind::Resize:
        what = QStringLiteral("resize the window to %1x%2").arg(size.width()).arg(size.height());
        break;
    }
    return intent.isEmpty() ? what : QStringLiteral("%1 [%2]").arg(what, intent);
}

void InputStep::applyTo(CardListModel &model) const
{
    switch (kind) {
    case Kind::Click:
        model.click(pos);
        break;
    case Kind::DoubleClick:
        // The toolkit delivers a double click as two clicks, each landing on what is there then.
        model.click(pos);
        model.click(pos);
        break;
    case Kind::Keys:
        for (const KeyStroke &stroke : keys) {
            if (stroke.press)
                model.keyPress(stroke.key, stroke.modifiers, stroke.autoRepeat);
            else
                model.keyRelease(stroke.key, stroke.modifiers, stroke.autoRepeat);
        }
        break;
    case Kind::Resize:
        model.resizeWindow(size);
        break;
    }
}

void InputStep::perform(QWidget *window) const
{
    QWindow *handle = window->windowHandle();
    switch (kind) {
    case Kind::Click:
    case Kind::DoubleClick:
        clickAt(handle, pos, kind == Kind::DoubleClick);
        break;
    case Kind::Keys:
        for (const KeyStroke &stroke : keys) {
            qt_handleKeyEvent(handle, stroke.press ? QEvent::KeyPress : QEvent::KeyRelease, stroke.key,
                stroke.modifiers, textOf(stroke.key), stroke.autoRepeat);
            QApplication::processEvents();
        }
        break;
    case Kind::Resize:
        window->resize(size);
        QApplication::processEvents();
        break;
    }
}

} // namespace ModelTest
