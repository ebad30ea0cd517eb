// What the view shows, as a value for the figure's copies and prints.

#include "platform/surfacewidget.h"
#include "simulation/simulationview.h"

#include <QLabel>
#include <QPalette>

namespace {

// The surface image is cropped from its top-left corner to the widget's current size, so only the
// part the widget shows is kept.
PlacedPicture shownSurface(const SurfaceWidget *widget)
{
    PlacedPicture placed;
    placed.image = widget->surface()->Image().copy(0, 0, widget->width(), widget->height());
    placed.pos = widget->pos();
    return placed;
}

// A label with no pixmap leaves the image null, and only its position is recorded.
PlacedPicture shownPicture(const QLabel *label)
{
    PlacedPicture placed;
    const QPixmap pixmap = label->pixmap();
    if (!pixmap.isNull())
        placed.image = pixmap.toImage();
    placed.pos = label->pos();
    return placed;
}

LabelSnapshot labelState(const QLabel *label)
{
    LabelSnapshot state;
    state.text = label->text();
    state.geometry = label->geometry();
    state.font = label->font();
    // The colour is read from the label's foreground role, the role its text is drawn with.
    state.colour = label->palette().color(label->foregroundRole());
    return state;
}

} // namespace

// Gathers the window's background image and the state of each shown element into one value, so a
// copy or print is made from the figure as it stands, without the widgets themselves.
FigureSnapshot SimulationView::figureSnapshot() const
{
    FigureSnapshot figure;
    figure.window = m_fond.Image();
    figure.enceinte = shownSurface(enceinte);
    figure.piston = shownPicture(piston);
    figure.thermo = shownSurface(thermo);
    figure.Shape1 = Shape1->geometry();
    figure.Shape3 = Shape3->geometry();
    figure.aiguille = m_aiguille;
    figure.poigaz = shownPicture(poigaz);
    figure.poivide = shownPicture(poivide);
    figure.Label1 = labelState(Label1);
    figure.Label2 = labelState(Label2);
    figure.Label4 = labelState(Label4);
    figure.Label5 = labelState(Label5);
    figure.Label6 = labelState(Label6);
    figure.labeln = labelState(labeln);
    figure.Label7 = labelState(Label7);
    figure.Label8 = labelState(Label8);
    figure.LabelT = labelState(LabelT);
    return figure;
}
