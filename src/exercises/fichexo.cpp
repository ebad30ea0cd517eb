#include "exercises/fichexo.h"

#include "config/drivelist.h"
#include "config/filelist.h"
#include "config/folderlist.h"
#include "exercises/exercisefile.h"
#include "exercises/exercisemenu.h"
#include "exercises/exercisemessages.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int kBandHeight = 41;
const QString kCorrected = QString::fromUtf8("Exercice corrigé");
const QString kNotCorrected = QString::fromUtf8("Non corrigé");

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

// A difficulty marker: a star, lit or not.
QPixmap markerPicture(bool lit)
{
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? 4.6 : 11.0;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(12 + radius * std::cos(angle), 12.5 + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.fillPath(star, lit ? QColor(255, 200, 0) : QColor(64, 64, 64));
    p.setPen(QPen(lit ? QColor(160, 90, 0) : QColor(0, 0, 0), 1));
    p.drawPath(star);
    return picture;
}

// The open image: a sheet with a green arrow; the close image: a red cross.
QIcon bandIcon(bool open)
{
    QPixmap picture(28, 28);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (open) {
        p.setPen(QColor(60, 60, 60));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9.5, 2.5, 15, 21));
        p.setPen(QPen(QColor(0, 0, 192), 1));
        for (int y = 7; y <= 19; y += 3)
            p.drawLine(QPointF(12, y), QPointF(22, y));
        QPainterPath arrow;
        arrow.moveTo(1, 11);
        arrow.lineTo(9, 11);
        arrow.lineTo(9, 6);
        arrow.lineTo(17, 14.5);
        arrow.lineTo(9, 23);
        arrow.lineTo(9, 18);
        arrow.lineTo(1, 18);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(0, 90, 0), 1));
        p.setBrush(QColor(40, 180, 40));
        p.drawPath(arrow);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(QRectF(2, 2, 24, 24));
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 9), QPointF(19, 19));
        p.drawLine(QPointF(19, 9), QPointF(9, 19));
    }
    return QIcon(picture);
}

// The waiting notice's icon: an hourglass.
QPixmap hourglassPicture()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 64, 0), 2));
    p.drawLine(6, 3, 26, 3);
    p.drawLine(6, 29, 26, 29);
    QPainterPath glass;
    glass.moveTo(8, 4);
    glass.lineTo(24, 4);
    glass.lineTo(17, 16);
    glass.lineTo(24, 28);
    glass.lineTo(8, 28);
    glass.lineTo(15, 16);
    glass.closeSubpath();
    p.setPen(QPen(QColor(128, 64, 0), 1.5));
    p.setBrush(QColor(255, 250, 235));
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 170, 60));
    p.drawPolygon(QPolygonF({QPointF(11, 27), QPointF(21, 27), QPointF(16, 21)}));
    return picture;
}

} // namespace

Fichexo::Fichexo(ExerciseMenu *menu) : QDialog(menu->window()), m_menu(menu)
{
    setObjectName(QStringLiteral("Fichexo"));

    tito = new QWidget(this);
    tito->setObjectName(QStringLiteral("tito"));
    tito->installEventFilter(this);

    ouvreur = new QToolButton(tito);
    ouvreur->setObjectName(QStringLiteral("ouvreur"));
    ouvreur->setGeometry(712, 4, 32, 32);
    ouvreur->setAutoRaise(true);
    ouvreur->setIcon(bandIcon(true));
    ouvreur->setIconSize(QSize(28, 28));
    ouvreur->setToolTip(QString::fromUtf8("Ouvrir l'exercice sélectionné"));
    ouvreur->setAccessibleName(ouvreur->toolTip());
    ouvreur->hide();
    connect(ouvreur, &QToolButton::clicked, this, &Fichexo::ouvreur_Click);

    Image5 = new QToolButton(tito);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setGeometry(752, 4, 32, 32);
    Image5->setAutoRaise(true);
    Image5->setIcon(bandIcon(false));
    Image5->setIconSize(QSize(28, 28));
    Image5->setToolTip(QStringLiteral("Fermer sans charger d'exercice"));
    Image5->setAccessibleName(Image5->toolTip());
    connect(Image5, &QToolButton::clicked, this, &QDialog::reject);

    fichierexo = new QLineEdit(this);
    fichierexo->setObjectName(QStringLiteral("fichierexo"));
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
    Drive1 = new DriveList(Frame1);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(48, 24, 169, 21);
    Dir1 = new FolderList(Frame1);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(48, 64, 169, 186);
    Dir1->setAccessibleName(QString::fromUtf8("Répertoire"));
    Label5 = new QLabel(QStringLiteral("Liste des exercices:"), Frame1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->move(48, 264);
    Label5->adjustSize();
    File1 = new FileList(Frame1);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(48, 280, 169, 227);
    File1->setAccessibleName(QStringLiteral("Liste des exercices"));
    connect(Drive1, &DriveList::driveChosen, this, &Fichexo::driveChosen);
    connect(Dir1, &FolderList::pathChanged, this, &Fichexo::folderChanged);
    connect(File1, &FileList::fileClicked, this, &Fichexo::File1_Click);
    connect(File1, &FileList::fileDoubleClicked, this, [this] { ouvreur_Click(); });
    connect(File1, &FileList::fileEntered, this, [this] { ouvreur_Click(); });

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

    Imagalu = new QLabel(this);
    Imagalu->setObjectName(QStringLiteral("Imagalu"));
    Imagalu->setPixmap(markerPicture(true));
    Imagalu->hide();
    Imagenoir = new QLabel(this);
    Imagenoir->setObjectName(QStringLiteral("Imagenoir"));
    Imagenoir->setPixmap(markerPicture(false));
    Imagenoir->hide();
    for (int i = 0; i < 3; ++i) {
        Image4[i] = new QLabel(this);
        Image4[i]->setObjectName(QStringLiteral("Image4_%1").arg(i));
        Image4[i]->setGeometry(432 + 32 * i, 112, 24, 24);
        Image4[i]->hide();
    }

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
    icon->setPixmap(hourglassPicture());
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
        resize(800, 600);
    }
    if (width() < 800 || height() < 560)
        resize(std::max(width(), 800), std::max(height(), 560));
    tito->setGeometry(0, 0, width(), kBandHeight);
    Frame1->setGeometry(0, kBandHeight - 8, 241, height());
    fichierexo->setGeometry(240, 40, width() - 240 + 2, 18);
    Frame2->move((width() - Frame2->width()) / 2, (height() - Frame2->height()) / 2);
    File1->setPattern(QStringLiteral("*.E04"));
    Text1->clear();
    Label3->setGeometry(Label2->geometry().translated(2, 2));
    Label3->lower();
    // The browser starts on the program's folder.
    const QString start = m_menu->browserStartFolder();
    Drive1->showDriveOf(start);
    if (Dir1->setPath(start))
        QDir::setCurrent(start);
    File1->setPath(Dir1->path());
}

