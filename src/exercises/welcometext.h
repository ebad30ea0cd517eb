#pragma once

#include <QList>
#include <QString>

// The welcome text of the text panel: fifteen segments written one after another,
// each with its style.
namespace WelcomeText {

enum class Style
{
    Title,
    Body,
    Highlight,
    Exponent
};

struct Segment
{
    QString text; // line breaks are "\n"
    Style style;
};

const QList<Segment> &segments();

// Font of the whole text before the styles: "Arial", 10 points, black.
inline constexpr char baseFontFamily[] = "Arial";
inline constexpr double baseFontPoints = 10.0;

// Styles, in the panel's units: left indent in pixels, raise in twips.
inline constexpr double bodyIndentPixels = 20.0;
inline constexpr int exponentRaiseTwips = 75;
inline constexpr double exponentPoints = 8.0;
inline constexpr double titlePoints = 18.0;
inline constexpr int blueRed = 0, blueGreen = 0, blueBlue = 200; // RGB of title and highlights

} // namespace WelcomeText
