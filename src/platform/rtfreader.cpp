/*
 * Loads rich text into a QTextDocument in two passes and turns any failure into a French message.
 * read checks the opening "{\rtf", runs prescan to count paragraph, cell and picture words against
 * the RtfReader bounds, and only then lets RtfDocumentBuilder fill the cleared document. readFile
 * first gets the bytes through FileCheck and then puts the file's name in front of read's message.
 * Each call resets m_errorKind, m_error and m_fileProblem at its start, so they describe only the
 * last failure.
 */
#include "platform/rtfreader.h"

#include "platform/rtfdocumentbuilder.h"
#include "platform/rtftokenizer.h"

#include <QDir>
#include <QLocale>
#include <QTextDocument>

namespace {

// A quick count of the words that make paragraphs, cells and pictures, wherever they
// stand: a text far past the bounds is refused before anything is built.
RtfReader::Error prescan(const QByteArray &data)
{
    // The counts cover every token, whatever destination holds it, so \par words inside skipped
    // headers or footnotes count as well.
    int paragraphs = 0;
    int cells = 0;
    int pictures = 0;
    RtfTokenizer tokenizer(data);
    // Data after \binN arrives as one Binary token, so bytes inside a picture are never taken for
    // words.
    for (RtfToken token = tokenizer.next(); token.kind != RtfToken::Kind::End;
         token = tokenizer.next()) {
        // A backslash before a raw line break is a paragraph mark and counts like \par.
        if (token.kind == RtfToken::Kind::ControlSymbol &&
            (token.symbol == '\r' || token.symbol == '\n')) {
            ++paragraphs;
        } else if (token.kind == RtfToken::Kind::ControlWord) {
            const std::string_view word = token.word;
            if (word == "par" || word == "line" || word == "row" || word == "page" ||
                word == "sect" || word == "column" || word == "nestrow")
                ++paragraphs;
            else if (word == "cell" || word == "nestcell")
                ++cells;
            else if (word == "pict")
                ++pictures;
        }
        // The bounds are checked after each token, so the scan stops at the first word past one:
        // the 200001st paragraph word returns TooManyParagraphs without reading the rest.
        if (paragraphs > RtfReader::maxParagraphs)
            return RtfReader::Error::TooManyParagraphs;
        if (cells > RtfReader::maxCells)
            return RtfReader::Error::TooManyCells;
        if (pictures > RtfReader::maxPictures)
            return RtfReader::Error::TooManyPictures;
    }
    return RtfReader::Error::None;
}

} // namespace

bool RtfReader::read(const QByteArray &data, QTextDocument *document)
{
    m_error.clear();
    m_errorKind = Error::None;
    m_fileProblem = FileCheck::Problem::None;
    qsizetype start = 0;
    // A leading three-byte mark is stepped over, then any spaces or line breaks, so "  {\rtf1"
    // still passes the signature test.
    if (data.startsWith("\xEF\xBB\xBF"))
        start = 3;
    while (start < data.size() && QChar::isSpace(uchar(data.at(start))))
        ++start;
    // Only the five bytes after that prefix are compared, and the document is not touched on this
    // failure.
    if (data.mid(start, 5) != "{\\rtf") {
        m_errorKind = Error::NotRichText;
        m_error = QStringLiteral("Ce fichier n'est pas au format RTF.");
        return false;
    }
    // A null document returns false with m_errorKind still None and no message.
    if (!document)
        return false;
    // The prescan runs before anything is cleared; on a bound the document is emptied and the
    // message fragment stored.
    m_errorKind = prescan(data);
    if (m_errorKind != Error::None) {
        document->clear();
        m_error = limitText(m_errorKind);
        return false;
    }
    // Undo is switched off while the document is cleared and filled, so the load stays out of the
    // undo history. The old setting comes back whatever the outcome.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    m_errorKind = RtfDocumentBuilder::build(data, document);
    if (m_errorKind != Error::None) {
        document->clear();
        m_error = limitText(m_errorKind);
    }
    document->setUndoRedoEnabled(undo);
    // A freshly loaded or emptied document counts as unmodified.
    document->setModified(false);
    return m_errorKind == Error::None;
}

QString RtfReader::limitText(Error error)
{
    // The bounds are written with French digit grouping, and each fragment starts in lower case
    // because readFile appends it after "ne peut pas être affiché: ".
    const QLocale french(QLocale::French, QLocale::France);
    switch (error) {
    case Error::TooManyParagraphs:
        return QString::fromUtf8("il compte plus de %1 paragraphes ou lignes, bien plus qu'un "
                                 "énoncé.")
            .arg(french.toString(maxParagraphs));
    case Error::TooManyCells:
        return QString::fromUtf8("il compte plus de %1 cellules de tableau, bien plus qu'un "
                                 "énoncé.")
            .arg(french.toString(maxCells));
    case Error::TooManyPictures:
        return QString::fromUtf8("il compte plus de %1 images, bien plus qu'un énoncé.")
            .arg(french.toString(maxPictures));
    case Error::ParagraphTooLong:
        return QString::fromUtf8("un de ses paragraphes compte plus de %1 caractères, bien "
                                 "plus qu'un énoncé.")
            .arg(french.toString(maxParagraphLength));
    // These kinds have no fragment; the empty string makes readFile leave the message empty.
    case Error::None:
    case Error::NotRichText:
    case Error::File:
        break;
    }
    return {};
}

bool RtfReader::readFile(const QString &path, QTextDocument *document)
{
    m_error.clear();
    m_errorKind = Error::None;
    QByteArray data;
    // The read is capped at RichText.maxBytes; any problem is reported as Error::File with
    // FileCheck's message, and read is never called.
    m_fileProblem = FileCheck::readAll(path, FileCheck::RichText.maxBytes, data);
    if (m_fileProblem != FileCheck::Problem::None) {
        m_errorKind = Error::File;
        m_error = FileCheck::message(m_fileProblem, path, FileCheck::RichText);
        return false;
    }
    // read resets m_fileProblem again, so after a failed parse it is None.
    if (read(data, document))
        return true;
    const QString name = QDir::toNativeSeparators(path);
    // NotRichText gets a whole sentence naming the file; a limit fragment is prefixed, e.g. "Le
    // fichier X ne peut pas être affiché: il compte plus de …".
    if (m_errorKind == Error::NotRichText)
        m_error = QString::fromUtf8("Le fichier %1 n'est pas au format RTF.").arg(name);
    else if (!m_error.isEmpty())
        m_error = QString::fromUtf8("Le fichier %1 ne peut pas être affiché: ").arg(name) +
                  m_error;
    return false;
}
