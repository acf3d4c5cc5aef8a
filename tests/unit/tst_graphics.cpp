// SPDX-License-Identifier: MIT
// Controls without a window of their own on a panel: which one a click reaches, how a label draws,
// what an edit keeps while it has no editor.
#include "controls/edit.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/panel.h"
#include "controls/pushbutton.h"
#include "eventcounter.h"
#include "testmain.h"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>

#include <memory>

using namespace Qt::StringLiterals;
using Controls::Edit;
using Controls::Image;
using Controls::Label;
using Controls::Panel;

class TestGraphics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void clickReachesTheControlPressed_data();
    void clickReachesTheControlPressed();
    void labelDrawsOneLineInsideItsRectangle();
    void labelChangesRepaintThePanel();
    void editKeepsItsTextWithoutAWidget();
    void partsOfAPanelAreItsControlsInOrder();

private:
    std::unique_ptr<Panel> m_panel;
    Label *m_first = nullptr;
    Label *m_second = nullptr;
    Image *m_image = nullptr;
};

void TestGraphics::init()
{
    // A panel of its own, a window: it has its widget from the start.
    m_panel = std::make_unique<Panel>();
    m_panel->setColor(Qt::white);
    m_panel->setGeometry(0, 0, 200, 100);
    // Two labels that overlap between x 60 and 110, and an image slot below them.
    m_first = new Label(m_panel.get());
    m_first->setGeometry({ 10, 10, 100, 20 });
    m_second = new Label(m_panel.get());
    m_second->setGeometry({ 60, 10, 100, 20 });
    m_image = new Image(m_panel.get());
    m_image->setGeometry({ 10, 50, 30, 30 });
    m_panel->widget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel->widget()));
}

void TestGraphics::cleanup()
{
    m_panel.reset();
}

void TestGraphics::clickReachesTheControlPressed_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("clicked"); // panel, first, second, image, or none

    const QPoint onFirst(20, 15), onBoth(80, 15), onSecondOnly(150, 15), onPanel(150, 70), onImage(20, 60);
    QTest::newRow("label") << onFirst << onFirst << int(Qt::LeftButton) << u"first"_s;
    QTest::newRow("overlap: the later one") << onBoth << onBoth << int(Qt::LeftButton) << u"second"_s;
    QTest::newRow("image slot") << onImage << onImage << int(Qt::LeftButton) << u"image"_s;
    QTest::newRow("panel between its parts") << onPanel << onPanel << int(Qt::LeftButton) << u"panel"_s;
    QTest::newRow("released off the label") << onFirst << onSecondOnly << int(Qt::LeftButton) << u"none"_s;
    QTest::newRow("released on the label pressed, under another")
        << onFirst << onBoth << int(Qt::LeftButton) << u"first"_s;
    QTest::newRow("pressed on the panel, released on a label")
        << onPanel << onFirst << int(Qt::LeftButton) << u"panel"_s;
    QTest::newRow("released outside the panel")
        << onPanel << QPoint(150, 120) << int(Qt::LeftButton) << u"none"_s;
    QTest::newRow("right button") << onFirst << onFirst << int(Qt::RightButton) << u"none"_s;
    QTest::newRow("middle button") << onPanel << onPanel << int(Qt::MiddleButton) << u"none"_s;
}

void TestGraphics::clickReachesTheControlPressed()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, button);
    QFETCH(QString, clicked);

    QStringList heard;
    m_panel->setOnClick([&] { heard << u"panel"_s; });
    m_first->setOnClick([&] { heard << u"first"_s; });
    m_second->setOnClick([&] { heard << u"second"_s; });
    m_image->setOnClick([&] { heard << u"image"_s; });

    QTest::mousePress(m_panel->widget(), Qt::MouseButton(button), {}, press);
    QTest::mouseRelease(m_panel->widget(), Qt::MouseButton(button), {}, release);

    QCOMPARE(heard, clicked == u"none" ? QStringList() : QStringList { clicked });
}

