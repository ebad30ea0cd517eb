/*
 * Builds the frame around the value grid: a navy title bar with a menu button at its left and a
 * "Relever" button at its right, the grid below it, and two menus, one for the table and one for a
 * column. Menu items call the table directly, open a modal dialog, or emit a signal with the
 * table's current column for the main window to handle. Hovers and pointer moves emit
 * hintRequested texts, and the row items are re-enabled from the table before each menu opens. CSV
 * export and import go through replaceable file prompts and TableCsv. recordMeasurement places a
 * gas measurement through MeasurementRecorder and asks before it uses free columns.
 */
#include "table/tablepanel.h"

#include "table/fnblignes.h"
#include "table/formatdonnees.h"
#include "table/measurementrecorder.h"
#include "table/tablecsv.h"
#include "table/valuegrid.h"
#include "table/valuetable.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// The pictures are files of the program's resources (at global scope: the
// resource's initialiser is declared where it is called).
static void loadTablePictures()
{
    // The function-local static runs the lambda only once, so the resource is registered on the
    // first call and later calls do nothing.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(table);
        return true;
    }();
    (void)loaded;
}

namespace {

// The same height sets the title label, the two buttons (two pixels less, inset by one pixel) and
// the panel's design height.
constexpr int TitleBarHeight = 20; // pixels
constexpr int RowsShown = 8;       // data rows visible without scrolling
constexpr int BorderWidth = 1;     // pixels, the frame's line

// The hint texts are not shown here; they leave the panel through hintRequested.
const QString HintTitles = QStringLiteral(
    "Cliquer sur la première cellule d'une colonne pour calculer, effacer, nommer ou classer.");
const QString HintCells =
    QStringLiteral("Cliquer sur une cellule pour l'activer et saisir une valeur.");
const QString HintMenuButton =
    QStringLiteral("Modifier le nombre de lignes, obtenir une représentation graphique...");
const QString MenuButtonTip = QStringLiteral("Menu du tableau");
const QString HintExportCsv = QStringLiteral(
    "Enregistrer le tableau dans un fichier CSV, que les tableurs ouvrent directement.");
const QString HintImportCsv =
    QStringLiteral("Remplacer le tableau par celui d'un fichier CSV (tableur).");
// One caption serves the action, the button's accessible name and the titles of the message boxes
// in recordMeasurement.
const QString ReleverCaption = QStringLiteral("Relever la mesure");
const QString ReleverButtonText = QStringLiteral("Relever");
const QString ReleverTip = QStringLiteral("Relever la mesure (Ctrl+R)");
const QString HintRelever = QStringLiteral(
    "Écrire V, P, T et n de la simulation dans la ligne suivante du tableau (Ctrl+R).");

// Whether any data cell holds something.
bool holdsData(const ValueTable &table)
{
    // Row 0 holds the titles, so a table with titles but no values counts as empty. A cell holding
    // only spaces counts as empty too.
    for (int r = 1; r < table.Rows(); ++r)
        for (int c = 0; c < ValueTable::Cols; ++c)
            if (!table.TextMatrix(r, c).trimmed().isEmpty())
                return true;
    return false;
}

// The picture of Image5: a small sheet of cells with a menu arrow.
QPixmap menuButtonPicture()
{
    loadTablePictures();
    // loadTablePictures has to run first, or the resource path would find no picture.
    return QPixmap(QStringLiteral(":/table/menubutton.png"));
}

} // namespace

QRect TablePanel::designGeometry()
{
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Width = frame lines on both sides + nine columns + the vertical scroll bar, so all columns
    // fit with no horizontal scrolling.
    const int width = 2 * BorderWidth + ValueTable::Cols * ValueGrid::ColumnWidth + scrollBar;
    // Height = frame lines + title bar + the grid's title row + RowsShown data rows, that is 2 +
    // 20 + 9 × RowHeight.
    const int height = 2 * BorderWidth + TitleBarHeight + (1 + RowsShown) * ValueGrid::RowHeight;
    // Below the manometer dial (its lowest point is at y = 416), right-aligned.
    return QRect(797 - width, 418, width, height);
}

