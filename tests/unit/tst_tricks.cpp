// SPDX-License-Identifier: MIT
// Where the controls layer does less than Qt would, for speed, the result is still what Qt would
// show: a card added after the first paint shows as a full paint shows it, the scroll range
// reaches the shown cards whatever holds it back, a repaint of one part keeps the others on
// screen, focus changes repaint no more than a focused button, the icon read without image
// plugins.
// docs/performance.md has the figures behind each of these.
#include "cardlisttest.h"
#include "controls/application.h"
#include "controls/iconfile.h"
#include "controls/label.h"
#include "controls/panel.h"
#include "controls/pushbutton.h"
#include "controls/scrollbox.h"
#include "testmain.h"

#include <QFile>
#include <QIcon>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using CardlistTest::EventCounter;
using CardlistTest::rectText;
using Controls::Label;
using Controls::Panel;
using Controls::PushButton;
using Controls::ScrollBox;

namespace {

// What the window shows on screen, as its backing store holds it after every pending repaint.
QImage onScreen(QWidget *window)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// What the window's widgets paint when asked to paint everything now.
QImage painted(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestTricks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: it looks at which libraries the process has loaded so far.
    void iconLoadsWithoutImagePlugins();
    void iconImagesNeedNoDecoding();

    void cardShownAfterTheFirstPaintIsOnScreen_data();
    void cardShownAfterTheFirstPaintIsOnScreen();
    void repaintOfOneControlKeepsTheOthers();
    void labelLayoutFollowsEachChange_data();
    void labelLayoutFollowsEachChange();
    void focusChangesRepaintNothing();
    void focusChangesRepaintOnlyTheFocusedButton();
    void scrollRangeReachesTheShownControls_data();
    void scrollRangeReachesTheShownControls();
};

void TestTricks::iconLoadsWithoutImagePlugins()
{
    auto pluginsLoaded = [] {
        QFile maps(u"/proc/self/maps"_s);
        if (!maps.open(QIODevice::ReadOnly))
            return QByteArray("cannot read /proc/self/maps");
        QByteArray found;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            if (line.contains("/imageformats/"))
                found += line.mid(line.lastIndexOf(' ') + 1) + ' ';
        }
        return found;
    };
    QCOMPARE(pluginsLoaded(), QByteArray());
    auto *app = static_cast<Controls::Application *>(QCoreApplication::instance());
    app->loadIcon(u"MAINICON"_s);
    QVERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(pluginsLoaded(), QByteArray());
}

namespace {

// What keeps reading a PNG from being a copy: "" for an 8-bit RGBA image of unfiltered rows whose
// data lies in stored (uncompressed) deflate blocks, else the first thing found otherwise.
QString decodingNeeded(QByteArrayView png)
{
    if (!png.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8)))
        return u"no PNG"_s;
    qsizetype width = 0, height = 0;
    QByteArray zlib;
    for (qsizetype pos = 8; pos + 12 <= png.size();) {
        const qsizetype length = qFromBigEndian<quint32>(png.data() + pos);
        const QByteArrayView kind = png.sliced(pos + 4, 4);
        if (length > png.size() - pos - 12)
            return u"a chunk runs past the end"_s;
        const QByteArrayView body = png.sliced(pos + 8, length);
        if (kind == "IHDR") {
            if (length != 13 || body[8] != 8 || body[9] != 6 || body[12] != 0)
                return u"not 8-bit RGBA without interlacing"_s;
            width = qFromBigEndian<quint32>(body.data());
            height = qFromBigEndian<quint32>(body.data() + 4);
        } else if (kind == "IDAT") {
            zlib += body;
        }
        pos += 12 + length;
    }
    QByteArray raw;
    qsizetype pos = 2; // the zlib header
    for (bool last = false; !last;) {
        if (pos + 5 > zlib.size())
            return u"the image data ends early"_s;
        last = zlib[pos] & 1;
        if ((zlib[pos] >> 1 & 3) != 0)
            return u"compressed image data"_s;
        const qsizetype length = qFromLittleEndian<quint16>(zlib.constData() + pos + 1);
        raw += QByteArrayView(zlib).sliced(pos + 5, std::min(length, zlib.size() - pos - 5));
        pos += 5 + length;
    }
    const qsizetype stride = 1 + 4 * width;
    if (width == 0 || raw.size() != stride * height)
        return u"%1 bytes of image data for %2x%3 pixels"_s.arg(raw.size()).arg(width).arg(height);
    for (qsizetype row = 0; row < height; ++row) {
        if (raw[row * stride] != 0)
            return u"row %1 is filtered"_s.arg(row);
    }
    return {};
}

} // namespace

