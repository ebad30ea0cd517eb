#include "exercises/textpanel.h"

#include "exercises/richtextbox.h"
#include "exercises/welcometext.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Sizes and places inside the panel (the main window's coordinates less
// designedPosition).
constexpr QRect kFich(0, 0, 361, 19);
constexpr QRect kSupertext(0, 18, 361, 206);
constexpr QRect kTab(0, 0, 97, 19);

// The picture of the exercise tab: a folder tab titled "Exercices".
QPixmap exerciseTabPicture()
{
    QPixmap picture(kTab.size());
    picture.fill(QColor(128, 0, 0));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tab;
    tab.moveTo(0, kTab.height());
    tab.lineTo(0, 4);
    tab.quadTo(0, 0, 4, 0);
    tab.lineTo(kTab.width() - 14, 0);
    tab.lineTo(kTab.width() - 1, kTab.height());
    tab.closeSubpath();
    QLinearGradient shade(0, 0, 0, kTab.height());
    shade.setColorAt(0, QColor(255, 244, 200));
    shade.setColorAt(1, QColor(232, 213, 160));
    p.fillPath(tab, shade);
    p.setPen(QColor(96, 64, 0));
    p.drawPath(tab);
    // A small sheet of paper before the caption.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(6, 4, 9, 11), Qt::white);
    p.drawRect(QRect(6, 4, 9, 11));
    p.setPen(QColor(0, 0, 200));
    for (int y = 7; y <= 13; y += 2)
        p.drawLine(8, y, 13, y);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0, 0, 200));
    p.drawText(QRect(19, 0, kTab.width() - 30, kTab.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Exercices"));
    return picture;
}

} // namespace

TextPanel::TextPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TextPanel"));
    resize(kFich.width(), kSupertext.bottom() + 1);

    fich = new QLineEdit(this);
    fich->setObjectName(QStringLiteral("fich"));
    fich->setGeometry(kFich);
    fich->setReadOnly(true);
    fich->setFrame(false);
    fich->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fich->setFocusPolicy(Qt::NoFocus);
    fich->setAccessibleName(QStringLiteral("Fichier de l'exercice"));
    QPalette palette = fich->palette();
    palette.setColor(QPalette::Base, QColor(128, 0, 0));
    palette.setColor(QPalette::Text, Qt::white);
    fich->setPalette(palette);
    fich->setAutoFillBackground(true);
    // The tab covers the left end of the box: keep the text clear of it.
    fich->setTextMargins(kTab.width() + 2, 0, 2, 0);
    connect(fich, &QLineEdit::textChanged, this, &TextPanel::fichChanged);

    supertext = new RichTextBox(this);
    supertext->setObjectName(QStringLiteral("supertext"));
    supertext->setGeometry(kSupertext);
    supertext->setAccessibleName(QStringLiteral("Texte"));
    supertext->verticalScrollBar()->setAccessibleName(QStringLiteral("Défilement du texte"));
    supertext->horizontalScrollBar()->setAccessibleName(QStringLiteral("Défilement du texte"));
    // Like the window's font, texts skip OpenType shaping where their
    // script does not need it.
    QFont textFont(QLatin1String(WelcomeText::baseFontFamily), int(WelcomeText::baseFontPoints));
    textFont.setStyleStrategy(QFont::PreferNoShaping);
    supertext->document()->setDefaultFont(textFont);
    connect(supertext, &QTextEdit::textChanged, this, &TextPanel::supertextChanged);

    BTEXO = new QLabel(this);
    BTEXO->setObjectName(QStringLiteral("BTEXO"));
    BTEXO->setGeometry(kTab);
    BTEXO->setPixmap(exerciseTabPicture());
    BTEXO->setCursor(Qt::PointingHandCursor);
    BTEXO->setToolTip(QStringLiteral("Exercices"));
    BTEXO->setAccessibleName(QStringLiteral("Exercices"));
    BTEXO->setMouseTracking(true);
    // Reached with Tab; Enter, Space or the menu key open the menu, and a
    // frame shows the focus.
    BTEXO->setFocusPolicy(Qt::TabFocus);
    BTEXO->installEventFilter(this);
    BTEXO->raise();
}

QString TextPanel::exerciseTabHint()
{
    return QString::fromUtf8("Ouvrir un énoncé d'exercice, enregistrer le texte, obtenir la "
                             "correction, imprimer ou fermer.");
}

bool TextPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == BTEXO) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            if (hint)
                hint(exerciseTabHint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton &&
                BTEXO->rect().contains(mouse->position().toPoint()) && exerciseTabClicked)
                exerciseTabClicked();
            return true;
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool opens = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                               key->key() == Qt::Key_Space || key->key() == Qt::Key_Menu ||
                               (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
            if (opens && exerciseTabClicked) {
                exerciseTabClicked();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            BTEXO->setFrameStyle(event->type() == QEvent::FocusIn ? QFrame::Box | QFrame::Plain
                                                                  : QFrame::NoFrame);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TextPanel::fichChanged()
{
    // The end of a long path is the part worth seeing; the tip shows all of it.
    fich->setCursorPosition(int(fich->text().size()));
    fich->setToolTip(fich->text());
}

void TextPanel::supertextChanged()
{
    if (!fich->text().isEmpty())
        textemodif = 1;
}

void TextPanel::textaccueil()
{
    using namespace WelcomeText;
    supertext->setReadOnly(true);
    supertext->hide();
    supertext->clear();

    // Base format at the insertion point.
    QTextCharFormat base;
    base.setFontFamilies({QLatin1String(baseFontFamily)});
    base.setFontPointSize(baseFontPoints);
    base.setFontWeight(QFont::Normal);
    base.setFontItalic(false);
    base.setFontUnderline(false);
    base.setForeground(QColor(0, 0, 0));
    base.setVerticalAlignment(QTextCharFormat::AlignNormal);
    QTextCursor cursor(supertext->document());
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    cursor.setBlockFormat(left);
    cursor.setBlockCharFormat(base);
    supertext->setCurrentCharFormat(base);

    const QList<Segment> &list = segments();
    for (const Segment &segment : list)
        cursor.insertText(segment.text, base);

    const QColor blue(blueRed, blueGreen, blueBlue);
    int start = 0;
    for (const Segment &segment : list) {
        const int length = int(segment.text.size());
        supertext->setSelection(start, length);
        switch (segment.style) {
        case Style::Body:
            supertext->setSelIndent(bodyIndentPixels);
            break;
        case Style::Highlight:
            supertext->setSelIndent(bodyIndentPixels);
            supertext->setSelColor(blue);
            break;
        case Style::Exponent:
            supertext->setSelIndent(bodyIndentPixels);
            supertext->setSelFontSize(exponentPoints);
            supertext->setSelCharOffset(exponentRaiseTwips);
            break;
        case Style::Title:
            supertext->setSelIndent(0);
            supertext->setSelFontName(QLatin1String(baseFontFamily));
            supertext->setSelFontSize(titlePoints);
            supertext->setSelAlignment(Qt::AlignHCenter);
            supertext->setSelColor(blue);
            break;
        }
        supertext->setSelection(0, 0);
        start += length;
    }
    supertext->document()->clearUndoRedoStacks();
    supertext->document()->setModified(false);
    supertext->show();
}
