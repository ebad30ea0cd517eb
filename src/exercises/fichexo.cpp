/*
 * Runs the exercise browser, a dialog that covers the main window. A FileBrowser on the left lists
 * `*.E04` files. A pick goes to File1_Click, which records the folder in the menu and keeps the
 * full path, then to apercu, which reads the correction, difficulty, notion and title records into
 * the preview. ouvreur_Click passes the path and the corrected flag, read back from Label2's text,
 * to ExerciseMenu::openExercise, and accepts the dialog only when that succeeds. Form_Load sizes
 * the widgets from the main window, and showEvent re-lays them and selects the first file on the
 * first show only.
 */
#include "exercises/fichexo.h"

#include "config/filebrowser.h"
#include "exercises/exercisefile.h"
#include "exercises/exercisemenu.h"
#include "exercises/exercisemessages.h"
#include "exercises/exercisepictures.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>

#include <cmath>

namespace {

// Height of the title band tito; the left frame starts 8 pixels above the band's bottom edge, so
// the two overlap.
constexpr int kBandHeight = 41;
// Label2 shows one of these two texts, and ouvreur_Click compares it with kCorrected, so the
// label's text also carries the corrected state.
const QString kCorrected = QString::fromUtf8("Exercice corrigé");
const QString kNotCorrected = QString::fromUtf8("Non corrigé");

// Sets both text roles so labels and edit fields alike take the colour; an invalid background
// keeps the widget's own and leaves auto-fill off.
void setColors(QWidget *w, const QColor &text, const QColor &background = QColor())
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        p.setColor(QPalette::Base, background);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

QFont fontOf(const QString &family, double points, bool bold = false, bool italic = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace

// The dialog is a child of the menu's main window, and every widget sits at a fixed position in a
// window of at least 800 by 560.
Fichexo::Fichexo(ExerciseMenu *menu) : QDialog(menu->window()), m_menu(menu)
{
    setObjectName(QStringLiteral("Fichexo"));

    tito = new QWidget(this);
    tito->setObjectName(QStringLiteral("tito"));
    // The filter sends tito's paint events to paintTitleBand.
    tito->installEventFilter(this);

    ouvreur = new QToolButton(tito);
    ouvreur->setObjectName(QStringLiteral("ouvreur"));
    ouvreur->setGeometry(712, 4, 32, 32);
    ouvreur->setAutoRaise(true);
    ouvreur->setIcon(ExercisePictures::openIcon());
    ouvreur->setIconSize(QSize(28, 28));
    ouvreur->setToolTip(QString::fromUtf8("Ouvrir l'exercice sélectionné"));
    ouvreur->setAccessibleName(ouvreur->toolTip());
    // Hidden until apercu previews a file, so the band offers no open button before a file is
    // chosen.
    ouvreur->hide();
    connect(ouvreur, &QToolButton::clicked, this, &Fichexo::ouvreur_Click);

    Image5 = new QToolButton(tito);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setGeometry(752, 4, 32, 32);
    Image5->setAutoRaise(true);
    Image5->setIcon(ExercisePictures::closeIcon());
    Image5->setIconSize(QSize(28, 28));
    Image5->setToolTip(QStringLiteral("Fermer sans charger d'exercice"));
    Image5->setAccessibleName(Image5->toolTip());
    // The close image rejects the dialog without asking the menu to open anything.
    connect(Image5, &QToolButton::clicked, this, &QDialog::reject);

    fichierexo = new QLineEdit(this);
    fichierexo->setObjectName(QStringLiteral("fichierexo"));
    // Read-only and unfocusable, it only echoes the chosen path; apercu and ouvreur_Click test its
    // text to know whether a file is chosen.
    fichierexo->setReadOnly(true);
    fichierexo->setFrame(false);
    fichierexo->setAlignment(Qt::AlignCenter);
    fichierexo->setFocusPolicy(Qt::NoFocus);
    fichierexo->setAccessibleName(QString::fromUtf8("Exercice choisi"));
    fichierexo->setFont(fontOf(QStringLiteral("Arial"), 8.25, true));
    setColors(fichierexo, Qt::white, QColor(128, 0, 0));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Panel);
    Frame1->setFrameShadow(QFrame::Raised);
    setColors(Frame1, Qt::black, QColor(192, 192, 192));
    Label5 = new QLabel(QStringLiteral("Liste des exercices:"), Frame1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->move(48, 264);
    Label5->adjustSize();
    // Three rectangles inside Frame1 for the browser's three lists, which show only files matching
    // `*.E04`.
    m_browser = new FileBrowser(
        Frame1, {QRect(48, 24, 169, 21), QRect(48, 64, 169, 186), QRect(48, 280, 169, 227)},
        QStringLiteral("*.E04"));
    m_browser->setAccessibleNames(QString::fromUtf8("Répertoire"),
                                  QStringLiteral("Liste des exercices"));
    // A single choice previews the file; an activation opens it at once through ouvreur_Click.
    connect(m_browser, &FileBrowser::fileChosen, this, &Fichexo::File1_Click);
    connect(m_browser, &FileBrowser::fileActivated, this, [this] { ouvreur_Click(); });

    intratro = new QLabel(QString::fromUtf8("Sélectionner un fichier"), this);
    intratro->setObjectName(QStringLiteral("intratro"));
    intratro->setGeometry(392, 152, 313, 41);
    intratro->setAlignment(Qt::AlignCenter);
    intratro->setFont(fontOf(QStringLiteral("Arial"), 18, false, true));
    setColors(intratro, QColor(0, 128, 128));

    titratexo = new QLabel(this);
    titratexo->setObjectName(QStringLiteral("titratexo"));
    titratexo->setGeometry(280, 72, 521, 25);
    titratexo->setFont(fontOf(QStringLiteral("Liberation Serif"), 15.75));
    setColors(titratexo, QColor(0, 0, 192));

    Label4 = new QLabel(QString::fromUtf8("Niveau de difficulté :"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(248, 120, 169, 17);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label4->setFont(fontOf(QStringLiteral("Arial"), 8.25, false, true));
    setColors(Label4, QColor(192, 0, 0));
    Label4->hide();

    // Imagalu and Imagenoir are created hidden and only hold the lit and unlit pixmaps that apercu
    // copies into the three markers.
    Imagalu = new QLabel(this);
    Imagalu->setObjectName(QStringLiteral("Imagalu"));
    Imagalu->setPixmap(ExercisePictures::marker(true));
    Imagalu->hide();
    Imagenoir = new QLabel(this);
    Imagenoir->setObjectName(QStringLiteral("Imagenoir"));
    Imagenoir->setPixmap(ExercisePictures::marker(false));
    Imagenoir->hide();
    // The markers sit 32 pixels apart from x 432: at 432, 464 and 496.
    for (int i = 0; i < 3; ++i) {
        Image4[i] = new QLabel(this);
        Image4[i]->setObjectName(QStringLiteral("Image4_%1").arg(i));
        Image4[i]->setGeometry(432 + 32 * i, 112, 24, 24);
        Image4[i]->hide();
    }

    // Label3 repeats Label2's text in grey; Form_Load places it 2 pixels down and right and lowers
    // it behind Label2 as a shadow.
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(fontOf(QStringLiteral("Arial"), 18, true));
    setColors(Label3, QColor(192, 192, 192));
    Label3->hide();
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(584, 112, 193, 33);
    Label2->setFont(fontOf(QStringLiteral("Arial"), 18, true));
    setColors(Label2, QColor(0, 128, 0));
    Label2->hide();

    Label1 = new QLabel(QString::fromUtf8("Notions abordées :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(280, 160);
    Label1->setFont(fontOf(QStringLiteral("Liberation Serif"), 12, true));
    setColors(Label1, QColor(0, 0, 192));
    Label1->adjustSize();
    Label1->hide();

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(288, 200, 473, 345);
    Text1->setReadOnly(true);
    Text1->setAccessibleName(QString::fromUtf8("Notions abordées"));
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setFont(fontOf(QStringLiteral("Arial"), 10));
    setColors(Text1, QColor(0, 0, 192), Qt::white);

    // The waiting notice.
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->resize(553, 105);
    Frame2->setFrameShape(QFrame::Box);
    setColors(Frame2, Qt::black, QColor(255, 224, 192));
    auto *strip = new QLabel(QStringLiteral(" Chargement des fichiers"), Frame2);
    strip->setGeometry(0, 0, 553, 17);
    strip->setFont(fontOf(QStringLiteral("Arial"), 8.25, true));
    setColors(strip, Qt::white, QColor(0, 0, 128));
    auto *icon = new QLabel(Frame2);
    icon->setPixmap(ExercisePictures::hourglass());
    icon->setGeometry(40, 45, 32, 32);
    auto *wait = new QLabel(QStringLiteral("Patienter quelques instants"), Frame2);
    wait->setGeometry(96, 36, 440, 50);
    wait->setFont(fontOf(QStringLiteral("Arial"), 18, true, true));
    setColors(wait, QColor(128, 64, 0));
    Frame2->hide();

    Form_Load();
}

void Fichexo::Form_Load()
{
    titratexo->clear();
    Frame2->hide();
    // The browser covers the main window.
    QWidget *main = m_menu->window();
    if (main) {
        setWindowTitle(main->windowTitle());
        setWindowIcon(main->windowIcon());
        resize(main->size());
        move(main->pos());
        if (main->isMaximized())
            setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        // Without a main window the dialog takes 800 by 600.
        resize(800, 600);
    }
    // Each side grows to its minimum on its own: a 1024 by 500 window becomes 1024 by 560.
    if (width() < 800 || height() < 560)
        resize(std::max(width(), 800), std::max(height(), 560));
    tito->setGeometry(0, 0, width(), kBandHeight);
    Frame1->setGeometry(0, kBandHeight - 8, 241, height());
    // The path field runs from x 240 to 2 pixels past the right edge.
    fichierexo->setGeometry(240, 40, width() - 240 + 2, 18);
    // Centres the waiting notice: in an 800 by 600 dialog it lands at (123, 247), as integer
    // division drops the halves.
    Frame2->move((width() - Frame2->width()) / 2, (height() - Frame2->height()) / 2);
    Text1->clear();
    Label3->setGeometry(Label2->geometry().translated(2, 2));
    Label3->lower();
    // The browser starts on the program's folder.
    const QString start = m_menu->browserStartFolder();
    // The current directory changes only when the browser accepts the start folder.
    if (m_browser->setFolder(start))
        QDir::setCurrent(start);
}

void Fichexo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Tito and the lists follow the window's size when it is shown maximised.
    tito->setGeometry(0, 0, width(), kBandHeight);
    Frame1->setGeometry(0, kBandHeight - 8, 241, height());
    fichierexo->setGeometry(240, 40, width() - 240 + 2, 18);
    // chooseFirstFile runs on the first show only; later shows keep the browser's selection.
    if (m_activated)
        return;
    m_activated = true;
    m_browser->chooseFirstFile();
}

bool Fichexo::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true suppresses tito's own painting, so the band shows only what paintTitleBand
    // draws.
    if (watched == tito && event->type() == QEvent::Paint) {
        paintTitleBand();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Fichexo::keyPressEvent(QKeyEvent *event)
{
    // Enter opens the exercise shown, as the band's open button does,
    // unless one of the band's buttons has the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // qobject_cast gives null for any focus widget that is not a tool button, so Enter opens
        // unless a band button has focus. With the close image focused, Enter rejects instead.
        auto *button = qobject_cast<QToolButton *>(focusWidget());
        (button ? button : ouvreur)->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Fichexo::paintTitleBand()
{
    QPainter p(tito);
    p.fillRect(tito->rect(), QColor(0, 128, 128));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(24);
    font.setBold(true);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("Ouvrir un exercice");
    const int n = int(text.size());
    // Centres the font's height in the 41-pixel band, raised 2 pixels. drawText takes a baseline,
    // hence the ascent added below.
    const int top = (kBandHeight - metrics.height()) / 2 - 2;
    int x = 30;
    for (int i = 0; i < n; ++i) {
        // Each letter is drawn alone so its blue can rise from 155 toward 255. The title has 18
        // characters: character 9 gets 155 + 100*9/18 = 205, and the last gets 155 + 1700/18 ≈
        // 249.4, rounded to 249.
        const int blue = int(std::nearbyint(155 + 100.0 * i / n));
        p.setPen(QColor(255, 255, blue));
        p.drawText(x, top + metrics.ascent(), text.at(i));
        // Advancing by each character's own width keeps the spacing of the whole string.
        x += metrics.horizontalAdvance(text.at(i));
    }
}

void Fichexo::File1_Click(const QString &name)
{
    QString folder = m_browser->folder();
    // The folder always ends with "/", as dossierexo promises and the path built below needs.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The current directory follows the folder of the chosen file.
    QDir::setCurrent(folder);
    m_menu->setDossierexo(folder);
    m_exercisePath = folder + name;
    fichierexo->setText(QDir::toNativeSeparators(m_exercisePath));
    apercu();
}

void Fichexo::apercu()
{
    // The markers, difficulty label and open button are cleared first, so a blank path leaves none
    // of them from the previous file.
    Text1->clear();
    for (QLabel *marker : Image4)
        marker->hide();
    Label4->hide();
    ouvreur->hide();
    if (ExerciseFile::isBlank(fichierexo->text()))
        return;
    intratro->hide();
    Label4->show();
    ouvreur->show();
    Label1->show();
    Label2->show();
    Label3->show();

    ExerciseFile file;
    QString correction;
    QString correctionConfiguration;
    // Both correction records must be readable; a missing file or record stops the preview with a
    // message.
    if (!file.open(m_exercisePath) || !file.read(ExerciseFile::Correction, correction) ||
        !file.read(ExerciseFile::CorrectionConfiguration, correctionConfiguration)) {
        file.close();
        const FileCheck::Problem problem = file.problem();
        // A problem of None gives the box no detail; otherwise FileCheck names the file and the
        // cause.
        ExerciseMessages::readImpossible(
            this, problem == FileCheck::Problem::None
                      ? QString()
                      : FileCheck::message(problem, m_exercisePath, FileCheck::Exercise));
        return;
    }
    // An exercise counts as corrected when its correction text or its correction configuration is
    // not blank.
    const bool corrected =
        !ExerciseFile::isBlank(correction) || !ExerciseFile::isBlank(correctionConfiguration);
    Label2->setText(corrected ? kCorrected : kNotCorrected);
    Label3->setText(Label2->text());

    // From here on a record that cannot be read is left out.
    QString record;
    // An unreadable difficulty record counts as 0: all three stars unlit.
    const double d =
        file.read(ExerciseFile::Difficulty, record) ? ExerciseFile::difficulty(record) : 0.0;
    for (int i = 0; i < 3; ++i) {
        // Marker i is lit when the difficulty exceeds i: 2 lights markers 0 and 1, and 2.5 lights
        // all three.
        Image4[i]->setPixmap(d > i ? Imagalu->pixmap() : Imagenoir->pixmap());
        Image4[i]->show();
    }
    QString notions;
    for (int n = ExerciseFile::FirstNotion; n <= ExerciseFile::LastNotion; ++n) {
        // Non-blank notion records are joined as they are, with no separator added.
        if (file.read(n, record) && !ExerciseFile::isBlank(record))
            notions += record;
    }
    Text1->setPlainText(notions);
    if (file.read(ExerciseFile::Title, record))
        titratexo->setText(record.trimmed());
    else
        titratexo->clear();
    file.close();
}

void Fichexo::ouvreur_Click()
{
    // Nothing happens while no file is chosen, so Enter on an empty browser does nothing.
    if (ExerciseFile::isBlank(fichierexo->text()))
        return;
    Frame2->show();
    Frame2->raise();
    // repaint draws the notice at once, since openExercise runs before the event loop gets another
    // turn.
    Frame2->repaint();
    const bool opened = m_menu->openExercise(m_exercisePath, Label2->text() == kCorrected);
    Frame2->hide();
    // On failure the browser stays open, after the menu's own message, so another file can be
    // picked.
    if (opened)
        accept();
}
