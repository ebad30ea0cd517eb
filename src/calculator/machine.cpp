/*
 * Builds and runs the calculator window around a CalculatorCore, which holds the input and
 * produces the display text. The constructor paints the background once, then creates the display,
 * the two option groups and one button per key-table entry, placed by KeyPlaces. Clicks go through
 * keyClicked and typed keys through handleKey, and each visible change copies core.display() into
 * z1. The static openers build the dialog on the stack, pick a mode and run it modally. A non-null
 * m_table marks column mode, where EXE passes the input to ColumnCommands instead of evaluating it
 * here.
 */
#include "calculator/machine.h"

#include "calculator/calculatordisplay.h"
#include "calculator/keypictures.h"
#include "core/rounding.h"
#include "table/columncommands.h"
#include "table/valuetable.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// Pairs a control name from the key table with its rectangle in window pixels.
struct KeyPlace
{
    const char *name;
    QRect rect; // pixels, in the window
};

// The designed layout: function keys in four rows under the option groups,
// the digits in a 3 x 4 block inside the painted frame of the lower half,
// the unit prefixes in two columns at its left, the operators and EXE at its
// right, the column keys in one row under the display.
const KeyPlace KeyPlaces[] = {
    // Function rows: six keys of 43 pixels from x = 16, 46 pixels apart.
    {"bsin", {16, 172, 43, 24}},
    {"Bcos", {62, 172, 43, 24}},
    {"Btan", {108, 172, 43, 24}},
    {"invsin", {154, 172, 43, 24}},
    {"invcos", {200, 172, 43, 24}},
    {"Btoncommande3", {246, 172, 43, 24}},
    {"Bln", {16, 200, 43, 24}},
    {"Blog", {62, 200, 43, 24}},
    {"Bexp", {108, 200, 43, 24}},
    {"B10x", {154, 200, 43, 24}},
    {"puissance", {200, 200, 43, 24}},
    {"btcarre", {246, 200, 43, 24}},
    {"racine", {16, 228, 43, 24}},
    {"Command5", {62, 228, 43, 24}},
    {"pi", {108, 228, 43, 24}},
    {"Bpo", {154, 228, 43, 24}},
    {"bpf", {200, 228, 43, 24}},
    {"ANS", {246, 228, 43, 24}},
    {"Command1", {16, 256, 43, 24}},
    {"Command2", {62, 256, 43, 24}},
    {"Command3", {108, 256, 43, 24}},
    {"Command4", {154, 256, 43, 24}},
    {"EFFACE", {200, 256, 43, 24}},
    {"RAZ", {246, 256, 43, 24}},
    // Unit prefixes.
    {"pico", {12, 296, 30, 26}},
    {"nano", {12, 327, 30, 26}},
    {"micro", {12, 358, 30, 26}},
    {"mil", {12, 389, 30, 26}},
    {"kilo", {46, 296, 30, 26}},
    {"mega", {46, 327, 30, 26}},
    {"giga", {46, 358, 30, 26}},
    {"tera", {46, 389, 30, 26}},
    // Digits, inside the frame (81, 289) - (206, 421).
    {"B7", {88, 296, 34, 26}},
    {"B8", {127, 296, 34, 26}},
    {"B9", {166, 296, 34, 26}},
    {"B4", {88, 327, 34, 26}},
    {"B5", {127, 327, 34, 26}},
    {"B6", {166, 327, 34, 26}},
    {"B1", {88, 358, 34, 26}},
    {"B2", {127, 358, 34, 26}},
    {"B3", {166, 358, 34, 26}},
    {"B0", {88, 389, 34, 26}},
    {"Bpoint", {127, 389, 34, 26}},
    {"BtoEXP", {166, 389, 34, 26}},
    // Operators and EXE.
    {"multip", {214, 296, 36, 26}},
    {"div", {254, 296, 36, 26}},
    {"plus", {214, 327, 36, 26}},
    {"moins", {254, 327, 36, 26}},
    {"EXE", {214, 358, 76, 57}},
    // Column keys, under the display.
    {"Command6(0)", {18, 92, 29, 20}},
    {"Command6(1)", {48, 92, 29, 20}},
    {"Command6(2)", {78, 92, 29, 20}},
    {"Command6(3)", {108, 92, 29, 20}},
    {"Command6(4)", {138, 92, 29, 20}},
    {"Command6(5)", {168, 92, 29, 20}},
    {"Command6(6)", {198, 92, 29, 20}},
    {"Command6(7)", {228, 92, 29, 20}},
    {"Command6(8)", {258, 92, 29, 20}},
};

