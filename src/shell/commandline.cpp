/*
 * Reads the program's arguments into one action and at most one file name, prints the answer for
 * the non-Run actions, and explains in French why a named file will not be opened. The constructor
 * reads the line twice. The first pass, up to "--", looks only for help or version, so "-x --help"
 * still shows the help. The second pass refuses an unknown option or a second name and keeps the
 * first name. fileProblem and tellUnopened are called later, once a window exists.
 */
#include "shell/commandline.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>

#ifndef VZ_VERSION
// Without a version from the build, version() returns "0".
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
        // Only the first "--" ends the options. A second one is then taken as a file name.
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            // The first refusal ends the reading, so later arguments are never looked at.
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

CommandLine CommandLine::fromMain(int argc, char *argv[])
{
    QStringList arguments;
    // argv[0] stays in the list because the constructor skips index 0.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return CommandLine(arguments);
}

int CommandLine::answer() const
{
    const bool refused = m_action == Refuse;
    // For Run, m_text is empty, so nothing is printed and the status is 0.
    std::fputs(m_text.toLocal8Bit().constData(), refused ? stderr : stdout);
    return refused ? 2 : 0;
}

QString CommandLine::fileProblem(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toUpper();
    // The suffix test ignores case: "essai.p04" gives an empty answer without the file being
    // looked at.
    if (suffix == QLatin1String("P04") || suffix == QLatin1String("E04"))
        return {};
    const QString name = QDir::toNativeSeparators(info.absoluteFilePath());
    // The checks run in order: missing, folder, not a regular file, then wrong suffix for an
    // ordinary file.
    QString why;
    if (!info.exists())
        why = QString::fromUtf8("Le fichier %1 est introuvable.").arg(name);
    else if (info.isDir())
        why = QString::fromUtf8("%1 est un dossier, pas un fichier.").arg(name);
    else if (!info.isFile())
        why = QString::fromUtf8("%1 n'est pas un fichier ordinaire (tube, périphérique ou "
                                "socket).")
                  .arg(name);
    else
        why = QString::fromUtf8("Le fichier %1 n'est ni une configuration (.P04) ni un "
                                "exercice (.E04).")
                  .arg(name);
    why += QString::fromUtf8("\n\nVeruruzi Zuziva ouvre au démarrage une configuration (.P04) "
                             "ou un exercice (.E04).");
    // A .csv name also gets the way to import it through the table's menu.
    if (suffix == QLatin1String("CSV"))
        why += QString::fromUtf8(" Pour lire un tableau CSV, afficher le tableau de valeurs "
                                 "(« Tableau ») et choisir « Importer un tableau (CSV)… » dans "
                                 "son menu.");
    return why;
}

void CommandLine::tellUnopened(QWidget *window, const QString &path)
{
    const QString why = fileProblem(path);
    // An empty answer means the file will be opened, so no box is shown.
    if (!why.isEmpty())
        QMessageBox::warning(window, QStringLiteral("Veruruzi Zuziva"), why);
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
