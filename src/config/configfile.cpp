/*
 * Reads and writes the record map of a configuration file through RecordFile and RecordWriter.
 * Reading takes the records in order, checks each number against its range and builds the whole
 * Configuration in a local, moving it out only at the end, so a refused file leaves the caller's
 * copy untouched. Each failure yields a French sentence that names the record by number and
 * meaning. Writing goes through Source, whose callbacks fetch each cell just as it is written; the
 * Configuration overload only wraps its fields in one. A refused text stops the write, with a
 * sentence naming which text it was and why.
 */
#include "config/configfile.h"

#include "config/recordfile.h"
#include "config/recordwriter.h"
#include "expression/numbertext.h"
#include "core/rounding.h"

#include <QDir>

#include <cmath>

namespace {

double numberOf(const QString &text)
{
    return valeurtexte(text.toStdString());
}

// The value rounded to a whole number, when it lies within [min, max].
bool wholeWithin(double value, int min, int max, int &out)
{
    // A NaN would pass both range comparisons below and then be cast, so non-finite values are
    // refused first.
    if (!std::isfinite(value))
        return false;
    // The range is tested on the rounded value, not the raw one, so a value slightly outside a
    // bound is kept when it rounds onto it.
    const double whole = nint(value);
    if (whole < min || whole > max)
        return false;
    out = static_cast<int>(whole);
    return true;
}

QString numberText(double value)
{
    return QString::fromStdString(nombretexte(value));
}

QString columnName(int col)
{
    // Columns are counted from 0 in code but shown from C1: column 0 is C1, column 8 is C9.
    return QStringLiteral("C%1").arg(col + 1);
}

} // namespace

namespace ConfigFile {

ReadStatus read(RecordFile &file, int currentRows, Configuration &config, QString *why)
{
    QString text;
    // Records are numbered from 1; next always names the record that the following read takes, and
    // each read advances it by one.
    qint64 next = 1;
    // Stores the reason only when the caller asked for one, and always returns ReadFailure, so
    // each failing step can return its result directly.
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return ReadStatus::ReadFailure;
    };
    // What record n holds, for the messages.
    const auto recordName = [](qint64 n, int rows) -> QString {
        if (n == 2)
            return QStringLiteral("la température");
        if (n == 3)
            return QStringLiteral("la quantité de matière");
        if (n == 4)
            return QStringLiteral("la position du piston");
        if (n == 5)
            return QStringLiteral("le nombre de lignes");
        // Cells start at record 6, Cols records per row: with 9 columns, record 6 is the title of
        // C1, record 14 the title of C9, and record 15 the cell of row 1, C1.
        const qint64 cells = qint64(rows) * Configuration::Cols;
        if (n < 6 + cells) {
            const qint64 row = (n - 6) / Configuration::Cols;
            const int col = int((n - 6) % Configuration::Cols);
            return row == 0 ? QStringLiteral("le titre de la colonne %1").arg(columnName(col))
                            : QStringLiteral("la cellule de la ligne %1, colonne %2")
                                  .arg(row)
                                  .arg(columnName(col));
        }
        // After the cells come Cols expression records; any later record is the number format,
        // which is the last.
        if (n < 6 + cells + Configuration::Cols)
            return QStringLiteral("l'expression de la colonne %1")
                .arg(columnName(int(n - 6 - cells)));
        return QStringLiteral("le format des nombres");
    };
    // The names of cell and expression records depend on the row count, so this follows the count
    // once record 5 has been read.
    int rowsSoFar = currentRows;
    // Reads the next record; a record missing from the file is a failure.
    QString problem;
    auto take = [&](QString &out) {
        // The number is kept before next moves on, so the message names the record that failed.
        const qint64 n = next++;
        switch (file.read(n, out)) {
        case RecordFile::Status::Ok:
            return true;
        case RecordFile::Status::Missing:
            problem = QStringLiteral("le fichier s'arrête avant l'enregistrement %1 (%2)")
                          .arg(n)
                          .arg(recordName(n, rowsSoFar));
            return false;
        case RecordFile::Status::Damaged:
            problem = QStringLiteral("l'enregistrement %1 (%2) est endommagé: sa longueur "
                                     "dépasse %3 octets ou son texte est coupé")
                          .arg(n)
                          .arg(recordName(n, rowsSoFar))
                          .arg(RecordFile::MaxTextLength);
            return false;
        }
        // Not reached for any of the three statuses; it keeps every path returning a value.
        return false;
    };
    // The offending text is trimmed and cut to 40 characters, so a damaged record cannot flood the
    // message.
    const auto outOfRange = [&](qint64 n, const QString &value, double min, double max) {
        return fail(QStringLiteral("%1 (enregistrement %2) vaut « %3 », hors des valeurs "
                                   "permises (%4 à %5)")
                        .arg(recordName(n, rowsSoFar))
                        .arg(n)
                        .arg(value.trimmed().left(40))
                        .arg(QString::number(min))
                        .arg(QString::number(max)));
    };

