#include "table/tablecsv.h"

#include "platform/cp1252.h"
#include "table/cellnumber.h"
#include "table/valuetable.h"

#include "platform/commitsavefile.h"

#include <QSaveFile>
#include <QStringDecoder>

#include <optional>

namespace TableCsv {

const FileCheck::Kind File{"le tableau importé", MaxFileBytes};

namespace {

constexpr int Cols = ValueTable::Cols;
constexpr int QuotedLength = 40;      // characters of a cell that a message quotes
constexpr int RecordTextLength = 126; // bytes a configuration record holds for a title

const QString NotATable = QStringLiteral("Ce fichier n'est pas un tableau de valeurs (CSV).");

QString quoted(const QString &cell)
{
    if (!cell.contains(u';') && !cell.contains(u'"') && !cell.contains(u'\n') &&
        !cell.contains(u'\r'))
        return cell;
    QString text = cell;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

// A cell as a message quotes it: at most 40 characters, on one line.
QString excerpt(const QString &cell)
{
    QString text = cell.trimmed().left(QuotedLength);
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1); // never half a character
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    if (cell.trimmed().size() > QuotedLength)
        text += QChar(0x2026);
    return text;
}

// The text of the file: UTF-8 or UTF-16 after their byte-order mark, UTF-8
// without one, and Windows-1252 (what a French spreadsheet writes as
// "CSV (séparateur: point-virgule)") when the bytes are no UTF-8. Only the
// byte-order mark itself is taken off: a U+FEFF that follows it belongs to
// the first title.
bool decode(const QByteArray &bytes, QString &text)
{
    const auto keepBom = QStringConverter::Flag::ConvertInitialBom;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const QByteArray units = bytes.mid(2);
        if (units.size() % 2 != 0)
            return false;
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE,
                             keepBom);
        text = utf16(units);
        if (utf16.hasError())
            return false;
        // Each half of a surrogate pair with its other half.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                text.at(i + 1).isLowSurrogate())
                ++i;
            else if (text.at(i).isSurrogate())
                return false;
        }
        return true;
    }
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, keepBom);
    text = utf8(body);
    if (utf8.hasError())
        text = Cp1252::decode(body);
    return true;
}

// The separator of the file: the first of ";", tab and "," that the first
// line holds outside quotes, in that order of preference.
QChar separatorOf(const QString &text)
{
    bool inQuotes = false;
    bool semicolon = false, tab = false, comma = false;
    for (QChar c : text) {
        if (c == u'"')
            inQuotes = !inQuotes;
        else if (!inQuotes && (c == u'\n' || c == u'\r'))
            break;
        else if (!inQuotes && c == u';')
            semicolon = true;
        else if (!inQuotes && c == u'\t')
            tab = true;
        else if (!inQuotes && c == u',')
            comma = true;
    }
    return semicolon ? QChar(u';') : tab ? QChar(u'\t') : comma ? QChar(u',') : QChar(u';');
}

// One line of the file: its first nine cells, and how many columns it uses
// (up to its last cell that holds text, however far).
struct Line
{
    QStringList cells;
    int cellCount = 0;
    int used = 0;

    // A line with nothing on it (not even a separator).
    bool blank() const { return cellCount == 1 && used == 0; }
};

// Reads the text line by line (RFC 4180 quoting; CRLF, LF or CR), keeping
// no more of a line than the table can take: nine cells of at most
// MaxCellLength characters. Past the rows the table takes, lines are only
// counted.
class Parser
{
public:
    enum class Status
    {
        Line,
        End,
        Unclosed,
        LongCell
    };

    Parser(const QString &text, QChar separator) : m_text(text), m_separator(separator) {}

