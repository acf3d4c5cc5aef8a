// SPDX-License-Identifier: MIT
// Panel frames as a window shows them, at the scale factor the test runs under (QT_SCALE_FACTOR,
// one registration of this test per factor): whole device pixels, as wide on every side of every
// panel wherever it lies, starting at the panel's edge and met by its fill.
#include "cardlisttest.h"
#include "testmain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace CardlistTest;
using Controls::Panel;

namespace {

// The device pixels of the outer and the inner one-pixel bevel at each scale factor: each bevel
// ends on the device pixel nearest to where it ends at that scale (2 x 1.25 = 2.5 gives 3).
struct BevelWidths
{
    qreal scale;
    int outer;
    int inner;
};
constexpr BevelWidths bevelWidths[]
    = { { 1, 1, 1 }, { 1.25, 1, 2 }, { 1.5, 2, 1 }, { 1.75, 2, 2 }, { 2, 2, 2 } };

const BevelWidths *bevelWidthsAt(qreal scale)
{
    for (const BevelWidths &entry : bevelWidths) {
        if (std::abs(entry.scale - scale) < 0.001)
            return &entry;
    }
    return nullptr;
}

// Where a widget lies in its window, in logical pixels.
QRect windowRectOf(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// Where a card lies in its window, in logical pixels.
QRect windowRectOf(const Panel *panel)
{
    const QWidget *host = panel->list()->client();
    return panel->geometry().translated(host->mapTo(host->window(), QPoint(0, 0)));
}

// The device pixels that the backing store gives logical [left, right) x [top, bottom) of a
// window: Qt rounds each corner to the nearest device pixel.
QRect deviceRect(const QRect &r, qreal scale)
{
    return QRect(QPoint(qRound(r.left() * scale), qRound(r.top() * scale)),
        QPoint(qRound((r.left() + r.width()) * scale) - 1, qRound((r.top() + r.height()) * scale) - 1));
}

// The device pixel in which the middle of logical pixel p lies.
int devicePixel(int p, qreal scale)
{
    return int(std::floor((p + 0.5) * scale));
}

// A stretch of one colour, in device pixels.
struct Band
{
    QRgb color;
    int width;
};

// Colours as "#000000 x3, #ffffff x1".
QString describe(const QList<Band> &bands)
{
    QStringList parts;
    for (const Band &band : bands)
        parts.append(QStringLiteral("%1 x%2").arg(QColor(band.color).name()).arg(band.width));
    return parts.join(QStringLiteral(", "));
}

// One side of a panel as a line through it shows it, from the panel's outermost device pixel on
// that side inwards.
struct Side
{
    const char *name;
    QPoint edge;
    QPoint inward; // one device pixel towards the inside
};

// The four sides of a panel on the lines through its logical x and y 45, where no card has a part.
QList<Side> sidesOf(const Panel *panel, qreal scale, int along = 45)
{
    const QRect r = windowRectOf(panel);
    const QRect device = deviceRect(r, scale);
    const int column = devicePixel(r.x() + std::min(along, r.width() / 2), scale);
    const int row = devicePixel(r.y() + std::min(along, r.height() / 2), scale);
    return {
        { "top", QPoint(column, device.top()), QPoint(0, 1) },
        { "bottom", QPoint(column, device.bottom()), QPoint(0, -1) },
        { "left", QPoint(device.left(), row), QPoint(1, 0) },
        { "right", QPoint(device.right(), row), QPoint(-1, 0) },
    };
}

// What is wrong with one side: from its edge inwards it should show exactly the frame's bands and
// then the fill, and the pixel outside it, where it lies in view, is not of the outermost band.
// Empty when all is well, and for a side that the view cuts off.
QString sideFault(
    const QImage &shown, const QRect &view, const Side &side, const QList<Band> &frame, QRgb fill)
{
    QList<Band> expected = frame;
    expected.append({ fill, 1 });
    int length = 0;
    for (const Band &band : expected)
        length += band.width;
    if (!view.contains(side.edge) || !view.contains(side.edge + side.inward * (length - 1)))
        return {};

    QList<Band> seen;
    for (int d = 0; d < length; ++d) {
        const QRgb pixel = shown.pixel(side.edge + side.inward * d);
        if (!seen.isEmpty() && seen.last().color == pixel)
            ++seen.last().width;
        else
            seen.append({ pixel, 1 });
    }
    const QPoint outside = side.edge - side.inward;
    const bool frameOutside = view.contains(outside) && shown.pixel(outside) == frame.first().color;
    const auto same = [](const QList<Band> &a, const QList<Band> &b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
            [](const Band &x, const Band &y) { return x.color == y.color && x.width == y.width; });
    };
    if (same(seen, expected) && !frameOutside)
        return {};
    return QStringLiteral("%1 from (%2, %3) inwards: %4%5, expected %6")
        .arg(QLatin1String(side.name))
        .arg(side.edge.x())
        .arg(side.edge.y())
        .arg(describe(seen), frameOutside ? u", with the frame's colour outside" : u"", describe(expected));
}

} // namespace

class TestFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void cardFramesAreEven_data();
    void cardFramesAreEven();

private:
    qreal m_scale = 1;
    BevelWidths m_widths {};
};

void TestFrame::initTestCase()
{
    m_scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    const BevelWidths *widths = bevelWidthsAt(m_scale);
    QVERIFY2(widths, qPrintable(QStringLiteral("no bevel widths known for scale factor %1").arg(m_scale)));
    m_widths = *widths;
}

void TestFrame::cardFramesAreEven_data()
{
    QTest::addColumn<int>("scroll"); // the list's scroll position, in logical pixels

    // At 1.25 and 1.75 the cards in view at any position lie at all four quarters of a device
    // pixel; scrolling also moves pixels already drawn.
    QTest::newRow("at start") << 0;
    QTest::newRow("scrolled by 1") << 1;
    QTest::newRow("scrolled by 2") << 2;
    QTest::newRow("scrolled by 3") << 3;
    QTest::newRow("scrolled to the end") << 1705 - viewHeight;
}

void TestFrame::cardFramesAreEven()
{
    QFETCH(int, scroll);

    const std::unique_ptr<TForm1> form = shownWindow();
    QVERIFY2(form, "the window did not come up on screen and active");
    scrollBarOf(*form)->setValue(scroll);
    QCOMPARE(scrollValue(*form), scroll);

    // Both bevels of a card are drawn in its frame colour: one band as wide as the two.
    const int width = m_widths.outer + m_widths.inner;
    const auto faults = [&] {
        const QImage shown = shownWindowPixels(*form);
        const QRect view = deviceRect(windowRectOf(listOf(*form)->viewport()), m_scale);
        QStringList found;
        for (int n = 0; n < listOf(*form)->controlCount(); ++n) {
            const Panel *card = cardOf(*form, n);
            for (const Side &side : sidesOf(card, m_scale)) {
                const QString fault = sideFault(
                    shown, view, side, { { card->bevelColor().rgb(), width } }, card->color().rgb());
                if (!fault.isEmpty())
                    found.append(QStringLiteral("card %1 %2").arg(n).arg(fault));
            }
        }
        return found;
    };
    QStringList found;
    QTRY_VERIFY2((found = faults()).isEmpty(),
        qPrintable(QStringLiteral("at scale %1 every card's frame should be %2 device pixels wide:\n  %3")
                       .arg(m_scale)
                       .arg(width)
                       .arg(found.join(QStringLiteral("\n  ")))));
}

CARDLIST_TEST_MAIN(TestFrame)
#include "tst_frame.moc"
