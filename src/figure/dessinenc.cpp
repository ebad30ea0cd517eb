#include "figure/dessinenc.h"

#include "core/rounding.h"

#include <cmath>

namespace {

// The 16-colour palette entries the figure uses.
const QColor kBlack(0, 0, 0);           // 0
const QColor kDarkBlue(0, 0, 128);      // 1
const QColor kDarkCyan(0, 128, 128);    // 3
const QColor kLightGrey(192, 192, 192); // 7
const QColor kGrey(128, 128, 128);      // 8
const QColor kCyan(0, 255, 255);        // 11
const QColor kRed(255, 0, 0);           // 12
const QColor kWhite(255, 255, 255);     // 15
const QColor kWall(100, 200, 200);      // glass walls of the cylinder

constexpr int kCylinderRight = 760; // fixed right end of the cylinder, window pixels

// A loop over a real counter: the counter accumulates its step by repeated
// addition and the loop ends when it exceeds its end value.
template <typename Body> void forReal(double from, double to, double step, Body body)
{
    for (double a = from; a <= to; a += step)
        body(a);
}

// Text with its top-left corner at (x, y).
void printAt(Surface &s, double x, double y, const QString &text)
{
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print(text);
}

void setFontSize(Surface &s, int points)
{
    s.Font.setPointSize(points);
}

// A. The enclosure's gradient (its background picture from now on) and the
// teal gradient of the cylinder behind it on the window.
void drawBackgrounds(Surface &fond, Surface &enceinte, const FigureLayout &l)
{
    const double L = l.enceinteLeft;
    const double T = l.enceinteTop;
    const double H = l.enceinteHeight;
    enceinte.resize(680, l.enceinteHeight);
    const int last = nintInt(H / 2);
    for (int i = 0; i <= last; ++i) {
        const int c = nintInt(2 * i / H * 100 + 130);
        const QColor teal(100, c, c);
        fond.line(L, T + i, kCylinderRight, T + i, teal);
        fond.line(L, T + H - i, kCylinderRight, T + H - i, teal);
        const QColor shade(c, c, nintInt(c * 0.9));
        enceinte.line(0, i, enceinte.width(), i, shade);
        enceinte.line(0, H - i, enceinte.width(), H - i, shade);
    }
    enceinte.setPicture(enceinte.Image());
    enceinte.resize(l.pistonLeft - l.enceinteLeft - 4, l.enceinteHeight);
}

// B. Glass walls and the rounded left end.
void drawCylinder(Surface &fond, const FigureLayout &l)
{
    const double L = l.enceinteLeft;
    const double T = l.enceinteTop;
    const double H = l.enceinteHeight;
    const double R = kCylinderRight;
    fond.FillStyle = Surface::FillSolid;
    fond.FillColor = kWall;
    const double yb = T + std::floor(H / 2 + 0.5) - 1;
    fond.circle(L, yb, 96, kBlack, std::nullopt, std::nullopt, 4); // B1
    fond.box(L - 1, T - 16, R, T - 1, kBlack);                     // B2
    fond.box(L - 1, T + H, R, T + H + 15, kBlack);                 // B3
    fond.FillStyle = Surface::FillTransparent;
    fond.line(L - 1, T - 15, L - 1, T + H + 14, kWall);   // B4
    fond.line(L - 1, T - 1, L - 1, T + H + 1, kBlack);    // B5
    fond.circle(L, yb, 94, kCyan, 1.57, 4.71, 4);         // B6
    fond.line(L, T - 14, R, T - 14, kCyan);               // B7
    fond.line(L - 1, T + H + 2, R, T + H + 2, kCyan);     // B8
    fond.line(L - 1, T - 2, R, T - 2, kDarkCyan);         // B9
    fond.line(L, T + H + 14, R, T + H + 14, kDarkCyan);   // B10
    fond.line(L - 1, T - 3, R, T - 3, kDarkCyan);         // B11
    fond.line(L, T + H + 13, R, T + H + 13, kDarkCyan);   // B12
    fond.line(L - 2, T - 3, L - 2, T + H + 3, kDarkCyan); // B13
    fond.line(L - 3, T - 2, L - 3, T + H + 2, kDarkCyan); // B14
}

// C. Volume scale: a small tick every 10 pixels (1 mL), a large tick and a
// label every 100 pixels (10 mL).
void drawVolumeScale(Surface &fond, const FigureLayout &l)
{
    const int L = l.enceinteLeft;
    const double T = l.enceinteTop;
    const double H = l.enceinteHeight;
    for (int x = L; x <= kCylinderRight; x += 10) {
        const float hundreds = static_cast<float>(x - L) / 100.0f;
        if (hundreds != std::floor(hundreds))
            fond.line(x, T - 10, x, T - 6, kBlack);
    }
    fond.line(kCylinderRight, T, kCylinderRight, T + H, kBlack);
    fond.ForeColor = kBlack;
    setFontSize(fond, 8);
    int k = 0;
    for (int x = L; x <= kCylinderRight; x += 100) {
        fond.line(x, T - 15, x, T - 13, kBlack);
        fond.line(x, T - 4, x, T - 1, kBlack);
        const QString text = QString::number(k);
        printAt(fond, x - fond.TextWidth(text) / 2.0, T - 15, text);
        k += 10;
    }
}

// D. Pipes from the cylinder's left end down to the two valves.
void drawPipes(Surface &fond, const FigureLayout &l)
{
    const double L = l.enceinteLeft;
    const double y0 = nint(l.enceinteTop + l.enceinteHeight - 30);
    fond.filledBox(L - 27, y0, L, y0 + 5, kBlack);                // D1
    fond.filledBox(L - 27, y0, L - 22, y0 + 218, kBlack);         // D2
    fond.filledBox(L + 140, y0 + 173, L + 200, y0 + 178, kBlack); // D3
    fond.filledBox(L + 140, y0 + 173, L + 145, y0 + 258, kBlack); // D4
    fond.filledBox(L + 140, y0 + 253, L + 200, y0 + 258, kBlack); // D5
    fond.line(L + 141, y0 + 174, L + 141, y0 + 258, kGrey);       // D6
    fond.filledBox(L - 27, y0 + 213, L + 143, y0 + 218, kBlack);  // D7
    fond.line(L - 26, y0 + 1, L, y0 + 1, kGrey);                  // D8
    fond.line(L - 26, y0 + 1, L - 26, y0 + 217, kGrey);           // D9
    fond.line(L - 21, y0 + 214, L + 140, y0 + 214, kGrey);        // D10
    fond.line(L + 141, y0 + 174, L + 200, y0 + 174, kGrey);       // D11
    fond.line(L + 146, y0 + 254, L + 200, y0 + 254, kGrey);       // D12
}

// F. The dial manometer; sets the needle's pivot and centres the pressure
// label under it.
void drawManometer(Surface &fond, FigureLayout &l)
{
    const double L = l.enceinteLeft;
    const double T = l.enceinteTop;
    const double H = l.enceinteHeight;
    const double xc = L + 60;
    const double yc = T + H + 100;
    const double yb2 = nint(T + H);

    fond.FillStyle = Surface::FillSolid; // F1
    fond.FillColor = kGrey;
    fond.box(L + 55, yb2, L + 65, yb2 + 80, kBlack);          // F2
    fond.line(L + 57, yb2 + 1, L + 57, yb2 + 80, kLightGrey); // F3
    fond.FillColor = kWhite;                                  // F4
    fond.circle(xc, yc, 75, kBlack);
    fond.FillColor = kDarkBlue; // F5
    fond.circle(xc, yc, 5, kDarkBlue);
    fond.FillStyle = Surface::FillTransparent; // F6
    fond.DrawWidth = 3;
    fond.circle(xc, yc, 72, kLightGrey);
    fond.DrawWidth = 1;
    fond.circle(xc, yc, 70, kGrey, 0.785, 3.927); // F7
    fond.circle(xc, yc, 74, kGrey, 0.0, 0.785);   // F8
    fond.circle(xc, yc, 74, kGrey, 3.927, 6.28);  // F9
    l.aiguillePivot = QPointF(xc, yc);            // F10
    fond.circle(xc, yc, 69, kBlack);              // F11
    forReal(2, 7.3, 6.28 / 100, [&](double a) {   // F12
        fond.PSet(nint(xc + 65 * std::cos(a)), nint(yc + 65 * std::sin(a)), kBlack);
    });
    setFontSize(fond, 8); // F13
    fond.Font.setBold(false);
    int k = 0; // F14
    forReal(2, 7.5, 6.28 / 20, [&](double a) {
        fond.line(nint(xc + 60 * std::cos(a)), nint(yc + 60 * std::sin(a)),
                  nint(xc + 65 * std::cos(a)), nint(yc + 65 * std::sin(a)), kBlack);
        const QString text = QString::number(k);
        printAt(fond, nint(xc + 52 * std::cos(a)) - fond.TextWidth(text) / 2.0,
                nint(yc + 52 * std::sin(a)) - fond.TextHeight(text) / 2.0, text);
        ++k;
    });
    fond.Font.setItalic(true); // F15
    const QString pression = QStringLiteral("pression");
    printAt(fond, xc - fond.TextWidth(pression) / 2.0, T + H + 110, pression);
    fond.Font.setItalic(false); // F16
    const QString bar = QStringLiteral("( bar )");
    printAt(fond, xc - fond.TextWidth(bar) / 2.0, T + H + 124, bar);
    l.label2Left = nintInt(xc - l.label2Width / 2.0); // F17
}

// G. The thermometer: the tube on its own box, the labels of its scale on
// the window to its left; places the liquid column in the tube.
void drawThermometer(Surface &fond, Surface &thermo, FigureLayout &l)
{
    const double w = l.thermoWidth;
    const double h = l.thermoHeight;
    thermo.PaintPicture(fond.Image(), 0, 0, // G1
                        QRect(l.thermoLeft, l.thermoTop, l.thermoWidth, l.thermoHeight));
    thermo.FillStyle = Surface::FillSolid; // G2
    thermo.FillColor = kWhite;
    thermo.circle(w / 2, w / 2, w / 2 - 1, kBlack);     // G3
    thermo.circle(w / 2, h - w / 2, w / 2 - 1, kBlack); // G4
    thermo.box(1, w / 2, w - 1, h - w / 2, kBlack);     // G5
    thermo.box(2, w / 2, w - 2, h - w / 2, kWhite);     // G6
    thermo.FillColor = kRed;                            // G7
    thermo.circle(w / 2, h - w / 2, 6, kBlack);
    thermo.FillStyle = Surface::FillTransparent; // G8
    for (int y = 20; y <= 420; y += 5)           // G9
        thermo.line(1, y, w - 1, y, kLightGrey);
    setFontSize(fond, 8); // G10
    fond.ForeColor = kBlack;
    int v = 700; // G11
    for (int y = 30; y <= 380; y += 50) {
        const QString s =
            QString::number(v) + (v == 0 ? QStringLiteral("° C") : QStringLiteral("°"));
        thermo.line(1, y, w - 1, y, kGrey);
        printAt(fond, l.thermoLeft - fond.TextWidth(s), l.thermoTop + y - fond.TextHeight(s) / 2.0,
                s);
        v -= 100;
    }
    for (int y = 55; y <= 405; y += 50) // G12
        thermo.line(1, y, w - 1, y, kGrey);
    l.shape3Left = nintInt((w - l.shape3Width) / 2); // G13
    l.shape3Top = nintInt(h - w / 2 - 5 - l.shape3Height);
    const int bottom = l.shape3Top + l.shape3Height;
    thermo.filledBox(l.shape3Left - 1, 19, l.shape3Left + l.shape3Width, bottom, kLightGrey); // G14
    thermo.box(l.shape3Left - 1, 19, l.shape3Left + l.shape3Width, bottom, kGrey);            // G15
}

// H. "V =" before the volume readout and "n" before the amount readout.
void drawPrefixes(Surface &fond, const FigureLayout &l)
{
    fond.Font.setItalic(true);
    fond.Font.setBold(true);
    setFontSize(fond, 10);
    fond.ForeColor = kBlack;
    const QString v = QStringLiteral("V =");
    printAt(fond, l.label1Left - fond.TextWidth(v), l.label1Top, v);
    setFontSize(fond, l.labelnPointSize);
    fond.ForeColor = l.labelnColour;
    const QString n = QStringLiteral("n");
    printAt(fond, l.labelnLeft - fond.TextWidth(n), l.labelnTop, n);
    fond.Font.setItalic(false);
}

} // namespace

void dessinenc(Surface &fond, Surface &enceinte, Surface &thermo, FigureLayout &layout,
               const FigurePictures &pictures)
{
    drawBackgrounds(fond, enceinte, layout);
    layout.enceinteWidth = enceinte.width();
    drawCylinder(fond, layout);
    drawVolumeScale(fond, layout);
    drawPipes(fond, layout);
    // E. The bottles, at fixed heights.
    fond.drawTransparentWhite(pictures.airBottle, layout.enceinteLeft + 190, 362);
    fond.drawTransparentWhite(pictures.videBottle, layout.enceinteLeft + 190, 442);
    drawManometer(fond, layout);
    drawThermometer(fond, thermo, layout);
    drawPrefixes(fond, layout);
}
