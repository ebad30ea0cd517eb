/*
 * Runs the modal graph window over a value table. The constructor lays out a title band with
 * print, save, copy and close pictures, a left panel of column lists, options, ranges and model,
 * and the square picture. Every change of a choice goes to majgraf, and paintEvent copies the
 * painted background and then adds the annotations at the picture's place. m_xRange, m_yRange,
 * m_fit, m_geometry and m_plotted feed the range dialog, the model text, the point tips and the
 * copied parameters. Printing, saving and copying each send out the same sheet.
 */
#include "graph/grapheur.h"

#include "core/rounding.h"
#include "graph/grapheurstyle.h"
#include "graph/graphrangesdialog.h"
#include "graph/graphtext.h"
#include "platform/picturefile.h"
#include "platform/surfacewidget.h"
#include "table/cellnumber.h"
#include "table/valuetable.h"

#include <QAbstractItemView>
#include <QAction>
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
#include <QSignalBlocker>

#include <algorithm>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QToolTip>

#include <cmath>

// The pictures are files of the program's resources (at global scope: the
// resource's initialiser is declared where it is called).
static void loadGraphPictures()
{
    // A function-local static runs the lambda only on the first call, so the resource is
    // registered once, however many pictures are loaded.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(graph);
        return true;
    }();
    (void)loaded;
}

namespace {

// A 32 x 32 picture of the title band: printer, save, copy or close.
QPixmap bandPicture(const char *name)
{
    // Registers the resource before its path is used; a name with no file in it gives a null
    // pixmap.
    loadGraphPictures();
    return QPixmap(QStringLiteral(":/graph/%1.png").arg(QLatin1String(name)));
}

// A flat 32 x 32 button whose tip is also its accessible name; with no border of its own, the
// dotted white border is what shows the focus.
QToolButton *imageButton(QWidget *parent, const QPixmap &picture, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setIcon(QIcon(picture));
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(32, 32);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    // Reached with Tab and pressed with Space, as any button.
    b->setFocusPolicy(Qt::TabFocus);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"
                                    "QToolButton:hover { background: rgba(255, 255, 255, 60); }"
                                    "QToolButton:pressed { background: rgba(0, 0, 0, 60); }"
                                    "QToolButton:focus { border: 2px dotted white; }"));
    return b;
}

} // namespace

using namespace GrapheurStyle;