    // The next line into `line` (its cells kept when `keep`). LongCell
    // leaves the cell's beginning in line.cells.last() and its column in
    // line.cellCount.
    Status next(Line &line, bool keep)
    {
        line.cells.clear();
        line.cellCount = 0;
        line.used = 0;
        if (m_pos >= m_text.size())
            return Status::End;
        QString cell;
        bool cellStarted = false; // a quote opens only at a cell's start
        bool cellHasText = false;
        bool inQuotes = false;
        auto endCell = [&]() {
            if (line.cellCount < Cols && keep)
                line.cells.append(cell);
            ++line.cellCount;
            if (cellHasText)
                line.used = line.cellCount;
            cell.clear();
            cellStarted = false;
            cellHasText = false;
        };
        // Appends one character; false when the cell grows past the bound.
        auto add = [&](QChar c) {
            cellStarted = true;
            if (!c.isSpace())
                cellHasText = true;
            if (!keep || line.cellCount >= Cols)
                return true;
            if (cell.size() >= MaxCellLength)
                return false;
            cell += c;
            return true;
        };
        auto longCell = [&]() {
            line.cells.append(cell);
            return Status::LongCell;
        };
        const qsizetype size = m_text.size();
        while (m_pos < size) {
            const QChar c = m_text.at(m_pos++);
            if (inQuotes) {
                if (c == u'"') {
                    if (m_pos < size && m_text.at(m_pos) == u'"') {
                        ++m_pos;
                        if (!add(c))
                            return longCell();
                    } else {
                        inQuotes = false;
                    }
                } else if (!add(c)) {
                    return longCell();
                }
                continue;
            }
            if (c == u'"' && !cellStarted) {
                inQuotes = true;
                cellStarted = true;
            } else if (c == m_separator) {
                endCell();
            } else if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && m_pos < size && m_text.at(m_pos) == u'\n')
                    ++m_pos;
                endCell();
                return Status::Line;
            } else if (!add(c)) {
                return longCell();
            }
        }
        if (inQuotes)
            return Status::Unclosed;
        endCell(); // the last line, without a line break
        return Status::Line;
    }

private:
    const QString &m_text;
    QChar m_separator;
    qsizetype m_pos = 0;
};

// A data cell in the table's syntax (decimal comma), or nothing when the
// text is no number.
std::optional<QString> numberCell(const QString &text)
{
    QString cell = text.trimmed();
    if (cell.isEmpty())
        return cell;
    cell.replace(u'.', u',');
    if (!valeurcellule(cell))
        return std::nullopt;
    return cell;
}

// A first line whose cells are all numbers (one at least) is data: a file
// without titles.
bool isDataLine(const Line &line)
{
    if (line.used == 0)
        return false;
    for (const QString &cell : line.cells)
        if (!numberCell(cell))
            return false;
    return true;
}

QString longCellMessage(int row, int col, const QString &start)
{
    if (row == 0)
        return QString::fromUtf8("Le titre de la colonne C%1 a plus de %2 caractères (« %3 »).")
            .arg(col + 1)
            .arg(MaxCellLength)
            .arg(excerpt(start));
    return QString::fromUtf8("La cellule de la ligne %1, colonne C%2 a plus de %3 caractères "
                             "(« %4 »).")
        .arg(row)
        .arg(col + 1)
        .arg(MaxCellLength)
        .arg(excerpt(start));
}

QString columnsMessage(int columns)
{
    return QStringLiteral("Ce tableau a %1 colonnes: le tableau de valeurs en a %2 au plus.")
        .arg(columns)
        .arg(Cols);
}

// The titles a configuration file could not hold, and why.
QString titleWarning(const QStringList &titles)
{
    QStringList sentences;
    for (int c = 0; c < titles.size(); ++c) {
        const QString &title = titles.at(c);
        if (title.trimmed().isEmpty())
            continue; // the default title is taken
        const QString missing = Cp1252::unencodable(title);
        QString why;
        if (!missing.isEmpty()) {
            QStringList characters;
            for (qsizetype i = 0; i < missing.size(); ++i) {
                const qsizetype length = missing.at(i).isHighSurrogate() ? 2 : 1;
                characters.append(missing.mid(i, length));
                i += length - 1;
            }
            why = QString::fromUtf8("contient %1, que les fichiers de configuration (.P04) ne "
                                    "peuvent pas enregistrer")
                      .arg(characters.join(QStringLiteral(", ")));
        } else if (title.size() > RecordTextLength) {
            why = QString::fromUtf8("a plus de %1 caractères, la limite d'un titre dans les "
                                    "fichiers de configuration (.P04)")
                      .arg(RecordTextLength);
        } else {
            continue;
        }
        sentences.append(QString::fromUtf8("Le titre de la colonne C%1 (« %2 ») %3: le "
                                           "renommer (« Nommer C%1 ») avant d'enregistrer la "
                                           "configuration.")
                             .arg(c + 1)
                             .arg(excerpt(title), why));
    }
    return sentences.join(u'\n');
}

} // namespace

