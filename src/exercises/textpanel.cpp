/*
 * Builds the panel's three children (a read-only file line, the rich-text box under it and the tab
 * label laid over the line's left end) and hands loading, saving and printing straight to the
 * rich-text box. The tab is driven through eventFilter: hovering emits the hint, a left release
 * inside it or an opening key emits exerciseTabClicked, and focus changes draw or remove its
 * frame. Any change to the text sets the modified flag, but only while the file line names
 * something. textaccueil rebuilds the welcome text by inserting every segment in one base format,
 * then styling each one through the box's selection setters.
 */
#include "exercises/textpanel.h"

#include "exercises/exercisepictures.h"
#include "exercises/richtextbox.h"
#include "exercises/welcometext.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Sizes and places inside the panel (the main window's coordinates less
// designedPosition).
constexpr QRect kFich(0, 0, 361, 19);
// The text box starts at row 18, so it overlaps the 19-pixel file line (rows 0 to 18) by one row.
constexpr QRect kSupertext(0, 18, 361, 206);
constexpr QRect kTab(0, 0, 97, 19);

} // namespace

TextPanel::TextPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TextPanel"));
    // QRect::bottom() is top + height - 1 = 223, so the panel is 224 pixels high and ends on the
    // text box's last row; the width of 361 fits both boxes.
    resize(kFich.width(), kSupertext.bottom() + 1);

    m_fich = new QLineEdit(this);
    m_fich->setObjectName(QStringLiteral("fich"));
    m_fich->setGeometry(kFich);
    m_fich->setReadOnly(true);
    m_fich->setFrame(false);
    m_fich->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The line is written only through setFich, so it stays out of the focus chain.
    m_fich->setFocusPolicy(Qt::NoFocus);
    m_fich->setAccessibleName(QStringLiteral("Fichier de l'exercice"));
    QPalette palette = m_fich->palette();
    palette.setColor(QPalette::Base, QColor(128, 0, 0));
    palette.setColor(QPalette::Text, Qt::white);
    m_fich->setPalette(palette);
    m_fich->setAutoFillBackground(true);
    // The tab covers the left end of the box: keep the text clear of it.
    m_fich->setTextMargins(kTab.width() + 2, 0, 2, 0);
    // QLineEdit::textChanged also fires for programmatic setText, so every setFich goes through
    // fichChanged.
    connect(m_fich, &QLineEdit::textChanged, this, &TextPanel::fichChanged);

    m_supertext = new RichTextBox(this);
    m_supertext->setObjectName(QStringLiteral("supertext"));
    m_supertext->setGeometry(kSupertext);
    m_supertext->setAccessibleName(QStringLiteral("Texte"));
    m_supertext->verticalScrollBar()->setAccessibleName(QStringLiteral("Défilement du texte"));
    m_supertext->horizontalScrollBar()->setAccessibleName(QStringLiteral("Défilement du texte"));
    // Like the window's font, texts skip OpenType shaping where their
    // script does not need it.
    QFont textFont(QLatin1String(WelcomeText::baseFontFamily), int(WelcomeText::baseFontPoints));
    textFont.setStyleStrategy(QFont::PreferNoShaping);
    // The default font is what any text not given its own format in the document shows in.
    m_supertext->document()->setDefaultFont(textFont);
    // QTextEdit::textChanged fires for programmatic edits too (loadFile, textaccueil's inserts),
    // so these set textemodif whenever fich is not empty at that moment.
    connect(m_supertext, &QTextEdit::textChanged, this, &TextPanel::supertextChanged);

    m_BTEXO = new QLabel(this);
    m_BTEXO->setObjectName(QStringLiteral("BTEXO"));
    m_BTEXO->setGeometry(kTab);
    m_BTEXO->setPixmap(ExercisePictures::tab());
    m_BTEXO->setCursor(Qt::PointingHandCursor);
    m_BTEXO->setToolTip(QStringLiteral("Exercices"));
    m_BTEXO->setAccessibleName(QStringLiteral("Exercices"));
    m_BTEXO->setMouseTracking(true);
    // Reached with Tab; Enter, Space or the menu key open the menu, and a
    // frame shows the focus.
    m_BTEXO->setFocusPolicy(Qt::TabFocus);
    // The label's mouse, key and focus events reach TextPanel::eventFilter before the label sees
    // them.
    m_BTEXO->installEventFilter(this);
    // Created after m_fich, the label is lifted above it so the tab is drawn over the line's left
    // end.
    m_BTEXO->raise();
}

QString TextPanel::fich() const
{
    return m_fich->text();
}

void TextPanel::setFich(const QString &text)
{
    m_fich->setText(text);
}

void TextPanel::setTextemodif(qint16 value)
{
    m_textemodif = value;
}

bool TextPanel::isTextReadOnly() const
{
    return m_supertext->isReadOnly();
}

void TextPanel::setTextReadOnly(bool readOnly)
{
    m_supertext->setReadOnly(readOnly);
}

QPoint TextPanel::exerciseMenuPosition() const
{
    // The bottom-left corner of the tab, so the menu opens just below it.
    return m_BTEXO->mapToGlobal(QPoint(0, m_BTEXO->height()));
}

