#include "table/tablecsv.h"

#include "table/cellnumber.h"
#include "table/valuetable.h"

#include "platform/commitsavefile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace TableCsv {

namespace {

constexpr int Cols = ValueTable::Cols;
constexpr qint64 MaxFileSize = 64 * 1024 * 1024; // bytes: far beyond 32,767 rows of 9 numbers

QString quoted(const QString &cell)
{
    if (!cell.contains(u';') && !cell.contains(u'"') && !cell.contains(u'\n') &&
        !cell.contains(u'\r'))
        return cell;
    QString text = cell;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + text + u'"';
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

// Splits the text into lines of cells (RFC 4180 quoting; CRLF, LF or CR).
QList<QStringList> parse(const QString &text, QChar separator, bool *wellFormed)
{
    QList<QStringList> lines;
    QStringList line;
    QString cell;
    bool inQuotes = false;
    bool lineStarted = false;
    *wellFormed = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        if (c == u'"' && cell.isEmpty()) {
            inQuotes = true;
            lineStarted = true;
        } else if (c == separator) {
            line.append(cell);
            cell.clear();
            lineStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            line.append(cell);
            lines.append(line);
            line.clear();
            cell.clear();
            lineStarted = false;
        } else {
            cell += c;
            lineStarted = true;
        }
    }
    if (inQuotes)
        *wellFormed = false;
    if (lineStarted || !cell.isEmpty()) {
        line.append(cell);
        lines.append(line);
    }
    // Blank lines at the end (after the last line break) are no rows; a
    // line of empty cells (";;;") is an empty row.
    while (!lines.isEmpty() && lines.last().size() == 1 && lines.last().first().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// The number of columns a line uses: up to its last cell that holds text.
int usedColumns(const QStringList &line)
{
    for (qsizetype i = line.size(); i > 0; --i)
        if (!line.at(i - 1).trimmed().isEmpty())
            return int(i);
    return 0;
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
    if (bytes.contains('\0')) {
        result.error = QStringLiteral("Ce fichier n'est pas un tableau de valeurs (CSV).");
        return result;
    }
    QStringDecoder utf8(QStringDecoder::Utf8); // skips a byte-order mark
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    bool wellFormed = true;
    const QList<QStringList> lines = parse(text, separatorOf(text), &wellFormed);
    if (!wellFormed || lines.isEmpty()) {
        result.error = QStringLiteral("Ce fichier n'est pas un tableau de valeurs (CSV).");
        return result;
    }
    int columns = 0;
    for (const QStringList &line : lines)
        columns = std::max(columns, usedColumns(line));
    if (columns > Cols) {
        result.error = QStringLiteral("Ce tableau a %1 colonnes: le tableau de valeurs en a %2 "
                                      "au plus.")
                           .arg(columns)
                           .arg(Cols);
        return result;
    }
    const qsizetype dataRows = lines.size() - 1;
    if (dataRows > maxDataRows) {
        result.error = QStringLiteral("Ce tableau a %1 lignes de valeurs: le tableau de valeurs "
                                      "en a %2 au plus.")
                           .arg(dataRows)
                           .arg(maxDataRows);
        return result;
    }

    Table table;
    for (int c = 0; c < Cols; ++c)
        table.titles.append(lines.first().value(c));
    for (qsizetype r = 1; r < lines.size(); ++r) {
        QStringList row;
        for (int c = 0; c < Cols; ++c) {
            QString cell = lines.at(r).value(c).trimmed();
            if (!cell.isEmpty()) {
                cell.replace(u'.', u',');
                if (!valeurcellule(cell)) {
                    result.error = QStringLiteral("La cellule de la ligne %1, colonne C%2 (« %3 ») "
                                                  "n'est pas un nombre.")
                                       .arg(r)
                                       .arg(c + 1)
                                       .arg(lines.at(r).value(c).trimmed());
                    return result;
                }
            }
            row.append(cell);
        }
        table.rows.append(row);
    }
    result.ok = true;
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

bool load(const QString &path, ValueTable &table, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.size() > MaxFileSize) {
        if (error)
            *error = QStringLiteral("Ce fichier est trop grand pour un tableau de valeurs.");
        return false;
    }
    const ReadResult result = read(file.readAll(), ValueTable::MaxRows - 1);
    if (!result.ok) {
        if (error)
            *error = result.error;
        return false;
    }
    apply(result.table, table);
    return true;
}

} // namespace TableCsv
