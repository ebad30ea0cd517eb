#include "shell/commandline.h"

#ifndef VZ_VERSION
#define VZ_VERSION "0"
#endif

CommandLine::CommandLine(const QStringList &arguments)
{
    // --help and --version win over anything else on the line.
    for (qsizetype i = 1; i < arguments.size() && arguments.at(i) != QLatin1String("--"); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            m_action = ShowHelp;
            m_text = helpText();
            return;
        }
        if (arg == QLatin1String("-v") || arg == QLatin1String("--version")) {
            m_action = ShowVersion;
            m_text = versionText();
            return;
        }
    }
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            m_action = Refuse;
            m_text = QStringLiteral("Option inconnue : %1\n"
                                    "« veruruzi --help » donne la liste des options.\n")
                         .arg(arg);
            return;
        } else if (m_file.isEmpty()) {
            m_file = arg;
        } else {
            m_action = Refuse;
            m_text = QStringLiteral("Un seul fichier à la fois : « %1 » est de trop.\n"
                                    "« veruruzi --help » donne la liste des options.\n")
                         .arg(arg);
            return;
        }
    }
}

QString CommandLine::helpText()
{
    return QStringLiteral(
        "Utilisation : veruruzi [option] [fichier]\n"
        "\n"
        "Veruruzi Zuziva, simulateur d'un gaz parfait.\n"
        "\n"
        "Fichier (facultatif) :\n"
        "  une configuration (.P04) ou un exercice (.E04) à ouvrir au démarrage.\n"
        "\n"
        "Options :\n"
        "  -h, --help      affiche cette aide et s'arrête\n"
        "  -v, --version   affiche la version et s'arrête\n"
        "  --              la suite est un nom de fichier, même s'il commence par -\n");
}

QString CommandLine::version()
{
    return QStringLiteral(VZ_VERSION);
}

QString CommandLine::versionText()
{
    return QStringLiteral("Veruruzi Zuziva %1\n").arg(version());
}