// Every image of the built-in icon is stored as it is shown, so that reading it decodes nothing:
// the 256-pixel one a PNG of unfiltered rows in stored deflate blocks, the others plain bitmaps.
// The compressed PNG that icon tools store at 256 pixels took a twentieth of the start-up.
void TestTricks::iconImagesNeedNoDecoding()
{
    QFile file(u":/MAINICON"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    QVERIFY(data.size() >= 6);
    const int count = qFromLittleEndian<quint16>(data.constData() + 4);
    QList<int> sizes;
    for (int i = 0; i < count; ++i) {
        const char *entry = data.constData() + 6 + 16 * i;
        const int width = quint8(entry[0]) == 0 ? 256 : quint8(entry[0]);
        const quint32 size = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        QVERIFY(offset + 40 <= quint32(data.size()) && size <= quint32(data.size()) - offset);
        const char *stored = data.constData() + offset;
        if (width == 256) {
            const QString fault = decodingNeeded(QByteArrayView(stored, size));
            QVERIFY2(fault.isEmpty(), qPrintable(u"the 256-pixel image needs decoding: "_s + fault));
        } else {
            QVERIFY2(
                qFromLittleEndian<quint32>(stored) == 40 && qFromLittleEndian<quint16>(stored + 14) == 32,
                qPrintable(u"the %1-pixel image is no 32-bit bitmap"_s.arg(width)));
        }
        sizes.append(width);
    }
    QCOMPARE(sizes, QList<int>({ 256, 48, 40, 32, 24, 20, 16 }));
    const QList<QImage> images = Controls::readIconFile(data);
    QCOMPARE(images.size(), count);
    QCOMPARE(images.first().size(), QSize(256, 256));
}

void TestTricks::cardShownAfterTheFirstPaintIsOnScreen_data()
{
    QTest::addColumn<int>("scrolledTo");
    QTest::addColumn<QRect>("card");
    QTest::addColumn<bool>("withButton");
    QTest::addColumn<int>("thenScrollTo"); // -1: stay

    QTest::newRow("in view") << 0 << QRect(10, 10, 120, 50) << false << -1;
    QTest::newRow("in view with a button") << 0 << QRect(10, 10, 120, 50) << true << -1;
    QTest::newRow("in a scrolled view") << 300 << QRect(10, 320, 120, 50) << true << -1;
    QTest::newRow("partly in view") << 0 << QRect(10, 80, 120, 50) << true << -1;
    QTest::newRow("below the view, then scrolled to") << 0 << QRect(10, 400, 120, 50) << true << 380;
    QTest::newRow("above the view, then scrolled to") << 300 << QRect(10, 20, 120, 50) << true << 0;
    // Far off: the view comes to it over many scroll steps' distance.
    QTest::newRow("far below the view, then scrolled to") << 0 << QRect(10, 2000, 120, 50) << true << 1950;
    QTest::newRow("far above the view, then scrolled to") << 2000 << QRect(10, 20, 120, 50) << true << 0;
}

void TestTricks::cardShownAfterTheFirstPaintIsOnScreen()
{
    QFETCH(int, scrolledTo);
    QFETCH(QRect, card);
    QFETCH(bool, withButton);
    QFETCH(int, thenScrollTo);

    ScrollBox box;
    box.resize(200, 130);
    // A list long enough to scroll, and wider than the card: the new card changes no extent, whose
    // change would repaint the client, and the card with it.
    box.addPanel()->setGeometry(0, 0, 180, 2400);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.verticalScrollBar()->setValue(scrolledTo);
    onScreen(&box);

    Panel *panel = box.addPanel();
    panel->setColor(qRgb(0xFF, 0x00, 0x00));
    panel->setGeometry(card);
    if (withButton) {
        auto *button = panel->add<PushButton>();
        button->setCaption(u"\u25BC"_s);
        button->setGeometry(card.width() - 40, 8, 32, 32);
    }
    if (thenScrollTo >= 0) {
        onScreen(&box);
        box.verticalScrollBar()->setValue(thenScrollTo);
    }
    const QImage shown = onScreen(&box);
    // Every row leaves the card's top left corner in view.
    QVERIFY2(box.viewRect().contains(card.topLeft() + QPoint(4, 4)), "the card's corner is out of view");
    QCOMPARE(shown.pixelColor(box.client()->mapTo(&box, card.topLeft() + QPoint(4, 4))), QColor(Qt::red));
    QCOMPARE(shown, painted(&box));
}

void TestTricks::scrollRangeReachesTheShownControls_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("each change at once") << false;
    QTest::newRow("each change at the end of a hold") << true;
}

