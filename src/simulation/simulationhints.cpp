// The texts of the hint line under the figure.

#include "simulation/simulationview.h"

// Static like every text here, so callers need no view to get it; it is shown in the hint line
// once a copy of the figure is made.
QString SimulationView::msgcopie()
{
    return QStringLiteral(
        "L'image est copiée: vous pouvez la retrouver depuis toute application Windows (coller)");
}

// The fallback of Form_MouseMove: shown wherever the pointer moves over the window's own
// background outside the manometer's dial.
QString SimulationView::hintStart()
{
    return QStringLiteral("Vous pouvez modifier les paramètres,\nouvrir une configuration ou un "
                          "exercice");
}

QString SimulationView::hintVolume()
{
    return QStringLiteral(
        "Pour modifier le volume de l'enceinte, déplacer le piston sur la figure avec la souris");
}

QString SimulationView::hintEnceinte()
{
    return QStringLiteral("Modifier V avec le piston, la température avec le thermomètre et n "
                          "avec les bouteilles");
}

QString SimulationView::hintTemperature()
{
    return QStringLiteral("Utiliser la souris sur le thermomètre pour modifier la température et "
                          "les boutons pour affiner");
}

QString SimulationView::hintAmount()
{
    return QStringLiteral("Utiliser les bouteilles ou le curseur pour modifier la quantité de "
                          "matière dans l'enceinte");
}

// Shown only by Form_MouseMove, for points strictly inside x 70 to 210 and y 270 to 410 of the
// window.
QString SimulationView::hintPressure()
{
    return QStringLiteral(
        "Pour modifier la pression, changer la quantité de matière, la température ou le volume");
}