    // Anything but the signature in the first record, a first record that
    // is no record at all included (a text file, a picture), is another
    // kind of file.
    if (file.read(next++, text) != RecordFile::Status::Ok || text != QLatin1String(Signature))
        return ReadStatus::NotConfiguration;

    // Everything is read into this local; config is assigned only after the last record, so any
    // failure leaves the caller's configuration as it was.
    Configuration c;
    if (!take(text))
        return fail(problem);
    // sliderT and Slidernb must round to whole numbers inside their controls' ranges; the piston
    // position stays fractional and is checked as it is.
    if (!wholeWithin(numberOf(text), SliderTMin, SliderTMax, c.sliderT))
        return outOfRange(2, text, SliderTMin, SliderTMax);
    if (!take(text))
        return fail(problem);
    if (!wholeWithin(numberOf(text), SlidernbMin, SlidernbMax, c.Slidernb))
        return outOfRange(3, text, SlidernbMin, SlidernbMax);
    if (!take(text))
        return fail(problem);
    c.pistonLeft = numberOf(text);
    // Written as a negated conjunction so that a NaN position, which fails both comparisons, is
    // refused too.
    if (!(c.pistonLeft >= PistonLeftMin && c.pistonLeft <= PistonLeftMax))
        return outOfRange(4, text, PistonLeftMin, PistonLeftMax);

    // Only a row count above 1 replaces the table's own.
    if (!take(text))
        return fail(problem);
    const double rows = numberOf(text);
    c.rowsFromFile = false;
    c.Rows = currentRows;
    // A text of 1, 0 or no number keeps currentRows and leaves rowsFromFile false. A value above 1
    // replaces it only when it rounds to 2 or more; one that rounds to 1 also falls back to
    // currentRows.
    if (rows > 1) {
        if (!wholeWithin(rows, 0, MaxRows, c.Rows))
            return outOfRange(5, text, 2, MaxRows);
        c.rowsFromFile = c.Rows >= 2;
        if (!c.rowsFromFile)
            c.Rows = currentRows;
    }
    // A row count taken from the file is already within 0 to MaxRows, so this test only catches a
    // kept currentRows that is out of bounds.
    if (c.Rows < 0 || c.Rows > MaxRows)
        return fail(QStringLiteral("le tableau ne peut pas avoir %1 lignes").arg(c.Rows));
    rowsSoFar = c.Rows;
    // Checked before any cell is read, so a large row count in a short file is refused at once.
    // With 10 rows the file needs 15 + 9 * 10 = 105 records.
    if (file.recordCount() < recordCount(c.Rows))
        return fail(QStringLiteral("le fichier a %1 enregistrements, et une configuration de %2 "
                                   "lignes en a %3: il est coupé")
                        .arg(file.recordCount())
                        .arg(c.Rows)
                        .arg(recordCount(c.Rows)));

    const int cellCount = c.Rows * Configuration::Cols;
    // The tests above bound the count by MaxRows times Cols, so reserve is never asked for an
    // unbounded size.
    c.cells.reserve(cellCount);
    for (int i = 0; i < cellCount; ++i) {
        if (!take(text))
            return fail(problem);
        c.cells.append(text);
    }
    for (int col = 0; col < Configuration::Cols; ++col) {
        if (!take(text))
            return fail(problem);
        c.exprcol.append(text);
    }
    if (!take(c.formatnum))
        return fail(problem);

    config = std::move(c);
    return ReadStatus::Ok;
}