// Widgets are created and placed before fitToSize, because it moves the band's pictures and the
// model label, and paintBackground places its captions from the lists' positions.
grapheur::grapheur(const ValueTable &table, QWidget *parent)
    : QDialog(parent), m_table(table), m_background(designWidth, 600, panelGrey),
      m_band(designWidth, bandHeight, bandColour), m_picture(pictureSide, pictureSide, Qt::white)
{
    // paintEvent covers its whole rectangle with the background image, so Qt need not clear it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(typeFace(8, false));
    m_background.setBackColor(palette().color(QPalette::Window));
    setModal(true);

    // Title band with its three pictures.
    tito = new SurfaceWidget(&m_band, this);
    tito->setGeometry(0, 0, designWidth, bandHeight);
    // The pictures are children of the band's widget, so placeIcons moves them in band
    // coordinates.
    Image2 = imageButton(tito, bandPicture("printer"), QStringLiteral("Imprimer le graphe"));
    Image3 = imageButton(tito, bandPicture("save"), QStringLiteral("Enregistrer l'image…"));
    Image3->setStatusTip(QStringLiteral("Enregistrer le graphe dans un fichier PNG ou PDF"));
    Image4 = imageButton(tito, bandPicture("copy"), QStringLiteral("Copier"));
    Image5 = imageButton(tito, bandPicture("close"), QStringLiteral("Fermer"));
    Image2->setObjectName(QStringLiteral("Image2"));
    Image3->setObjectName(QStringLiteral("Image3"));
    Image4->setObjectName(QStringLiteral("Image4"));
    Image5->setObjectName(QStringLiteral("Image5"));
    connect(Image2, &QToolButton::clicked, this, &grapheur::Image2_Click);
    connect(Image3, &QToolButton::clicked, this, &grapheur::Image3_Click);
    connect(Image4, &QToolButton::clicked, this, &grapheur::Image4_Click);
    connect(Image5, &QToolButton::clicked, this, &grapheur::Image5_Click);
    // The same commands from the keyboard, anywhere in the window.
    const struct
    {
        // A pointer to a member lets one loop connect each shortcut to its command.
        QToolButton *button;
        QKeySequence::StandardKey key;
        void (grapheur::*command)();
    } keys[] = {{Image2, QKeySequence::Print, &grapheur::Image2_Click},
                {Image3, QKeySequence::Save, &grapheur::Image3_Click},
                {Image4, QKeySequence::Copy, &grapheur::Image4_Click}};
    // Each action belongs to the window with a window-wide context, so Ctrl+P and the other keys
    // work whatever child has the focus; the close picture gets no shortcut. The button's
    // description gives the shortcut in the platform's notation.
    for (const auto &k : keys) {
        auto *action = new QAction(k.button->toolTip(), this);
        action->setShortcut(k.key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, k.command);
        addAction(action);
        k.button->setAccessibleDescription(QStringLiteral("Raccourci : ") +
                                           action->shortcut().toString(QKeySequence::NativeText));
    }

    // Left panel.
    Combo1 = new QComboBox(this);
    Combo2 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo1->setAccessibleName(QStringLiteral("Abscisse"));
    Combo2->setAccessibleName(QStringLiteral("Ordonnée"));
    // Both lists hold the nine column titles and start with no selection, so the selections made
    // after the connections count as changes and draw the first graph.
    for (QComboBox *c : {Combo1, Combo2}) {
        for (int p = 0; p < 9; ++p)
            c->addItem(columnTitle(p));
        c->setCurrentIndex(-1);
        // A narrow list of 65 pixels; its opened view is widened to its longest title plus 8.
        c->setFixedSize(65, c->sizeHint().height());
        // Long titles are shown whole in the opened list.
        c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 8);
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
    // All three start checked, as in a default GraphChoice. The width is fixed to the panel less
    // the 24-pixel left margin and 2 more, so adjustSize only sets the height, which gives two
    // lines to Check3.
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

    // Mouse tracking sends moves with no button held; the event filter turns them into point tips.
    Picture1 = new SurfaceWidget(&m_picture, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(232, 48, pictureSide, pictureSide);
    Picture1->setAccessibleName(QStringLiteral("Représentation graphique"));
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);

    // Under the scale text: the graduations and the choice of ranges.
    checkGraduations = new QCheckBox(QStringLiteral("Graduer les axes"), this);
    checkGraduations->setObjectName(QStringLiteral("checkGraduations"));
    checkGraduations->setChecked(true);
    checkGraduations->setToolTip(QStringLiteral("Écrire les nombres aux divisions des axes"));
    checkGraduations->adjustSize();
    checkGraduations->move(24, 408);
    buttonRanges = new QPushButton(QStringLiteral("Choisir les échelles..."), this);
    buttonRanges->setObjectName(QStringLiteral("buttonRanges"));
    buttonRanges->setToolTip(QStringLiteral(
        "Choisir le minimum et le maximum de chaque axe, ou les laisser automatiques"));
    buttonRanges->setGeometry(16, 430, 129, 24);

    // The "Modélisation" panel.
    comboModel = new QComboBox(this);
    comboModel->setObjectName(QStringLiteral("comboModel"));
    comboModel->setAccessibleName(QStringLiteral("Modélisation"));
    comboModel->setToolTip(QStringLiteral("Ajuster un modèle aux points par les moindres carrés"));
    comboModel->addItem(QStringLiteral("Aucun modèle"));
    // Only the model items carry data (the ModelKind as an int), so an invalid currentData means
    // no model, and choice() then gives -1.
    for (ModelKind k : {ModelKind::Linear, ModelKind::Affine, ModelKind::Inverse, ModelKind::Power,
                        ModelKind::Exponential})
        comboModel->addItem(LeastSquares::name(k), int(k));
    comboModel->setGeometry(10, modelTop + 26, 139, comboModel->sizeHint().height());
    comboModel->view()->setMinimumWidth(comboModel->view()->sizeHintForColumn(0) + 8);
    labelModel = new QLabel(this);
    labelModel->setObjectName(QStringLiteral("labelModel"));
    labelModel->setWordWrap(true);
    labelModel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The equation and parameters can be selected with the mouse as well as copied with the
    // button.
    labelModel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labelModel->setGeometry(8, modelTop + 48, 143, 66);
    buttonCopyModel = new QPushButton(QStringLiteral("Copier le modèle"), this);
    buttonCopyModel->setObjectName(QStringLiteral("buttonCopyModel"));
    buttonCopyModel->setToolTip(
        QStringLiteral("Placer l'équation, les paramètres et r² dans le presse-papiers (texte)"));
    buttonCopyModel->setGeometry(10, modelTop + 116, 139, 20);
    buttonCopyModel->setStatusTip(buttonCopyModel->toolTip());
    // Stays disabled until showModel finds a successful fit.
    buttonCopyModel->setEnabled(false);

    // The window takes its final size first, so fitToSize sizes the surfaces only once here.
    takeMainWindowPlace(parent);
    fitToSize();

    // Every change of a choice redraws the whole graph.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &grapheur::majgraf);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &grapheur::majgraf);
    for (QCheckBox *c : {Check1, Check3, Check2})
        connect(c, &QCheckBox::toggled, this, &grapheur::majgraf);
    // Only a repaint, with no majgraf: the graduations are drawn by paintAnnotations over the
    // picture. The live view still hears of the new choice.
    connect(checkGraduations, &QCheckBox::toggled, this, [this]() {
        update();
        emit choiceChanged(choice());
    });
    connect(comboModel, &QComboBox::currentIndexChanged, this, &grapheur::majgraf);
    connect(buttonRanges, &QPushButton::clicked, this, &grapheur::chooseRanges);
    connect(buttonCopyModel, &QPushButton::clicked, this, &grapheur::copyParameters);

    // Tab goes down the left panel, then along the title band's pictures
    // from left to right; the window opens on the abscissa's list.
    QWidget *order[] = {Combo1,           Combo2,       Check1,     Check3,          Check2,
                        checkGraduations, buttonRanges, comboModel, buttonCopyModel, Image3,
                        Image2,           Image4,       Image5};
    // Chains each widget to the next, giving the order listed above.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    Combo1->setFocus();

    // The first graph: C2 against C1.
    Combo1->setCurrentIndex(0);
    // Both selections come after the connections, so each calls majgraf; the first one runs while
    // the ordinate still has no selection, when graphTitle is empty.
    Combo2->setCurrentIndex(1);
}

