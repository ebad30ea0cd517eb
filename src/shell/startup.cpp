#include "shell/startup.h"

#include "platform/designfonts.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include <system_error>

#ifdef VZ_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// A plain widget that is a window of its own (the main window) is a window
// to a screen reader, with its title as its name; Qt would call it a pane.
QAccessibleInterface *plainWindow(const QString &className, QObject *object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

} // namespace

namespace Startup {

void installAccessibility()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(plainWindow);
    installed = true;
}

FontConfiguration::FontConfiguration()
{
#ifdef VZ_HAVE_FONTCONFIG
    // Fontconfig is thread-safe; loading it twice at once would only waste
    // the work, and wait() comes before Qt's first call. Without a thread,
    // Qt loads it itself when it first needs it.
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
    }
#endif
}

FontConfiguration::~FontConfiguration()
{
    wait();
}

void FontConfiguration::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void configure(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Veruruzi Zuziva"));
    QApplication::setOrganizationName(QStringLiteral("Veruruzi"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    // Standard buttons and dialogs speak French.
    auto *qtTranslator = new QTranslator(&app);
    if (qtTranslator->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTranslator);

    DesignFonts::install();
    installAccessibility();
}

} // namespace Startup
