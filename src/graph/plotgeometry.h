#pragma once

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

// One table cell as the graph reads it.
struct GraphCell
{
    bool blank = true;          // empty once blanks are removed
    std::optional<float> value; // the cell's number, when its text converts
};

// One mark of the graph, in pixels of the picture.
struct GraphPoint
{
    int px = 0;
    int py = 0;
    bool joined = false; // the previous row produced a point: a line comes from it
};

// Replaces a positive extent by the size of one division: 1, 1.25, 2, 2.5 or
// 5 times a power of ten, so that the extent spans 5 to 10 divisions.
// An extent that is not a positive finite number, or one too small or too
// large for single precision, is left as it is and the function returns
// false.
bool uniteur(float &e);

// The geometry of the graph picture: a data area of 480 x 480 pixels whose
// ranges always contain 0, the axes through zero, the scale divisions and
// the mapping of values onto pixels. Values and factors are single
// precision, as the graph always drew them.
class PlotGeometry
{
public:
    static constexpr int dataSize = 480; // pixels of the data area, each way
    static constexpr int margin = 5;     // pixels between the picture edge and the data area
    static constexpr int frame = 500;    // rows are counted upwards from this one

    // Smallest and greatest of 0 and the column's values; a cell that does
    // not convert (an empty one included) counts as 0.
    static void extents(const std::vector<GraphCell> &column, float &lo, float &hi);

    // The smallest and greatest of the values that convert; false when
    // no cell holds a number.
    static bool valueRange(const std::vector<GraphCell> &column, float &lo, float &hi);

    // The geometry for two ranges, or nothing when a range is empty or
    // cannot be mapped in single precision: the graph cannot be drawn. The
    // divisions are chosen for the larger magnitude of the two ends when
    // the range holds 0, and for its width when it does not.
    static std::optional<PlotGeometry> fromExtents(float xmin, float xmax, float ymin, float ymax);
    // The same from the two chosen columns.
    static std::optional<PlotGeometry> fromColumns(const std::vector<GraphCell> &abscissa,
                                                   const std::vector<GraphCell> &ordinate);

    float xmin = 0, xmax = 0, ymin = 0, ymax = 0; // the ranges, in the columns' units
    float ax = 0, bx = 0, ay = 0, by = 0;         // column = ax x + bx, row = 500 - (ay y + by)
    float ux = 0, uy = 0;                         // division sizes
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;         // scale bounds

    // Pixel column of the abscissa x, and pixel row of the ordinate y.
    int column(float x) const;
    int row(float y) const;
    // Pixel column of the vertical axis (x = 0) and row of the horizontal one (y = 0).
    // Both lie on the edge of the data area nearest to zero when the range
    // does not hold it.
    int axisColumn() const;
    int axisRow() const;
    float axisX() const; // unrounded column of the vertical axis
    float axisY() const; // unrounded row of the horizontal axis
    // Pixel columns of the vertical scale lines (g = x0, x0 + ux, ... while
    // g <= x1) and rows of the horizontal ones.
    std::vector<int> scaleColumns() const;
    std::vector<int> scaleRows() const;

    // The marks for the rows in order: a row with a blank cell in either
    // column, or a cell that is not a number, gives no mark and breaks the
    // chain of joined points.
    std::vector<GraphPoint> points(const std::vector<GraphCell> &abscissa,
                                   const std::vector<GraphCell> &ordinate) const;

    // Whether a pixel of the picture lies in the data area: columns 5 to
    // 485, rows 15 to 495 (a chosen range can leave points outside).
    static bool inDataArea(int column, int row);
    // Cuts the segment from (x1, y1) to (x2, y2), in pixels of the picture,
    // to the part that lies in the data area; false when no part does.
    static bool clipToDataArea(double &x1, double &y1, double &x2, double &y2);

    // The scale text, sizes in the general number format with a decimal comma.
    QString scaleText() const;
    // One division size as that text writes it (12.5 gives "12,5").
    static QString divisionText(float size);

    // Where a picture goes on a printed page: each screen pixel becomes k
    // printer pixels, k = the printer's resolution over the screen's rounded
    // to a whole number (at least 1), and the picture is centred on the
    // page. Sizes and the result in printer pixels, resolutions in dots per
    // inch.
    static QRect pagePlacement(QSize page, double printerDpi, double screenDpi, QSize picture);

private:
    static std::vector<int> scaleLines(float from, float to, float step, float a, float b,
                                       bool rows);
};