// The window lives on the stack for the modal run and is destroyed when exec returns.
void grapheur::montre(const ValueTable &table, QWidget *parent)
{
    grapheur window(table, parent);
    window.exec();
}

void grapheur::takeMainWindowPlace(QWidget *parent)
{
    // Without a parent the window falls back to its own title and the design size.
    QWidget *main = parent ? parent->window() : nullptr;
    if (!main) {
        setWindowTitle(QStringLiteral("Représentation graphique"));
        resize(designWidth, 600);
        return;
    }
    setWindowTitle(main->windowTitle());
    setWindowIcon(main->windowIcon());
    // The graph opens over the main window at its place and size, and maximised when that window
    // is.
    setGeometry(main->geometry());
    if (main->windowState() & Qt::WindowMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void grapheur::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first so that width() and height() already hold the new size.
    QDialog::resizeEvent(event);
    fitToSize();
}

// Resizes every surface to the window, moves the band's widget and pictures, then repaints the
// background and the band before scheduling a repaint.
void grapheur::fitToSize()
{
    m_background.resize(width(), height());
    m_band.resize(width(), bandHeight);
    tito->setGeometry(0, 0, width(), bandHeight);
    placeIcons();
    // The model's text takes what the window's height leaves above the
    // copy button at its bottom.
    const int buttonTop = std::max(modelTop + 116, height() - 22);
    labelModel->setGeometry(8, modelTop + 48, 143, buttonTop - 1 - (modelTop + 48));
    buttonCopyModel->move(10, buttonTop);
    paintBackground();
    paintBand();
    update();
}

// A window 100 pixels wider than designWidth moves every picture 100 pixels right, the close
// picture from 752 to 852; a narrower one leaves them at their design places. The printer picture
// sits 4 pixels higher than the others.
void grapheur::placeIcons()
{
    // On a band wider than the main window's design the pictures keep their
    // distance from the right edge.
    const int shift = std::max(0, width() - designWidth);
    Image3->move(624 + shift, 4);
    Image2->move(664 + shift, 0);
    Image4->move(704 + shift, 4);
    Image5->move(752 + shift, 4);
}

void grapheur::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // Only the damaged rectangle of the background is copied; Picture1 paints itself as a child
    // widget.
    p.drawImage(event->rect().topLeft(), m_background.Image(), event->rect());
    // Annotations are placed relative to the picture's top-left corner; false selects the screen
    // form, where imprime passes true.
    paintAnnotations(p, Picture1->pos(), false);
}

