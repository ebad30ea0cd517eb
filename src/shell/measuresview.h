#pragma once

#include "graph/graphchoice.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class GasModel;
class LiveGraph;
class MeasureReadouts;
class QWidget;
class ValueTable;

// The live view of the measurements: large readouts of the gas and the
// graph of the recorded rows. In full screen, where the screen is wider
// than the page, it fills the free bands on either side of the page (the
// readouts on the left, the graph on the right); otherwise it is a window
// of its own beside the main window, inside the screen and never over it.
class MeasuresView : public QObject
{
    Q_OBJECT
public:
    // `page` is the main window's page; the window the user sees is its
    // window().
    MeasuresView(GasModel &gas, const ValueTable &table, QWidget *page);
    ~MeasuresView() override;

    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    // The graph window's last choices, followed by the live graph.
    void setChoice(const GraphChoice &choice);

    // The windows showing the view now (one, or the two bands), for tests.
    QWidget *readoutsWindow() const;
    QWidget *graphWindow() const;
    MeasureReadouts *readouts() const { return m_readouts; }
    LiveGraph *graph() const { return m_graph; }
    bool inBands() const { return m_inBands; }

    // Places the view again for the main window's place and state.
    void place();

signals:
    // The user closed the view's window.
    void closedByUser();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build(bool bands);

    GasModel &m_gas;
    const ValueTable &m_table;
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_window;   // the window form, or the readouts' band
    QPointer<QWidget> m_band;     // the graph's band (full screen only)
    MeasureReadouts *m_readouts = nullptr;
    LiveGraph *m_graph = nullptr;
    GraphChoice m_choice;
    QTimer m_placeLater;
    bool m_shown = false;
    bool m_inBands = false;
    bool m_placing = false;
};
