#pragma once

#include "graph/axisrange.h"
#include "graph/graphchoice.h"
#include "graph/leastsquares.h"
#include "graph/plotgeometry.h"
#include "platform/surface.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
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

    // The graph as it is handed in: its title, the picture with its
    // graduations and axis titles, and the fitted model's equation with r².
    // Copied to the clipboard and printed.
    QImage sheet() const;
    // The same sheet on a painter in pixels of the sheet: with `vector`,
    // the picture's lines, marks and texts are drawn as such (for a PDF)
    // instead of being copied as pixels.
    void paintSheet(QPainter &p, bool vector) const;
    static QSize sheetSize();
    // Where the picture lies in the sheet.
    static QPoint sheetPictureOrigin();

    // The graph's title, "P en fonction de V", from the columns' titles.
    QString graphTitle() const;
    // The title of table column `col`, "C1" ... "C9" when it has none.
    QString columnTitle(int col) const;

    // The axes' ranges: automatic or chosen, with the origin or not.
    AxisRange abscissaRange() const { return m_xRange; }
    AxisRange ordinateRange() const { return m_yRange; }
    void setRanges(const AxisRange &abscissa, const AxisRange &ordinate);

    // The model chosen in the "Modélisation" panel and its last fit (not
    // fitted when no model is chosen or it cannot be fitted).
    const ModelFit &modelFit() const { return m_fit; }
    // What the panel, the copied text and the sheet show of that fit: the
    // equation, the parameters with their uncertainties and units, r².
    QStringList modelLines() const;
    // The choices of the window (columns, options, ranges, model): read to
    // follow them elsewhere, set to draw the same graph again.
    GraphChoice choice() const;
    void setChoice(const GraphChoice &choice);
    // The geometry of the graph last drawn (nothing when it could not be).
    const std::optional<PlotGeometry> &plotGeometry() const { return m_geometry; }

    // What hovering the picture at `pos` (pixels of the picture) shows:
    // the two values of the point under the pointer and, with a model, its
    // deviation from it; or nothing.
    QString pointTip(QPoint pos) const;

signals:
    // A choice changed (and the graph was drawn again for it).
    void choiceChanged(const GraphChoice &choice);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeMainWindowPlace(QWidget *parent);
    void fitToSize(); // band, icons and painted background follow the window's size
    void placeIcons();
    void paintBackground(); // the window's Paint handler
    void paintBand();       // the title band's Paint handler
    std::vector<GraphCell> readColumn(int col) const;
    // Graduation numbers, axis titles and (when `withTitle`) the graph's
    // title and the model's equation around a picture whose top-left
    // corner is at `origin`.
    void paintAnnotations(QPainter &p, QPoint origin, bool forSheet) const;
    void drawModel(const PlotGeometry &g);
    void showModel();
    void chooseRanges();
    void copyParameters();

    // What is drawn in the picture, kept to draw it again as vectors.
    void stroke(double x1, double y1, double x2, double y2, QColor colour);
    void dot(int x, int y, QColor colour);
    // A joining line, only the part of it in the data area.
    void clippedStroke(int x1, int y1, int x2, int y2, QColor colour);
    void caption(const QString &text, QColor colour);
    void drawVectors(QPainter &p, QPoint origin) const;

    void Image2_Click(); // print
    void Image3_Click(); // save as a file
    void Image4_Click(); // copy
    void Image5_Click(); // close

    const ValueTable &m_table;

    Surface m_background; // the window behind its controls
    Surface m_band;       // `tito`
    Surface m_picture;    // `Picture1`

    SurfaceWidget *tito = nullptr;
    QToolButton *Image2 = nullptr;
    QToolButton *Image3 = nullptr; // save the sheet as a PNG or PDF file
    QToolButton *Image4 = nullptr;
    QToolButton *Image5 = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check3 = nullptr;
    QCheckBox *Check2 = nullptr;
    QLabel *Label1 = nullptr;
    SurfaceWidget *Picture1 = nullptr;

    QCheckBox *checkGraduations = nullptr; // numbers at the divisions
    QPushButton *buttonRanges = nullptr;
    QComboBox *comboModel = nullptr;
    QLabel *labelModel = nullptr;
    QPushButton *buttonCopyModel = nullptr;

    AxisRange m_xRange;
    AxisRange m_yRange;
    ModelFit m_fit;
    std::optional<PlotGeometry> m_geometry; // of the graph last drawn
    struct Plotted
    {
        int px, py; // pixels of the picture
        float x, y; // the row's values
    };
    std::vector<Plotted> m_plotted;
    struct Stroke
    {
        QPoint from, to; // pixels of the picture; `to` itself is not drawn
        QColor colour;
        bool dotted;
    };
    struct Caption
    {
        QPointF topLeft;
        QString text;
        QFont font;
        QColor colour;
    };
    std::vector<Stroke> m_strokes;
    std::vector<std::pair<QPoint, QColor>> m_dots;
    std::vector<Caption> m_captions;
};