void Fichexo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Tito and the lists follow the window's size when it is shown maximised.
    tito->setGeometry(0, 0, width(), kBandHeight);
    Frame1->setGeometry(0, kBandHeight - 8, 241, height());
    fichierexo->setGeometry(240, 40, width() - 240 + 2, 18);
    if (m_activated)
        return;
    m_activated = true;
    if (File1->count() > 0) {
        File1->setCurrentRow(0);
        File1_Click(File1->item(0)->text());
    }
}

bool Fichexo::eventFilter(QObject *watched, QEvent *event)
{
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
    const int top = (kBandHeight - metrics.height()) / 2 - 2;
    int x = 30;
    for (int i = 0; i < n; ++i) {
        const int blue = int(std::nearbyint(155 + 100.0 * i / n));
        p.setPen(QColor(255, 255, blue));
        p.drawText(x, top + metrics.ascent(), text.at(i));
        x += metrics.horizontalAdvance(text.at(i));
    }
}

void Fichexo::driveChosen(const QString &root)
{
    Dir1->setPath(root);
    Drive1->showDriveOf(Dir1->path());
    File1->setPath(Dir1->path());
}

void Fichexo::folderChanged(const QString &path)
{
    File1->setPath(path);
}

void Fichexo::File1_Click(const QString &name)
{
    QString folder = File1->path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QDir::setCurrent(folder);
    m_menu->dossierexo = folder;
    m_exercisePath = folder + name;
    fichierexo->setText(QDir::toNativeSeparators(m_exercisePath));
    apercu();
}

void Fichexo::apercu()
{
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
    if (!file.open(m_exercisePath) || !file.read(ExerciseFile::Correction, correction) ||
        !file.read(ExerciseFile::CorrectionConfiguration, correctionConfiguration)) {
        file.close();
        const FileCheck::Problem problem = file.problem();
        ExerciseMessages::readImpossible(
            this, problem == FileCheck::Problem::None
                      ? QString()
                      : FileCheck::message(problem, m_exercisePath, FileCheck::Exercise));
        return;
    }
    const bool corrected =
        !ExerciseFile::isBlank(correction) || !ExerciseFile::isBlank(correctionConfiguration);
    Label2->setText(corrected ? kCorrected : kNotCorrected);
    Label3->setText(Label2->text());

    // From here on a record that cannot be read is left out.
    QString record;
    const double d =
        file.read(ExerciseFile::Difficulty, record) ? ExerciseFile::difficulty(record) : 0.0;
    for (int i = 0; i < 3; ++i) {
        Image4[i]->setPixmap(d > i ? Imagalu->pixmap() : Imagenoir->pixmap());
        Image4[i]->show();
    }
    QString notions;
    for (int n = ExerciseFile::FirstNotion; n <= ExerciseFile::LastNotion; ++n) {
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
    if (ExerciseFile::isBlank(fichierexo->text()))
        return;
    Frame2->show();
    Frame2->raise();
    Frame2->repaint();
    const bool opened = m_menu->openExercise(m_exercisePath, Label2->text() == kCorrected);
    Frame2->hide();
    if (opened)
        accept();
}