void TestTricks::scrollRangeReachesTheShownControls()
{
    QFETCH(bool, held);

    ScrollBox box;
    box.resize(120, 100);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QList<Panel *> controls;
    auto add = [&](const QRect &geometry) {
        Panel *control = box.addPanel();
        control->setGeometry(geometry);
        controls.append(control);
    };

    // Ties on both edges: two controls reach 150 on the right, two reach 300 at the bottom.
    struct Step
    {
        const char *what;
        std::function<void()> change;
        QSize extent;
    };
    const std::vector<Step> steps {
        { "added",
            [&] {
                add({ 0, 0, 150, 100 });
                add({ 50, 200, 100, 100 });
                add({ 0, 100, 120, 200 });
                add({ 10, 40, 30, 30 });
            },
            { 150, 300 } },
        { "one of the rightmost moves down", [&] { controls[0]->setTop(30); }, { 150, 300 } },
        { "then in", [&] { controls[0]->setLeft(-20); }, { 150, 300 } },
        { "then another one is hidden", [&] { controls[1]->hide(); }, { 130, 300 } },
        { "the one that moved comes back", [&] { controls[0]->setGeometry(0, 0, 150, 100); }, { 150, 300 } },
        { "it grows past the edge", [&] { controls[0]->setWidth(180); }, { 180, 300 } },
        { "it shrinks back", [&] { controls[0]->setWidth(150); }, { 150, 300 } },
        { "the hidden one is shown again", [&] { controls[1]->show(); }, { 150, 300 } },
        { "the lowest moves up", [&] { controls[2]->setTop(0); }, { 150, 300 } },
        { "and one ties with the new bottom", [&] { controls[3]->setTop(270); }, { 150, 300 } },
        { "one of the tied is hidden", [&] { controls[1]->hide(); }, { 150, 300 } },
        { "so is the other", [&] { controls[3]->hide(); }, { 150, 200 } },
        { "all move out of the client",
            [&] {
                for (Panel *control : std::as_const(controls))
                    control->setGeometry(QRect(QPoint(-300, -300), control->geometry().size()));
            },
            { 0, 0 } },
        { "one comes back and another is hidden",
            [&] {
                controls[2]->setGeometry(5, 5, 120, 200);
                controls[0]->hide();
            },
            { 125, 205 } },
        { "the hidden one is shown out of the area", [&] { controls[0]->show(); }, { 125, 205 } },
    };
    for (const Step &step : steps) {
        const QString what = QLatin1String(step.what);
        if (held) {
            const QSize before = box.client()->size();
            const ScrollBox::ExtentUpdate update(&box);
            step.change();
            QVERIFY2(box.client()->size() == before,
                qPrintable(u"%1: the scroll range moved during the hold"_s.arg(what)));
        } else {
            step.change();
        }
        const QSize extent = box.extent();
        const QSize client = box.client()->size();
        QVERIFY2(extent == step.extent && client == step.extent,
            qPrintable(u"%1: extent %2x%3 and client %4x%5, not %6x%7"_s.arg(what)
                           .arg(extent.width())
                           .arg(extent.height())
                           .arg(client.width())
                           .arg(client.height())
                           .arg(step.extent.width())
                           .arg(step.extent.height())));
        // The scroll bars span what the view does not show of that.
        const QSize view = box.viewport()->size();
        QCOMPARE(box.verticalScrollBar()->maximum(), std::max(0, step.extent.height() - view.height()));
        QCOMPARE(box.horizontalScrollBar()->maximum(), std::max(0, step.extent.width() - view.width()));
    }
}

