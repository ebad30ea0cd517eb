#include "shell/feuillep.h"

#include "calculator/machine.h"
#include "config/chargeconfig.h"
#include "config/cheminfich.h"
#include "config/enregistrer.h"
#include "config/ouvrir.h"
#include "exercises/exercisefile.h"
#include "exercises/exercisemenu.h"
#include "exercises/textpanel.h"
#include "graph/grapheur.h"
#include "output/menuf.h"
#include "shell/aboutwindow.h"
#include "shell/mainconfigtarget.h"
#include "shell/toolbaricons.h"
#include "simulation/simulationview.h"
#include "table/columncommands.h"
#include "table/tablepanel.h"
#include "table/valuetable.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

const QString kStartHint =
    QStringLiteral("Vous pouvez modifier les paramètres,\nouvrir une configuration ou un exercice");

} // namespace

feuilleP::feuilleP(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Veruruzi Zuziva"));
    setWindowIcon(ToolbarIcons::application());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    m_simulation = new SimulationView(this);
    m_simulation->move(0, 0);
    m_simulation->installEventFilter(this);
    AboutWindow::offerFrom(this);

    Command2 = makeButton(QStringLiteral("&Ouvrir"), 0, 89,
                          QStringLiteral("Retrouver une configuration"), ToolbarIcons::ouvrir());
    Command11 = makeButton(QStringLiteral("&Enregistrer"), 88, 89,
                           QStringLiteral("Enregistrer les paramètres"),
                           ToolbarIcons::enregistrer());
    Command4 = makeButton(QStringLiteral("Co&pier"), 176, 89,
                          QStringLiteral("Placer l'image dans le presse-papiers"),
                          ToolbarIcons::copier());
    Command10 = makeButton(QStringLiteral("&Imprimer"), 264, 89,
                           QStringLiteral("Imprimer l'image"), ToolbarIcons::imprimer());
    Check1 = makeButton(QStringLiteral("&Tableau"), 352, 89,
                        QStringLiteral("Afficher / cacher le tableau"), ToolbarIcons::tableau());
    Check1->setCheckable(true);
    Command8 = makeButton(QStringLiteral("&Calculatrice"), 440, 89,
                          QStringLiteral("Machine à calculer"), ToolbarIcons::calculatrice());
    Command9 = makeButton(QStringLiteral("&Voir le cours"), 528, 89,
                          QStringLiteral("Aide théorique"), ToolbarIcons::cours());
    Command7 = makeButton(QStringLiteral("&Aide"), 616, 89,
                          QStringLiteral("Aide pour utiliser cette application"),
                          ToolbarIcons::aide());
    Command1 = makeButton(QStringLiteral("&Fermer"), 704, 97,
                          QStringLiteral("Quitter cette application"), ToolbarIcons::fermer());

    openDocument = [](const QString &path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    askOkCancel = [this](const QString &text, const QString &title) {
        return QMessageBox::question(this, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                     QMessageBox::Ok) == QMessageBox::Ok;
    };

    connect(Command2, &QToolButton::clicked, this, [this]() {
        if (openConfiguration)
            openConfiguration();
    });
    connect(Command11, &QToolButton::clicked, this, [this]() {
        if (saveConfiguration)
            saveConfiguration();
    });
    connect(Command4, &QToolButton::clicked, this, [this]() {
        if (copyMenu)
            copyMenu(QCursor::pos());
    });
    connect(Command10, &QToolButton::clicked, this, [this]() {
        if (printDialog)
            printDialog();
    });
    connect(Check1, &QToolButton::toggled, this, [this](bool checked) {
        if (showTable)
            showTable(checked);
    });
    connect(Command8, &QToolButton::clicked, this, [this]() {
        if (freeCalculator)
            freeCalculator();
    });
    // The course and the help lie beside the program; a missing file or
    // viewer is ignored.
    connect(Command9, &QToolButton::clicked, this, [this]() {
        const QString path = programFile(QStringLiteral("Voirlecours.chm"));
        if (QFileInfo::exists(path) && openDocument)
            openDocument(path);
    });
    connect(Command7, &QToolButton::clicked, this, [this]() {
        const QString path = programFile(QStringLiteral("ZAD.hlp"));
        if (QFileInfo::exists(path) && openDocument)
            openDocument(path);
    });
    connect(Command1, &QToolButton::clicked, this, &QWidget::close);

    assemble();
    Form_Load();
}

feuilleP::~feuilleP()
{
    // The exercise menu lets go of the text panel when it goes: it must go
    // first, while the panel is still there.
    delete m_exercises;
    m_exercises = nullptr;
    m_simulation->stopTimer();
}

void feuilleP::assemble()
{
    SimulationView *sim = m_simulation;
    auto hint = [sim](const QString &text) { sim->setHint(text); };

    // The value table, hidden until "&Tableau" is checked.
    m_table = new ValueTable(this);
    showTable = [this](bool shown) {
        if (!shown && !m_frame4)
            return;
        ensureTablePanel();
        m_frame4->setVisible(shown);
        if (shown)
            m_frame4->raise(); // over the text panel while it is shown
    };

    // The text panel with its welcome text, and the exercises.
    m_textPanel = new TextPanel(this);
    m_textPanel->move(TextPanel::designedPosition);
    m_textPanel->hint = hint;
    m_exercises = new ExerciseMenu(m_textPanel, this);
    m_textPanel->exerciseTabClicked = [this]() { m_exercises->BTEXO_Click(); };
    textModified = [this]() { return m_textPanel->textemodif == 1; };

    // Configurations.
    m_config = std::make_unique<MainConfigTarget>(sim, m_table, this);
    openConfiguration = [this]() { ouvrir::montrer(*m_config, this); };
    saveConfiguration = [this]() { enregistrer::montrer(*m_config, this); };
    m_exercises->chargeconfig = [this](const QString &path) {
        cheminfich = path;
        chargeconfig(*m_config, this);
    };

    // Copies and prints.
    copyMenu = [this](QPoint pos) { copyWindow()->Command4_Click(pos); };
    printDialog = [this]() { copyWindow()->Command10_Click(); };

    // The free calculator.
    freeCalculator = [this]() { Machine::openFree(this); };

    // Long hints need three lines in the hint line's 33 pixels.
    {
        QFont f = sim->info->font();
        f.setPointSizeF(7);
        sim->info->setFont(f);
    }

    // The toolbar stays above the drawing area and the panels.
    for (QToolButton *b : {Command2, Command11, Command4, Command10, Check1, Command8, Command9,
                           Command7, Command1})
        b->raise();
}

void feuilleP::ensureTablePanel()
{
    if (m_frame4)
        return;
    m_frame4 = new TablePanel(m_table, this);
    m_frame4->setGeometry(TablePanel::designGeometry());
    m_frame4->setHintCallback([this](const QString &text) { m_simulation->setHint(text); });
    m_frame4->hide();
    connect(m_frame4, &TablePanel::fermtabTriggered, this, [this]() { Check1->setChecked(false); });
    connect(m_frame4, &TablePanel::repgrapheTriggered, this,
            [this]() { grapheur::montre(*m_table, this); });
    m_columns = new ColumnCommands(m_table, this, this);
    m_columns->setOpenCalculator([this](int col, bool recalcule) {
        Machine::openForColumn(this, m_table, col, recalcule);
    });
    m_columns->connectMenu(m_frame4);
}

void feuilleP::ensureCopyWindow()
{
    if (m_menuf)
        return;
    ensureTablePanel();
    m_menuf = new menuf(m_simulation, m_table, m_frame4->MSFlexGrid1(), this);
}

TablePanel *feuilleP::Frame4()
{
    ensureTablePanel();
    return m_frame4;
}

menuf *feuilleP::copyWindow()
{
    ensureCopyWindow();
    return m_menuf;
}

bool feuilleP::openFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (suffix == QLatin1String("P04")) {
        cheminfich = QFileInfo(path).absoluteFilePath();
        chargeconfig(*m_config, this);
        return true;
    }
    if (suffix == QLatin1String("E04")) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        // An exercise is corrected when it names a correction text or a
        // correction configuration.
        ExerciseFile file;
        bool corrected = false;
        if (file.open(absolute)) {
            for (int record : {ExerciseFile::Correction, ExerciseFile::CorrectionConfiguration}) {
                QString text;
                if (file.read(record, text) && !ExerciseFile::isBlank(text))
                    corrected = true;
            }
        }
        file.close();
        m_exercises->dossierexo = QFileInfo(absolute).absolutePath() + QLatin1Char('/');
        m_exercises->openExercise(absolute, corrected);
        return true;
    }
    return false;
}