// Clears the background, then draws the grey panel, a 1-pixel dark separator and an etched line
// (dark, with white beneath) at each of 160, 290 and modelTop.
void grapheur::paintBackground()
{
    Surface &s = m_background;
    const int h = height();
    s.Cls();
    s.filledBox(0, 0, panelWidth, h, panelGrey);
    s.filledBox(panelWidth, 0, panelWidth + 1, h, darkGrey);
    for (int y : {160, 290, modelTop}) {
        s.line(10, y, 148, y, darkGrey);
        s.line(10, y + 1, 148, y + 1, Qt::white);
    }

    s.Font = typeFace(12, true);
    const struct
    {
        const char *text;
        int top;
    } headings[] = {
        {"Grandeurs:", 52}, {"Options:", 172}, {"Echelles:", 302}, {"Modélisation:", modelTop + 6}};
    // Each heading is centred in the panel, written in white and then in headingColour one pixel
    // up and to the left, which gives a raised look.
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
    // Each caption ends at the left edge of its list and is centred on the list's height, so the
    // lists must already be placed.
    for (const auto &caption : captions) {
        const QString text = QString::fromUtf8(caption.text);
        s.CurrentX = caption.list->x() - s.TextWidth(text);
        s.CurrentY = caption.list->y() + (caption.list->height() - s.TextHeight(text)) / 2.0;
        s.Print(text);
    }
}

// The title is printed one character at a time so each can take its own colour.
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
    // The band is drawn into m_band; its widget has to be told to repaint.
    tito->update();
}

// Row 0 holds the titles, so a column yields Rows() - 1 cells, none when the table has 0 or 1
// rows. A cell holding only blanks is marked empty, alongside the value valeurcellule reads.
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

QString grapheur::columnTitle(int col) const
{
    // A title of blanks only falls back to the column's default title.
    const QString title = m_table.TextMatrix(0, col).trimmed();
    return title.isEmpty() ? ValueTable::defaultTitle(col) : title;
}

QString grapheur::graphTitle() const
{
    const int cx = Combo1->currentIndex();
    const int cy = Combo2->currentIndex();
    // No title while either list has no selection, as happens during construction.
    if (cx < 0 || cy < 0)
        return {};
    return columnTitle(cy) + QStringLiteral(" en fonction de ") + columnTitle(cx);
}

GraphChoice grapheur::choice() const
{
    GraphChoice c;
    c.abscissa = Combo1->currentIndex();
    c.ordinate = Combo2->currentIndex();
    c.joinPoints = Check1->isChecked();
    c.crosses = Check3->isChecked();
    c.grid = Check2->isChecked();
    c.graduations = checkGraduations->isChecked();
    // The first item, "Aucun modèle", has no data and gives -1.
    c.model = comboModel->currentData().isValid() ? comboModel->currentData().toInt() : -1;
    c.x = m_xRange;
    c.y = m_yRange;
    return c;
}