void TestTricks::repaintOfOneControlKeepsTheOthers()
{
    // The list repaints only the parts that meet the region it repaints: here the one that changed
    // and the two that overlap it, one on each side; the fourth lies apart.
    ScrollBox box;
    box.resize(340, 100);
    Panel *panel = box.addPanel();
    panel->setColor(qRgb(0xFF, 0xFF, 0xFF));
    panel->setGeometry(0, 0, 300, 60);
    const QList<QRect> areas { { 10, 10, 100, 20 }, { 60, 10, 100, 20 }, { 140, 20, 100, 20 },
        { 10, 36, 100, 20 } };
    QList<Label *> labels;
    for (const QRect &area : areas) {
        labels.append(panel->add<Label>());
        labels.last()->setGeometry(area);
        labels.last()->setText(u"WWWWWWWWWWWWWWWWWWWW"_s);
    }
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    onScreen(&box);

    labels[1]->setText(u"Element 12"_s);
    QCOMPARE(onScreen(&box), painted(&box));
}

void TestTricks::labelLayoutFollowsEachChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("text") << u"text"_s;
    QTest::newRow("bold") << u"bold"_s;
    QTest::newRow("point size") << u"size"_s;
    QTest::newRow("the list's font") << u"font"_s;
}

void TestTricks::labelLayoutFollowsEachChange()
{
    QFETCH(QString, change);
    // The label's text laid out once is laid out again after each change of what it shows: the
    // screen then shows what a list made with the final values shows.
    auto make = [](ScrollBox &box, bool changed, const QString &what) {
        box.resize(340, 100);
        if (changed && what == u"font") {
            QFont font = box.font();
            font.setItalic(true);
            box.client()->setFont(font);
        }
        Panel *panel = box.addPanel();
        panel->setColor(qRgb(0xFF, 0xFF, 0xFF));
        panel->setGeometry(0, 0, 300, 60);
        auto *label = panel->add<Label>();
        label->setGeometry(10, 10, 250, 40);
        label->setText(changed && what == u"text" ? u"Element 12"_s : u"Element 7"_s);
        label->setBold(changed && what == u"bold");
        if (changed && what == u"size")
            label->setPointSize(14);
        return label;
    };
    ScrollBox fresh;
    make(fresh, true, change);
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));

    ScrollBox box;
    Label *label = make(box, false, change);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    onScreen(&box);
    if (change == u"text")
        label->setText(u"Element 12"_s);
    else if (change == u"bold")
        label->setBold(true);
    else if (change == u"size")
        label->setPointSize(14);
    else {
        QFont font = box.font();
        font.setItalic(true);
        box.client()->setFont(font);
        box.client()->update();
    }
    QCOMPARE(onScreen(&box), onScreen(&fresh));
}

