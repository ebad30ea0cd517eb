/*
 * Declares the adapter through which the configuration code reads and writes the gas, the table
 * and the caption via ConfigTarget's virtual methods, without knowing the window's own classes.
 */
#pragma once

#include "config/configtarget.h"

class QWidget;
class GasModel;
class ValueTable;

// The main window as the configuration loader and writer see it: the gas
// model, the value table and the window's caption.
class MainConfigTarget : public ConfigTarget
{
public:
    MainConfigTarget(GasModel *gas, ValueTable *table, QWidget *window);

    int sliderTValue() const override;
    int SlidernbValue() const override;
    double pistonLeft() const override;
    int Rows() const override;
    QString TextMatrix(int row, int col) const override;
    QString exprcol(int col) const override;
    QString formatnum() const override;

    bool setSliderTValue(int value) override;
    bool setSlidernbValue(int value) override;
    bool setPistonLeft(double left) override;
    bool setRows(int rows) override;
    bool setTextMatrix(int row, int col, const QString &text) override;
    void setExprcol(int col, const QString &expression) override;
    void setFormatnum(const QString &pattern) override;
    void formattab() override;
    void Slidernb_MouseUp() override;
    void fitEnclosure() override;
    void rescalePartx() override;
    void majmano() override;
    void setCaption(const QString &caption) override;

private:
    // Borrowed, not owned: stored as given and dereferenced without any null check, so none may be
    // null.
    GasModel *m_gas;
    ValueTable *m_table;
    QWidget *m_window;
};
