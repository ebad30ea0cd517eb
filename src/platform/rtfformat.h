#pragma once

#include <QTextFormat>

// What the rich-text reader and writer agree on when they meet in a QTextDocument.
namespace RtfFormat {

// Lengths in a document are pixels at 96 dots per inch; rich text counts twips
// (1/1440 inch).
inline constexpr double twipsPerPixel = 15.0;

// A character format raised or lowered by \upN or \dnN keeps N here, in half-points
// (positive up), so that the exact offset is written back.
inline constexpr int offsetProperty = QTextFormat::UserProperty + 0x5201;

// Text raised or lowered and shown smaller, as word processors write it with
// {\*\updnprop N} beside \upM or \dnM: the proportion N (in 1/100 of a percent) and the
// size of the text around it, in half-points, are kept here so that they are written
// back unchanged. Such text is a superscript or a subscript for assistive technology.
inline constexpr int proportionProperty = QTextFormat::UserProperty + 0x5202;
inline constexpr int fullSizeProperty = QTextFormat::UserProperty + 0x5203;

// Pictures read from rich text are image resources named "rtfimage:N"; the bytes of
// the picture as read (PNG or JPEG) are kept beside them as a resource named
// "rtfblip:N", so that a picture is written back unchanged.
inline constexpr char imageScheme[] = "rtfimage";
inline constexpr char blipScheme[] = "rtfblip";

// The baseline offset (percent of the font height) that stands for a raise of
// `halfPoints` in a font of `pointSize` points.
inline double baselinePercent(int halfPoints, double pointSize)
{
    return pointSize > 0 ? halfPoints * 50.0 / pointSize : 0.0;
}

} // namespace RtfFormat
