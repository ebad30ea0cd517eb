#include "output/figurecomposer.h"

#include "simulation/figuresnapshot.h"
#include "platform/surface.h"

namespace {

// Palette colours used by the compositions.
const QColor kDarkBlue(0, 0, 128); // palette 1, the needle
const QColor kGrey(128, 128, 128); // palette 8, the piston rod
const QColor kRed(255, 0, 0);      // palette 12, the thermometer column

// Clears the picture to white and gives it its size.
void clearAndSize(Surface &picture, QSize size)
{
    picture.Cls();
    picture.resize(size.width(), size.height());
    picture.Cls();
}

void drawPlaced(Surface &picture, const PlacedPicture &placed, QPoint offset)
{
    picture.PaintPicture(placed.image, placed.pos.x() - offset.x(), placed.pos.y() - offset.y());
}

// The piston rod: a box outlined in black, filled grey.
void drawRod(Surface &picture, const QRect &rod, QPoint offset)
{
    picture.FillStyle = Surface::FillSolid;
    picture.FillColor = kGrey;
    const double left = rod.x() - offset.x();
    const double top = rod.y() - offset.y();
    picture.box(left, top, left + rod.width(), top + rod.height(), Qt::black);
}

void setFontSize(QFont &font, const QFont &from)
{
    if (from.pointSizeF() > 0)
        font.setPointSizeF(from.pointSizeF());
    else if (from.pixelSize() > 0)
        font.setPixelSize(from.pixelSize());
}

// Face, size, bold and italic of the label go to the picture's font.
void takeFont(Surface &picture, const QFont &from, bool italic)
{
    QFont font = picture.Font;
    font.setFamilies(from.families().isEmpty() ? QStringList{from.family()} : from.families());
    setFontSize(font, from);
    font.setBold(from.bold());
    font.setItalic(italic);
    picture.Font = font;
}

void printAt(Surface &picture, const QString &text, double x, double y)
{
    picture.CurrentX = x;
    picture.CurrentY = y;
    picture.Print(text);
}

// A label's caption centred in the label's width.
void printCentred(Surface &picture, const LabelSnapshot &label, int offsetY)
{
    takeFont(picture, label.font, label.font.italic());
    picture.ForeColor = label.colour;
    const double x =
        label.geometry.x() + (label.geometry.width() - picture.TextWidth(label.text)) / 2.0;
    printAt(picture, label.text, x, label.geometry.y() - offsetY);
}

} // namespace

namespace FigureComposer {

void composeWholeFigure(Surface &Picture1, const FigureSnapshot &figure)
{
    const QPoint offset = WholeSource.topLeft();

    clearAndSize(Picture1, WholeSize);
    Picture1.PaintPicture(figure.window, 0, 0, WholeSource);
    drawPlaced(Picture1, figure.enceinte, offset);
    drawPlaced(Picture1, figure.piston, offset);
    drawPlaced(Picture1, figure.thermo, offset);

    Picture1.line(figure.aiguille.x1(), figure.aiguille.y1() - offset.y(), figure.aiguille.x2(),
                  figure.aiguille.y2() - offset.y(), kDarkBlue);

    drawRod(Picture1, figure.Shape1, offset);

    // The thermometer column, its place inside the thermometer box.
    const QRect &column = figure.Shape3;
    const QPoint thermo = figure.thermo.pos;
    Picture1.filledBox(thermo.x() + column.x(), thermo.y() + column.y() - offset.y(),
                       thermo.x() + column.x() + column.width() - 1,
                       thermo.y() + column.y() + column.height() - offset.y(), kRed);

    drawPlaced(Picture1, figure.poigaz, offset);
    drawPlaced(Picture1, figure.poivide, offset);

    // Readouts. The volume stays upright and is written at the top edge.
    takeFont(Picture1, figure.Label1.font, false);
    Picture1.ForeColor = figure.Label1.colour;
    printAt(Picture1, figure.Label1.text, figure.Label1.geometry.x(), 0);

    printCentred(Picture1, figure.Label2, offset.y());
    printCentred(Picture1, figure.Label4, offset.y());
    printCentred(Picture1, figure.Label5, offset.y());
    printCentred(Picture1, figure.Label6, offset.y());

    takeFont(Picture1, figure.labeln.font, figure.labeln.font.italic());
    Picture1.ForeColor = figure.labeln.colour;
    printAt(Picture1, figure.labeln.text, figure.labeln.geometry.x(),
            figure.labeln.geometry.y() - offset.y());

    // The exponent and the unit take only their size: face, weight, slant
    // and colour stay those of the amount.
    setFontSize(Picture1.Font, figure.Label7.font);
    printAt(Picture1, figure.Label7.text, figure.Label7.geometry.x(),
            figure.Label7.geometry.y() - offset.y());
    setFontSize(Picture1.Font, figure.Label8.font);
    printAt(Picture1, figure.Label8.text, figure.Label8.geometry.x(),
            figure.Label8.geometry.y() - offset.y());

    takeFont(Picture1, figure.LabelT.font, figure.LabelT.font.italic());
    Picture1.ForeColor = figure.LabelT.colour;
    printAt(Picture1, figure.LabelT.text, figure.LabelT.geometry.x(),
            figure.LabelT.geometry.y() - offset.y());
}

void composeCylinder(Surface &Picture1, const FigureSnapshot &figure)
{
    const QPoint offset = CylinderSource.topLeft();

    clearAndSize(Picture1, CylinderSize);
    Picture1.PaintPicture(figure.window, 0, 0, CylinderSource);
    drawPlaced(Picture1, figure.enceinte, offset);
    drawPlaced(Picture1, figure.piston, offset);
    drawRod(Picture1, figure.Shape1, offset);
}

void release(Surface &Picture1)
{
    Picture1.Cls();
    Picture1.resize(IdleSize.width(), IdleSize.height());
    Picture1.Cls();
}

} // namespace FigureComposer
