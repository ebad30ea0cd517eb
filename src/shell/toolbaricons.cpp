#include "shell/toolbaricons.h"

// The pictures are files of the program's resources (at global scope: the
// resource's initialiser is declared where it is called).
static void loadToolbarPictures()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(toolbar);
        return true;
    }();
    (void)loaded;
}

namespace {

// A 20 x 20 picture of the toolbar.
QIcon picture(const char *name)
{
    loadToolbarPictures();
    return QIcon(QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(name)));
}

} // namespace

namespace ToolbarIcons {

QIcon ouvrir()
{
    return picture("ouvrir");
}

QIcon enregistrer()
{
    return picture("enregistrer");
}

QIcon copier()
{
    return picture("copier");
}

QIcon imprimer()
{
    return picture("imprimer");
}

QIcon tableau()
{
    return picture("tableau");
}

QIcon calculatrice()
{
    return picture("calculatrice");
}

QIcon cours()
{
    return picture("cours");
}

QIcon aide()
{
    return picture("aide");
}

QIcon fermer()
{
    return picture("fermer");
}

QIcon application()
{
    loadToolbarPictures();
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/toolbar/application-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace ToolbarIcons