void TestGraphics::labelDrawsOneLineInsideItsRectangle()
{
    // What the panel shows with its label's text set to each of these.
    auto shown = [this](const QString &text) {
        m_first->setText(text);
        m_second->setText(QString());
        return m_panel->widget()->grab().toImage();
    };

    // Line breaks read as spaces: the text stays on the label's one line.
    const QImage withBreaks = shown(u"Line one\nLine two\r\u2028three"_s);
    QCOMPARE(withBreaks, shown(u"Line one Line two three"_s));

    // Text beyond the label's edges is cut off there; the panel keeps its colour around it.
    const QImage long_ = shown(u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"_s);
    bool inked = false;
    for (int y = 0; y < long_.height(); ++y) {
        for (int x = 0; x < long_.width(); ++x) {
            const bool inLabel = m_first->geometry().contains(x, y);
            const bool white = QColor(long_.pixel(x, y)) == QColor(Qt::white);
            inked = inked || (inLabel && !white);
            if (!inLabel && !m_panel->widget()->rect().adjusted(1, 1, -1, -1).contains(x, y))
                continue; // the frame
            QVERIFY2(inLabel || white, qPrintable(u"ink outside the label at %1,%2"_s.arg(x).arg(y)));
        }
    }
    QVERIFY2(inked, "the label drew nothing");
}

void TestGraphics::labelChangesRepaintThePanel()
{
    EventCounter counter(QEvent::Paint);
    m_panel->widget()->installEventFilter(&counter);
    QCoreApplication::sendPostedEvents();
    counter.count = 0;

    m_first->setText(u"changed"_s);
    QTRY_COMPARE(counter.count, 1);
    m_first->setText(u"changed"_s); // the same text: nothing to repaint
    m_first->setFontColor(m_first->fontColor());
    QCoreApplication::sendPostedEvents();
    QTest::qWait(20);
    QCOMPARE(counter.count, 1);
    m_first->setBold(true);
    QTRY_COMPARE(counter.count, 2);
}

void TestGraphics::editKeepsItsTextWithoutAWidget()
{
    auto *edit = new Edit(m_panel.get());
    edit->setText(u"kept"_s);
    edit->setGeometry({ 10, 40, 80, 23 });
    // A new edit starts hidden, as the window expects of its data edits.
    QVERIFY2(!edit->isVisible(), "a new edit is hidden");
    QCOMPARE(edit->text(), u"kept"_s);
    QCOMPARE(m_panel->widget()->findChildren<QWidget *>(), QList<QWidget *>());

    // Shown, it gets a line editor on its panel, with its text; the editor is not a part of the
    // panel of its own.
    edit->show();
    const QPointer<QLineEdit> editor = m_panel->widget()->findChild<QLineEdit *>();
    QVERIFY2(editor, "a shown edit on a panel with a widget has a line editor");
    QCOMPARE(edit->editor(), editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), u"kept"_s);
    QCOMPARE(editor->geometry(), QRect(10, 40, 80, 23));
    QCOMPARE(m_panel->controlCount(), 4);
    QCOMPARE(m_panel->control(3), edit);

    editor->setText(u"typed"_s);
    edit->hide();
    // A hidden edit shows no editor, whether it keeps one or lets it go.
    QVERIFY2(!editor || !editor->isVisible(), "the editor of a hidden edit still shows");
    QCOMPARE(edit->text(), u"typed"_s);

    delete edit;
    QCOMPARE(m_panel->widget()->findChild<QLineEdit *>(), nullptr);
    QCOMPARE(m_panel->controlCount(), 3);
}

void TestGraphics::partsOfAPanelAreItsControlsInOrder()
{
    auto *button = new Controls::PushButton(m_panel.get());
    auto *late = new Label(m_panel.get());
    QCOMPARE(m_panel->controlCount(), 5);
    const QList<Controls::Control *> expected { m_first, m_second, m_image, button, late };
    for (int n = 0; n < expected.size(); ++n)
        QCOMPARE(m_panel->control(n), expected.at(n));

    delete m_second;
    m_second = nullptr;
    QCOMPARE(m_panel->controlCount(), 4);
    QCOMPARE(m_panel->control(1), m_image);
    // What lay under the deleted label is the first one's again.
    QCOMPARE(m_panel->graphicAt({ 80, 15 }), m_first);
}

CARDLIST_TEST_MAIN(TestGraphics)

#include "tst_graphics.moc"
