// SPDX-License-Identifier: MIT
// The application's own reader of its .ico resource: the same images as Qt's reader, and nothing,
// without a crash, from a damaged file.
#include "controls/iconfile.h"
#include "testmain.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

namespace {

// Qt's reader passes half-transparent pixels through premultiplied alpha, which may round a
// colour channel by one; this reader keeps the stored bytes.
bool sameWithinRounding(const QImage &a, const QImage &b)
{
    // The bounds come from a alone, so b must be at least as large; the caller compares the sizes
    // first.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Alpha has to match exactly. A red of 100 against 101 passes, 100 against 102 does
            // not.
            if (qAlpha(p) != qAlpha(q) || qAbs(qRed(p) - qRed(q)) > 1 || qAbs(qGreen(p) - qGreen(q)) > 1
                || qAbs(qBlue(p) - qBlue(q)) > 1)
                return false;
        }
    }
    return true;
}

} // namespace

class TestIconFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsWhatQtReads();
    void damagedFile_data();
    void damagedFile();

private:
    QByteArray m_icon;
};

// Runs once before the other slots; the damaged rows are all cut or patched from the bytes loaded
// here.
void TestIconFile::initTestCase()
{
    QFile file(QStringLiteral(":/MAINICON"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "the built-in icon resource is expected");
    m_icon = file.readAll();
}

void TestIconFile::readsWhatQtReads()
{
    const QList<QImage> ours = Controls::readIconFile(m_icon);
    QBuffer buffer(&m_icon);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QList<QImage> qts;
    // canRead() vouches for the first image; after that jumpToNextImage() ends the loop by
    // returning false past the last one.
    for (bool more = reader.canRead(); more; more = reader.jumpToNextImage())
        qts.append(reader.read().convertToFormat(QImage::Format_ARGB32));

    QCOMPARE(ours.size(), 7);
    // Equal counts keep qts.at(i) in range below, as a failed QCOMPARE leaves the function.
    QCOMPARE(ours.size(), qts.size());
    for (int i = 0; i < ours.size(); ++i) {
        QCOMPARE(ours.at(i).size(), qts.at(i).size());
        QVERIFY2(sameWithinRounding(ours.at(i).convertToFormat(QImage::Format_ARGB32), qts.at(i)),
            qPrintable(QStringLiteral("image %1 (%2 px) differs from Qt's").arg(i).arg(ours.at(i).width())));
    }
}

void TestIconFile::damagedFile_data()
{
    QTest::addColumn<QByteArray>("data");

    // Patches a copy, so m_icon stays whole for the next row. The offset must leave four bytes
    // before the end.
    const auto withField = [this](int offset, quint32 value) {
        QByteArray data = m_icon;
        qToLittleEndian<quint32>(value, data.data() + offset);
        return data;
    };
    const int firstEntry = 6;
    // Six entries of 16 bytes follow the 6-byte header, so the seventh starts at byte 102.
    const int lastEntry = 6 + 6 * 16; // the 16-pixel bitmap
    const quint32 lastOffset = qFromLittleEndian<quint32>(m_icon.constData() + lastEntry + 12);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << m_icon.left(6);
    // Keeps 54 bytes: the header and three of the seven entries.
    QTest::newRow("directory cut short") << m_icon.left(6 + 3 * 16);
    QTest::newRow("images cut short") << m_icon.left(m_icon.size() / 2);
    QTest::newRow("not an icon") << QByteArray("\x89PNG\r\n\x1a\n", 8) + m_icon;
    QTest::newRow("image beyond the end") << withField(firstEntry + 12, quint32(m_icon.size()));
    // In 32 bits, an offset of 118 plus this size would wrap round to 117.
    QTest::newRow("image size overflows") << withField(firstEntry + 8, 0xFFFFFFFFu);
    QTest::newRow("bitmap of 24 bits") << [&] {
        QByteArray data = m_icon;
        // The bit count is two bytes wide; withField would overwrite the two after it as well.
        qToLittleEndian<quint16>(24, data.data() + lastOffset + 14);
        return data;
    }();
    QTest::newRow("bitmap far too wide") << withField(int(lastOffset) + 4, 0x7FFFFFFFu);
    // As a signed number this is -32: an icon's bitmap stores twice its height, here 2 * 16, to
    // count the mask.
    QTest::newRow("bitmap of negative height") << withField(int(lastOffset) + 8, 0xFFFFFFE0u);
}

void TestIconFile::damagedFile()
{
    QFETCH(QByteArray, data);
    // Even where only one entry is damaged, no image at all may be returned.
    QVERIFY(Controls::readIconFile(data).isEmpty());
}

CARDLIST_TEST_MAIN(TestIconFile)

#include "tst_iconfile.moc"