TablePanel::TablePanel(ValueTable *table, QWidget *parent)
    : QFrame(parent), m_table(table), m_grid(new ValueGrid(table, this)),
      m_title(new QLabel(QStringLiteral(" Tableau de valeurs  "), this)),
      m_menuButton(new QToolButton(m_title))
{
    setObjectName(QStringLiteral("Frame4"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(BorderWidth);
    setAutoFillBackground(true);

    m_title->setObjectName(QStringLiteral("Label9"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFixedHeight(TitleBarHeight);
    m_title->setAutoFillBackground(true);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::Window, QColor(0, 0, 128));
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    m_title->setPalette(titlePalette);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);

    m_menuButton->setObjectName(QStringLiteral("Image5"));
    m_menuButton->setIcon(QIcon(menuButtonPicture()));
    m_menuButton->setIconSize(QSize(16, 16));
    m_menuButton->setAutoRaise(true);
    // An 18 × 18 button at (1, 1) stays within the 20-pixel bar.
    m_menuButton->setGeometry(1, 1, TitleBarHeight - 2, TitleBarHeight - 2);
    m_menuButton->setToolTip(MenuButtonTip);
    m_menuButton->setAccessibleName(MenuButtonTip);
    m_menuButton->setCursor(Qt::PointingHandCursor);
    m_menuButton->setMouseTracking(true);
    // The filter sends the menu hint when the pointer enters or moves over the button.
    m_menuButton->installEventFilter(this);
    connect(m_menuButton, &QToolButton::clicked, this, &TablePanel::Image5_Click);
    m_title->installEventFilter(this); // places the button "Relever" at its right end

    // "Relever la mesure", at the right end of the title bar.
    m_relever = new QAction(ReleverCaption, this);
    m_relever->setObjectName(QStringLiteral("relever"));
    m_relever->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // With WindowShortcut, Ctrl+R works anywhere in the panel's window, not only when the grid has
    // focus.
    m_relever->setShortcutContext(Qt::WindowShortcut);
    m_relever->setStatusTip(HintRelever);
    addAction(m_relever); // the shortcut works while the frame is shown
    connect(m_relever, &QAction::triggered, this, &TablePanel::releverRequested);
    connect(m_relever, &QAction::hovered, this, [this] { hint(HintRelever); });
    m_releverButton = new QToolButton(m_title);
    m_releverButton->setObjectName(QStringLiteral("releverButton"));
    m_releverButton->setText(ReleverButtonText);
    m_releverButton->setToolTip(ReleverTip);
    m_releverButton->setAccessibleName(ReleverCaption);
    m_releverButton->setAccessibleDescription(HintRelever);
    m_releverButton->setAutoRaise(true);
    m_releverButton->setFocusPolicy(Qt::NoFocus); // keeps the grid's current cell
    m_releverButton->setCursor(Qt::PointingHandCursor);
    {
        QPalette palette = m_releverButton->palette();
        palette.setColor(QPalette::ButtonText, Qt::white);
        m_releverButton->setPalette(palette);
    }
    m_releverButton->setMouseTracking(true);
    m_releverButton->installEventFilter(this);
    // The button only triggers the action, so the button, the menu item and Ctrl+R all reach
    // releverRequested by the same path.
    connect(m_releverButton, &QToolButton::clicked, m_relever, &QAction::trigger);

    // The panel draws its own one-pixel box, so the grid draws no second frame.
    m_grid->setFrameShape(QFrame::NoFrame);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0); // inside the frame's line
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_grid, 1);

    m_menutableau = new QMenu(this);
    m_menutableau->setObjectName(QStringLiteral("menutableau"));
    m_nblignes = addItem(m_menutableau, "nblignes", QStringLiteral("Nombre de lignes"));
    m_insligsous = addItem(m_menutableau, "insligsous",
                           QStringLiteral("Insérer une ligne au dessus de la cellule active"));
    m_insereligne = addItem(m_menutableau, "insereligne",
                            QStringLiteral("Insérer une ligne à la fin du tableau"));
    m_efflig =
        addItem(m_menutableau, "efflig", QStringLiteral("Supprimer la ligne de la cellule active"));
    m_menutableau->addSeparator();
    m_formatsc =
        addItem(m_menutableau, "formatsc", QStringLiteral("Format d'écriture des données"));
    m_menutableau->addSeparator();
    m_repgraphe = addItem(m_menutableau, "repgraphe", QStringLiteral("Représentation graphique"));
    m_menutableau->addSeparator();
    m_efftableau = addItem(m_menutableau, "efftableau", QStringLiteral("Effacer tableau"));
    m_fermtab = addItem(m_menutableau, "fermtab", QStringLiteral("Cacher le tableau"));
    m_menutableau->addSeparator();
    // The same action object appears in the menu, which shows its Ctrl+R shortcut and shares its
    // handler with the button.
    m_menutableau->addAction(m_relever);
    m_exportCsv =
        addItem(m_menutableau, "exportCsv", QStringLiteral("Exporter le tableau (CSV)…"));
    m_importCsv =
        addItem(m_menutableau, "importCsv", QStringLiteral("Importer un tableau (CSV)…"));
    m_exportCsv->setStatusTip(HintExportCsv);
    m_importCsv->setStatusTip(HintImportCsv);
    // Hovering these items emits their status tip as the hint.
    for (QAction *action : {m_exportCsv, m_importCsv})
        connect(action, &QAction::hovered, this, [this, action] { hint(action->statusTip()); });
    connect(m_exportCsv, &QAction::triggered, this, &TablePanel::exportCsv_Click);
    connect(m_importCsv, &QAction::triggered, this, &TablePanel::importCsv_Click);

    connect(m_nblignes, &QAction::triggered, this, &TablePanel::nblignes_Click);
    connect(m_insligsous, &QAction::triggered, this, &TablePanel::insligsous_Click);
    connect(m_insereligne, &QAction::triggered, this, &TablePanel::insereligne_Click);
    connect(m_efflig, &QAction::triggered, this, &TablePanel::efflig_Click);
    connect(m_formatsc, &QAction::triggered, this, &TablePanel::formatsc_Click);
    // Any value still being typed is finished before the graph is requested.
    connect(m_repgraphe, &QAction::triggered, this, [this] {
        if (m_table->currentCellTyped())
            m_table->leaveCell(); // the graph reads finished values
        emit repgrapheTriggered();
    });
    connect(m_efftableau, &QAction::triggered, this, &TablePanel::efftableau_Click);
    connect(m_fermtab, &QAction::triggered, this, &TablePanel::fermtabTriggered);

    // Captions are set from the column each time the menu pops up.
    m_menucol = new QMenu(this);
    m_menucol->setObjectName(QStringLiteral("menucol"));
    m_calcutab = addItem(m_menucol, "calcutab", QStringLiteral("Calculer"));
    m_vexpress = addItem(m_menucol, "vexpress", QStringLiteral("Voir expression"));
    m_recalc = addItem(m_menucol, "recalc", QStringLiteral("Recalculer"));
    m_suitar = addItem(m_menucol, "suitar", QStringLiteral("Suite arithmétique"));
    m_menucol->addSeparator();
    m_effcol = addItem(m_menucol, "effcol", QStringLiteral("Effacer"));
    m_titrecol = addItem(m_menucol, "titrecol", QStringLiteral("Nommer"));
    m_menucol->addSeparator();
    m_triertab = addItem(m_menucol, "triertab", QStringLiteral("Trier dans l'ordre croissant."));
    m_triertab2 =
        addItem(m_menucol, "triertab2", QStringLiteral("Trier dans l'ordre décroissant."));

    // The column is read from the table when the item is triggered, not when it is connected. It
    // is the same column whose number showTitleMenu put into the captions.
    const auto column = [this](void (TablePanel::*signal)(int)) {
        return [this, signal] { emit(this->*signal)(m_table->Col()); };
    };
    connect(m_calcutab, &QAction::triggered, this, column(&TablePanel::calcutabTriggered));
    connect(m_vexpress, &QAction::triggered, this, column(&TablePanel::vexpressTriggered));
    connect(m_recalc, &QAction::triggered, this, column(&TablePanel::recalcTriggered));
    connect(m_suitar, &QAction::triggered, this, column(&TablePanel::suitarTriggered));
    connect(m_effcol, &QAction::triggered, this, column(&TablePanel::effcolTriggered));
    connect(m_titrecol, &QAction::triggered, this, column(&TablePanel::titrecolTriggered));
    connect(m_triertab, &QAction::triggered, this, column(&TablePanel::triertabTriggered));
    connect(m_triertab2, &QAction::triggered, this, column(&TablePanel::triertab2Triggered));

    connect(m_grid, &ValueGrid::pointerMoved, this, &TablePanel::MSFlexGrid1_MouseMove);
    // The mouse button is ignored here, so releasing any button on a title opens the column menu.
    connect(m_grid, &ValueGrid::titleReleased, this,
            [this](Qt::MouseButton, const QPoint &globalPos) { showTitleMenu(globalPos); });
    // Releases on data cells go through showTableMenu, which only accepts the right button.
    connect(m_grid, &ValueGrid::dataReleased, this, &TablePanel::showTableMenu);
    // The menu key counts as a right-button release, so it passes showTableMenu's check.
    connect(m_grid, &ValueGrid::menuKeyPressed, this,
            [this](const QPoint &globalPos) { showTableMenu(Qt::RightButton, globalPos); });
    connect(m_grid, &ValueGrid::titleMenuKeyPressed, this, &TablePanel::showTitleMenu);

    hide(); // shown by the main window's check box
}

