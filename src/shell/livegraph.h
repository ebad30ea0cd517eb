#pragma once

#include "graph/graphchoice.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class GasModel;
class ValueTable;
class grapheur;

// The graph of the table's recorded rows, drawn as the graph window draws
// it (the same columns, graduations, titles and model as last chosen
// there), with the present state of the gas as a moving point. Follows
// every change of the table at once.
class LiveGraph : public QWidget
{
    Q_OBJECT
public:
    LiveGraph(GasModel &gas, const ValueTable &table, QWidget *parent = nullptr);
    ~LiveGraph() override;

    void setChoice(const GraphChoice &choice);
    GraphChoice choice() const;

    // The rows drawn as points in the last drawing.
    int pointCount() const;
    // The present state in the chosen columns' units, when both columns
    // are quantities of the gas (titled "V (mL)", "P (bar)", "T (K)",
    // "θ (°C)" or "n (mmol)").
    std::optional<QPointF> presentState() const;
    // The quantity of the gas a column title names, in its unit, or nothing.
    static std::optional<double> gasQuantity(const QString &title, const GasModel &gas);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void redraw();

    GasModel &m_gas;
    const ValueTable &m_table;
    grapheur *m_renderer = nullptr; // never shown: draws the sheet
    QTimer m_tableChange;           // gathers the cells of one change into one drawing
    QTimer m_throttle;              // the moving point, at most about ten times a second
};
