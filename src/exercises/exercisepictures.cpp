#include "exercises/exercisepictures.h"

#include <QString>

// The resources of a static library are registered by hand, from outside
// any namespace.
static void loadResources()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(exercises);
        return true;
    }();
    (void)loaded;
}

namespace {

QPixmap picture(const char *name)
{
    loadResources();
    return QPixmap(QStringLiteral(":/exercises/") + QLatin1String(name));
}

} // namespace

namespace ExercisePictures {

QPixmap tab()
{
    return picture("onglet.png");
}

QPixmap marker(bool lit)
{
    return picture(lit ? "etoile-allumee.png" : "etoile-eteinte.png");
}

QIcon openIcon()
{
    return QIcon(picture("ouvrir.png"));
}

QIcon closeIcon()
{
    return QIcon(picture("fermer.png"));
}

QPixmap hourglass()
{
    return picture("sablier.png");
}

} // namespace ExercisePictures
