#include "graph/grapheur.h"

#include "expression/rounding.h"
#include "graph/graphicons.h"
#include "platform/surfacewidget.h"
#include "table/cellnumber.h"
#include "table/valuetable.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QToolButton>

namespace {

const QColor panelGrey(192, 192, 192);
const QColor darkGrey(128, 128, 128);
const QColor bandColour(0, 128, 128);
const QColor axisColour(0, 0, 128);  // axes, arrow heads, scale lines
const QColor pointColour(255, 0, 0); // marks and joining lines
const QColor headingColour(0, 0, 255);

constexpr int panelWidth = 158;  // pixels
constexpr int bandHeight = 41;   // pixels
constexpr int pictureSide = 501; // pixels
constexpr int designWidth = 800; // pixels: the main window the icons were placed for

const QString designFace = QStringLiteral("Liberation Sans");

QFont typeFace(int points, bool bold)
{
    QFont f(designFace);
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

QToolButton *imageButton(QWidget *parent, const QPixmap &picture, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setIcon(QIcon(picture));
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(32, 32);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"
                                    "QToolButton:hover { background: rgba(255, 255, 255, 60); }"
                                    "QToolButton:pressed { background: rgba(0, 0, 0, 60); }"));
    return b;
}

} // namespace

grapheur::grapheur(const ValueTable &table, QWidget *parent)
    : QDialog(parent), m_table(table), m_background(designWidth, 600, panelGrey),
      m_band(designWidth, bandHeight, bandColour), m_picture(pictureSide, pictureSide, Qt::white)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(typeFace(8, false));
    m_background.setBackColor(palette().color(QPalette::Window));
    setModal(true);

    // Title band with its three pictures.
    tito = new SurfaceWidget(&m_band, this);
    tito->setGeometry(0, 0, designWidth, bandHeight);
    Image2 = imageButton(tito, GraphIcons::printer(), QStringLiteral("Imprimer le graphe"));
    Image4 = imageButton(tito, GraphIcons::copy(), QStringLiteral("Copier"));
    Image5 = imageButton(tito, GraphIcons::close(), QStringLiteral("Fermer"));
    Image2->setObjectName(QStringLiteral("Image2"));
    Image4->setObjectName(QStringLiteral("Image4"));
    Image5->setObjectName(QStringLiteral("Image5"));
    connect(Image2, &QToolButton::clicked, this, &grapheur::Image2_Click);
    connect(Image4, &QToolButton::clicked, this, &grapheur::Image4_Click);
    connect(Image5, &QToolButton::clicked, this, &grapheur::Image5_Click);

    // Left panel.
    Combo1 = new QComboBox(this);
    Combo2 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo1->setAccessibleName(QStringLiteral("Abscisse"));
    Combo2->setAccessibleName(QStringLiteral("Ordonnée"));
    for (QComboBox *c : {Combo1, Combo2}) {
        for (int p = 0; p < 9; ++p)
            c->addItem(QStringLiteral("C%1").arg(p + 1));
        c->setCurrentIndex(-1);
        c->setFixedSize(65, c->sizeHint().height());
    }
    Combo1->move(80, 88);
    Combo2->move(80, 120);

    Check1 = new QCheckBox(QStringLiteral("Lier les points"), this);
    Check3 = new QCheckBox(QStringLiteral("Représenter un point\npar une croix"), this);
    Check2 = new QCheckBox(QStringLiteral("Afficher la grille"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3->setObjectName(QStringLiteral("Check3"));
    // The caption is broken on two lines to fit the panel; a reader says it
    // as one sentence.
    Check3->setAccessibleName(QStringLiteral("Représenter un point par une croix"));
    for (QCheckBox *c : {Check1, Check3, Check2}) {
        c->setChecked(true);
        c->setFixedWidth(panelWidth - 24 - 2);
        c->adjustSize();
    }
    Check1->move(24, 200);
    Check3->move(24, 224);
    Check2->move(24, 256);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 328, 129, 129);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setAutoFillBackground(false);

    Picture1 = new SurfaceWidget(&m_picture, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(232, 48, pictureSide, pictureSide);
    Picture1->setAccessibleName(QStringLiteral("Représentation graphique"));

    takeMainWindowPlace(parent);
    fitToSize();

    // Every change of a choice redraws the whole graph.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &grapheur::majgraf);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &grapheur::majgraf);
    for (QCheckBox *c : {Check1, Check3, Check2})
        connect(c, &QCheckBox::toggled, this, &grapheur::majgraf);

    // The first graph: C2 against C1.
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(1);
}

void grapheur::montre(const ValueTable &table, QWidget *parent)
{
    grapheur window(table, parent);
    window.exec();
}

void grapheur::takeMainWindowPlace(QWidget *parent)
{
    QWidget *main = parent ? parent->window() : nullptr;
    if (!main) {
        setWindowTitle(QStringLiteral("Représentation graphique"));
        resize(designWidth, 600);
        return;
    }
    setWindowTitle(main->windowTitle());
    setWindowIcon(main->windowIcon());
    setGeometry(main->geometry());
    if (main->windowState() & Qt::WindowMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void grapheur::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitToSize();
}

void grapheur::fitToSize()
{
    m_background.resize(width(), height());
    m_band.resize(width(), bandHeight);
    tito->setGeometry(0, 0, width(), bandHeight);
    placeIcons();
    paintBackground();
    paintBand();
    update();
}

void grapheur::placeIcons()
{
    // On a band wider than the main window's design the pictures keep their
    // distance from the right edge.
    const int shift = std::max(0, width() - designWidth);
    Image2->move(664 + shift, 0);
    Image4->move(704 + shift, 4);
    Image5->move(752 + shift, 4);
}

void grapheur::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.drawImage(event->rect().topLeft(), m_background.Image(), event->rect());
}

void grapheur::paintBackground()
{
    Surface &s = m_background;
    const int h = height();
    s.Cls();
    s.filledBox(0, 0, panelWidth, h, panelGrey);
    s.filledBox(panelWidth, 0, panelWidth + 1, h, darkGrey);
    for (int y : {160, 290}) {
        s.line(10, y, 148, y, darkGrey);
        s.line(10, y + 1, 148, y + 1, Qt::white);
    }

    s.Font = typeFace(12, true);
    const struct
    {
        const char *text;
        int top;
    } headings[] = {{"Grandeurs:", 52}, {"Options:", 172}, {"Echelles:", 302}};
    for (const auto &heading : headings) {
        const QString text = QString::fromUtf8(heading.text);
        const double x = (panelWidth - s.TextWidth(text)) / 2.0;
        s.ForeColor = Qt::white;
        s.CurrentX = x;
        s.CurrentY = heading.top;
        s.Print(text);
        s.ForeColor = headingColour;
        s.CurrentX = x - 1;
        s.CurrentY = heading.top - 1;
        s.Print(text);
    }

    s.Font = typeFace(8, false);
    s.ForeColor = Qt::black;
    const struct
    {
        const char *text;
        QComboBox *list;
    } captions[] = {{"Abscisse:  ", Combo1}, {"Ordonnée:  ", Combo2}};
    for (const auto &caption : captions) {
        const QString text = QString::fromUtf8(caption.text);
        s.CurrentX = caption.list->x() - s.TextWidth(text);
        s.CurrentY = caption.list->y() + (caption.list->height() - s.TextHeight(text)) / 2.0;
        s.Print(text);
    }
}

void grapheur::paintBand()
{
    Surface &s = m_band;
    s.Cls();
    s.Font = typeFace(24, true);
    const QString title = QStringLiteral("Représentation graphique");
    const int n = int(title.size());
    s.CurrentX = 30;
    s.CurrentY = (bandHeight - s.TextHeight(title)) / 2.0 - 2;
    for (int i = 1; i <= n; ++i) {
        // Fades from pale yellow to white.
        s.ForeColor = QColor(255, 255, nintInt(155 + 100.0 * i / n));
        s.Print(title.mid(i - 1, 1), true);
    }
    tito->update();
}

std::vector<GraphCell> grapheur::readColumn(int col) const
{
    std::vector<GraphCell> cells;
    const int rows = m_table.Rows();
    cells.reserve(std::max(0, rows - 1));
    for (int r = 1; r < rows; ++r) {
        const QString text = m_table.TextMatrix(r, col);
        cells.push_back({text.trimmed().isEmpty(), valeurcellule(text)});
    }
    return cells;
}

void grapheur::majgraf()
{
    const int cx = Combo1->currentIndex();
    const int cy = Combo2->currentIndex();
    if (cx < 0 || cy < 0)
        return;

    const std::vector<GraphCell> xs = readColumn(cx);
    const std::vector<GraphCell> ys = readColumn(cy);
    const std::optional<PlotGeometry> geometry = PlotGeometry::fromColumns(xs, ys);

    Surface &s = m_picture;
    s.Cls();
    s.DrawStyle = Surface::Solid;
    Picture1->update();

    if (!geometry) {
        const QString message =
            QStringLiteral("Choisir des grandeurs valides pour l'abscisse et l'ordonnée");
        s.Font = typeFace(12, false);
        const double x = (s.width() - s.TextWidth(message)) / 2.0;
        s.ForeColor = panelGrey;
        s.CurrentX = x + 1;
        s.CurrentY = 102;
        s.Print(message);
        s.ForeColor = QColor(0, 0, 255);
        s.CurrentX = x;
        s.CurrentY = 101;
        s.Print(message);
        return;
    }
    const PlotGeometry &g = *geometry;

    // Axes through zero, with their arrow heads.
    const float bx = g.bx;
    const float hy = float(PlotGeometry::frame) - g.by; // row of the horizontal axis
    s.line(bx, 0, bx, 495, axisColour);
    s.line(bx, 0, bx - 3, 5, axisColour);
    s.line(bx, 0, bx + 3, 5, axisColour);
    s.line(5, hy, 500, hy, axisColour);
    s.line(495, hy - 3, 500, hy, axisColour);
    s.line(495, hy + 3, 500, hy, axisColour);

    Label1->setText(g.scaleText());

    // Scale: a dotted grid across the picture, or short ticks across the axes.
    const bool grid = Check2->isChecked();
    if (grid)
        s.DrawStyle = Surface::Dot;
    for (int c : g.scaleColumns()) {
        if (grid)
            s.line(c, 495, c, 5, axisColour);
        else
            s.line(c, hy + 2, c, hy - 3, axisColour);
    }
    for (int r : g.scaleRows()) {
        if (grid)
            s.line(495, r, 5, r, axisColour);
        else
            s.line(bx + 2, r, bx - 3, r, axisColour);
    }
    s.DrawStyle = Surface::Solid;

    // One mark per row, joined to the previous row's mark.
    const bool cross = Check3->isChecked();
    const bool join = Check1->isChecked();
    int previousX = 0, previousY = 0;
    for (const GraphPoint &p : g.points(xs, ys)) {
        if (cross) {
            s.line(p.px - 2, p.py, p.px + 3, p.py, pointColour);
            s.line(p.px, p.py - 2, p.px, p.py + 3, pointColour);
        } else {
            s.PSet(p.px, p.py, pointColour);
        }
        if (join && p.joined)
            s.line(previousX, previousY, p.px, p.py, pointColour);
        previousX = p.px;
        previousY = p.py;
    }
}

QString grapheur::defaultPdfFileName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("graphe.pdf"));
}

void grapheur::Image2_Click()
{
    QPrinter printer(QPrinter::HighResolution);
    // With no printer installed the graph goes to a PDF file.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(defaultPdfFileName());
    }
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    imprime(printer);
}

bool grapheur::imprime(QPrinter &printer)
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QRect page = p.viewport();
    const QRect place = PlotGeometry::pagePlacement(page.size(), printer.resolution(),
                                                    logicalDpiX(), m_picture.Image().size());
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(place, m_picture.Image());
    return p.end();
}

void grapheur::Image4_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setImage(m_picture.Image());
}

void grapheur::Image5_Click()
{
    close();
}
