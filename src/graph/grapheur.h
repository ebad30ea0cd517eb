#pragma once

#include "graph/plotgeometry.h"
#include "platform/surface.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QToolButton;
class SurfaceWidget;
class ValueTable;

// The graph window: plots one column of the value table against another,
// with axes through zero, automatic divisions and one mark per row. It
// covers the main window, is run modally with exec() and never changes the
// table.
class grapheur : public QDialog
{
    Q_OBJECT

public:
    // `parent` is the main window (or a widget of it), whose state, caption,
    // place, size and icon the window takes.
    explicit grapheur(const ValueTable &table, QWidget *parent = nullptr);

    // Opens the window modally over `parent` and destroys it when it closes.
    static void montre(const ValueTable &table, QWidget *parent);

    // Clears the graph and draws it again for the current choices, and
    // rewrites the scale text.
    void majgraf();

    // The graph picture and the painted window background and title band.
    const Surface &picture() const { return m_picture; }
    const Surface &background() const { return m_background; }
    const Surface &band() const { return m_band; }

    // Draws the graph on a printer that has been set up: centred on the
    // page, each screen pixel becoming k printer pixels. Returns whether a
    // page was produced.
    bool imprime(QPrinter &printer);

    static QString defaultPdfFileName();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void takeMainWindowPlace(QWidget *parent);
    void fitToSize(); // band, icons and painted background follow the window's size
    void placeIcons();
    void paintBackground(); // the window's Paint handler
    void paintBand();       // the title band's Paint handler
    std::vector<GraphCell> readColumn(int col) const;

    void Image2_Click(); // print
    void Image4_Click(); // copy
    void Image5_Click(); // close

    const ValueTable &m_table;

    Surface m_background; // the window behind its controls
    Surface m_band;       // `tito`
    Surface m_picture;    // `Picture1`

    SurfaceWidget *tito = nullptr;
    QToolButton *Image2 = nullptr;
    QToolButton *Image4 = nullptr;
    QToolButton *Image5 = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check3 = nullptr;
    QCheckBox *Check2 = nullptr;
    QLabel *Label1 = nullptr;
    SurfaceWidget *Picture1 = nullptr;
};