QToolButton *feuilleP::makeButton(const QString &caption, int left, int width, const QString &tip,
                                  const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setText(caption);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setGeometry(left, 0, width, 41);
    button->setToolTip(tip);
    button->setAutoRaise(false);
    button->setMouseTracking(true);
    button->installEventFilter(this);
    return button;
}

QString feuilleP::programFile(const QString &name)
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name;
}

void feuilleP::hintForButton(QToolButton *button)
{
    SimulationView *sim = m_simulation;
    if (button == Command4) {
        // Right after a copy the hint line keeps the copy message.
        if (sim->hint() != sim->msgcopie)
            sim->setHint(QStringLiteral(
                "Placer l'image dans le presse-papiers puis coller depuis Word, Paint..."));
        return;
    }
    static const struct
    {
        QToolButton *feuilleP::*button;
        const char *hint;
    } hints[] = {
        {&feuilleP::Command2, "Retrouver une situation enregistrée"},
        {&feuilleP::Command11, "Enregistrer les paramètres actuels"},
        {&feuilleP::Command10, "Configurer l'imprimante et imprimer l'image"},
        {&feuilleP::Check1, "Pour afficher ou cacher le tableau de valeurs"},
        {&feuilleP::Command8, "Activer la machine à calculer"},
        {&feuilleP::Command9, "Accéder directement à une partie du cours du manuel"},
        {&feuilleP::Command7, "Si vous rencontrez une difficulté avec cette application"},
        {&feuilleP::Command1, "Pour retrouver le module principal et quitter cette application"},
    };
    for (const auto &h : hints)
        if (this->*(h.button) == button) {
            sim->setHint(QString::fromUtf8(h.hint));
            return;
        }
}

