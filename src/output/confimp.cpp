/*
 * Builds and runs the print dialog: a fixed-size, modal tool window laid out by absolute pixel
 * positions, whose three picture buttons open the print set-up on the owner's printer, cancel, or
 * print. Printing takes the printer from the owning menuf and, when that printer writes PDF with
 * no file set, first asks for a file name. It then swaps the options and buttons for a waiting
 * frame while a PrintJob runs. For each copy the owner draws the whole figure or the enclosure
 * alone into the job, and every copy but the last is followed by a new page. Form_Load runs again
 * after each set-up so the shown printer name follows the printer.
 */
#include "output/confimp.h"

#include "output/menuf.h"
#include "output/printjob.h"
#include "platform/filedialogs.h"
#include "table/updown.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>

#include <algorithm>
#include <utility>

// The pictures are files of the program's resources (at global scope: the
// resource's initialiser is declared where it is called).
static void loadPrintPictures()
{
    // A function-local static is initialised once, so the resources are registered on the first
    // call only; later calls just read the flag.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(print);
        return true;
    }();
    (void)loaded;
}

namespace {

// A 32 x 32 picture of the dialog: "printers", "cancel", "ok" or "hourglass".
QPixmap printPicture(const char *name)
{
    // The resources must be registered before the path below is looked up.
    loadPrintPictures();
    // For example printPicture("ok") loads ":/print/ok.png"; a file that is not there gives a null
    // pixmap.
    return QPixmap(QStringLiteral(":/print/%1.png").arg(QLatin1String(name)));
}

const QColor kDarkBlue(0, 0, 128);

// StrongFocus lets Tab and clicks give these buttons the focus, which keyPressEvent uses to choose
// the button that Enter presses.
QToolButton *pictureButton(QWidget *parent, const QString &caption, const QPixmap &picture,
                           const QRect &geometry)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &geometry,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setAlignment(alignment);
    return l;
}

} // namespace