// Each menu item gets an object name from the Latin-1 name passed and its caption as text.
QAction *TablePanel::addItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QImage TablePanel::picture() const
{
    return m_grid->picture();
}

void TablePanel::focusGrid()
{
    m_grid->setFocus(Qt::OtherFocusReason);
}

void TablePanel::setFilePrompts(TableFilePrompts *prompts)
{
    // A null pointer brings back the panel's own prompts, which use Qt's dialogs. The pointer is
    // stored, so the object passed must stay alive as long as it is in use.
    m_prompts = prompts ? prompts : &m_defaultPrompts;
}

void TablePanel::hint(const QString &text)
{
    emit hintRequested(text);
}

bool TablePanel::eventFilter(QObject *watched, QEvent *event)
{
    // Enter gives the hint at once. MouseMove repeats it while the pointer stays on the button,
    // because mouse tracking is on.
    if (watched == m_menuButton &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter))
        hint(HintMenuButton);
    if (watched == m_releverButton &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter))
        hint(HintRelever);
    // On each resize of the title, the Relever button moves to the right end. Example: a title 300
    // pixels wide and a button 60 wide put it at x = 239, y = 1, 18 pixels high.
    if (watched == m_title && event->type() == QEvent::Resize) {
        const int width = m_releverButton->sizeHint().width();
        m_releverButton->setGeometry(m_title->width() - width - 1, 1, width,
                                     TitleBarHeight - 2);
    }
    // The events are never consumed: the watched widgets still get them.
    return QFrame::eventFilter(watched, event);
}

