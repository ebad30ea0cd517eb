/*
 * Implements the dialog that asks for a first value, a last value and an increment, then hands
 * them to ColumnOperations::suiteArithmetique for one column. The three fields are built at fixed
 * positions, and their labels are painted rather than placed as widgets. An event filter on each
 * field sorts keystrokes and rewrites the field when it loses focus. OK reports a refusal in a
 * message box and keeps the dialog open; the dialog is accepted only once the sequence is written.
 */
#include "table/arith.h"

#include "table/cellnumber.h"
#include "table/columnoperations.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int FieldLeft = 140;  // pixels
constexpr int FieldWidth = 110; // pixels
constexpr int FieldHeight = 21; // pixels
// The fields sit 30 pixels apart, and paintEvent takes each label's top and height from its field.
constexpr int FieldTops[3] = {16, 46, 76};

} // namespace

arith::arith(ValueTable *table, int col, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_table(table), m_col(col)
{
    setObjectName(QStringLiteral("arith"));
    setWindowTitle(QString::fromUtf8("Suite arithm\u00e9tique"));
    setFixedSize(270, 150);

    for (int i = 0; i < 3; ++i) {
        auto *field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        field->setGeometry(FieldLeft, FieldTops[i], FieldWidth, FieldHeight);
        field->setAccessibleName(labelText(i));
        field->installEventFilter(this);
        m_fields[i] = field;
    }

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setGeometry(40, 112, 85, 25);
    // autoDefault is off on both buttons, so a button taking focus does not move the default role
    // away from OK.
    m_ok->setAutoDefault(false);
    m_ok->setDefault(true); // Enter in a field
    m_cancel = new QPushButton(QStringLiteral("Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    m_cancel->setGeometry(145, 112, 85, 25);
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &arith::Command1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Loading empties the three fields.
    for (QLineEdit *field : m_fields)
        field->clear();
}

QString arith::labelText(int index)
{
    switch (index) {
    case 0:
        return QString::fromUtf8("Premi\u00e8re valeur:");
    case 1:
        return QString::fromUtf8("Derni\u00e8re valeur:");
    default:
        return QString::fromUtf8("Incr\u00e9ment (raison):");
    }
}

void arith::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < 3; ++i) {
        // Each label ends 10 pixels left of its field, centred on its height.
        const QRect field = m_fields[i]->geometry();
        // For field 0 the label area is 130 pixels wide and 21 high at y 16, ending 10 pixels
        // before the field at x 140.
        const QRect area(0, field.top(), field.left() - 10, field.height());
        p.drawText(area, Qt::AlignRight | Qt::AlignVCenter, labelText(i));
    }
}

bool arith::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    // Only the three fields are filtered; events of any other object go to the base class.
    if (!field)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Moving between fields and the dialog's own keys pass.
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return false;
        default:
            break;
        }
        const QString text = key->text();
        // Keys with no text, such as the up arrow or a function key, are swallowed, and so is text
        // of more than one character.
        if (text.size() != 1)
            return true; // refused
        const QChar c = text.at(0);
        // A point is replaced by a comma inserted at the cursor, and the point itself is
        // swallowed. A second comma or a misplaced minus still gets through and is dealt with on
        // leaving the field.
        if (c == u'.') {
            field->insert(QStringLiteral(","));
            return true;
        }
        if ((c >= u'0' && c <= u'9') || c == u',' || c == u'-')
            return false;
        return true; // every other key is refused
    }
    // The focus loss is not consumed: after the field is rewritten, the base class still receives
    // it.
    if (event->type() == QEvent::FocusOut)
        leaveField(field);
    return QDialog::eventFilter(watched, event);
}

void arith::leaveField(QLineEdit *field)
{
    // "1,2,3" or a lone "-" is not a number, so the field empties; a number is rewritten in the
    // free form, the empty pattern.
    const std::optional<float> value = valeurcellule(field->text());
    field->setText(value ? textecellule(*value, QString()) : QString());
}

void arith::Command1_Click()
{
    // With no table the button does nothing and the dialog stays open.
    if (!m_table)
        return;
    const ColumnOperations::SequenceResult result = ColumnOperations::suiteArithmetique(
        *m_table, m_col, m_fields[0]->text(), m_fields[1]->text(), m_fields[2]->text());
    switch (result) {
    case ColumnOperations::SequenceResult::Invalid:
        QMessageBox::critical(this, QStringLiteral("Erreur saisie"),
                              QStringLiteral("Ces valeurs ne sont pas valides"));
        break;
    case ColumnOperations::SequenceResult::TooManyRows:
        QMessageBox::critical(this, QString::fromUtf8("D\u00e9passement de capacit\u00e9"),
                              QStringLiteral("Le tableau ne peut avoir plus de 100 lignes"));
        break;
    case ColumnOperations::SequenceResult::Written:
        accept();
        break;
    }
}
