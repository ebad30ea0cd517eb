#pragma once

#include <QString>

// What loading and saving a configuration need from the main window: the
// simulation's controls, the value table and the caption. The main window
// implements it; the loader calls the setters in the order they are
// declared here, which is the order in which a load brings the program into
// the saved state.
class ConfigTarget
{
public:
    virtual ~ConfigTarget() = default;

    // ---- Read by a save ----
    virtual int sliderTValue() const = 0;  // value of sliderT
    virtual int SlidernbValue() const = 0; // value of Slidernb
    virtual double pistonLeft() const = 0; // piston.Left, pixels of the main window
    virtual int Rows() const = 0;          // table rows, title row included
    virtual QString TextMatrix(int row, int col) const = 0; // any cell, titles in row 0
    virtual QString exprcol(int col) const = 0;
    virtual QString formatnum() const = 0;

    // ---- The steps of a load, in their order ----
    // A setter returning false refuses the value: the load stops there with
    // the read-failure message, and what was set before stays set. The
    // loader has already checked the values against the controls' ranges.

    // Sets the control's value through its change handling (the readouts
    // follow, as for a change made by the user).
    virtual bool setSliderTValue(int value) = 0;
    virtual bool setSlidernbValue(int value) = 0;
    // Moves the piston image only; the enclosure follows in fitEnclosure().
    virtual bool setPistonLeft(double left) = 0;
    // Called only when the file gives a row count (2 or more).
    virtual bool setRows(int rows) = 0;
    virtual bool setTextMatrix(int row, int col, const QString &text) = 0;
    virtual void setExprcol(int col, const QString &expression) = 0;
    virtual void setFormatnum(const QString &pattern) = 0;
    // Rewrites every numeric cell in the number format (the expressions are
    // not evaluated again).
    virtual void formattab() = 0;
    // The amount slider's release handling (valves closed, valeurnb synchronised).
    virtual void Slidernb_MouseUp() = 0;
    // The enclosure fitted to the piston as a drag does it: enceinte width =
    // piston.Left - enceinte.Left - 4, Shape1 at its right edge, the piston
    // and Shape1 redrawn, the volume label rewritten.
    virtual void fitEnclosure() = 0;
    // partx(i) = new width * partx(i) / largref, rounded, for slots 0 ... 300,
    // then largref = the new width, rounded. No animation step.
    virtual void rescalePartx() = 0;
    // Pressure and readouts.
    virtual void majmano() = 0;
    // The main window's caption.
    virtual void setCaption(const QString &caption) = 0;
};