void TablePanel::updateRowItems()
{
    // The table decides which row commands are possible; this is called before each table menu
    // opens and on each pointer move.
    m_insligsous->setEnabled(m_table->canInsligsous());
    m_efflig->setEnabled(m_table->canEfflig());
    m_insereligne->setEnabled(m_table->canInsereligne());
}

void TablePanel::MSFlexGrid1_MouseMove(bool overTitles)
{
    hint(overTitles ? HintTitles : HintCells);
    updateRowItems();
}

void TablePanel::showTitleMenu(const QPoint &globalPos)
{
    const int col = m_table->Col();
    // Captions use the 1-based column number: for Col() = 2 the first item reads "Calculer C3".
    const QString n = QString::number(col + 1);
    m_calcutab->setText(QStringLiteral("Calculer C") + n);
    m_triertab->setText(QStringLiteral("Trier C") + n + QStringLiteral(" dans l'ordre croissant."));
    m_triertab2->setText(QStringLiteral("Trier C") + n +
                         QStringLiteral(" dans l'ordre décroissant."));
    m_titrecol->setText(QStringLiteral("Nommer C") + n);
    m_effcol->setText(QStringLiteral("Effacer C") + n);
    m_vexpress->setText(QStringLiteral("Voir expression C") + n);
    m_recalc->setText(QStringLiteral("Recalculer C") + n);
    // Viewing or recalculating needs an expression, so a column without one has those two items
    // disabled.
    const bool hasExpression = !m_table->exprcol(col).isEmpty();
    m_vexpress->setEnabled(hasExpression);
    m_recalc->setEnabled(hasExpression);
    // exec blocks until an item is chosen or the menu closes.
    m_menucol->exec(globalPos);
}

