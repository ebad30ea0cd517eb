/*
 * Sends the figure and the value table to the clipboard, to a print job or to a file. The two
 * toolbar commands set m_modeimpression and then show the copy menu or the print dialog. The
 * figure entries compose the whole figure or the cylinder in m_picture1 through FigureComposer and
 * hand it to output(). output() sends it to the clipboard in mode 0, or otherwise to the page of
 * the job given by setPrintTarget(); the entry then releases Picture1 back to its idle size. The
 * table entries skip Picture1 and go straight to the clipboard, and the printer is made once and
 * kept.
 */
#include "output/menuf.h"

#include "output/confimp.h"
#include "output/figurecomposer.h"
#include "output/printjob.h"
#include "output/printplacement.h"
#include "output/tablecopy.h"
#include "platform/picturefile.h"
#include "simulation/simulationview.h"
#include "table/tablepanel.h"
#include "table/valuegrid.h"
#include "table/valuetable.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The clipboard is cleared first, so a null image leaves it empty rather than still holding an
// older picture; with no clipboard nothing happens.
void putImage(const QImage &image)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    if (!image.isNull())
        clipboard->setImage(image);
}

} // namespace

menuf::menuf(SimulationView *view, ValueTable *table, TablePanel *tablePanel, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Window), m_view(view), m_table(table), m_tablePanel(tablePanel),
      m_mainWindow(mainWindow)
{
    // The window holds the menu and the off-screen picture but is never put on screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    setWindowTitle(QStringLiteral("menuf"));

    // The menu is a child of this window and the entries belong to the menu, so all of them go
    // with the window; the object names let them be looked up by name.
    menucop = new QMenu(this);
    menucop->setObjectName(QStringLiteral("menucop"));
    cop003 = menucop->addAction(QStringLiteral("copier le contenu du tableau"));
    cop002 = menucop->addAction(QStringLiteral("copier une image du tableau"));
    savasep = menucop->addSeparator();
    enceinte = menucop->addAction(QStringLiteral("copier uniquement l'enceinte"));
    copitout = menucop->addAction(QStringLiteral("copier tout le schéma de la simulation"));
    cop003->setObjectName(QStringLiteral("cop003"));
    cop002->setObjectName(QStringLiteral("cop002"));
    savasep->setObjectName(QStringLiteral("savasep"));
    enceinte->setObjectName(QStringLiteral("enceinte"));
    copitout->setObjectName(QStringLiteral("copitout"));
    connect(cop003, &QAction::triggered, this, &menuf::cop003_Click);
    connect(cop002, &QAction::triggered, this, &menuf::cop002_Click);
    connect(enceinte, &QAction::triggered, this, &menuf::enceinte_Click);
    connect(copitout, &QAction::triggered, this, &menuf::copitout_Click);

    // The two save entries sit below the copy entries, after a second separator.
    saveSeparator = menucop->addSeparator();
    saveCylinder = menucop->addAction(QStringLiteral("Enregistrer l'image de l'enceinte…"));
    saveFigure = menucop->addAction(QStringLiteral("Enregistrer l'image de tout le schéma…"));
    saveSeparator->setObjectName(QStringLiteral("saveSeparator"));
    saveCylinder->setObjectName(QStringLiteral("saveCylinder"));
    saveFigure->setObjectName(QStringLiteral("saveFigure"));
    saveCylinder->setStatusTip(
        QStringLiteral("Enregistrer l'image de l'enceinte dans un fichier PNG ou PDF"));
    saveFigure->setStatusTip(
        QStringLiteral("Enregistrer l'image de tout le schéma dans un fichier PNG ou PDF"));
    connect(saveCylinder, &QAction::triggered, this, &menuf::saveCylinder_Click);
    connect(saveFigure, &QAction::triggered, this, &menuf::saveFigure_Click);
    // An entry with a hint shows it on the main window's hint line while
    // the pointer is on it.
    connect(menucop, &QMenu::hovered, this, [this](QAction *action) {
        // Entries without a status tip, such as the separators and the copy entries, leave the
        // hint line as it is.
        if (m_view && action && !action->statusTip().isEmpty())
            m_view->setHint(action->statusTip());
    });
}

menuf::~menuf() = default;

QPrinter &menuf::printer()
{
    // Made on first use: asking the system for its printers may take a while.
    if (!m_printer) {
        // The system's default printer; where the system has none, a PDF
        // file. The figure is wider than it is high and wider than a
        // portrait page: the page starts in landscape.
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // A system with no printer, or a printer that did not come up in the native format, falls
        // back to writing a PDF file.
        if (QPrinterInfo::availablePrinters().isEmpty() ||
            m_printer->outputFormat() != QPrinter::NativeFormat)
            m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setPageOrientation(QPageLayout::Landscape);
        m_printer->setDocName(QStringLiteral("Veruruzi Zuziva"));
        m_printer->setCreator(QStringLiteral("Veruruzi Zuziva"));
    }
    // Later calls return the same printer, so settings chosen on it in the print dialog carry over
    // to the next print.
    return *m_printer;
}

