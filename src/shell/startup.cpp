#include "shell/startup.h"

#include "platform/designfonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <system_error>

#ifdef VZ_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace Startup {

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
}

} // namespace Startup
