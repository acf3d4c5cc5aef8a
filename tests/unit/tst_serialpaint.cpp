// SPDX-License-Identifier: MIT
// Scroll bars drawn in strips: the same pixels as the application's style draws, and nothing
// handed to the raster engine taller than it fills on the calling thread; a list's own bars are
// drawn so.
#include "controls/panel.h"
#include "controls/scrollbox.h"
#include "controls/serialpaintstyle.h"

#include "testmain.h"
#include <QApplication>
#include <QProxyStyle>
#include <QScopeGuard>

#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QScrollBar>

#include <memory>

namespace {

// A paint device that keeps the height, in device pixels, of the tallest thing drawn on it.
class TallestDrawing : public QPaintDevice, public QPaintEngine
{
public:
    int tallest = 0;

    QPaintEngine *paintEngine() const override { return const_cast<TallestDrawing *>(this); }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { note(r); }
    void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        note(r);
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            note(rects[i]);
    }
    void drawPath(const QPainterPath &path) override { note(path.boundingRect()); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        note(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 15;
        case PdmHeight:
            return 456;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    void note(const QRectF &r)
    {
        tallest = std::max(tallest, int(std::ceil(m_transform.mapRect(r).height())));
    }

    QTransform m_transform;
};

// A vertical bar as tall as the list's, scrolled to value of maximum.
std::unique_ptr<QScrollBar> tallBar(QStyle *style, int value, int maximum)
{
    auto bar = std::make_unique<QScrollBar>(Qt::Vertical);
    if (style)
        bar->setStyle(style);
    bar->setRange(0, maximum);
    bar->setPageStep(456);
    bar->setValue(value);
    bar->resize(15, 456);
    return bar;
}

// What a bar paints of itself, without a window's background.
QImage rendered(QScrollBar &bar, qreal ratio)
{
    QImage image(bar.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    bar.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

} // namespace

class TestSerialPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nothingDrawnIsTallerThanASerialFill_data();
    void nothingDrawnIsTallerThanASerialFill();
    void pixelsAreTheStyles_data();
    void pixelsAreTheStyles();
    void listsBarsAreDrawnInStrips();
    void listsBarsDrawOnTheApplicationsStyle_data();
    void listsBarsDrawOnTheApplicationsStyle();
    void partOfABarDrawsOnlyItsStrips_data();
    void partOfABarDrawsOnlyItsStrips();
};

void TestSerialPaint::nothingDrawnIsTallerThanASerialFill_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("top") << 0;
    QTest::newRow("middle") << 600;
    QTest::newRow("bottom") << 1249;
}

void TestSerialPaint::nothingDrawnIsTallerThanASerialFill()
{
    QFETCH(int, value);
    Controls::SerialPaintStyle style;
    auto draw = [value](QStyle *with) {
        auto bar = tallBar(with, value, 1249);
        TallestDrawing device;
        bar->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        return device.tallest;
    };
    QCOMPARE_LE(draw(&style), Controls::serialFillRows);
    // What the strips avoid: the style on its own fills along the whole bar.
    QCOMPARE_GT(draw(nullptr), Controls::serialFillRows);
}

void TestSerialPaint::pixelsAreTheStyles_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("top") << 0 << 1249 << 1.0;
    QTest::newRow("middle") << 600 << 1249 << 1.0;
    QTest::newRow("bottom") << 1249 << 1249 << 1.0;
    QTest::newRow("long list") << 5000 << 550000 << 1.0;
}

void TestSerialPaint::pixelsAreTheStyles()
{
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(qreal, ratio);

    Controls::SerialPaintStyle style;
    // The style keeps pieces it drew in the pixmap cache; each side draws its own.
    auto render = [&](QStyle *with) {
        QPixmapCache::clear();
        return rendered(*tallBar(with, value, maximum), ratio);
    };
    QCOMPARE(render(&style), render(nullptr));
}

