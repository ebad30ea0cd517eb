#include "shell/mainconfigtarget.h"

#include "expression/rounding.h"
#include "simulation/simulationview.h"
#include "table/valuetable.h"

#include <QLabel>
#include <QWidget>

MainConfigTarget::MainConfigTarget(SimulationView *simulation, ValueTable *table, QWidget *window)
    : m_simulation(simulation), m_table(table), m_window(window)
{
}

int MainConfigTarget::sliderTValue() const
{
    return m_simulation->gas().sliderT.Value;
}

int MainConfigTarget::SlidernbValue() const
{
    return m_simulation->gas().Slidernb.Value;
}

double MainConfigTarget::pistonLeft() const
{
    return m_simulation->piston->x();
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
    return m_simulation->gas().setSliderTValue(value);
}

bool MainConfigTarget::setSlidernbValue(int value)
{
    return m_simulation->gas().setSlidernbValue(value);
}

bool MainConfigTarget::setPistonLeft(double left)
{
    const int x = nintInt(left);
    m_simulation->piston->move(x, m_simulation->piston->y());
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
    m_simulation->Slidernb_MouseUp();
}

void MainConfigTarget::fitEnclosure()
{
    m_simulation->layoutPiston(m_simulation->piston->x());
    m_simulation->showVolume();
}

void MainConfigTarget::rescalePartx()
{
    m_simulation->gas().rescalePartx();
}

void MainConfigTarget::majmano()
{
    m_simulation->majmano();
}

void MainConfigTarget::setCaption(const QString &caption)
{
    m_window->setWindowTitle(caption);
}
