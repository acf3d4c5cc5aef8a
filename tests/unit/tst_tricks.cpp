// SPDX-License-Identifier: MIT
// Where the controls layer does less than Qt would, for speed, the result is still what Qt would
// show: a card lent its widget late shows as a full paint shows it, the scroll range reaches the
// shown cards whatever holds it back, no layout notices from buttons, a label's cached layout redone
// after each change, the icon read without image plugins, a tag on every kind of part.
// docs/performance.md has the figures behind each of these.
#include "controls/application.h"
#include "controls/edit.h"
#include "controls/iconfile.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/panel.h"
#include "controls/pushbutton.h"
#include "controls/scrollbox.h"
#include "eventcounter.h"
#include "testmain.h"

#include <QFile>
#include <QIcon>
#include <QScreen>
#include <QScrollBar>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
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
    void labelLayoutFollowsEachChange_data();
    void labelLayoutFollowsEachChange();
    void repaintOfOneControlKeepsTheOthers();
    void focusChangesRepaintNothing();
    void partsCarryTheirTagsInCreationOrder();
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
    // Beyond the reach of the box's widgets: the card gets its widget only as the view comes.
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
    auto *list = new Panel(&box);
    list->setGeometry(0, 0, 180, 2400);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.verticalScrollBar()->setValue(scrolledTo);
    onScreen(&box);

    auto *panel = new Panel(&box);
    panel->setColor(Qt::red);
    panel->setGeometry(card);
    if (withButton) {
        auto *button = new PushButton(panel);
        button->setCaption(u"\u25BC"_s);
        button->setGeometry(card.width() - 40, 8, 32, 32);
    }
    if (thenScrollTo >= 0) {
        onScreen(&box);
        box.verticalScrollBar()->setValue(thenScrollTo);
    }
    const QImage shown = onScreen(&box);
    // Every row leaves the card's top left corner in view.
    QWidget *widget = panel->realisedWidget();
    QVERIFY2(widget, "the card in view has no widget");
    QCOMPARE(shown.pixelColor(widget->mapTo(&box, QPoint(4, 4))), QColor(Qt::red));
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
        auto *control = new Panel(&box);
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
        { "one comes back and another is deleted",
            [&] {
                controls[2]->setGeometry(5, 5, 120, 200);
                delete controls.takeAt(0);
            },
            { 125, 205 } },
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

void TestTricks::labelLayoutFollowsEachChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("text") << u"text"_s;
    QTest::newRow("bold") << u"bold"_s;
    QTest::newRow("point size") << u"point size"_s;
    QTest::newRow("the panel's font") << u"panel font"_s;
}

void TestTricks::labelLayoutFollowsEachChange()
{
    QFETCH(QString, change);
    auto make = [](Panel &panel) {
        panel.setColor(Qt::white);
        panel.setGeometry(0, 0, 200, 40);
        auto *label = new Label(&panel);
        label->setGeometry({ 4, 4, 190, 30 });
        label->setText(u"Element 12"_s);
        return label;
    };
    auto apply = [&change](Panel &panel, Label *label) {
        if (change == u"text")
            label->setText(u"Element 13"_s);
        else if (change == u"bold")
            label->setBold(true);
        else if (change == u"point size")
            label->setPointSize(16);
        else
            panel.setFont(QFont(panel.font().family(), 16));
    };

    // One label painted before the change, so that it has laid its text out once ...
    Panel changed;
    Label *label = make(changed);
    const QImage before = painted(changed.widget());
    apply(changed, label);
    // ... and one that only ever had the final state.
    Panel fresh;
    apply(fresh, make(fresh));

    const QImage after = painted(changed.widget());
    QVERIFY2(after != before, "the change shows");
    QCOMPARE(after, painted(fresh.widget()));
}

void TestTricks::repaintOfOneControlKeepsTheOthers()
{
    // A panel repaints only the graphic controls that meet the region it repaints: here the one
    // that changed and the two that overlap it, one on each side; the fourth lies apart.
    Panel panel;
    panel.setColor(Qt::white);
    panel.setGeometry(0, 0, 300, 60);
    const QList<QRect> areas { { 10, 10, 100, 20 }, { 60, 10, 100, 20 }, { 140, 20, 100, 20 },
        { 10, 36, 100, 20 } };
    QList<Label *> labels;
    for (const QRect &area : areas) {
        labels.append(new Label(&panel));
        labels.last()->setGeometry(area);
        labels.last()->setText(u"WWWWWWWWWWWWWWWWWWWW"_s);
    }
    QWidget *window = panel.widget();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    onScreen(window);

    labels[1]->setText(u"Element 12"_s);
    QCOMPARE(onScreen(window), painted(window));
}

void TestTricks::focusChangesRepaintNothing()
{
    ScrollBox box;
    box.resize(200, 200);
    auto *first = new Panel(&box);
    first->setGeometry(0, 0, 150, 50);
    auto *second = new Panel(&box);
    second->setGeometry(0, 60, 150, 50);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(QTest::qWaitForWindowActive(&box));
    onScreen(&box);

    EventCounter paints(QEvent::Paint);
    const QList<QWidget *> watched { &box, box.viewport(), box.client(), first->widget(), second->widget() };
    for (QWidget *w : watched)
        w->installEventFilter(&paints);
    for (QWidget *w : QList<QWidget *> { &box, first->widget(), second->widget(), &box }) {
        w->setFocus();
        QCOMPARE(QApplication::focusWidget(), w);
        onScreen(&box);
    }
    QCOMPARE(paints.count, 0);
}

void TestTricks::partsCarryTheirTagsInCreationOrder()
{
    Panel panel;
    panel.setTag(9);
    // One of each kind of part, tagged apart from its position; an object that is no control is
    // no part.
    const QList<Controls::Control *> parts { new Label(&panel), new Controls::Image(&panel),
        new Controls::Edit(&panel), new PushButton(&panel), new Label(&panel) };
    new QObject(&panel);
    const QList<qint32> tags { 30, 10, 40, 5, 3 };
    for (int n = 0; n < parts.size(); ++n)
        parts.at(n)->setTag(tags.at(n));

    QCOMPARE(panel.tag(), 9);
    QCOMPARE(panel.controlCount(), int(parts.size()));
    for (int n = 0; n < parts.size(); ++n) {
        QCOMPARE(panel.control(n), parts.at(n));
        QCOMPARE(panel.controlTag(n), tags.at(n));
    }
    // A tag read after a change is the new one.
    parts.at(3)->setTag(7);
    QCOMPARE(panel.controlTag(3), 7);
    // Past either end there is no part, and no tag.
    QCOMPARE(panel.controlTag(int(parts.size())), 0);
    QCOMPARE(panel.controlTag(-1), 0);
    // A deleted part leaves its place to the ones after it.
    delete parts.at(1);
    QCOMPARE(panel.controlTag(1), 40);
    QCOMPARE(panel.controlCount(), int(parts.size()) - 1);
}

CARDLIST_TEST_MAIN(TestTricks)

#include "tst_tricks.moc"
