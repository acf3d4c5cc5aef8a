// SPDX-License-Identifier: MIT
// The parts of a card that its list paints and drives: which one a click reaches, how a label
// draws, that an edit shows nothing, that a later part lies over an earlier one.
#include "cardlisttest.h"
#include "controls/edit.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/panel.h"
#include "controls/pushbutton.h"
#include "controls/scrollbox.h"
#include "testmain.h"

#include <QPaintEvent>
#include <QRegion>

#include <memory>

using namespace Qt::StringLiterals;
using CardlistTest::EventCounter;
using CardlistTest::rectText;
using Controls::Control;
using Controls::Edit;
using Controls::Image;
using Controls::Label;
using Controls::Panel;

namespace {

// The clicks that controls run, by the names given to their senders.
class Heard
{
public:
    QHash<const Control *, QString> names;
    QStringList clicks;

    void listen(Control *control, const QString &name)
    {
        names.insert(control, name);
        control->setOnClick(Controls::NotifyEvent::of<&Heard::click>(this));
    }
    void click(Control *sender) { clicks << names.value(sender, u"unknown"_s); }
};

} // namespace

class TestGraphics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void clickReachesTheControlPressed_data();
    void clickReachesTheControlPressed();
    void labelReadsLineBreaksAsSpaces_data();
    void labelReadsLineBreaksAsSpaces();
    void labelDrawsInsideItsRectangle();
    void labelChangesRepaintTheLabel();
    void editShowsNothingAndTakesNoClick();
    void laterPartCoversAnEarlierOne();

private:
    QWidget *area() const { return m_list->client(); }
    QImage cardImage() const { return area()->grab(m_panel->geometry()).toImage(); }

    // The pixels of rect of the card, which lies at the area's origin.
    QImage cardImage(const QRect &rect) const { return cardImage().copy(rect); }

    std::unique_ptr<Controls::ScrollBox> m_list;
    Panel *m_panel = nullptr;
    Label *m_first = nullptr;
    Label *m_second = nullptr;
    Image *m_image = nullptr;
};

void TestGraphics::init()
{
    // One card at the list's origin, the whole of its area, which the view shows whole.
    m_list = std::make_unique<Controls::ScrollBox>();
    m_list->resize(260, 160);
    m_panel = m_list->addPanel();
    m_panel->setColor(qRgb(0xFF, 0xFF, 0xFF));
    m_panel->setGeometry(0, 0, 200, 100);
    // Two labels that overlap between x 60 and 110, and an image slot below them.
    m_first = m_panel->add<Label>();
    m_first->setGeometry({ 10, 10, 100, 20 });
    m_second = m_panel->add<Label>();
    m_second->setGeometry({ 60, 10, 100, 20 });
    m_image = m_panel->add<Image>();
    m_image->setGeometry({ 10, 50, 30, 30 });
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    QCOMPARE(area()->size(), QSize(200, 100));
}

void TestGraphics::cleanup()
{
    m_list.reset();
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

    Heard heard;
    heard.listen(m_panel, u"panel"_s);
    heard.listen(m_first, u"first"_s);
    heard.listen(m_second, u"second"_s);
    heard.listen(m_image, u"image"_s);

    // The card lies at the area's origin: its points are the area's.
    QTest::mousePress(area(), Qt::MouseButton(button), {}, press);
    QTest::mouseRelease(area(), Qt::MouseButton(button), {}, release);

    QCOMPARE(heard.clicks, clicked == u"none" ? QStringList() : QStringList { clicked });
}

void TestGraphics::labelReadsLineBreaksAsSpaces_data()
{
    QTest::addColumn<QString>("lineBreak");
    QTest::newRow("line feed") << u"\n"_s;
    QTest::newRow("carriage return") << u"\r"_s;
    QTest::newRow("line separator") << u"\u2028"_s;
    QTest::newRow("paragraph separator") << u"\u2029"_s;
}

void TestGraphics::labelReadsLineBreaksAsSpaces()
{
    QFETCH(QString, lineBreak);
    // The text stays on the label's one line.
    m_first->setText(QString(u"Line one"_s + lineBreak + u"two"_s));
    const QImage withBreak = cardImage();
    m_first->setText(u"Line one two"_s);
    QVERIFY2(withBreak == cardImage(), "expected the line break drawn as a space, seen other pixels");
}

