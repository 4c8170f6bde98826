// The dense band's picture: which pixels each column's span covers, how far, and how columns join.
#include "chart/band_picture.h"

#include <QtTest>

#include <cmath>
#include <limits>

using kal::chart::BandSpan;
using kal::chart::paintBand;

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
const QRectF Area(10, 20, 6, 10); // six columns, ten rows, away from the origin

// How much of each pixel of device column x the band covers (alpha), row by row of the area;
// rows outside what paintBand says it painted count as uncovered.
QList<int> coverOfColumn(const QImage &picture, const QRectF &painted, int x)
{
    const qreal ratio = picture.devicePixelRatio();
    const auto first = static_cast<int>((painted.top() - Area.top()) * ratio);
    const auto last = first + static_cast<int>(painted.height() * ratio) - 1;
    QList<int> cover;
    for (int y = 0; y < picture.height(); ++y)
        cover.append(y >= first && y <= last ? qAlpha(picture.pixel(x, y)) : 0);
    return cover;
}

QList<int> column(std::initializer_list<int> alphas)
{
    return QList<int>(alphas);
}

} // namespace

class BandPictureTest : public QObject {
    Q_OBJECT
private slots:
    void coversTheSpanAndHalfAPixelBeyond_data()
    {
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<QList<int>>("cover");
        // Row r covers [20 + r, 21 + r); a one-pixel pen along [top, bottom] covers
        // [top - 0.5, bottom + 0.5].
        QTest::newRow("whole rows") << 22.5 << 24.5 << column({0, 0, 255, 255, 255, 0, 0, 0, 0, 0});
        QTest::newRow("a point on a row's centre") << 22.5 << 22.5 << column({0, 0, 255, 0, 0, 0, 0, 0, 0, 0});
        QTest::newRow("a point between rows") << 23.0 << 23.0 << column({0, 0, 128, 128, 0, 0, 0, 0, 0, 0});
        QTest::newRow("ends in part") << 22.25 << 24.0 << column({0, 64, 255, 255, 128, 0, 0, 0, 0, 0});
        QTest::newRow("beyond the area") << 10.0 << 40.0 << column({255, 255, 255, 255, 255, 255, 255, 255, 255, 255});
    }
    void coversTheSpanAndHalfAPixelBeyond()
    {
        QFETCH(double, top);
        QFETCH(double, bottom);
        QFETCH(QList<int>, cover);
        QImage picture;
        const QRectF painted = paintBand({{12.5, top, bottom}}, Area, Qt::red, 1, picture);
        QCOMPARE(picture.size(), QSize(6, 10));
        QCOMPARE(coverOfColumn(picture, painted, 2), cover);
        QCOMPARE(coverOfColumn(picture, painted, 1), QList<int>(10, 0));
        // What is painted is the rows that hold any of the band, across the area.
        const auto covered = [](int alpha) { return alpha > 0; };
        const auto first = std::find_if(cover.cbegin(), cover.cend(), covered) - cover.cbegin();
        const auto last = cover.crend() - std::find_if(cover.crbegin(), cover.crend(), covered);
        QCOMPARE(painted, QRectF(Area.left(), Area.top() + double(first), Area.width(), double(last - first)));
        // Full cover is the colour itself.
        const int full = static_cast<int>(cover.indexOf(255));
        if (full >= 0)
            QCOMPARE(picture.pixel(2, full), qRgba(255, 0, 0, 255));
    }

    // Spans that do not overlap reach halfway to each other, unless a break lies between them.
    void neighboursJoinUnlessBroken_data()
    {
        QTest::addColumn<bool>("broken");
        QTest::newRow("joined") << false;
        QTest::newRow("broken") << true;
    }
    void neighboursJoinUnlessBroken()
    {
        QFETCH(bool, broken);
        std::vector<BandSpan> spans = {{12.5, 21.5, 21.5}, {13.5, 27.5, 27.5}};
        if (broken)
            spans.insert(spans.begin() + 1, BandSpan{Nan, Nan, Nan});
        QImage picture;
        const QRectF painted = paintBand(spans, Area, Qt::red, 1, picture);
        if (broken) {
            QCOMPARE(coverOfColumn(picture, painted, 2), column({0, 255, 0, 0, 0, 0, 0, 0, 0, 0}));
            QCOMPARE(coverOfColumn(picture, painted, 3), column({0, 0, 0, 0, 0, 0, 0, 255, 0, 0}));
        } else {
            // The halfway point is 24.5: the upper column reaches down to it, the lower one up.
            QCOMPARE(coverOfColumn(picture, painted, 2), column({0, 255, 255, 255, 255, 0, 0, 0, 0, 0}));
            QCOMPARE(coverOfColumn(picture, painted, 3), column({0, 0, 0, 0, 255, 255, 255, 255, 0, 0}));
        }
    }

    void nothingToPaint_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("left of the area") << 9.5 << 22.5;
        QTest::newRow("right of the area") << 16.5 << 22.5;
        QTest::newRow("above the area") << 12.5 << 5.0;
        QTest::newRow("a break only") << Nan << Nan;
    }
    void nothingToPaint()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QImage picture;
        QVERIFY(paintBand({{x, y, y}}, Area, Qt::red, 1, picture).isEmpty());
    }

    // On a screen of several device pixels to a pixel each column covers the device columns that
    // lie in it, and the rows are counted in device pixels.
    void highDensityScreen_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("columns"); // the device columns of pixel column 1
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("two") << 2.0 << QSize(12, 20) << QList<int>{2, 3}
                             << QList<int>{0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("one and a half") << 1.5 << QSize(9, 15) << QList<int>{1, 2}
                                        << QList<int>{0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    void highDensityScreen()
    {
        QFETCH(double, ratio);
        QFETCH(QSize, size);
        QFETCH(QList<int>, columns);
        QFETCH(QList<int>, rows);
        QImage picture;
        const QRectF painted = paintBand({{11.5, 22.5, 23.5}}, Area, Qt::red, ratio, picture);
        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(painted, QRectF(10, 22, 6, 2));
        for (int x = 0; x < size.width(); ++x)
            QCOMPARE(coverOfColumn(picture, painted, x), columns.contains(x) ? rows : QList<int>(rows.size(), 0));
    }
};

QTEST_GUILESS_MAIN(BandPictureTest)
#include "band_picture_test.moc"
