/*
 * Reads and writes the user's zoom and full-screen choice; load starts from the struct's defaults
 * and replaces each value only when the stored one can be read.
 */
#include "shell/zoomchoice.h"

#include "shell/zoomfit.h"

#include <QSettings>

namespace {

const QString kZoomKey = QStringLiteral("affichage/zoom");
const QString kFullScreenKey = QStringLiteral("affichage/pleinEcran");

} // namespace

ZoomChoice ZoomChoice::load(QSettings &settings)
{
    ZoomChoice choice;
    bool ok = false;
    const int percent = settings.value(kZoomKey).toInt(&ok);
    // A zoom that is no integer keeps 100; one between steps or out of range is moved to the
    // nearest step, e.g. 112 gives 100.
    if (ok)
        choice.percent = ZoomFit::snap(percent);
    const QVariant full = settings.value(kFullScreenKey);
    // Only "true" or "1", in any case and with spaces trimmed, count as full screen.
    const QString text = full.toString().trimmed().toLower();
    choice.fullScreen = text == QLatin1String("true") || text == QLatin1String("1");
    return choice;
}

void ZoomChoice::save(QSettings &settings) const
{
    settings.setValue(kZoomKey, percent);
    settings.setValue(kFullScreenKey, fullScreen);
}