bool feuilleP::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_simulation && event->type() == QEvent::Paint && !m_firstFramePainted) {
        // The window is up: make what is hidden now, between two frames.
        m_firstFramePainted = true;
        QTimer::singleShot(0, this, [this]() { ensureCopyWindow(); });
    }
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (auto *button = qobject_cast<QToolButton *>(watched))
            hintForButton(button);
    }
    return QWidget::eventFilter(watched, event);
}

void feuilleP::applySizingRule()
{
    if (m_applyingSize)
        return;
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->geometry();
    if (!screenAllowsNormalWindow(avail.width())) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    m_applyingSize = true;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    resize(800, 600);
    move(avail.x() + (avail.width() - width()) / 2, avail.y() + (avail.height() - height()) / 2);
    m_applyingSize = false;
}

void feuilleP::Form_Load()
{
    SimulationView *sim = m_simulation;
    applySizingRule();
    m_textPanel->textaccueil();
    sim->paintBackground();
    sim->setHint(kStartHint);
    sim->initialiseState();
    sim->placePistonAtStart();
    m_table->efftableau();
    sim->dessinenc();
    sim->majmano();
    sim->startTimer();
}

void feuilleP::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (size() != QSize(800, 600))
        QTimer::singleShot(0, this, &feuilleP::applySizingRule);
}

void feuilleP::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        QTimer::singleShot(0, this, &feuilleP::applySizingRule);
}

void feuilleP::closeEvent(QCloseEvent *event)
{
    if (textModified && textModified() &&
        !askOkCancel(QStringLiteral("Attention: perte des modifications du texte."),
                     QStringLiteral("Abandon des données?"))) {
        event->ignore();
        return;
    }
    if (!askOkCancel(QStringLiteral("Fermer ce simulateur ?"), QStringLiteral("Fermer"))) {
        event->ignore();
        return;
    }
    if (unloadCalculator)
        unloadCalculator();
    m_simulation->stopTimer();
    event->accept();
    // Every other window goes with the program, without further questions.
    QCoreApplication::quit();
}
