#pragma once

#include <QString>
#include <QStringList>

// The program's command line: `veruruzi [--help] [--version] [fichier]`.
class CommandLine
{
public:
    enum Action { Run, ShowHelp, ShowVersion, Refuse };

    // Reads the arguments, the program's name first.
    explicit CommandLine(const QStringList &arguments);

    Action action() const { return m_action; }
    // The configuration or exercise to open, or empty.
    QString file() const { return m_file; }
    // What to print: the help, the version, or why the line is refused.
    QString text() const { return m_text; }

    // The version, as the build names it.
    static QString version();
    static QString helpText();
    static QString versionText();

private:
    Action m_action = Run;
    QString m_file;
    QString m_text;
};