void TablePanel::showTableMenu(Qt::MouseButton button, const QPoint &globalPos)
{
    // A left-button release on a data cell does not open the table menu.
    if (button != Qt::RightButton)
        return;
    updateRowItems();
    m_menutableau->exec(globalPos);
}

void TablePanel::Image5_Click()
{
    updateRowItems();
    // The menu opens at the panel's top-left corner, just below the button's own corner.
    m_menutableau->exec(mapToGlobal(QPoint(0, 0)));
}

void TablePanel::nblignes_Click()
{
    // The dialog lives on the stack and is modal over the top-level window, so it is gone when the
    // method returns.
    fnblignes dialog(m_table, window());
    dialog.exec();
}

void TablePanel::formatsc_Click()
{
    Formatdonnees dialog(m_table, window());
    dialog.exec();
}

void TablePanel::insligsous_Click()
{
    m_table->insligsous();
}

void TablePanel::insereligne_Click()
{
    m_table->insereligne();
}

void TablePanel::efflig_Click()
{
    m_table->efflig();
}

void TablePanel::efftableau_Click()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Effacer le tableau"),
                    QStringLiteral("Attention: perte des données."),
                    QMessageBox::Ok | QMessageBox::Cancel, window());
    // Only Ok erases the table; Cancel or closing the box leaves it as it is.
    if (box.exec() == QMessageBox::Ok)
        m_table->efftableau();
}

void TablePanel::exportCsv_Click()
{
    // The typed value is finished before the path is asked for, so it is committed even if the
    // export is then cancelled.
    if (m_table->currentCellTyped())
        m_table->leaveCell(); // the file holds finished values
    const QString path = m_prompts->exportPath(this);
    if (path.isEmpty())
        return;
    QString error;
    // TableCsv::save replaces an old file only once the new one is complete, so a failure here
    // leaves any earlier file in place.
    if (!TableCsv::save(*m_table, path, &error)) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Exportation impossible"),
                        QStringLiteral("Le tableau n'a pas pu être enregistré dans le fichier %1.")
                            .arg(QDir::toNativeSeparators(path)),
                        QMessageBox::Ok, this);
        // The short text names the file; the French reason from save goes into the detail.
        box.setInformativeText(error);
        box.exec();
        return;
    }
    hint(QStringLiteral("Le tableau est enregistré dans %1.").arg(QDir::toNativeSeparators(path)));
}

