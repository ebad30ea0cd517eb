/*
 * Builds the welcome text's segment list once, on the first call, in a function-local static, and
 * returns a reference to that same list on every call. The panel writes the segments in list
 * order, so their texts joined together make the whole text, and each style applies to its own
 * segment only.
 */
#include "exercises/welcometext.h"

namespace WelcomeText {

const QList<Segment> &segments()
{
    static const QList<Segment> list = [] {
        // Each literal is decoded as UTF-8 so that the accented letters come out as the right
        // characters.
        const auto s = [](const char *utf8) { return QString::fromUtf8(utf8); };
        return QList<Segment>{
            {s("\n"), Style::Title},
            {s("\nCette application permet de simuler le comportement d'un gaz parfait à "
               "l'échelle microscopique. \n"),
             Style::Body},
            {s("Ici, 10"), Style::Body},
            {s("-3"), Style::Exponent},
            {s(" mol de gaz est représentée par 100 particules alors qu'en réalité, elle est "
               "constituée de\n602 000 000 000 000 000 000 atomes ou molécules!\n\nPour "
               "modifier:\n\n"),
             Style::Body},
            {s("- le volume : "), Style::Highlight},
            {s("déplacer le piston sur la figure,\n\n"), Style::Body},
            {s("- la température : "), Style::Highlight},
            {s("utiliser la souris directement sur le thermomètre ou les boutons pour affiner "
               "le réglage,\n\n"),
             Style::Body},
            {s("- la quantité de matière : "), Style::Highlight},
            {s("ouvrir et fermer les vannes sur les bouteilles (air/vide) ou déplacer le "
               "curseur.\n\nLa figure obtenue peut être imprimée ou placée dans le "
               "presse-papiers pour la coller dans une autre application.\n\n"),
             Style::Body},
            {s("Vous pouvez obtenir l'énoncé d'un exercice "), Style::Body},
            {s("dans cette fenêtre en appuyant sur l'onglet "), Style::Body},
            {s("Exercices"), Style::Highlight},
            {s("."), Style::Body},
        };
    }();
    // The list is static, so the reference stays valid for the rest of the program and is never
    // rebuilt.
    return list;
}

} // namespace WelcomeText
