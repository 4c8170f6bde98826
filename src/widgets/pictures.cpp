#include "widgets/pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>
#include <functional>

namespace kal::widgets {

namespace {

using Drawing = std::function<void(QPainter &)>;

QIcon picture(QSize size, const Drawing &draw)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pixmap);
}

// Text as a filled outline stretched to `box`, so it fits however small the picture is.
void fitText(QPainter &p, const QString &text, const QRectF &box, const QColor &colour)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    font.setBold(true);
    font.setPixelSize(40);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF from = path.boundingRect();
    QTransform fit;
    fit.translate(box.left(), box.top())
        .scale(box.width() / from.width(), box.height() / from.height())
        .translate(-from.left(), -from.top());
    p.fillPath(fit.map(path), colour);
}

QPolygonF octagon(QPointF centre, double radius)
{
    QPolygonF shape;
    for (int k = 0; k < 8; ++k) {
        const double a = qDegreesToRadians(22.5 + 45.0 * k);
        shape << centre + QPointF(radius * std::cos(a), radius * std::sin(a));
    }
    return shape;
}

void drawDial(QPainter &p)
{
    p.setPen(QPen(QColor(0x30, 0x38, 0x50), 1));
    p.setBrush(QColor(0x0C, 0x12, 0x30));
    p.drawRoundedRect(QRectF(0.5, 0.5, 23, 21), 4, 4);
    const QPointF pivot(12, 15);
    p.setPen(QPen(Qt::white, 1));
    for (int k = 0; k <= 6; ++k) {
        const double a = qDegreesToRadians(160.0 - k * 140.0 / 6);
        const QPointF dir(std::cos(a), -std::sin(a));
        p.drawLine(pivot + dir * 8.5, pivot + dir * (k % 3 == 0 ? 11.0 : 10.0));
    }
    const double needle = qDegreesToRadians(55.0);
    p.setPen(QPen(QColor(0x00, 0xC0, 0x00), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pivot, pivot + QPointF(std::cos(needle), -std::sin(needle)) * 9.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0xFF, 0x00));
    p.drawEllipse(pivot, 2, 2);
}

void drawStop(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x10, 0x10));
    p.drawPolygon(octagon({10, 10}, 10.3));
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(octagon({10, 10}, 8.2));
    fitText(p, QStringLiteral("STOP"), QRectF(3.5, 7.5, 13, 5), Qt::white);
}

void drawPrinter(QPainter &p)
{
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 1.5, 9, 7)); // paper going in
    p.setBrush(QColor(0x9A, 0xA0, 0xAA));
    p.drawRoundedRect(QRectF(1.5, 7.5, 17, 8), 1.5, 1.5); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 12.5, 11, 6)); // printed sheet
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.drawLine(QPointF(6.5, 15), QPointF(13.5, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0xC0, 0x00));
    p.drawEllipse(QPointF(15.5, 10), 1, 1); // power light
}

void drawFloppy(QPainter &p)
{
    p.setPen(QPen(QColor(0x10, 0x20, 0x50), 1));
    p.setBrush(QColor(0x26, 0x4C, 0xA8));
    p.drawPolygon(QPolygonF({{2.5, 2.5}, {15, 2.5}, {17.5, 5}, {17.5, 17.5}, {2.5, 17.5}}));
    p.setBrush(QColor(0xD0, 0xD4, 0xDA));
    p.drawRect(QRectF(5.5, 2.5, 8, 5)); // shutter
    p.setBrush(QColor(0x26, 0x4C, 0xA8));
    p.drawRect(QRectF(10, 3.5, 2, 3)); // its window
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 11, 7)); // label
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.drawLine(QPointF(6, 13), QPointF(14, 13));
    p.drawLine(QPointF(6, 15.5), QPointF(14, 15.5));
}

void drawOpenFolder(QPainter &p)
{
    p.setPen(QPen(QColor(0x8A, 0x60, 0x00), 1));
    p.setBrush(QColor(0xD8, 0xA8, 0x30));
    p.drawPolygon(QPolygonF({{1.5, 4.5}, {7, 4.5}, {8.5, 6}, {16.5, 6}, {16.5, 16.5}, {1.5, 16.5}}));
    p.setBrush(QColor(0xFF, 0xD8, 0x60));
    p.drawPolygon(QPolygonF({{4.5, 9.5}, {19, 9.5}, {16.5, 16.5}, {1.5, 16.5}})); // open flap
}

void drawSpreadsheet(QPainter &p)
{
    const QRectF sheet(1.5, 2.5, 17, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    p.setBrush(QColor(0x1E, 0x7B, 0x45));
    p.drawRect(QRectF(sheet.left(), sheet.top(), sheet.width(), 4)); // header row
    p.setPen(QPen(QColor(0x90, 0x98, 0x90), 1));
    for (double y : {10.0, 14.0})
        p.drawLine(QPointF(sheet.left(), y + 0.5), QPointF(sheet.right(), y + 0.5));
    for (double x : {6.0, 12.0})
        p.drawLine(QPointF(x + 0.5, sheet.top()), QPointF(x + 0.5, sheet.bottom()));
    p.setPen(QPen(QColor(0x14, 0x55, 0x30), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sheet);
}

void drawInfo(QPainter &p)
{
    p.setPen(QPen(QColor(0x10, 0x3C, 0x90), 1));
    p.setBrush(QColor(0x1E, 0x64, 0xD0));
    p.drawEllipse(QPointF(10, 10), 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(10, 5.5), 1.6, 1.6);
    p.drawRoundedRect(QRectF(8.6, 8, 2.8, 8), 0.8, 0.8);
}

void drawExit(QPainter &p)
{
    p.setPen(QPen(QColor(0x50, 0x30, 0x10), 1));
    p.setBrush(QColor(0xE8, 0xE4, 0xDC));
    p.drawRect(QRectF(2.5, 1.5, 10, 17)); // door frame
    p.setBrush(QColor(0x9A, 0x62, 0x2C));
    p.drawPolygon(QPolygonF({{2.5, 1.5}, {8.5, 3.5}, {8.5, 19}, {2.5, 18.5}})); // open door
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0xA0, 0x30));
    p.drawPolygon(QPolygonF(
        {{10, 8.5}, {14, 8.5}, {14, 5.5}, {19.5, 10}, {14, 14.5}, {14, 11.5}, {10, 11.5}})); // arrow going out
}

} // namespace

QIcon dialPicture()
{
    return picture({24, 22}, drawDial);
}

QIcon stopPicture()
{
    return picture({20, 20}, drawStop);
}

QIcon buttonPicture(ButtonPicture which)
{
    static const Drawing drawings[] = {drawPrinter, drawFloppy, drawOpenFolder, drawSpreadsheet, drawInfo, drawExit};
    return picture({20, 20}, drawings[static_cast<int>(which)]);
}

} // namespace kal::widgets