bool TextPanel::loadText(const QString &path, QString *error)
{
    return m_supertext->loadFile(path, error);
}

bool TextPanel::saveText(const QString &path, QString *error)
{
    return m_supertext->saveFile(path, error);
}

void TextPanel::printText(QPrinter *printer) const
{
    m_supertext->printContent(printer);
}

QString TextPanel::exerciseTabHint()
{
    return QString::fromUtf8("Ouvrir un énoncé d'exercice, enregistrer le texte, obtenir la "
                             "correction, imprimer ou fermer.");
}

bool TextPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_BTEXO) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            emit hint(exerciseTabHint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Only a left release still inside the label counts, so pressing and then dragging off
            // the tab cancels the click; every release is consumed either way.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton &&
                m_BTEXO->rect().contains(mouse->position().toPoint()))
                emit exerciseTabClicked();
            return true;
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Shift+F10 counts only with Shift alone; any other modifier lets the key pass on to
            // the label.
            const bool opens = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                               key->key() == Qt::Key_Space || key->key() == Qt::Key_Menu ||
                               (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
            if (opens) {
                emit exerciseTabClicked();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // The frame appears on focus in and is removed on focus out, since a label draws no
            // focus mark of its own.
            m_BTEXO->setFrameStyle(event->type() == QEvent::FocusIn ? QFrame::Box | QFrame::Plain
                                                                  : QFrame::NoFrame);
        }
    }
    // Events of other kinds, and every event of other objects, get the default handling.
    return QWidget::eventFilter(watched, event);
}

void TextPanel::fichChanged()
{
    // The end of a long path is the part worth seeing; the tip shows all of it.
    m_fich->setCursorPosition(int(m_fich->text().size()));
    m_fich->setToolTip(m_fich->text());
}

void TextPanel::supertextChanged()
{
    // Nothing here clears the flag; it goes back to 0 only through setTextemodif.
    if (!m_fich->text().isEmpty())
        m_textemodif = 1;
}

void TextPanel::textaccueil()
{
    using namespace WelcomeText;
    // Hiding the box while it is rebuilt keeps the unstyled text from being shown between the
    // steps.
    m_supertext->setReadOnly(true);
    m_supertext->hide();
    m_supertext->clear();

    // Base format at the insertion point.
    QTextCharFormat base;
    base.setFontFamilies({QLatin1String(baseFontFamily)});
    base.setFontPointSize(baseFontPoints);
    base.setFontWeight(QFont::Normal);
    base.setFontItalic(false);
    base.setFontUnderline(false);
    base.setForeground(QColor(0, 0, 0));
    base.setVerticalAlignment(QTextCharFormat::AlignNormal);
    // A cursor on the freshly cleared document stands in its single empty block.
    QTextCursor cursor(m_supertext->document());
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    cursor.setBlockFormat(left);
    cursor.setBlockCharFormat(base);
    // The same base format is given to the block, to the cursor and to the box's current format,
    // so no earlier format carries over into the welcome text.
    m_supertext->setCurrentCharFormat(base);

    const QList<Segment> &list = segments();
    // Every segment goes in unstyled first, so segment k starts at the sum of the lengths before
    // it, and the styling loop below can select it by offset.
    for (const Segment &segment : list)
        cursor.insertText(segment.text, base);

    const QColor blue(blueRed, blueGreen, blueBlue);
    // Offset of the current segment: the Title "\n" covers [0, 1), so the first Body segment
    // starts at 1.
    int start = 0;
    for (const Segment &segment : list) {
        const int length = int(segment.text.size());
        m_supertext->setSelection(start, length);
        switch (segment.style) {
        case Style::Body:
            // Indent and alignment reach whole paragraphs, so a later segment touching a paragraph
            // shared with an earlier one sets that paragraph's indent again.
            m_supertext->setSelIndent(bodyIndentPixels);
            break;
        case Style::Highlight:
            m_supertext->setSelIndent(bodyIndentPixels);
            m_supertext->setSelColor(blue);
            break;
        case Style::Exponent:
            m_supertext->setSelIndent(bodyIndentPixels);
            m_supertext->setSelFontSize(exponentPoints);
            // The exponent is shrunk to 8 points and raised by 75 twips, i.e. 75/1440 of an inch.
            m_supertext->setSelCharOffset(exponentRaiseTwips);
            break;
        case Style::Title:
            m_supertext->setSelIndent(0);
            m_supertext->setSelFontName(QLatin1String(baseFontFamily));
            m_supertext->setSelFontSize(titlePoints);
            m_supertext->setSelAlignment(Qt::AlignHCenter);
            m_supertext->setSelColor(blue);
            break;
        }
        // The selection is collapsed after each segment, so the next one starts from an empty
        // selection.
        m_supertext->setSelection(0, 0);
        start += length;
    }
    // Emptying the undo stack keeps the building steps from being undone, and the cleared modified
    // flag makes the new text count as unchanged.
    m_supertext->document()->clearUndoRedoStacks();
    m_supertext->document()->setModified(false);
    m_supertext->show();
}
