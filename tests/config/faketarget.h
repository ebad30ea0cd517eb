#pragma once

#include "config/configtarget.h"

#include <QStringList>
#include <QVector>

// A main window in miniature: holds what a configuration sets and records
// every call of a load, in order, as "name argument".
class FakeTarget : public ConfigTarget
{
public:
    // Cell (row, col) lives at index row * Cols + col in cells.
    static constexpr int Cols = 9;

    int sliderT = 7069;
    int Slidernb = 2000;
    double piston = 565;
    int rows = 11;
    // 11 rows of 9 empty cells until setRows resizes them.
    QVector<QString> cells = QVector<QString>(11 * Cols);
    // One empty expression per column.
    QStringList expressions = QStringList(QVector<QString>(Cols));
    QString format;
    QString caption;
    QStringList calls;

    // Refusals, to test a target that refuses a step.
    bool refuseRows = false;
    // The refused call is still logged before the setter returns false and leaves the value
    // unchanged.
    bool refuseSlidernb = false;

    FakeTarget()
    {
        for (int c = 0; c < Cols; ++c)
            cells[c] = QStringLiteral("C%1").arg(c + 1);
    }

    int sliderTValue() const override { return sliderT; }
    int SlidernbValue() const override { return Slidernb; }
    double pistonLeft() const override { return piston; }
    int Rows() const override { return rows; }
    // QVector::value returns an empty string for an index outside the cells.
    QString TextMatrix(int row, int col) const override { return cells.value(row * Cols + col); }
    QString exprcol(int col) const override { return expressions.value(col); }
    QString formatnum() const override { return format; }

    bool setSliderTValue(int value) override
    {
        calls << QStringLiteral("sliderT %1").arg(value);
        sliderT = value;
        return true;
    }
    bool setSlidernbValue(int value) override
    {
        calls << QStringLiteral("Slidernb %1").arg(value);
        if (refuseSlidernb)
            return false;
        Slidernb = value;
        return true;
    }
    bool setPistonLeft(double left) override
    {
        calls << QStringLiteral("piston %1").arg(left);
        piston = left;
        return true;
    }
    bool setRows(int value) override
    {
        calls << QStringLiteral("Rows %1").arg(value);
        if (refuseRows)
            return false;
        rows = value;
        // Resizing the flat vector keeps the existing rows, since storage is row-major, and adds
        // or drops whole rows at the end.
        cells.resize(rows * Cols);
        return true;
    }
    bool setTextMatrix(int row, int col, const QString &text) override
    {
        // A write outside the table returns false and adds nothing to calls.
        if (row < 0 || row >= rows || col < 0 || col >= Cols)
            return false;
        cells[row * Cols + col] = text;
        // A run of cell writes is one entry, "cells <count>".
        if (calls.isEmpty() || !calls.last().startsWith(QLatin1String("cells ")))
            calls << QStringLiteral("cells 0");
        // mid(6) skips "cells " to read the running count before adding one.
        calls.last() = QStringLiteral("cells %1").arg(calls.last().mid(6).toInt() + 1);
        return true;
    }
    void setExprcol(int col, const QString &expression) override
    {
        calls << QStringLiteral("exprcol %1 %2").arg(col).arg(expression);
        expressions[col] = expression;
    }
    void setFormatnum(const QString &pattern) override
    {
        calls << QStringLiteral("formatnum %1").arg(pattern);
        format = pattern;
    }
    void formattab() override { calls << QStringLiteral("formattab"); }
    void Slidernb_MouseUp() override { calls << QStringLiteral("Slidernb_MouseUp"); }
    void fitEnclosure() override { calls << QStringLiteral("fitEnclosure"); }
    void rescalePartx() override { calls << QStringLiteral("rescalePartx"); }
    void majmano() override { calls << QStringLiteral("majmano"); }
    void setCaption(const QString &text) override
    {
        calls << QStringLiteral("caption ") + text;
        caption = text;
    }
};