void TestSerialPaint::listsBarsAreDrawnInStrips()
{
    // A list as tall as the window's, shown at one device pixel per pixel, with a long extent.
    Controls::ScrollBox list;
    list.resize(450, 456 + 2 * list.frameWidth());
    list.addPanel()->setGeometry(0, 5, 400, 1700);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(list.devicePixelRatioF(), 1.0);
    QScrollBar *bar = list.verticalScrollBar();
    QVERIFY2(bar->isVisible() && bar->height() > Controls::serialFillRows,
        qPrintable(QStringLiteral("expected a shown bar taller than %1 rows, seen %2 rows, %3")
                       .arg(Controls::serialFillRows)
                       .arg(bar->height())
                       .arg(bar->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))));
    for (int value : { 0, bar->maximum() / 2, bar->maximum() }) {
        bar->setValue(value);
        TallestDrawing device;
        bar->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        QCOMPARE_LE(device.tallest, Controls::serialFillRows);
    }
}

void TestSerialPaint::listsBarsDrawOnTheApplicationsStyle_data()
{
    QTest::addColumn<QString>("style"); // what the program sets, as its style's name
    QTest::newRow("Fusion") << QStringLiteral("Fusion");
    QTest::newRow("Windows") << QStringLiteral("Windows");
}

// A style set in code, by the program or a platform plugin, is the one the bars draw on.
void TestSerialPaint::listsBarsDrawOnTheApplicationsStyle()
{
    QFETCH(QString, style);
    const QString before = QApplication::style()->name();
    QApplication::setStyle(style);
    const auto restore = qScopeGuard([&] { QApplication::setStyle(before); });
    Controls::ScrollBox list;
    list.resize(450, 456);
    list.addPanel()->setGeometry(0, 5, 400, 1700);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    for (QScrollBar *bar : { list.verticalScrollBar(), list.horizontalScrollBar() }) {
        const auto *proxy = qobject_cast<const QProxyStyle *>(bar->style());
        const QString drawnOn = proxy ? proxy->baseStyle()->name() : bar->style()->name();
        QVERIFY2(drawnOn.compare(style, Qt::CaseInsensitive) == 0,
            qPrintable(
                QStringLiteral("the application's style is %1, the bar draws on %2").arg(style, drawnOn)));
    }
}

void TestSerialPaint::partOfABarDrawsOnlyItsStrips_data()
{
    QTest::addColumn<QRect>("part"); // what the paint exposes of the 15 x 456 bar, empty for all
    QTest::addColumn<int>("strips"); // how many strips the style draws for it

    QTest::newRow("the whole bar") << QRect()
                                   << (456 + Controls::serialFillRows - 1) / Controls::serialFillRows;
    QTest::newRow("rows in the first strip") << QRect(0, 10, 15, 20) << 1;
    QTest::newRow("rows across two strips") << QRect(0, Controls::serialFillRows - 5, 15, 10) << 2;
    QTest::newRow("the last rows") << QRect(0, 450, 15, 6) << 1;
}

void TestSerialPaint::partOfABarDrawsOnlyItsStrips()
{
    QFETCH(QRect, part);
    QFETCH(int, strips);

    // Counts what the strips ask of the style they draw with.
    class CountingStyle : public QProxyStyle
    {
    public:
        mutable int bars = 0;
        void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
            const QWidget *widget) const override
        {
            bars += int(control == CC_ScrollBar);
            QProxyStyle::drawComplexControl(control, option, painter, widget);
        }
    };
    Controls::SerialPaintStyle style;
    auto *counting = new CountingStyle;
    style.setBaseStyle(counting);
    auto bar = tallBar(&style, 600, 1249);
    QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
    bar->render(&image, QPoint(), part.isNull() ? QRegion() : QRegion(part), QWidget::RenderFlags());
    QCOMPARE(counting->bars, strips);
}

CARDLIST_TEST_MAIN(TestSerialPaint)

#include "tst_serialpaint.moc"