void TestGraphics::labelDrawsInsideItsRectangle()
{
    // What the card shows with its label's text set to this.
    auto shown = [this](const QString &text) {
        m_first->setText(text);
        m_second->setText(QString());
        return cardImage();
    };

    // Text beyond the label's edges is cut off there; the panel keeps its colour around it.
    const QImage long_ = shown(u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"_s);
    bool inked = false;
    for (int y = 0; y < long_.height(); ++y) {
        for (int x = 0; x < long_.width(); ++x) {
            const bool inLabel = m_first->geometry().contains(x, y);
            const bool white = QColor(long_.pixel(x, y)) == QColor(Qt::white);
            inked = inked || (inLabel && !white);
            if (!inLabel
                && !QRect(QPoint(), m_panel->geometry().size()).adjusted(1, 1, -1, -1).contains(x, y))
                continue; // the frame
            QVERIFY2(inLabel || white, qPrintable(u"ink outside the label at %1,%2"_s.arg(x).arg(y)));
        }
    }
    QVERIFY2(inked, "the label drew nothing");
}

void TestGraphics::labelChangesRepaintTheLabel()
{
    EventCounter paints;
    area()->installEventFilter(&paints);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    paints.reset();

    m_first->setText(u"changed"_s);
    QTRY_COMPARE(paints.count, 1);
    // The list repaints the label, not the rest of its card.
    QVERIFY2(QRegion(m_first->rectInList()).contains(paints.painted.boundingRect()),
        qPrintable(u"expected a repaint within the label's %1, seen one of %2"_s.arg(
            rectText(m_first->rectInList()), rectText(paints.painted.boundingRect()))));
    m_first->setText(u"changed"_s); // the same text: nothing to repaint
    m_first->setFontColor(m_first->fontColor().rgb());
    QCoreApplication::sendPostedEvents();
    QTest::qWait(20);
    QCOMPARE(paints.count, 1);
    m_first->setBold(true);
    QTRY_COMPARE(paints.count, 2);
}

void TestGraphics::editShowsNothingAndTakesNoClick()
{
    // A card's edits hold data: the card looks the same with one, even shown, and a click on its
    // place reaches the card.
    Heard heard;
    heard.listen(m_panel, u"panel"_s);
    const QRect place(100, 50, 80, 23); // on the card, clear of its other parts
    const QImage before = cardImage();

    auto *edit = m_panel->add<Edit>();
    heard.listen(edit, u"edit"_s);
    edit->setGeometry(place);
    edit->setText(u"Data of the card"_s);
    QVERIFY2(cardImage() == before, "the card shows a new edit");
    edit->show();
    edit->setText(u"Other data"_s);
    QVERIFY2(cardImage() == before, "the card shows an edit shown");
    QTest::mouseClick(area(), Qt::LeftButton, {}, place.center());
    QCOMPARE(heard.clicks, QStringList { u"panel"_s });
}

void TestGraphics::laterPartCoversAnEarlierOne()
{
    // A button made after the first label lies over part of its text: there the card shows the
    // button alone, as over an empty label, and a click there reaches the button.
    m_first->setText(u"WWWWWWWWWWWWWWWWWWWW"_s);
    m_second->setText(QString());
    const QImage text = cardImage(m_first->geometry());
    m_first->setText(QString());
    QVERIFY2(cardImage(m_first->geometry()) != text, "the label's text shows no ink to cover");

    auto *button = m_panel->add<Controls::PushButton>();
    button->setGeometry({ 20, 5, 60, 30 });
    // The button's face, away from its rounded edges.
    const QRect face = button->geometry().adjusted(4, 4, -4, -4);
    const QImage alone = cardImage(face);
    m_first->setText(u"WWWWWWWWWWWWWWWWWWWW"_s);
    QVERIFY2(cardImage(face) == alone, "the earlier label's text shows over the later button");

    Heard heard;
    heard.listen(m_first, u"first"_s);
    heard.listen(button, u"button"_s);
    QTest::mouseClick(area(), Qt::LeftButton, {}, face.center());
    QCOMPARE(heard.clicks, QStringList { u"button"_s });
}

CARDLIST_TEST_MAIN(TestGraphics)

#include "tst_graphics.moc"