// The blockers live in the inner block, so every control changes silently and majgraf draws once
// after they are released. Out-of-range columns are clamped to 0 .. 8, and a model the list does
// not hold selects "Aucun modèle".
void grapheur::setChoice(const GraphChoice &c)
{
    {
        // One drawing for the whole choice, not one per control.
        const QSignalBlocker blocks[] = {QSignalBlocker(Combo1), QSignalBlocker(Combo2),
                                         QSignalBlocker(Check1), QSignalBlocker(Check3),
                                         QSignalBlocker(Check2), QSignalBlocker(checkGraduations),
                                         QSignalBlocker(comboModel)};
        Combo1->setCurrentIndex(std::clamp(c.abscissa, 0, Combo1->count() - 1));
        Combo2->setCurrentIndex(std::clamp(c.ordinate, 0, Combo2->count() - 1));
        Check1->setChecked(c.joinPoints);
        Check3->setChecked(c.crosses);
        Check2->setChecked(c.grid);
        checkGraduations->setChecked(c.graduations);
        const int model = comboModel->findData(c.model);
        comboModel->setCurrentIndex(model < 0 ? 0 : model);
    }
    m_xRange = c.x;
    m_yRange = c.y;
    majgraf();
}

// New ranges take effect only through the redraw.
void grapheur::setRanges(const AxisRange &abscissa, const AxisRange &ordinate)
{
    m_xRange = abscissa;
    m_yRange = ordinate;
    majgraf();
}

// An automatic axis opens the dialog on the range now drawn, taken from m_geometry; with no graph
// drawn, the stored minimum and maximum are shown. A cancelled dialog changes nothing.
void grapheur::chooseRanges()
{
    // A list with no selection reads as column 0 for the dialog's titles.
    const int cx = std::max(0, Combo1->currentIndex());
    const int cy = std::max(0, Combo2->currentIndex());
    // A chosen range starts from the one on the screen.
    AxisRange x = m_xRange, y = m_yRange;
    if (m_geometry) {
        if (x.automatic) {
            x.minimum = m_geometry->xmin;
            x.maximum = m_geometry->xmax;
        }
        if (y.automatic) {
            y.minimum = m_geometry->ymin;
            y.maximum = m_geometry->ymax;
        }
    }
    GraphRangesDialog dialog(x, y, columnTitle(cx), columnTitle(cy), this);
    if (dialog.exec() == QDialog::Accepted)
        setRanges(dialog.abscissa(), dialog.ordinate());
}

// Three cases: no model clears the text; a fit shows its lines in modelColour; a failed fit shows
// its message in messageColour, but only once a graph exists. The copy button follows the fit in
// every case.
void grapheur::showModel()
{
    QPalette pal = labelModel->palette();
    if (!comboModel->currentData().isValid()) {
        labelModel->clear();
    } else if (m_fit.fitted) {
        pal.setColor(QPalette::WindowText, modelColour);
        labelModel->setText(modelLines().join(QLatin1Char('\n')));
    } else {
        pal.setColor(QPalette::WindowText, messageColour);
        labelModel->setText(m_geometry ? m_fit.message : QString());
    }
    labelModel->setPalette(pal);
    buttonCopyModel->setEnabled(m_fit.fitted);
}

QStringList grapheur::modelLines() const
{
    const int cx = std::max(0, Combo1->currentIndex());
    const int cy = std::max(0, Combo2->currentIndex());
    return GraphText::modelLines(m_fit, columnTitle(cx), columnTitle(cy));
}

// Does nothing without a fit or a clipboard; the parameters go out as text.
void grapheur::copyParameters()
{
    if (!m_fit.fitted)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    const int cx = std::max(0, Combo1->currentIndex());
    const int cy = std::max(0, Combo2->currentIndex());
    clipboard->setText(GraphText::parameters(m_fit, columnTitle(cx), columnTitle(cy)));
}

