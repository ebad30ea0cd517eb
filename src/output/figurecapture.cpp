/*
 * Copies the figure's current look from a SimulationView into a FigureSnapshot: the background
 * image, the shown part of each surface widget, label pixmaps, the needle and the geometry of two
 * shapes, and the text, geometry, font and colour of each readout label. A missing widget leaves
 * its entry default-constructed.
 */
#include "output/figurecapture.h"

#include "platform/surface.h"
#include "platform/surfacewidget.h"
#include "simulation/simulationview.h"

#include <QLabel>

namespace {

// What a surface widget shows: the top-left part of its surface, the
// widget's size.
PlacedPicture shownSurface(const SurfaceWidget *widget)
{
    PlacedPicture placed;
    if (!widget || !widget->surface())
        return placed;
    // A 400 x 300 surface in a 200 x 150 widget gives a 200 x 150 image.
    placed.image = widget->surface()->Image().copy(0, 0, widget->width(), widget->height());
    // Positions are the widget's, relative to its parent.
    placed.pos = widget->pos();
    return placed;
}

PlacedPicture shownPicture(const QLabel *label)
{
    PlacedPicture placed;
    if (!label)
        return placed;
    const QPixmap pixmap = label->pixmap();
    // A label without a picture keeps a null image but still records its place.
    if (!pixmap.isNull())
        placed.image = pixmap.toImage();
    placed.pos = label->pos();
    return placed;
}

LabelSnapshot labelState(const QLabel *label)
{
    LabelSnapshot state;
    if (!label)
        return state;
    state.text = label->text();
    state.geometry = label->geometry();
    state.font = label->font();
    // The colour is the one the label draws its text with.
    state.colour = label->palette().color(label->foregroundRole());
    return state;
}

} // namespace

FigureSnapshot captureFigure(SimulationView &view)
{
    FigureSnapshot figure;
    // The whole background image is kept.
    figure.window = view.fond().Image();
    figure.enceinte = shownSurface(view.enceinte);
    figure.piston = shownPicture(view.piston);
    figure.thermo = shownSurface(view.thermo);
    if (view.Shape1)
        figure.Shape1 = view.Shape1->geometry();
    if (view.Shape3)
        figure.Shape3 = view.Shape3->geometry();
    figure.aiguille = view.aiguille;
    figure.poigaz = shownPicture(view.poigaz);
    figure.poivide = shownPicture(view.poivide);

    figure.Label1 = labelState(view.Label1);
    figure.Label2 = labelState(view.Label2);
    figure.Label4 = labelState(view.Label4);
    figure.Label5 = labelState(view.Label5);
    figure.Label6 = labelState(view.Label6);
    figure.labeln = labelState(view.labeln);
    figure.Label7 = labelState(view.Label7);
    figure.Label8 = labelState(view.Label8);
    figure.LabelT = labelState(view.LabelT);
    return figure;
}