QByteArray write(const ValueTable &table)
{
    QString text;
    for (int r = 0; r < table.Rows(); ++r) {
        for (int c = 0; c < Cols; ++c) {
            if (c > 0)
                text += u';';
            text += quoted(table.TextMatrix(r, c));
        }
        text += QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

ReadResult read(const QByteArray &bytes, int maxDataRows)
{
    ReadResult result;
    if (bytes.isEmpty()) {
        result.error = QStringLiteral("Ce fichier est vide.");
        return result;
    }
    QString text;
    if (!decode(bytes, text) || text.contains(QChar(0))) {
        result.error = NotATable;
        return result;
    }

    Parser parser(text, separatorOf(text));
    Line line;
    Table table;
    Parser::Status status = parser.next(line, true);
    if (status == Parser::Status::LongCell) {
        result.error = longCellMessage(0, line.cellCount, line.cells.last());
        return result;
    }
    if (status != Parser::Status::Line) {
        result.error = NotATable;
        return result;
    }
    if (line.used > Cols) {
        result.error = columnsMessage(line.used);
        return result;
    }
    const bool titled = !isDataLine(line);
    for (int c = 0; c < Cols; ++c)
        table.titles.append(titled ? line.cells.value(c) : QString());

    // Data rows: blank lines between rows are empty rows, blank lines at the
    // end are none. Past maxDataRows, the rows are only counted.
    qsizetype dataRows = 0;
    qsizetype blankLines = 0;
    bool pending = !titled; // the first line, when it is data
    for (;;) {
        if (!pending) {
            status = parser.next(line, dataRows <= maxDataRows);
            if (status != Parser::Status::Line)
                break;
            if (line.blank()) {
                ++blankLines;
                continue;
            }
        }
        pending = false;
        for (; blankLines > 0; --blankLines)
            if (++dataRows <= maxDataRows)
                table.rows.append(QStringList(Cols, QString()));
        if (++dataRows > maxDataRows)
            continue;
        if (line.used > Cols) {
            result.error = columnsMessage(line.used);
            return result;
        }
        QStringList row;
        for (int c = 0; c < Cols; ++c) {
            const std::optional<QString> cell = numberCell(line.cells.value(c));
            if (!cell) {
                result.error = QString::fromUtf8("La cellule de la ligne %1, colonne C%2 "
                                                 "(« %3 ») n'est pas un nombre.")
                                   .arg(dataRows)
                                   .arg(c + 1)
                                   .arg(excerpt(line.cells.value(c)));
                return result;
            }
            row.append(*cell);
        }
        table.rows.append(row);
    }
    if (dataRows > maxDataRows) {
        result.error = QStringLiteral("Ce tableau a %1 lignes de valeurs: le tableau de valeurs "
                                      "en a %2 au plus.")
                           .arg(dataRows)
                           .arg(maxDataRows);
        return result;
    }
    if (status == Parser::Status::LongCell) {
        result.error =
            longCellMessage(int(dataRows + blankLines + 1), line.cellCount, line.cells.last());
        return result;
    }
    if (status == Parser::Status::Unclosed) {
        result.error = NotATable;
        return result;
    }
    if (table.rows.isEmpty()) {
        result.error = QStringLiteral("Ce fichier ne contient aucune ligne de valeurs.");
        return result;
    }
    result.ok = true;
    result.warning = titleWarning(table.titles);
    result.table = std::move(table);
    return result;
}

void apply(const Table &table, ValueTable &target)
{
    const int rows = std::max(2, int(table.rows.size()) + 1);
    target.setCurrentCell(0, target.Col()); // a cell being typed is let go first
    target.clear();
    target.setRows(rows);
    for (int c = 0; c < Cols; ++c) {
        const QString title = table.titles.value(c);
        target.setTextMatrix(0, c, title.trimmed().isEmpty() ? ValueTable::defaultTitle(c) : title);
        target.setExprcol(c, QString());
    }
    for (int r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < Cols; ++c)
            target.setTextMatrix(r + 1, c, table.rows.at(r).value(c));
    target.formattab();
    target.setCurrentCell(1, 0);
}

bool save(const ValueTable &table, const QString &path, QString *error)
{
    const QByteArray bytes = write(table);
    // Flushed and checked before the old file is replaced; `error` in French.
    return saveWholeFile(path, bytes, error);
}

bool load(const QString &path, ValueTable &table, QString *error, QString *warning)
{
    if (warning)
        warning->clear();
    QByteArray bytes;
    const FileCheck::Problem problem = FileCheck::readAll(path, File.maxBytes, bytes);
    if (problem != FileCheck::Problem::None) {
        if (error)
            *error = FileCheck::message(problem, path, File);
        return false;
    }
    const ReadResult result = read(bytes, MaxDataRows);
    if (!result.ok) {
        if (error)
            *error = result.error;
        return false;
    }
    apply(result.table, table);
    if (warning)
        *warning = result.warning;
    return true;
}

} // namespace TableCsv
