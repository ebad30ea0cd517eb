#pragma once

#include "simulation/figuresnapshot.h"
#include "platform/surface.h"

#include <QPoint>
#include <QWidget>

#include <memory>

class PrintJob;
class QAction;
class QMenu;
class QPrinter;
class SimulationView;
class TablePanel;
class ValueTable;

// The hidden window that holds the copy menu and the off-screen picture on
// which the figure is composed for the clipboard or the printer. It is never
// shown; it lives as long as the main window and also keeps the current
// printer, so that the printer chosen in the print dialog stays chosen.
//
// The main window wires its two toolbar buttons to Command4_Click (copy
// menu) and Command10_Click (print dialog).
class menuf : public QWidget
{
    Q_OBJECT
public:
    menuf(SimulationView *view, ValueTable *table, TablePanel *tablePanel, QWidget *mainWindow);
    ~menuf() override;

    // 0: the renderings go to the clipboard; 1: to the printer. The two
    // toolbar commands set it; setModeimpression() sets it directly.
    short modeimpression() const { return m_modeimpression; }
    void setModeimpression(short mode) { m_modeimpression = mode; }

    // The off-screen picture: never shown; 2 x 2 and blank between uses.
    const Surface &Picture1() const { return m_picture1; }

    // The whole figure and the cylinder alone, to the clipboard or to the
    // page of the print job under way.
    void copitout_Click();
    void enceinte_Click();
    // The picture the clipboard receives from copitout_Click (whole figure)
    // or from enceinte_Click (cylinder alone), as the window is now.
    QImage figurePicture(bool wholeFigure);
    // Ask for a file and save that picture in it (PNG or PDF).
    void saveCylinder_Click();
    void saveFigure_Click();
    // The table as text and as a picture, to the clipboard.
    void cop003_Click();
    void cop002_Click();

    // The main window's "Co&pier": copy mode, then the menu at the pointer.
    void Command4_Click(const QPoint &globalPos);
    // The main window's "&Imprimer": print mode, then the print dialog.
    void Command10_Click();

    // The current printer (the system's default, or a PDF file where the
    // system has none), kept from one print to the next.
    QPrinter &printer();

    // Set by the print dialog while it prints: the job whose current page
    // receives the renderings, and its centring boxes.
    void setPrintTarget(PrintJob *job, bool centreHorizontally, bool centreVertically);

private:
    // The copy menu (object name "menucop") and its entries, in their
    // order, each named as its member: "copier le contenu du tableau",
    // "copier une image du tableau", a separator, "copier uniquement
    // l'enceinte", "copier tout le schéma de la simulation"; beside the
    // copies, the same two pictures saved as PNG or PDF files.
    QMenu *menucop = nullptr;
    QAction *cop003 = nullptr;
    QAction *cop002 = nullptr;
    QAction *savasep = nullptr;
    QAction *enceinte = nullptr;
    QAction *copitout = nullptr;
    QAction *saveSeparator = nullptr;
    QAction *saveCylinder = nullptr;
    QAction *saveFigure = nullptr;

    short m_modeimpression = 0;
    Surface m_picture1{2, 2, Qt::white};

    // Composes the whole figure or the cylinder alone in Picture1.
    bool compose(bool wholeFigure);
    void savePicture(bool wholeFigure);
    void output();

    SimulationView *m_view;
    ValueTable *m_table;
    TablePanel *m_tablePanel; // its picture is the table's picture copy
    QWidget *m_mainWindow;
    std::unique_ptr<QPrinter> m_printer;
    PrintJob *m_job = nullptr;
    bool m_centreHorizontally = false;
    bool m_centreVertically = false;
};
