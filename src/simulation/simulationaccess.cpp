// The figure for keyboard users and assistive technology: names, keys,
// focus frame and value announcements of the controls.

#include "platform/surfacewidget.h"
#include "simulation/figureaccessible.h"
#include "simulation/figurekeys.h"
#include "simulation/focusmarker.h"
#include "simulation/simulationview.h"
#include "simulation/valueannouncer.h"

#include <QLabel>
#include <QScrollBar>
#include <QSlider>

void SimulationView::setupAccess()
{
    // What assistive technology names the controls; a label that shows a
    // value keeps its text as its name.
    thermo->setAccessibleName(thermo->toolTip());
    sliderT->setAccessibleName(QStringLiteral("Réglage fin de la température"));
    Slidernb->setAccessibleName(Slidernb->toolTip());
    piston->setAccessibleDescription(
        QStringLiteral("Piston. Flèches : 0,1 mL ; Page précédente ou suivante : 1 mL ; "
                       "Début ou Fin : jusqu'en butée"));
    thermo->setAccessibleDescription(QStringLiteral(
        "Thermomètre. Flèches haut et bas : 0,1 degré ; Page précédente ou suivante : 10 degrés"));
    sliderT->setAccessibleDescription(QStringLiteral("Réglage fin de la température"));
    Slidernb->setAccessibleDescription(QStringLiteral("Quantité de matière"));
    poigaz->setAccessibleDescription(
        QStringLiteral("Vanne d'air : maintenir Espace pour l'ouvrir"));
    poivide->setAccessibleDescription(
        QStringLiteral("Vanne de vide : maintenir Espace pour l'ouvrir"));

    // The keyboard on the picture controls, in the order of Tab: piston,
    // thermometer and its scroll bar, amount slider, valves.
    auto *marker = new FocusMarker(this);
    marker->setObjectName(QStringLiteral("focusMarker"));
    FigureKeys::Controls keys;
    keys.piston = piston;
    keys.thermo = thermo;
    keys.sliderT = sliderT;
    keys.poigaz = poigaz;
    keys.poivide = poivide;
    new FigureKeys(m_model, keys, marker, [this](const QString &text) { setHint(text); }, this);
    const QList<QWidget *> chain = focusChain();
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));

    using Kind = FigureAccessible::Kind;
    auto *announcer = new ValueAnnouncer(m_model,
                       {{piston, Kind::Volume},
                        {thermo, Kind::Temperature},
                        {sliderT, Kind::FineTemperature},
                        {Slidernb, Kind::Amount},
                        {poigaz, Kind::AirValve},
                        {poivide, Kind::VacuumValve}},
                       this);
    announcer->setObjectName(QStringLiteral("announcer"));
}

QList<QWidget *> SimulationView::focusChain() const
{
    return {piston, thermo, sliderT, Slidernb, poigaz, poivide};
}
