// SPDX-License-Identifier: MIT
// Where the controls layer does less than Qt would, for speed, the result is still what Qt would
// show: repaints skipped only where nothing shows, the scroll range of a plain full scan, no
// layout notices from buttons, a label's cached layout redone after each change, the icon read
// without image plugins, a tag read from every kind of control. docs/performance.md has the
// figures behind each of these.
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
    void extentIsThatOfAFullScan();
    void labelLayoutFollowsEachChange_data();
    void labelLayoutFollowsEachChange();
    void repaintOfOneControlKeepsTheOthers();
    void focusChangesRepaintNothing();
    void everyControlHasItsTag();
    void partsKeepTheirTagsFromTheirFirstRead();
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

// Every image of the built-in icon, the 256-pixel one too, is a plain bitmap: reading it decodes
// nothing, where the PNG that icon tools store at 256 pixels took a twentieth of the start-up.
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
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        QVERIFY(offset + 40 <= quint32(data.size()));
        const char *stored = data.constData() + offset;
        QVERIFY2(qFromLittleEndian<quint32>(stored) == 40 && qFromLittleEndian<quint16>(stored + 14) == 32,
            qPrintable(u"the %1-pixel image is no 32-bit bitmap"_s.arg(width)));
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
    auto *list = new Panel(box.client());
    list->setGeometry(0, 0, 180, 800);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.verticalScrollBar()->setValue(scrolledTo);
    onScreen(&box);

    auto *panel = new Panel(box.client());
    panel->setColor(Qt::red);
    panel->setGeometry(card);
    if (withButton) {
        auto *button = new PushButton(panel);
        button->setCaption(u"\u25BC"_s);
        button->setGeometry(card.width() - 40, 8, 32, 32);
    }
    panel->show();
    if (thenScrollTo >= 0) {
        onScreen(&box);
        box.verticalScrollBar()->setValue(thenScrollTo);
    }
    const QImage shown = onScreen(&box);
    // Every row leaves the card's top left corner in view.
    QCOMPARE(shown.pixelColor(panel->mapTo(&box, QPoint(4, 4))), QColor(Qt::red));
    QCOMPARE(shown, painted(&box));
}

