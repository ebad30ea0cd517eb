#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The program's command line: `veruruzi [--help] [--version] [fichier]`.
// It is read before the application object is made, and Qt is given the
// program's name alone: an option that --help does not list (Qt's own
// -platform, -stylesheet, -display... included) is refused without a screen
// and never reaches Qt.
class CommandLine
{
public:
    enum Action { Run, ShowHelp, ShowVersion, Refuse };

    // Reads the arguments, the program's name first.
    explicit CommandLine(const QStringList &arguments);
    // Reads main()'s arguments (in the local 8-bit encoding).
    static CommandLine fromMain(int argc, char *argv[]);

    // For an action other than Run: prints the help or the version (on the
    // standard output) or why the line is refused (on the standard error),
    // and returns the program's exit status (0, or 2 for a refusal).
    int answer() const;

    Action action() const { return m_action; }
    // The configuration or exercise to open, or empty.
    QString file() const { return m_file; }
    // What to print: the help, the version, or why the line is refused.
    QString text() const { return m_text; }

    // The version, as the build names it.
    static QString version();
    static QString helpText();
    static QString versionText();

    // Why the file named on the line is not opened, in French and naming it:
    // it is missing, a folder, or neither a configuration (.P04) nor an
    // exercise (.E04). Empty for a name ending in .P04 or .E04, whose
    // opening checks the file itself.
    static QString fileProblem(const QString &path);
    // Shows fileProblem(path) in a message box over the window.
    static void tellUnopened(QWidget *window, const QString &path);

private:
    Action m_action = Run;
    QString m_file;
    QString m_text;
};
