#include "platform/designfonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace {

const QString sans = QStringLiteral("Liberation Sans");
const QString serif = QStringLiteral("Liberation Serif");
const QString mono = QStringLiteral("Liberation Mono");
const QString signs = QStringLiteral("DejaVu Sans");

struct Substitution
{
    const char *family;
    const QString &face;
};

// Windows faces found in the design and in exercise texts, and the generic
// names fontconfig would otherwise resolve to whatever the machine has.
const Substitution substitutions[] = {
    {"Arial", sans},
    {"Helvetica", sans},
    {"MS Sans Serif", sans},
    {"Microsoft Sans Serif", sans},
    {"MS Shell Dlg", sans},
    {"MS Shell Dlg 2", sans},
    {"Tahoma", sans},
    {"Verdana", sans},
    {"System", sans},
    {"Sans Serif", sans},
    {"sans-serif", sans},
    {"Times New Roman", serif},
    {"Times", serif},
    {"MS Serif", serif},
    {"Serif", serif},
    {"serif", serif},
    {"Courier New", mono},
    {"Courier", mono},
    {"Monospace", mono},
    {"monospace", mono},
};

} // namespace

QStringList DesignFonts::requiredFamilies()
{
    return {sans, serif, mono, signs};
}

QStringList DesignFonts::missingFamilies()
{
    QStringList missing;
    for (const QString &family : requiredFamilies()) {
        if (!QFontDatabase::hasFamily(family))
            missing.append(family);
    }
    return missing;
}

QString DesignFonts::substituteOf(const QString &family)
{
    for (const Substitution &s : substitutions) {
        if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) == 0)
            return s.face;
    }
    return family;
}

QFont DesignFonts::defaultFont()
{
    // Every text is in Latin script, which needs no OpenType shaping:
    // glyphs come straight from the character map, with the font's kerning
    // table, at a fraction of the cost.
    QFont font(sans);
    font.setPointSize(8);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void DesignFonts::install()
{
    // Should a Liberation face be missing, DejaVu stands in for it rather
    // than whatever the machine happens to have.
    for (const Substitution &s : substitutions)
        QFont::insertSubstitutions(QLatin1String(s.family), {s.face, signs});
    for (const QString &face : {sans, serif, mono})
        QFont::insertSubstitution(face, signs);
    QGuiApplication::setFont(defaultFont());
}
