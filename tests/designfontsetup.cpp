// Linked into every test: windows under test draw with the program's own
// faces, whatever fonts the machine would choose by itself.
#include "platform/designfonts.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {

void installDesignFonts()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        DesignFonts::install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installDesignFonts)
