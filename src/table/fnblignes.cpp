/*
 * A dialog that sets how many data rows the table has. The constructor sizes the dialog to the
 * width of its first line of text, lays out the label, the up-down control and the buttons, then
 * paints the fixed texts once into the off-screen m_surface. paintEvent only copies that surface
 * to the window, so dessine must run before the dialog is shown. The control's valueChanged keeps
 * m_chosen and the label in step, and only OK changes the table.
 */
#include "table/fnblignes.h"

#include "core/rounding.h"
#include "table/updown.h"
#include "table/valuetable.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

const QColor Background(224, 224, 224); // light grey
const QColor EmbossGrey(192, 192, 192); // palette colour 7
constexpr int DialogHeight = 140;       // pixels
constexpr int LabelWidth = 49;
constexpr int LabelHeight = 25;
constexpr int LabelTop = 56;

} // namespace

fnblignes::fnblignes(ValueTable *table, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), m_table(table),
      m_chosen(table->Rows() - 1), m_label(new QLabel(this)), m_upDown(new UpDown(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Annuler"), this))
{
    setObjectName(QStringLiteral("fnblignes"));
    setWindowTitle(QStringLiteral("Nombre de lignes du tableau"));
    setAttribute(Qt::WA_OpaquePaintEvent);

    QFont formFont = font();
    formFont.setPointSize(10);
    formFont.setBold(false);
    setFont(formFont);
    m_surface.Font = formFont;
    // The dialog is the width of the first line in the 10-point font plus 30 pixels, so that line
    // fits when drawn from x = 10; m_surface needs the font before it measures.
    const int width = m_surface.TextWidth(firstLine()) + 30;
    setFixedSize(width, DialogHeight);
    m_surface.setBackColor(Background);
    m_surface.resize(width, DialogHeight);
    m_surface.Cls();

    m_label->setObjectName(QStringLiteral("Label1"));
    // The label sits 110 pixels in from the right edge, and the 17-pixel up-down control sits just
    // right of it, so both keep their place whatever width the text gives.
    m_label->setGeometry(width - 110, LabelTop, LabelWidth, LabelHeight);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_label->setAutoFillBackground(true);
    QPalette labelPalette = m_label->palette();
    labelPalette.setColor(QPalette::Window, QColor(128, 128, 128));
    labelPalette.setColor(QPalette::WindowText, QColor(0, 255, 255));
    m_label->setPalette(labelPalette);
    m_label->setText(QString::number(m_chosen));

    m_upDown->setObjectName(QStringLiteral("UpDown1"));
    m_upDown->setGeometry(m_label->geometry().right() + 1, LabelTop, 17, LabelHeight);
    m_upDown->setRange(1, 100);
    // The control cannot take more than 100 data rows (a loaded table): it
    // then starts from 100 while the label keeps the true count, which OK
    // keeps unless the control is used.
    if (!m_upDown->setValue(m_chosen))
        m_upDown->setValue(100);
    connect(m_upDown, &UpDown::valueChanged, this, [this](int value) {
        m_chosen = value;
        m_label->setText(QString::number(value));
    });

    m_ok->setObjectName(QStringLiteral("Command1"));
    m_cancel->setObjectName(QStringLiteral("Command2"));
    m_ok->setGeometry(width / 2 - 95, 96, 85, 27);
    m_cancel->setGeometry(width / 2 + 10, 96, 85, 27);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &fnblignes::Command1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // dessine places the prompt from the label's geometry, so it has to run after the label is
    // positioned.
    dessine();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

// Draws the text in grey at (x, y) and then in black one pixel up and to the left, which leaves a
// grey shadow below and to the right; ForeColor is black afterwards.
void fnblignes::embossed(const QString &text, int x, int y)
{
    m_surface.ForeColor = EmbossGrey;
    m_surface.CurrentX = x;
    m_surface.CurrentY = y;
    m_surface.Print(text);
    m_surface.ForeColor = Qt::black;
    m_surface.CurrentX = x - 1;
    m_surface.CurrentY = y - 1;
    m_surface.Print(text);
}

void fnblignes::dessine()
{
    embossed(firstLine(), 10, 10);
    embossed(QStringLiteral("sans compter la première ligne."), 10, 30);
    const QString prompt = QStringLiteral("Nombre de lignes...");
    const QRect label = m_label->geometry();
    // The prompt ends at the label's left edge and is centred on the label's height; with a
    // 25-pixel label and 16-pixel text it starts 4.5 pixels lower, rounded by nintInt.
    const int x = nintInt(label.left() - m_surface.TextWidth(prompt));
    const int y = nintInt(label.top() + (label.height() - m_surface.TextHeight(prompt)) / 2.0);
    embossed(prompt, x, y);
}

void fnblignes::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface.Image());
}

void fnblignes::Command1_Click()
{
    // Rows also counts the title row, so 20 data rows make Rows 21.
    m_table->setRows(m_chosen + 1);
    accept();
}
