/*
 * Forwards each ConfigTarget getter and setter to the gas model or the value table, so loading or
 * saving a configuration reads and writes the live simulation. It owns none of its three pointers,
 * which must outlive it. Only setSliderTValue, setPistonLeft, fitEnclosure and setCaption add
 * steps of their own.
 */
#include "shell/mainconfigtarget.h"

#include "core/rounding.h"
#include "simulation/gasmodel.h"
#include "table/valuetable.h"

#include <QWidget>

MainConfigTarget::MainConfigTarget(GasModel *gas, ValueTable *table, QWidget *window)
    : m_gas(gas), m_table(table), m_window(window)
{
}

int MainConfigTarget::sliderTValue() const
{
    return m_gas->temperatureCode();
}

int MainConfigTarget::SlidernbValue() const
{
    return m_gas->amountCode();
}

double MainConfigTarget::pistonLeft() const
{
    return m_gas->pistonLeft();
}

int MainConfigTarget::Rows() const
{
    return m_table->Rows();
}

QString MainConfigTarget::TextMatrix(int row, int col) const
{
    return m_table->TextMatrix(row, col);
}

QString MainConfigTarget::exprcol(int col) const
{
    return m_table->exprcol(col);
}

QString MainConfigTarget::formatnum() const
{
    return m_table->formatnum();
}

bool MainConfigTarget::setSliderTValue(int value)
{
    m_gas->endPressureHold(); // an opened configuration ends it, before any control moves
    return m_gas->setTemperatureCode(value);
}

bool MainConfigTarget::setSlidernbValue(int value)
{
    return m_gas->setAmountCode(value);
}

// The position goes through nintInt to an integer before it reaches the model, and success is
// always reported, whatever the model does with it.
bool MainConfigTarget::setPistonLeft(double left)
{
    m_gas->setPistonLeft(nintInt(left));
    return true;
}

bool MainConfigTarget::setRows(int rows)
{
    return m_table->setRows(rows);
}

bool MainConfigTarget::setTextMatrix(int row, int col, const QString &text)
{
    return m_table->setTextMatrix(row, col, text);
}

void MainConfigTarget::setExprcol(int col, const QString &expression)
{
    m_table->setExprcol(col, expression);
}

void MainConfigTarget::setFormatnum(const QString &pattern)
{
    m_table->setFormatnum(pattern);
}

void MainConfigTarget::formattab()
{
    m_table->formattab();
}

void MainConfigTarget::Slidernb_MouseUp()
{
    m_gas->releaseAmount();
}

void MainConfigTarget::fitEnclosure()
{
    // Feeds the current piston position back into setPistonLeft, so whatever that setter derives
    // from the position is computed again for the unchanged value.
    m_gas->setPistonLeft(m_gas->pistonLeft());
}

void MainConfigTarget::rescalePartx()
{
    m_gas->rescalePartx();
}

void MainConfigTarget::majmano()
{
    m_gas->majmano();
}

void MainConfigTarget::setCaption(const QString &caption)
{
    // The caption names the configuration just saved or loaded: the table is
    // now the file's.
    m_table->setModified(false);
    // The modified flag is cleared before the title changes, so the window does not show a freshly
    // loaded or saved table as edited.
    m_window->setWindowTitle(caption);
}