void TestTricks::focusChangesRepaintNothing()
{
    // The focus moves between the list itself, its cards (which show no focus) and a widget
    // beside the list, in and out of the list.
    QWidget window;
    window.resize(300, 220);
    auto *box = new ScrollBox(&window);
    box->setGeometry(0, 0, 200, 200);
    auto *other = new QPushButton(u"Other"_s, &window);
    other->setGeometry(210, 10, 80, 30);
    Panel *first = box->addPanel();
    first->setGeometry(0, 0, 150, 50);
    Panel *second = box->addPanel();
    second->setGeometry(0, 60, 150, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QTest::qWaitForWindowActive(&window));
    onScreen(&window);

    EventCounter paints(QEvent::Paint);
    for (QWidget *w : { static_cast<QWidget *>(box), box->viewport(), box->client() })
        w->installEventFilter(&paints);
    struct Move
    {
        const char *to;
        std::function<void()> move;
        QWidget *focused; // the widget with Qt's focus after it
    };
    const std::vector<Move> moves {
        { "the list", [&] { box->setFocus(); }, box },
        { "the first card", [&] { first->setFocus(); }, box },
        { "the widget beside the list", [&] { other->setFocus(); }, other },
        { "the second card", [&] { second->setFocus(); }, box },
        { "the list again", [&] { box->setFocus(); }, box },
        { "the widget beside the list again", [&] { other->setFocus(); }, other },
        { "the list from outside", [&] { box->setFocus(); }, box },
    };
    for (const Move &step : moves) {
        step.move();
        QVERIFY2(QApplication::focusWidget() == step.focused,
            qPrintable(
                u"the focus is not where expected after it moved to %1"_s.arg(QLatin1String(step.to))));
        onScreen(&window);
        QVERIFY2(paints.count == 0,
            qPrintable(
                u"expected no paint of the list, seen %1 after the focus moved to %2"_s.arg(paints.count)
                    .arg(QLatin1String(step.to))));
    }
}

void TestTricks::focusChangesRepaintOnlyTheFocusedButton()
{
    // The focus leaves and comes back to a list whose focus is on a button: the button's focus
    // frame goes and comes, and nothing else of the list is painted.
    QWidget window;
    window.resize(300, 220);
    auto *box = new ScrollBox(&window);
    box->setGeometry(0, 0, 200, 200);
    auto *other = new QPushButton(u"Other"_s, &window);
    other->setGeometry(210, 10, 80, 30);
    for (int n = 0; n < 3; ++n) {
        Panel *card = box->addPanel();
        card->setGeometry(0, 5 + 55 * n, 150, 50);
        card->add<PushButton>()->setGeometry(110, 8, 32, 32);
    }
    auto *button = Controls::control_cast<PushButton>(box->control(1)->control(0));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QVERIFY2(button->list()->isFocused(button), "the button did not take the focus");
    onScreen(&window);

    EventCounter area;
    EventCounter boxPaints;
    box->client()->installEventFilter(&area);
    box->installEventFilter(&boxPaints);
    box->viewport()->installEventFilter(&boxPaints);
    for (QWidget *to : { static_cast<QWidget *>(other), static_cast<QWidget *>(box) }) {
        area.reset();
        to->setFocus();
        onScreen(&window);
        QCOMPARE(QApplication::focusWidget(), to);
        QVERIFY2(area.count > 0 && QRegion(button->rectInList()).contains(area.painted.boundingRect()),
            qPrintable(u"expected a repaint of the button at %1, seen %2 paints of %3"_s
                           .arg(rectText(button->rectInList()))
                           .arg(area.count)
                           .arg(rectText(area.painted.boundingRect()))));
    }
    QCOMPARE(button->list()->isFocused(button), true);
    QCOMPARE(boxPaints.count, 0);
}

CARDLIST_TEST_MAIN(TestTricks)

#include "tst_tricks.moc"