void menuf::setPrintTarget(PrintJob *job, bool centreHorizontally, bool centreVertically)
{
    // These are only stored here; output() reads them each time a figure is sent while the mode is
    // not 0.
    m_job = job;
    m_centreHorizontally = centreHorizontally;
    m_centreVertically = centreVertically;
}

bool menuf::compose(bool wholeFigure)
{
    // With no view there is no snapshot to compose, so callers leave Picture1 untouched and send
    // nothing.
    if (!m_view)
        return false;
    if (wholeFigure)
        FigureComposer::composeWholeFigure(m_picture1, m_view->figureSnapshot());
    else
        FigureComposer::composeCylinder(m_picture1, m_view->figureSnapshot());
    return true;
}

QImage menuf::figurePicture(bool wholeFigure)
{
    if (!compose(wholeFigure))
        return {};
    QImage image = m_picture1.Image();
    image.detach(); // Picture1 is cleared below
    FigureComposer::release(m_picture1);
    return image;
}

void menuf::savePicture(bool wholeFigure)
{
    // The picture of the moment the command was chosen, not of the moment
    // the file is named.
    const QImage image = figurePicture(wholeFigure);
    // A null image means there is no view; no file dialog is shown then.
    if (image.isNull())
        return;
    const QString path = PictureFile::save(
        m_mainWindow, image, wholeFigure ? QStringLiteral("schéma") : QStringLiteral("enceinte"));
    // An empty path leaves the hint line unchanged.
    if (!path.isEmpty() && m_view)
        m_view->setHint(QStringLiteral("L'image est enregistrée dans « %1 »")
                            .arg(QDir::toNativeSeparators(path)));
}

void menuf::saveCylinder_Click()
{
    savePicture(false);
}

void menuf::saveFigure_Click()
{
    savePicture(true);
}

void menuf::copitout_Click()
{
    if (!compose(true))
        return;
    // output() reads Picture1, so it has to run before release() clears it.
    output();
    FigureComposer::release(m_picture1);
}

void menuf::enceinte_Click()
{
    if (!compose(false))
        return;
    // The cylinder goes to the clipboard whatever the mode.
    putImage(m_picture1.Image());
    // In copy mode, output() puts the same picture on the clipboard again and sets the copy hint;
    // in print mode, it also prints the picture.
    output();
    FigureComposer::release(m_picture1);
}

void menuf::output()
{
    // Mode 0 copies; any other value prints.
    if (m_modeimpression == 0) {
        if (m_view)
            m_view->setHint(SimulationView::msgcopie());
        putImage(m_picture1.Image());
        return;
    }
    // With no print under way the rendering is dropped, and nothing is copied either.
    if (!m_job || !m_job->isActive())
        return;
    // screenDpi keeps its default of 96, so the picture is enlarged by printer dpi / 96; at 600
    // dpi the whole figure's 797 x 500 pixels become 4981.25 x 3125 printer pixels.
    PrintPlacement placement;
    placement.printableWidth = m_job->printableWidth();
    placement.printableHeight = m_job->printableHeight();
    placement.printerDpiX = m_job->resolutionX();
    placement.printerDpiY = m_job->resolutionY();
    placement.centreHorizontally = m_centreHorizontally;
    placement.centreVertically = m_centreVertically;
    // The size is read from Picture1 as it was composed: 797 x 500 for the whole figure or 742 x
    // 193 for the cylinder.
    const QSize size(m_picture1.width(), m_picture1.height());
    m_job->drawPicture(m_picture1.Image(), placement.topLeft(size),
                       QSizeF(placement.printedWidth(size), placement.printedHeight(size)));
}

void menuf::cop003_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard)
        clipboard->clear();
    if (m_table) {
        // Building the text moves the table's current cell; row 1, column 0 is current afterwards.
        const QString text = TableCopy::cop003Text(*m_table);
        if (clipboard) {
            clipboard->clear();
            clipboard->setText(text);
        }
    }
    if (m_view)
        m_view->setHint(SimulationView::msgcopie());
}

void menuf::cop002_Click()
{
    // The clipboard is cleared first: a picture copied before is let go
    // before the new one is made.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->clear();
    // Without a table panel a null image is passed, which leaves the clipboard empty.
    putImage(m_tablePanel ? m_tablePanel->picture() : QImage());
    if (m_view) {
        // A table too tall for one picture is copied in part; the hint says so.
        const int rows = m_table ? m_table->Rows() : 0;
        m_view->setHint(
            TableCopy::pictureHint(SimulationView::msgcopie(), ValueGrid::pictureRows(rows), rows));
    }
}

void menuf::Command4_Click(const QPoint &globalPos)
{
    // Copy mode is set before the menu opens, so the figure entries go to the clipboard; popup()
    // returns at once.
    m_modeimpression = 0;
    menucop->popup(globalPos);
}

void menuf::Command10_Click()
{
    // The mode stays 1 after the dialog closes, until Command4_Click or setModeimpression()
    // changes it.
    m_modeimpression = 1;
    // The dialog is modal, so this call returns only once it has been closed.
    confimp dialog(this, m_mainWindow);
    dialog.exec();
}
