/*
 * A dialog that picks the table's number format. Option button i stands for pattern(i) and
 * caption(i). The constructor checks the button whose pattern equals the table's current
 * formatnum. dessine paints an example table into m_surface once: each sample value in the empty
 * pattern as the header row, then in each option's pattern on the row level with that option's
 * button. paintEvent only copies the surface. OK applies the checked pattern and then reformats
 * every data cell.
 */
#include "table/formatdonnees.h"

#include "table/cellnumber.h"
#include "table/valuetable.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

constexpr int DialogWidth = 575;  // pixels
constexpr int DialogHeight = 240; // pixels
constexpr int FirstTop = 56;      // top of Option1
constexpr int OptionStep = 24;    // distance between the option buttons' tops

const QColor DarkGrey(128, 128, 128); // palette colour 8
const QColor White(255, 255, 255);    // palette colour 15
const QColor LightCyan(0, 255, 255);  // palette colour 11
const QColor Cyan(0, 128, 128);       // palette colour 3

// The sample values of the example table, single precision.
constexpr std::array<float, 3> Samples = {3.141593f, -32135.35f, 0.0258f};
// These x positions lie inside the painted table, which runs from x = 250 to 550.
constexpr std::array<int, 3> SampleColumns = {270, 370, 470}; // x of each column

} // namespace

QString Formatdonnees::pattern(int option)
{
    // Index 2 (Standard3) is the empty pattern, the same one the example header uses; any index
    // outside 0 to 4 also gives an empty pattern.
    static const std::array<QString, Options> patterns = {
        QStringLiteral("########0.00"), QStringLiteral("########0.000"), QString(),
        QStringLiteral("0.00E+00"), QStringLiteral("0.000E+00")};
    return option >= 0 && option < Options ? patterns[option] : QString();
}

QString Formatdonnees::caption(int option)
{
    static const std::array<QString, Options> captions = {
        QStringLiteral("Standard1: 2 chiffres après la virgule"),
        QStringLiteral("Standard2: 3 chiffres après la virgule"),
        QStringLiteral("Standard3: libre"),
        QStringLiteral("Scientifique1: 3 chiffres significatifs"),
        QStringLiteral("Scientifique2: 4 chiffres significatifs")};
    return option >= 0 && option < Options ? captions[option] : QString();
}

Formatdonnees::Formatdonnees(ValueTable *table, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), m_table(table),
      m_surface(DialogWidth, DialogHeight),
      m_label(new QLabel(
          QStringLiteral("Choisir une option d'affichage en vous aidant du tableau d'exemples."),
          this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Annuler"), this))
{
    setObjectName(QStringLiteral("Formatdonnees"));
    setWindowTitle(QStringLiteral("Format d'écritue des données dans le tableau"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(DialogWidth, DialogHeight);
    // The surface takes the dialog's window colour, and Cls fills it with that colour, so
    // unpainted parts match the widget.
    m_surface.setBackColor(palette().color(QPalette::Window));
    m_surface.Cls();
    m_surface.Font = font();

    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(16, 8, DialogWidth - 32, 17);

    // The options are exclusive among themselves only; none is selected
    // when the table's format is none of the five.
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < Options; ++i) {
        auto *option = new QRadioButton(caption(i), this);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        option->setGeometry(16, FirstTop + i * OptionStep, 228, 17);
        group->addButton(option, i);
        m_options[i] = option;
        // The match must be exact, so an empty formatnum checks Standard3 and any other pattern
        // checks nothing.
        if (pattern(i) == table->formatnum())
            option->setChecked(true);
    }

    m_ok->setObjectName(QStringLiteral("Command1"));
    m_cancel->setObjectName(QStringLiteral("Command2"));
    m_ok->setGeometry(330, 198, 97, 27);
    m_cancel->setGeometry(453, 198, 97, 27);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &Formatdonnees::Command1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    dessine();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void Formatdonnees::dessine()
{
    // d is the button spacing (24 pixels), so t1 = 56 and t5 = 152. The white table spans y = 27
    // to 176, the header band runs to 47 with the line at 48, and the header text sits at y = 32.
    // The shadow is offset 5 pixels right and down.
    const int d = m_options[1]->y() - m_options[0]->y();
    const int t1 = m_options[0]->y();
    const int t5 = m_options[4]->y();
    m_surface.filledBox(255, t1 - d, 556, t5 + d + 5, DarkGrey);  // shadow
    m_surface.filledBox(250, t1 - d - 5, 550, t5 + d, White);     // the table
    m_surface.filledBox(250, t1 - d - 5, 550, t1 - 9, LightCyan); // header band
    m_surface.line(250, t1 - 8, 550, t1 - 8, Cyan);
    m_surface.ForeColor = Qt::black;
    for (size_t s = 0; s < Samples.size(); ++s) {
        m_surface.CurrentX = SampleColumns[s];
        m_surface.CurrentY = t1 - d;
        m_surface.Print(textecellule(Samples[s], QString()));
        for (int i = 0; i < Options; ++i) {
            m_surface.CurrentX = SampleColumns[s];
            m_surface.CurrentY = t1 + i * d;
            // Row i is printed at the same top as option button i + 1.
            m_surface.Print(textecellule(Samples[s], pattern(i)));
        }
    }
}

void Formatdonnees::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface.Image());
}

void Formatdonnees::Command1_Click()
{
    // The button group is exclusive, so at most one button is checked; when none is, formatnum
    // keeps its old value.
    for (int i = 0; i < Options; ++i) {
        if (m_options[i]->isChecked()) {
            m_table->setFormatnum(pattern(i));
            break;
        }
    }
    // This runs even when formatnum did not change, rewriting every cell in the current format.
    m_table->formattab();
    accept();
}