// The display's designed place, and its places in the two modes.
const QRect DisplayDesign(16, 8, 273, 81);
// With the column keys hidden, the display gains 8 pixels of height and ends at y = 105. That
// covers the row the column keys use at y = 92 to 112.
const QRect DisplayFree(16, 16, 273, 89);
// In column mode the display ends at y = 89, just above the column keys at y = 92.
const QRect DisplayColumn(16, 8, 273, 81);

// The keys' font, made smaller where a caption would not fit its key.
QFont fittingFont(QFont font, QString caption, int width)
{
    // The ampersand marks a mnemonic and is not drawn, so it must not count toward the width.
    caption.remove(u'&');
    // Shrinks one pixel at a time but stops at 8 pixels, so a caption still too wide at 8 stays
    // wider than its key. This needs a pixel-sized font: with a point size, pixelSize() is -1 and
    // nothing shrinks.
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(caption) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QColor paletteColour(int index)
{
    static const QColor colours[16] = {
        {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},  {128, 0, 0}, {128, 0, 128},
        {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},    {0, 255, 0}, {0, 255, 255},
        {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};
    // The index is masked to 0 to 15, so any int selects an entry; 19, for example, gives the same
    // colour as 3.
    return colours[index & 15];
}

} // namespace

Machine::Machine(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_background(DesignWidth, DesignHeight)
{
    setObjectName(QStringLiteral("Machine"));
    // The window keeps the size of the background surface, so paintEvent's image always covers it
    // exactly.
    setFixedSize(DesignWidth, DesignHeight);
    setWindowTitle(QString::fromUtf8("Machine \u00e0 calculer"));
    // paintEvent covers the whole window with the background image, so there is no need for Qt to
    // erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The background is painted once here; paintEvent only copies the finished image.
    paintBackground(m_background);

    m_z1 = new CalculatorDisplay(this);
    m_z1->setObjectName(QStringLiteral("z1"));
    m_z1->setGeometry(DisplayDesign);
    m_z1->setAccessibleName(QStringLiteral("Affichage"));
    m_z1->verticalScrollBar()->setAccessibleName(QStringLiteral("Défilement de l'affichage"));
    // Keys the display receives take the same path as keys sent to the window itself.
    connect(m_z1, &CalculatorDisplay::keyPressed, this, &Machine::handleKey);

    createOptions();
    // The keys must exist before the loop below reads m_command6.
    createKeys();

    connect(&m_core, &CalculatorCore::beep, this, [] { QApplication::beep(); });
    // While the core is busy, its display text is copied and repainted at once. repaint draws
    // synchronously, so a message appears without waiting for the event loop.
    connect(&m_core, &CalculatorCore::busy, this, [this] {
        m_z1->setPlainText(m_core.display());
        if (m_z1->isVisible())
            m_z1->repaint();
    });

    // Loading: the column keys C1 to C5 take the keys' pointer (C6 to C9
    // keep the window's arrow); input and display start empty.
    for (int i = 0; i < 9; ++i)
        m_command6[i]->setCursor(i < 5 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The core and the display both start empty.
    m_core.RAZ();
    m_z1->setPlainText(QString());
    // Typing reaches the display, which forwards it to handleKey.
    m_z1->setFocus(Qt::OtherFocusReason);
}

Machine::~Machine() = default;

// A linear search of KeyPlaces; a name that is not listed gives an empty QRect, which leaves its
// button without a size.
QRect Machine::keyGeometry(const QString &name)
{
    for (const KeyPlace &place : KeyPlaces)
        if (name == QLatin1String(place.name))
            return place.rect;
    return QRect();
}

void Machine::paintBackground(Surface &surface)
{
    // A horizontal gradient of vertical lines, from (200, 250, 250) at the
    // left to (50, 100, 100) at the right.
    for (int x = 0; x <= DesignWidth; ++x) {
        // For example, x = 0 gives r = 200 and the colour (200, 250, 250), and x = 100 gives r =
        // 150 and (150, 200, 200). Lines run from x = 0 to DesignWidth inclusive.
        const int r = nintInt(200.0 - x / 2.0);
        surface.line(x, 0, x, DesignHeight, QColor(r, r + 50, r + 50));
    }
    // The boxes after this point are outlines only, so the gradient shows through them.
    surface.FillStyle = Surface::FillTransparent;
    surface.box(1, 1, 299, 428, Qt::white);
    surface.line(1, 1, 299, 1, Qt::black);
    surface.line(1, 1, 1, 427, Qt::black);
    // The double frame around the digit keys.
    surface.box(82, 290, 206, 421, Qt::white);
    // This box sits one pixel above and left of the white one, and the pair make a two-tone frame
    // around the digits in (0, 128, 128) and white.
    surface.box(81, 289, 205, 420, paletteColour(3));
}

void Machine::createOptions()
{
    m_frame2 = new QGroupBox(QStringLiteral("Angles"), this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setGeometry(16, 114, 130, 52);
    m_angle[1] = new QRadioButton(QStringLiteral("Radians"), m_frame2);
    m_angle[1]->setObjectName(QStringLiteral("angle(1)"));
    m_angle[1]->setGeometry(10, 15, 112, 17);
    m_angle[0] = new QRadioButton(QString::fromUtf8("Degr\u00e9s"), m_frame2);
    m_angle[0]->setObjectName(QStringLiteral("angle(0)"));
    m_angle[0]->setGeometry(10, 32, 112, 17);
    // Degrees is the starting angle unit, and Standard the starting display form.
    m_angle[0]->setChecked(true);

    m_frame3 = new QGroupBox(QStringLiteral("Affichage"), this);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    m_frame3->setGeometry(159, 114, 130, 52);
    m_c[0] = new QRadioButton(QStringLiteral("Scientifique"), m_frame3);
    m_c[0]->setObjectName(QStringLiteral("C(0)"));
    m_c[0]->setGeometry(10, 15, 112, 17);
    m_c[1] = new QRadioButton(QStringLiteral("Standard"), m_frame3);
    m_c[1]->setObjectName(QStringLiteral("C(1)"));
    m_c[1]->setGeometry(10, 32, 112, 17);
    m_c[1]->setChecked(true);

    // A group box passes its font to its children, so each option is set back to non-bold
    // explicitly after its frame title is made bold.
    for (QGroupBox *frame : {m_frame2, m_frame3}) {
        QFont title = frame->font();
        title.setBold(true);
        frame->setFont(title);
        for (QRadioButton *option : frame->findChildren<QRadioButton *>()) {
            QFont plain = option->font();
            plain.setBold(false);
            option->setFont(plain);
        }
    }

    // The two angle options are exclusive within one frame, so every change toggles angle(1) and
    // this single connection keeps the core in step.
    connect(m_angle[1], &QRadioButton::toggled, this,
            [this](bool) { m_core.setRadians(m_angle[1]->isChecked()); });
    for (QRadioButton *option : m_c) {
        // Each change toggles both display options; acting only on the one being checked updates
        // the core and the display once.
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (!checked)
                return;
            m_core.setScientific(m_c[0]->isChecked());
            showDisplay();
        });
    }
}

void Machine::createKeys()
{
    QFont keyFont(QStringLiteral("Liberation Sans"));
    keyFont.setPixelSize(11);
    keyFont.setBold(true);

    for (const CalculatorKey &key : calculatorKeys()) {
        const QString name = QLatin1String(key.name);
        auto *button = new QPushButton(this);
        button->setObjectName(name);
        button->setGeometry(keyGeometry(name));
        // Keys never take the focus, so the display keeps it and typed keys keep reaching
        // handleKey.
        button->setFocusPolicy(Qt::NoFocus);
        // Without this, a button in a QDialog can become the default button and be clicked by
        // Enter.
        button->setAutoDefault(false);
        button->setFont(keyFont);
        button->setCursor(Qt::PointingHandCursor);
        const QString toolTip = QString::fromUtf8(key.toolTip);
        if (!toolTip.isEmpty())
            button->setToolTip(toolTip);
        if (key.picture == KeyPicture::None) {
            const QString caption = QString::fromUtf8(key.caption);
            button->setText(caption);
            // The caption gets the button's width less 6 pixels, for example 37 for a 43-pixel
            // key.
            button->setFont(fittingFont(keyFont, caption, button->width() - 6));
        } else {
            // Pictures are at most 30 x 18 and leave 8 and 6 pixels of room. The 43 x 24 keys get
            // 30 x 18, and the 36 x 26 division key gets 28 x 18.
            const QSize pictureSize(qMin(30, button->width() - 8), qMin(18, button->height() - 6));
            button->setIcon(QIcon(QPixmap::fromImage(keyPicture(key.picture, pictureSize))));
            button->setIconSize(pictureSize);
            const QString spoken = QString::fromUtf8(key.accessibleName);
            // A picture key without a spoken name falls back to its tooltip, as the square root
            // and backspace keys do.
            button->setAccessibleName(spoken.isEmpty() ? toolTip : spoken);
            button->setAccessibleDescription(QString::fromUtf8(key.caption));
        }
        // The pointer points into the static key table, so it outlives both the button and the
        // lambda.
        const CalculatorKey *keyPtr = &key;
        connect(button, &QPushButton::clicked, this, [this, keyPtr] { keyClicked(*keyPtr); });
        m_keys.insert(name, button);
    }
    // m_command6[i] is the button named Command6(i). A missing name would give nullptr, which the
    // constructor and the mode setters would then dereference.
    for (int i = 0; i < 9; ++i)
        m_command6[i] = m_keys.value(columnKeyName(i));
}

void Machine::setFreeMode()
{
    // A null table is what columnMode and exe test to tell the two modes apart.
    m_table = nullptr;
    m_col = -1;
    m_core.setColumn(-1);
    setWindowTitle(QString::fromUtf8("Machine \u00e0 calculer"));
    for (QPushButton *button : m_command6)
        button->setVisible(false);
    m_z1->setGeometry(DisplayFree);
}

void Machine::setColumnMode(ValueTable *table, int col)
{
    m_table = table;
    m_col = col;
    m_core.setColumn(col);
    m_z1->setGeometry(DisplayColumn);
    for (int i = 0; i < 9; ++i) {
        m_command6[i]->setVisible(true);
        // The column's own key is disabled: col 2, for example, disables C3, and the title then
        // reads "Calculer: C3 =".
        m_command6[i]->setEnabled(i != col);
    }
    setWindowTitle(QStringLiteral("Calculer: C") + QString::number(col + 1) + QStringLiteral(" ="));
}

void Machine::recalcule()
{
    // In free mode there is no column expression, so nothing changes.
    if (!m_table)
        return;
    m_core.recalcule(m_table->exprcol(m_col));
    showDisplay();
}

void Machine::openFree(QWidget *parent)
{
    // The dialog lives on the stack, so each opening starts from the designed state and the window
    // is destroyed when exec returns.
    Machine machine(parent);
    machine.setFreeMode();
    machine.exec();
}

void Machine::openForColumn(QWidget *parent, ValueTable *table, int col, bool withExpression)
{
    // A null table, or a column outside 0 to Cols - 1, opens no window.
    if (!table || col < 0 || col >= ValueTable::Cols)
        return;
    Machine machine(parent);
    machine.setColumnMode(table, col);
    if (withExpression)
        machine.recalcule();
    machine.exec();
}

void Machine::paintEvent(QPaintEvent *)
{
    // The event's region is not used; the whole background image is drawn every time.
    QPainter p(this);
    p.drawImage(0, 0, m_background.Image());
}

void Machine::keyPressEvent(QKeyEvent *event)
{
    handleKey(event);
}

void Machine::handleKey(QKeyEvent *event)
{
    QChar key;
    switch (event->key()) {
    case Qt::Key_Backspace:
        key = u'\b';
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = u'\r';
        break;
    default:
        // Keys with Control, Alt or Meta are ignored and left for other handlers.
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            event->ignore();
            return;
        }
        // Only keys that produce exactly one character are used; no text, or longer text, leaves
        // key null.
        if (event->text().size() == 1)
            key = event->text().at(0);
        break;
    }
    event->accept(); // every other key is ignored, Escape included
    if (key.isNull())
        return;
    // Ignored leaves the screen as it is, Exe follows the same path as the EXE key, and Handled
    // shows the new display.
    switch (m_core.keyPress(key)) {
    case CalculatorCore::KeyResult::Ignored:
        return;
    case CalculatorCore::KeyResult::Exe:
        exe();
        return;
    case CalculatorCore::KeyResult::Handled:
        showDisplay();
        return;
    }
}

void Machine::keyClicked(const CalculatorKey &key)
{
    switch (key.action) {
    case KeyAction::Exe:
        exe();
        return;
    // Memory keys change nothing visible. showText, which returns the focus, is therefore not
    // called, so the focus is given back to the display here.
    case KeyAction::MemoryAdd:
    case KeyAction::MemorySubtract:
    case KeyAction::MemoryClear:
        m_core.press(key);
        m_z1->setFocus(Qt::OtherFocusReason);
        return;
    default:
        m_core.press(key);
        showDisplay();
        return;
    }
}

void Machine::exe()
{
    // In column mode EXE computes the table column instead of showing a result.
    if (m_table) {
        columnExe();
        return;
    }
    m_core.EXE();
    showDisplay();
}

void Machine::columnExe()
{
    // The expression is taken before the window is hidden and passed to the computation as text.
    const QString expression = m_core.saisie();
    hide();
    QWidget *window = parentWidget();
    ColumnCommands::runColumnCalculation(
        window, *m_table, m_col, expression, [this](const QString &text) -> std::optional<double> {
            m_core.setDisplay(CalculatorCore::PatienceText);
            return CalculatorCore::rowValue(text, m_core.radians(), m_core.scientific());
        });
    // done ends exec after the computation, whatever its outcome.
    done(QDialog::Accepted);
}

void Machine::showDisplay()
{
    // showText also returns the focus to the display and moves the caret to the end.
    m_z1->showText(m_core.display());
}