// Every control sits at a fixed place inside the 376 x 221 box set below, so moving or widening
// one means checking its neighbours and the frame it is in.
confimp::confimp(menuf *owner, QWidget *mainWindow)
    : QDialog(mainWindow), m_owner(owner), m_mainWindow(mainWindow)
{
    setWindowTitle(QStringLiteral("Imprimer"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(376, 221);
    setModal(true);
    {
        // The dialog is laid out for captions in a small 8-point face.
        QFont small = font();
        small.setPointSize(8);
        setFont(small);
    }

    Label2 = label(this, QStringLiteral("Imprimante:"), QRect(8, 18, 65, 17),
                   Qt::AlignRight | Qt::AlignVCenter);
    defaut = new QLineEdit(this);
    defaut->setGeometry(80, 16, 177, 19);
    // Only Form_Load writes the printer name here.
    defaut->setReadOnly(true);
    defaut->setAlignment(Qt::AlignCenter);
    defaut->setAccessibleName(QStringLiteral("Imprimante"));

    Frame1 = new QGroupBox(QStringLiteral("Options"), this);
    Frame1->setGeometry(32, 56, 217, 153);
    {
        // A dark blue title; the controls inside keep the usual colours.
        QPalette title = Frame1->palette();
        title.setColor(QPalette::WindowText, kDarkBlue);
        Frame1->setPalette(title);
    }
    // The children of the frame get the usual text colours back.
    QPalette normal = palette();
    normal.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    normal.setColor(QPalette::ButtonText, palette().color(QPalette::ButtonText));
    normal.setColor(QPalette::Text, palette().color(QPalette::Text));
    Option2 = new QRadioButton(QStringLiteral("Imprimer tout"), Frame1);
    Option2->setGeometry(24, 24, 169, 17);
    // Defaults: the whole figure, centred horizontally only, one copy.
    Option2->setChecked(true);
    Option1 = new QRadioButton(QStringLiteral("Imprimer uniquement l'enceinte"), Frame1);
    Option1->setGeometry(24, 48, 169, 17);
    Chec[0] = new QCheckBox(QStringLiteral("Centrer l'image horizontalement"), Frame1);
    Chec[0]->setGeometry(24, 72, 177, 13);
    Chec[0]->setChecked(true);
    Chec[1] = new QCheckBox(QStringLiteral("Centrer l'image verticalement"), Frame1);
    Chec[1]->setGeometry(24, 96, 177, 13);
    Label3 = label(Frame1, QStringLiteral("Nombre d'exemplaires:"), QRect(16, 120, 113, 17),
                   Qt::AlignRight | Qt::AlignVCenter);
    Label4 = label(Frame1, QStringLiteral("1"), QRect(136, 120, 41, 17), Qt::AlignCenter);
    Label4->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without an auto-filled background the white Window colour given further down would not show.
    Label4->setAutoFillBackground(true);
    UpDown1 = new UpDown(Frame1);
    UpDown1->setGeometry(176, 120, 16, 19);
    // The copy count read at printing time is within 1 to 40.
    UpDown1->setRange(1, 40);
    UpDown1->setValue(1);
    UpDown1->setAccessibleName(QStringLiteral("Nombre d'exemplaires"));
    for (QWidget *w : {static_cast<QWidget *>(Option2), static_cast<QWidget *>(Option1),
                       static_cast<QWidget *>(Chec[0]), static_cast<QWidget *>(Chec[1]),
                       static_cast<QWidget *>(Label3), static_cast<QWidget *>(UpDown1)})
        w->setPalette(normal);
    // A caption wider than its designed box (the face differs from the
    // designed one) takes the room left in the frame rather than being cut.
    for (QAbstractButton *b :
         {static_cast<QAbstractButton *>(Option2), static_cast<QAbstractButton *>(Option1),
          static_cast<QAbstractButton *>(Chec[0]), static_cast<QAbstractButton *>(Chec[1])}) {
        // With Frame1 217 wide and a button at x 24, room is 217 - 24 - 4 = 189. A hint of 200
        // gives a width of 189, a hint of 180 in a 169 box gives 180, and a hint that already fits
        // leaves the box unchanged.
        const int room = Frame1->width() - b->x() - 4;
        if (b->sizeHint().width() > b->width())
            b->resize(std::min(room, b->sizeHint().width()), b->height());
    }
    {
        QPalette white = normal;
        white.setColor(QPalette::Window, Qt::white);
        Label4->setPalette(white);
    }

    Command2 = pictureButton(this, QStringLiteral("&Imprimantes"), printPicture("printers"),
                             QRect(288, 8, 73, 57));
    Command3 = pictureButton(this, QStringLiteral("&Annuler"), printPicture("cancel"),
                             QRect(288, 80, 73, 57));
    Command1 =
        pictureButton(this, QStringLiteral("&OK"), printPicture("ok"), QRect(288, 152, 73, 57));

    // This frame covers the middle of the dialog and stays hidden until printing starts, when it
    // takes the place of the options and buttons.
    Frame2 = new QFrame(this);
    Frame2->setGeometry(16, 72, 345, 57);
    Frame2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label1 = new QLabel(QStringLiteral("Veuillez patienter quelques instants..."), Frame2);
    {
        QFont f = Label1->font();
        f.setBold(true);
        f.setItalic(true);
        Label1->setFont(f);
        QPalette pal = Label1->palette();
        pal.setColor(QPalette::WindowText, kDarkBlue);
        Label1->setPalette(pal);
        Label1->move(56, 24);
        // Called after the font and position are set, so the label is sized to its bold italic
        // text.
        Label1->adjustSize();
    }
    Image2 = new QLabel(Frame2);
    Image2->setPixmap(printPicture("hourglass"));
    Image2->setGeometry(16, 16, 32, 32);
    Frame2->hide();

    // The controls answer to their names (tests, accessibility tools).
    const std::pair<QObject *, const char *> names[] = {
        {Label2, "Label2"},     {defaut, "defaut"},     {Frame1, "Frame1"},
        {Option2, "Option2"},   {Option1, "Option1"},   {Chec[0], "Chec(0)"},
        {Chec[1], "Chec(1)"},   {Label3, "Label3"},     {Label4, "Label4"},
        {UpDown1, "UpDown1"},   {Command2, "Command2"}, {Command3, "Command3"},
        {Command1, "Command1"}, {Frame2, "Frame2"},     {Label1, "Label1"},
        {Image2, "Image2"}};
    // Each control gets the object name from the table above.
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));
    setObjectName(QStringLiteral("confimp"));

    // Label4 is what the user sees, so each change of the up-down must be copied into it.
    connect(UpDown1, &UpDown::valueChanged, this, &confimp::UpDown1_Change);
    connect(Command2, &QToolButton::clicked, this, &confimp::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, &confimp::Command3_Click);
    connect(Command1, &QToolButton::clicked, this, &confimp::Command1_Click);

    // Horizontally the dialog is centred on the main window.
    if (m_mainWindow) {
        const QRect main = m_mainWindow->frameGeometry();
        // A 800-wide main window at x 100 puts the 376-wide dialog at 100 + (800 - 376) / 2 = 312;
        // the height is set again by Form_Load.
        move(main.x() + (main.width() - width()) / 2, main.y());
    }
    Form_Load();
}