void TestTricks::extentIsThatOfAFullScan()
{
    ScrollBox box;
    box.resize(120, 100);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QList<QWidget *> controls;
    auto add = [&](const QRect &geometry) {
        auto *control = new Panel(box.client());
        control->setGeometry(geometry);
        control->show();
        controls.append(control);
    };
    // The extent from all controls at once, as a plain scan finds it.
    auto scanned = [&] {
        QSize extent(0, 0);
        for (QWidget *control : std::as_const(controls)) {
            if (control->isHidden())
                continue;
            const QRect g = control->geometry();
            extent = extent.expandedTo(QSize(g.x() + g.width(), g.y() + g.height()));
        }
        return extent;
    };

    // Ties on both edges: two controls reach 150 on the right, two reach 300 at the bottom.
    const std::vector<std::pair<const char *, std::function<void()>>> steps {
        { "added",
            [&] {
                add({ 0, 0, 150, 100 });
                add({ 50, 200, 100, 100 });
                add({ 0, 100, 120, 200 });
                add({ 10, 40, 30, 30 });
            } },
        { "one of the rightmost moves down", [&] { controls[0]->move(0, 30); } },
        { "then in", [&] { controls[0]->move(-20, 30); } },
        { "then another one is hidden", [&] { controls[1]->hide(); } },
        { "the one that moved comes back", [&] { controls[0]->move(0, 0); } },
        { "it grows past the edge", [&] { controls[0]->resize(180, 100); } },
        { "it shrinks back", [&] { controls[0]->resize(150, 100); } },
        { "the hidden one is shown again", [&] { controls[1]->show(); } },
        { "the lowest moves up", [&] { controls[2]->move(0, 0); } },
        { "and one ties with the new bottom", [&] { controls[3]->move(10, 270); } },
        { "one of the tied is hidden", [&] { controls[1]->hide(); } },
        { "so is the other", [&] { controls[3]->hide(); } },
        { "all move out of the client",
            [&] {
                for (QWidget *control : std::as_const(controls))
                    control->move(-300, -300);
            } },
        { "one comes back and another is deleted",
            [&] {
                controls[2]->move(5, 5);
                delete controls.takeAt(0);
            } },
    };
    for (const auto &[what, step] : steps) {
        step();
        const QSize extent = box.extent();
        const QSize client = box.client()->size();
        const QSize expected = scanned();
        QVERIFY2(extent == expected && client == expected,
            qPrintable(u"%1: extent %2x%3 and client %4x%5, not %6x%7"_s.arg(QLatin1String(what))
                           .arg(extent.width())
                           .arg(extent.height())
                           .arg(client.width())
                           .arg(client.height())
                           .arg(expected.width())
                           .arg(expected.height())));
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
        panel.resize(200, 40);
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
    const QImage before = painted(&changed);
    apply(changed, label);
    // ... and one that only ever had the final state.
    Panel fresh;
    apply(fresh, make(fresh));

    const QImage after = painted(&changed);
    QVERIFY2(after != before, "the change shows");
    QCOMPARE(after, painted(&fresh));
}

void TestTricks::repaintOfOneControlKeepsTheOthers()
{
    // A panel repaints only the graphic controls that meet the region it repaints: here the one
    // that changed and the two that overlap it, one on each side; the fourth lies apart.
    Panel panel;
    panel.setColor(Qt::white);
    panel.resize(300, 60);
    const QList<QRect> areas { { 10, 10, 100, 20 }, { 60, 10, 100, 20 }, { 140, 20, 100, 20 },
        { 10, 36, 100, 20 } };
    QList<Label *> labels;
    for (const QRect &area : areas) {
        labels.append(new Label(&panel));
        labels.last()->setGeometry(area);
        labels.last()->setText(u"WWWWWWWWWWWWWWWWWWWW"_s);
    }
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    onScreen(&panel);

    labels[1]->setText(u"Element 12"_s);
    QCOMPARE(onScreen(&panel), painted(&panel));
}

void TestTricks::focusChangesRepaintNothing()
{
    ScrollBox box;
    box.resize(200, 200);
    auto *first = new Panel(box.client());
    first->setGeometry(0, 0, 150, 50);
    auto *second = new Panel(box.client());
    second->setGeometry(0, 60, 150, 50);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(QTest::qWaitForWindowActive(&box));
    onScreen(&box);

    EventCounter paints(QEvent::Paint);
    const QList<QWidget *> watched { &box, box.viewport(), box.client(), first, second };
    for (QWidget *w : watched)
        w->installEventFilter(&paints);
    for (QWidget *w : QList<QWidget *> { &box, first, second, &box }) {
        w->setFocus();
        QCOMPARE(QApplication::focusWidget(), w);
        onScreen(&box);
    }
    QCOMPARE(paints.count, 0);
}

void TestTricks::everyControlHasItsTag()
{
    Panel panel;
    // One of each kind of control, tagged with its position; a widget and an object that are not
    // controls have no tag.
    const QList<QObject *> controls { &panel, new Label(&panel), new Controls::Image(&panel),
        new Controls::Edit(&panel), new PushButton(&panel), new ScrollBox(&panel) };
    for (int n = 0; n < controls.size(); ++n)
        dynamic_cast<Controls::Control *>(controls.at(n))->setTag(10 + n);
    for (int n = 0; n < controls.size(); ++n)
        QCOMPARE(Controls::tagOf(controls.at(n)), 10 + n);
    QCOMPARE(Controls::tagOf(new QWidget(&panel)), 0);
    QCOMPARE(Controls::tagOf(new QObject(&panel)), 0);
    QCOMPARE(Controls::tagOf(nullptr), 0);
}

namespace {

// A panel that reads the tag of each new child as soon as it holds it, while the child is still
// being built.
class EagerPanel : public Panel
{
public:
    QList<qint32> tagsWhileBuilt;

protected:
    void childEvent(QChildEvent *event) override
    {
        Panel::childEvent(event);
        if (event->added() && event->child()->isWidgetType())
            tagsWhileBuilt.append(controlTag(controlCount() - 1));
    }
};

} // namespace

void TestTricks::partsKeepTheirTagsFromTheirFirstRead()
{
    // A panel finds the tag of each part once; a read before the part is whole must not stick.
    EagerPanel panel;
    auto *button = new PushButton(&panel);
    auto *label = new Label(&panel);
    button->setTag(5);
    label->setTag(3);
    QCOMPARE(panel.tagsWhileBuilt, QList<qint32> { 0 }); // the button, as the plain widget it was
    QCOMPARE(panel.controlTag(0), 5);
    QCOMPARE(panel.controlTag(1), 3);
    // Read again after a change: the tag itself is never kept, only where it is.
    button->setTag(7);
    QCOMPARE(panel.controlTag(0), 7);
    QCOMPARE(panel.controlTag(2), 0);
    QCOMPARE(panel.controlTag(-1), 0);
}

CARDLIST_TEST_MAIN(TestTricks)

#include "tst_tricks.moc"