void TablePanel::importCsv_Click()
{
    const QString path = m_prompts->importPath(this);
    if (path.isEmpty())
        return;
    // The confirmation comes after the path is chosen, and only when some data cell holds
    // something. Titles alone do not ask, and Cancel is the default button.
    if (holdsData(*m_table) &&
        QMessageBox::question(this, QStringLiteral("Importer un tableau"),
                              QStringLiteral("Le tableau actuel sera remplacé par celui du "
                                             "fichier: ses données seront perdues."),
                              QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    QString error;
    QString warning;
    // On any refusal load leaves the table unchanged, as the message says.
    if (!TableCsv::load(path, *m_table, &error, &warning)) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Importation impossible"),
                        QStringLiteral("Le fichier %1 n'a pas été importé; le tableau est "
                                       "inchangé.")
                            .arg(QDir::toNativeSeparators(path)),
                        QMessageBox::Ok, this);
        box.setInformativeText(error);
        box.exec();
        return;
    }
    hint(QStringLiteral("Le tableau du fichier %1 est importé.")
             .arg(QDir::toNativeSeparators(path)));
    // The warning comes after the import succeeded; the table already holds the titles it is about
    // the whole time.
    if (!warning.isEmpty()) // titles that a configuration cannot save
        QMessageBox::warning(this, QStringLiteral("Importer un tableau"), warning);
}

bool TablePanel::recordMeasurement(const GasMeasurement &measurement)
{
    if (m_table->currentCellTyped())
        m_table->leaveCell(); // a value being typed is finished first
    const QString title = ReleverCaption;
    bool useFreeColumns = false;
    // The first plan uses only titled columns, or C1 to C4 of a table without data.
    MeasurementRecorder::Plan plan = MeasurementRecorder::plan(*m_table);
    if (plan.outcome == MeasurementRecorder::Outcome::NeedsColumns) {
        // The second plan may take free columns. If even that finds too few, useFreeColumns stays
        // false and record reports NeedsColumns, which is handled like NoFreeColumn below.
        plan = MeasurementRecorder::plan(*m_table, true);
        if (plan.outcome != MeasurementRecorder::Outcome::NoFreeColumn) {
            QMessageBox box(
                QMessageBox::Question, title,
                QStringLiteral("Le tableau contient déjà des données et aucune colonne n'est "
                               "nommée « V (mL) », « P (bar) », « T (K) » ou « n (mmol) ».\n\n"
                               "Écrire la mesure dans les colonnes vides %1 ?")
                    .arg(MeasurementRecorder::columnNames(plan)),
                QMessageBox::Ok | QMessageBox::Cancel, window());
            box.setDefaultButton(QMessageBox::Ok);
            // Declining leaves the table untouched and reports nothing recorded.
            if (box.exec() != QMessageBox::Ok)
                return false;
            useFreeColumns = true;
        }
    }
    int row = 0;
    const MeasurementRecorder::Outcome outcome =
        MeasurementRecorder::record(*m_table, measurement, useFreeColumns, &row);
    switch (outcome) {
    case MeasurementRecorder::Outcome::Recorded: {
        // A fresh plan finds the V column, now titled, to put the current cell on. A negative
        // column falls back to C1.
        const int col = MeasurementRecorder::plan(*m_table).columns[0];
        m_table->setCurrentCell(row, col >= 0 ? col : 0);
        m_grid->scrollTo(m_grid->model()->index(row, col >= 0 ? col : 0));
        // Row 0 is the title row, so the row index is also the data row number the learner sees.
        hint(QStringLiteral("Mesure relevée à la ligne %1 du tableau.").arg(row));
        return true;
    }
    // Full means the last row is used and the table may not grow.
    case MeasurementRecorder::Outcome::Full:
        QMessageBox(QMessageBox::Information, title,
                    QStringLiteral("Le tableau est plein: la mesure n'a pas été relevée.\n"
                                   "Supprimer des lignes ou effacer le tableau pour continuer."),
                    QMessageBox::Ok, window())
            .exec();
        return false;
    case MeasurementRecorder::Outcome::NoFreeColumn:
    case MeasurementRecorder::Outcome::NeedsColumns:
        // Both outcomes get the same message, since in both the table has too few usable columns.
        QMessageBox(QMessageBox::Information, title,
                    QStringLiteral("Il n'y a pas assez de colonnes vides pour relever la mesure: "
                                   "nommer des colonnes « V (mL) », « P (bar) », « T (K) » et "
                                   "« n (mmol) », ou effacer des colonnes."),
                    QMessageBox::Ok, window())
            .exec();
        return false;
    }
    // Every enumerator returns above; this line only gives the function a value on every path.
    return false;
}