QString confimp::printerDisplayName(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString file = printer.outputFileName();
        // An output file "docs/plan.pdf" is shown as "Fichier PDF : plan.pdf"; with no file set
        // only "Fichier PDF".
        return file.isEmpty() ? QStringLiteral("Fichier PDF")
                              : QStringLiteral("Fichier PDF : ") + QFileInfo(file).fileName();
    }
    return printer.printerName();
}

void confimp::Form_Load()
{
    // Keeps the horizontal place and puts the top 20 pixels below the main window's frame.
    if (m_mainWindow)
        move(x(), m_mainWindow->frameGeometry().top() + 20);
    if (m_owner)
        defaut->setText(printerDisplayName(m_owner->printer()));
    // A name longer than the field shows from its start.
    defaut->setCursorPosition(0);
}

void confimp::UpDown1_Change()
{
    Label4->setText(QString::number(UpDown1->value()));
}

void confimp::Command2_Click()
{
    if (!m_owner)
        return;
    QPrinter &printer = m_owner->printer();
    // The set-up dialog edits the owner's printer itself, so its choices remain for later prints.
    QPrintDialog setup(&printer, this);
    setup.setWindowTitle(QStringLiteral("Configuration de l'impression"));
    setup.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (setup.exec() == QDialog::Accepted) {
        // The copies are counted by this dialog, as pages of one document.
        printer.setCopyCount(1);
        printer.setPrintRange(QPrinter::AllPages);
    }
    // The printer may have changed, so its shown name is refreshed.
    Form_Load();
}

void confimp::keyPressEvent(QKeyEvent *event)
{
    // Enter prints, as "OK" does, unless another button has the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // When the focus is on Annuler or Imprimantes, Enter presses that button instead.
        auto *button = qobject_cast<QToolButton *>(focusWidget());
        (button ? button : Command1)->click();
        event->accept();
        return;
    }
    // Other keys, Escape among them, keep QDialog's handling, where Escape rejects the dialog.
    QDialog::keyPressEvent(event);
}

void confimp::Command3_Click()
{
    reject();
}

void confimp::Command1_Click()
{
    if (!m_owner)
        return;
    QPrinter &printer = m_owner->printer();

    // Without a printer the document goes to a PDF file the user names.
    QString askedFile;
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        // Without a documents folder the file is offered in the home folder.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        askedFile =
            FileDialogs::saveFileName(this, QStringLiteral("Imprimer dans un fichier PDF"),
                                      QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                          .filePath(QStringLiteral("Veruruzi Zuziva.pdf")),
                                      QStringLiteral("Documents PDF (*.pdf)"));
        // An empty name means the file dialog was cancelled.
        if (askedFile.isEmpty())
            return; // nothing printed, the dialog stays as it was
        // "plan" becomes "plan.pdf"; "plan.PDF" is kept as it is.
        if (QFileInfo(askedFile).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
            askedFile += QStringLiteral(".pdf");
        printer.setOutputFileName(askedFile);
    }

    Command1->hide();
    Command2->hide();
    Command3->hide();
    Frame1->hide();
    Frame2->show();
    // repaint paints at once, since the printing below runs without returning to the event loop.
    repaint();

    const bool wholeFigure = Option2->isChecked();
    const int copies = UpDown1->value();
    bool printed = false;
    {
        PrintJob job(&printer);
        if (job.begin()) {
            // The owner draws into this job, with the two centring choices, until the target is
            // cleared below.
            m_owner->setPrintTarget(&job, Chec[0]->checkState() == Qt::Checked,
                                    Chec[1]->checkState() == Qt::Checked);
            printed = true;
            // With 3 copies: copy 1 is drawn then a new page, copy 2 the same, copy 3 is drawn
            // then the document is ended. Any false result stops the loop and leaves printed
            // false; a failed begin never sets it.
            for (int i = 1; i <= copies && printed; ++i) {
                if (wholeFigure)
                    m_owner->copitout_Click();
                else
                    m_owner->enceinte_Click();
                printed = i == copies ? job.endDoc() : job.newPage();
            }
            // The target is cleared whether the pages succeeded or not.
            m_owner->setPrintTarget(nullptr, false, false);
        }
    }
    // Read before the file name is cleared, so the message can name where the output went.
    const QString target = printerDisplayName(printer);
    const QString file = printer.outputFileName();
    if (!askedFile.isEmpty())
        printer.setOutputFileName(QString()); // the next print asks again

    if (!printed) {
        const QString where =
            printer.outputFormat() == QPrinter::PdfFormat ? QDir::toNativeSeparators(file) : target;
        QMessageBox::critical(
            this, QStringLiteral("Imprimer"),
            QStringLiteral("L'impression n'a pas pu se faire sur « %1 ».").arg(where));
    }
    // The dialog closes as accepted even after a failure, once the message has been shown.
    accept();
}