// Finds the plotted point nearest the mouse within a squared distance below 25: an offset of (3,
// 4) gives 25 and no tip, while (3, 3) gives 18 and a tip. With equal distances the first point
// found wins.
QString grapheur::pointTip(QPoint pos) const
{
    const Plotted *nearest = nullptr;
    int best = 5 * 5; // within 4 pixels
    for (const Plotted &p : m_plotted) {
        const int d = (p.px - pos.x()) * (p.px - pos.x()) + (p.py - pos.y()) * (p.py - pos.y());
        if (d < best) {
            best = d;
            nearest = &p;
        }
    }
    if (!nearest)
        return {};
    const auto value = [](float v) { return PlotGeometry::divisionText(v); };
    const QString yTitle = columnTitle(Combo2->currentIndex());
    QString tip = columnTitle(Combo1->currentIndex()) + QStringLiteral(" = ") + value(nearest->x) +
                  QLatin1Char('\n') + yTitle + QStringLiteral(" = ") + value(nearest->y);
    // With a model, the point's deviation from it.
    const QString deviation =
        GraphText::deviation(m_fit, double(nearest->x), double(nearest->y), yTitle);
    if (!deviation.isEmpty())
        tip += QLatin1Char('\n') + deviation;
    return tip;
}

// The tip is refreshed on each move over the picture and hidden away from points. The base filter
// still gets the event, so it is not swallowed.
bool grapheur::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseMove) {
        const auto *e = static_cast<QMouseEvent *>(event);
        const QString tip = pointTip(e->position().toPoint());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(e->globalPosition().toPoint(), tip, Picture1);
    }
    return QDialog::eventFilter(watched, event);
}

// Falls back to the home folder when there is no documents folder or it does not exist.
QString grapheur::defaultPdfFileName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("graphe.pdf"));
}

void grapheur::Image2_Click()
{
    // With no printer installed, the dialog opens already set to write a PDF under the default
    // name.
    QPrinter printer(QPrinter::HighResolution);
    // With no printer installed the graph goes to a PDF file.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(defaultPdfFileName());
    }
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The graph is a single page, so selection, page range and current page are turned off.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    imprime(printer);
}

// Returns false when the painter cannot start on the printer, otherwise the result of ending the
// page.
bool grapheur::imprime(QPrinter &printer)
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QRect page = p.viewport();
    // The sheet, its texts written as text (they can be searched and
    // copied in a PDF), each screen pixel k printer pixels.
    const QSize size(sheetLeft + m_picture.width() + sheetRight,
                     sheetTop + m_picture.height() + sheetBottom);
    // The sheet is the picture with its margins, mapped by translate and scale onto the rectangle
    // pagePlacement gives for the page, the printer's resolution and the screen's.
    const QRect place =
        PlotGeometry::pagePlacement(page.size(), printer.resolution(), logicalDpiX(), size);
    // Without smoothing, each screen pixel of the picture prints as a sharp block of printer
    // pixels.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::LosslessImageRendering, true); // exact colours in a PDF
    p.translate(place.topLeft());
    p.scale(double(place.width()) / size.width(), double(place.height()) / size.height());
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    p.drawImage(QPoint(sheetLeft, sheetTop), m_picture.Image());
    paintAnnotations(p, QPoint(sheetLeft, sheetTop), true);
    return p.end();
}

void grapheur::Image3_Click()
{
    // The sheet the clipboard receives; a PDF holds it as lines and texts.
    PictureFile::save(this, sheet(), QStringLiteral("graphe"),
                      [this](QPainter &p) { paintSheet(p, true); });
}

void grapheur::Image4_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // The old clipboard content is cleared before the sheet image replaces it.
    clipboard->clear();
    clipboard->setImage(sheet());
}

void grapheur::Image5_Click()
{
    // Closing the dialog ends the exec started in montre.
    close();
}