ReadStatus read(const QString &path, int currentRows, Configuration &config, QString *detail)
{
    RecordFile file;
    // Opening with the configuration size limit makes a folder, a device or an oversized file fail
    // here, with a sentence from FileCheck.
    if (!file.open(path, FileCheck::Configuration.maxBytes)) {
        if (detail)
            *detail = FileCheck::message(file.problem(), path, FileCheck::Configuration);
        return ReadStatus::ReadFailure;
    }
    // A path that names no file reads as an empty file, which is no configuration.
    if (file.problem() == FileCheck::Problem::Missing && detail)
        *detail = FileCheck::message(file.problem(), path, FileCheck::Configuration);
    QString why;
    const ReadStatus status = read(file, currentRows, config, &why);
    // Only a ReadFailure gets the damaged-file sentence. NotConfiguration keeps whatever detail
    // was set above, which is set only for a path that names no file.
    if (status == ReadStatus::ReadFailure && detail)
        *detail = QStringLiteral("Le fichier « %1 » est endommagé: %2.")
                      .arg(QDir::toNativeSeparators(path), why);
    return status;
}

// Wraps the Configuration in a Source whose callbacks read it by reference; they are used only
// during the nested write call, while config is still alive.
bool write(const Configuration &config, RecordWriter &writer, QString *what)
{
    Source source;
    source.sliderT = config.sliderT;
    source.Slidernb = config.Slidernb;
    source.pistonLeft = config.pistonLeft;
    source.Rows = config.Rows;
    source.cell = [&config](int row, int col) { return config.cell(row, col); };
    // QStringList::value gives an empty string for a column without an expression instead of
    // reading past the list.
    source.exprcol = [&config](int col) { return config.exprcol.value(col); };
    source.formatnum = config.formatnum;
    return write(source, writer, what);
}

bool write(const Source &config, RecordWriter &writer, QString *what)
{
    // On a refusal `what` receives the sentence, or `rest` (when given) the
    // sentence without its subject, `name`.
    auto put = [&](const QString &text, const QString &name, QString *rest = nullptr) {
        // rest lets the cell loop receive the sentence without a subject and put its own name in
        // front, a name that is built only on failure.
        QString *sentence = rest ? rest : what;
        // The writer sets bad to the index of the first character it cannot encode.
        qsizetype bad = -1;
        switch (writer.append(text, &bad)) {
        case RecordWriter::Error::None:
            return true;
        case RecordWriter::Error::TooLong:
            if (sentence)
                *sentence = name + QStringLiteral(" est trop long: un texte enregistré a au plus "
                                                  "%1 caractères.")
                                       .arg(RecordFile::MaxTextLength);
            return false;
        case RecordWriter::Error::NotEncodable:
            if (sentence) {
                // The whole character, a surrogate pair included.
                const QString character =
                    text.mid(bad, bad + 1 < text.size() && text.at(bad).isHighSurrogate() ? 2 : 1);
                *sentence = name + QStringLiteral(" contient le caractère « %1 », qu'un fichier "
                                                  "de configuration ne peut pas enregistrer.")
                                       .arg(character);
            }
            return false;
        }
        return false;
    };

    // The || chain stops at the first refused record, so nothing after it is appended; the
    // signature is given an empty name.
    if (!put(QLatin1String(Signature), QString()) ||
        !put(numberText(config.sliderT), QStringLiteral("La température")) ||
        !put(numberText(config.Slidernb), QStringLiteral("La quantité de matière")) ||
        !put(numberText(config.pistonLeft), QStringLiteral("La position du piston")) ||
        !put(numberText(config.Rows), QStringLiteral("Le nombre de lignes")))
        return false;
    // A negative Rows writes no cell records, although its number was written above.
    for (int row = 0; row < config.Rows; ++row)
        for (int col = 0; col < Configuration::Cols; ++col) {
            // The cell's name is written only for a message.
            QString failure;
            if (!put(config.cell(row, col), QString(), &failure)) {
                // Row 0 holds the column titles, so its cells are named as titles; other rows keep
                // their table numbers, row 1 being the first under the titles.
                if (what)
                    *what = (row == 0 ? QStringLiteral("Le titre de la colonne %1")
                                            .arg(columnName(col))
                                      : QStringLiteral("La cellule de la ligne %1, colonne %2")
                                            .arg(row)
                                            .arg(columnName(col))) +
                            failure;
                return false;
            }
        }
    for (int col = 0; col < Configuration::Cols; ++col)
        if (!put(config.exprcol(col),
                 QStringLiteral("L'expression de la colonne %1").arg(columnName(col))))
            return false;
    // The number format is the last record, and its result is the result of the whole write.
    return put(config.formatnum, QStringLiteral("Le format des nombres"));
}

} // namespace ConfigFile
