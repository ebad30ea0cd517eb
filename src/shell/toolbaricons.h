#pragma once

#include <QIcon>

// The pictures of the main window's toolbar buttons and the program's icon,
// from its picture files.
namespace ToolbarIcons {
QIcon ouvrir();
QIcon enregistrer();
QIcon copier();
QIcon imprimer();
QIcon tableau();
QIcon calculatrice();
QIcon cours();
QIcon aide();
QIcon fermer();
QIcon application(); // the program's own icon
} // namespace ToolbarIcons
