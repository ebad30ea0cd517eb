/*
 * Carries a configuration between a file and the main window's ConfigTarget. A load reads the
 * whole file through ConfigFile into a Configuration. apply then pushes it into the target setter
 * by setter and finishes with the steps that bring the window into the saved state. A save builds
 * a ConfigFile::Source that reads the target as the records are written into a RecordWriter, which
 * puts the file in place only on commit. capture copies the shown state into a Configuration.
 */
#include "config/configtransfer.h"

#include "config/configfile.h"
#include "config/configmessages.h"
#include "config/configtarget.h"
#include "config/recordwriter.h"

#include <QDir>

namespace ConfigTransfer {

QString caption(const QString &path)
{
    return QString::fromUtf16(ConfigMessages::CaptionPrefix) + QDir::toNativeSeparators(path);
}

LoadResult load(const QString &path, ConfigTarget &target, QString *detail)
{
    Configuration config;
    // The table's current row count is passed so that a file giving no row count keeps it.
    switch (ConfigFile::read(path, target.Rows(), config, detail)) {
    case ConfigFile::ReadStatus::NotConfiguration:
        return LoadResult::NotConfiguration;
    case ConfigFile::ReadStatus::ReadFailure:
        return LoadResult::ReadFailure;
    case ConfigFile::ReadStatus::Ok:
        break;
    }
    // Reaching apply means the whole file was read and checked; a refusal from here on leaves the
    // earlier steps applied, as the detail says.
    if (apply(config, path, target))
        return LoadResult::Loaded;
    if (detail)
        *detail = QStringLiteral("Le fichier « %1 » donne une valeur que le programme refuse; "
                                 "ce qui précédait est chargé.")
                      .arg(QDir::toNativeSeparators(path));
    return LoadResult::ReadFailure;
}

bool apply(const Configuration &config, const QString &path, ConfigTarget &target)
{
    // The steps follow the order in which ConfigTarget declares them, with the row count set
    // before the cells that fill those rows.
    if (!target.setSliderTValue(config.sliderT) || !target.setSlidernbValue(config.Slidernb) ||
        !target.setPistonLeft(config.pistonLeft))
        return false;
    // Without rowsFromFile, Rows already equals the table's own count, so the cell loop fills the
    // table at its current size.
    if (config.rowsFromFile && !target.setRows(config.Rows))
        return false;
    for (int row = 0; row < config.Rows; ++row)
        for (int col = 0; col < Configuration::Cols; ++col)
            if (!target.setTextMatrix(row, col, config.cell(row, col)))
                return false;
    // These setters return nothing, so from here on apply cannot fail.
    for (int col = 0; col < Configuration::Cols; ++col)
        target.setExprcol(col, config.exprcol.value(col));
    target.setFormatnum(config.formatnum);
    // The follow-up steps run only once every value is in: the table is rewritten after formatnum
    // is set, and the enclosure and partx follow the piston set above.
    target.formattab();
    target.Slidernb_MouseUp();
    target.fitEnclosure();
    target.rescalePartx();
    target.majmano();
    target.setCaption(caption(path));
    return true;
}

Configuration capture(const ConfigTarget &target)
{
    Configuration config;
    config.sliderT = target.sliderTValue();
    config.Slidernb = target.SlidernbValue();
    config.pistonLeft = target.pistonLeft();
    // A negative row count from the target is taken as 0.
    config.Rows = std::max(target.Rows(), 0);
    // Set so that applying a captured configuration again restores its row count.
    config.rowsFromFile = true;
    config.cells.reserve(config.Rows * Configuration::Cols);
    for (int row = 0; row < config.Rows; ++row)
        for (int col = 0; col < Configuration::Cols; ++col)
            config.cells.append(target.TextMatrix(row, col));
    for (int col = 0; col < Configuration::Cols; ++col)
        config.exprcol.append(target.exprcol(col));
    config.formatnum = target.formatnum();
    return config;
}

SaveResult save(const QString &path, ConfigTarget &target)
{
    SaveResult result;
    // The records go to the file as they are read from the program: a table
    // of any size is never copied whole into memory.
    ConfigFile::Source source;
    source.sliderT = target.sliderTValue();
    source.Slidernb = target.SlidernbValue();
    source.pistonLeft = target.pistonLeft();
    // The same clamp as in capture, so the row-count record and the number of cell records written
    // agree.
    source.Rows = std::max(target.Rows(), 0);
    source.cell = [&target](int row, int col) { return target.TextMatrix(row, col); };
    source.exprcol = [&target](int col) { return target.exprcol(col); };
    source.formatnum = target.formatnum();

    // Each failure detail begins with the file's name in the system's separators.
    const QString file = QStringLiteral("Le fichier « %1 »").arg(QDir::toNativeSeparators(path));
    const QString oldFileKept =
        QStringLiteral("Un fichier qui portait déjà ce nom n'a pas été modifié.");
    RecordWriter writer;
    QString reason;
    // A failure to open leaves any existing file untouched, as the appended sentence says.
    if (!writer.open(path, &reason)) {
        result.detail = file + QStringLiteral(" n'a pas pu être écrit: %1.\n").arg(reason) + oldFileKept;
        return result;
    }
    QString what;
    if (!ConfigFile::write(source, writer, &what)) {
        // The writer drops the new file: the old one stays.
        result.detail = file + QStringLiteral(" n'a pas été écrit.\n") + what;
        return result;
    }
    // Only commit puts the new file in place; a commit failure also leaves the old file as it was.
    if (!writer.commit(&reason)) {
        result.detail = file + QStringLiteral(" n'a pas pu être écrit: %1.\n").arg(reason) + oldFileKept;
        return result;
    }
    // The caption changes only after a successful commit; result.ok stays false on every earlier
    // return.
    target.setCaption(caption(path));
    result.ok = true;
    return result;
}

} // namespace ConfigTransfer
