#pragma once

#include <QFont>
#include <QStringList>

// The faces the program draws with. The windows were designed with Windows
// faces ("Arial", "MS Sans Serif", "Times New Roman"...); they are drawn with
// the metric-compatible Liberation faces, named here rather than left to the
// machine's font configuration, so that text takes the same room everywhere.
class DesignFonts
{
public:
    // Families that must be installed (Debian: fonts-liberation2, and
    // fonts-dejavu-core, which fontconfig draws the signs Liberation lacks
    // from).
    static QStringList requiredFamilies();
    // Those of requiredFamilies() the font database does not know.
    static QStringList missingFamilies();
    // The design face a family stands for, or `family` itself when it is
    // not one the program replaces.
    static QString substituteOf(const QString &family);
    // The default face of every window: Liberation Sans, 8 points.
    static QFont defaultFont();
    // Registers the substitutions and makes defaultFont() the application's.
    static void install();
};
