// Reading a configuration file: any bytes must give Ok, NotConfiguration or
// ReadFailure, without a crash, a hang or memory out of proportion to the
// file; what is read must respect the ranges, apply cleanly and survive a
// write and a second read.
#include "config/configfile.h"
#include "config/configtarget.h"
#include "config/configtransfer.h"
#include "config/recordfile.h"
#include "config/recordwriter.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Holds a table and checks every call of a load.
class CheckingTarget : public ConfigTarget
{
public:
    int rows = 11;
    int cellsSet = 0;

    int sliderTValue() const override { return 7069; }
    int SlidernbValue() const override { return 2000; }
    double pistonLeft() const override { return 565; }
    int Rows() const override { return rows; }
    QString TextMatrix(int, int) const override { return QString(); }
    QString exprcol(int) const override { return QString(); }
    QString formatnum() const override { return QString(); }

    bool setSliderTValue(int v) override { return v >= 69 && v <= 8118; }
    bool setSlidernbValue(int v) override { return v >= 500 && v <= 3000; }
    bool setPistonLeft(double left) override { return left >= 170 && left <= 756; }
    bool setRows(int r) override
    {
        check(r >= 2 && r <= ConfigFile::MaxRows);
        rows = r;
        return true;
    }
    bool setTextMatrix(int row, int col, const QString &) override
    {
        check(row >= 0 && row < rows && col >= 0 && col < 9);
        ++cellsSet;
        return true;
    }
    void setExprcol(int col, const QString &) override { check(col >= 0 && col < 9); }
    void setFormatnum(const QString &) override {}
    void formattab() override {}
    void Slidernb_MouseUp() override {}
    void fitEnclosure() override {}
    void rescalePartx() override {}
    void majmano() override {}
    void setCaption(const QString &) override {}
};

ConfigFile::ReadStatus readBytes(QByteArray bytes, int currentRows, Configuration &config)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    RecordFile file;
    file.setDevice(&buffer);
    return ConfigFile::read(file, currentRows, config);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // The table's own row count, used when the file gives none.
    const int currentRows = size > 0 ? 2 + data[size - 1] % 20 : 11;

    Configuration config;
    const ConfigFile::ReadStatus status = readBytes(bytes, currentRows, config);
    if (status != ConfigFile::ReadStatus::Ok)
        return 0;

    check(config.sliderT >= ConfigFile::SliderTMin && config.sliderT <= ConfigFile::SliderTMax);
    check(config.Slidernb >= ConfigFile::SlidernbMin && config.Slidernb <= ConfigFile::SlidernbMax);
    check(config.pistonLeft >= ConfigFile::PistonLeftMin &&
          config.pistonLeft <= ConfigFile::PistonLeftMax);
    check(config.rowsFromFile ? config.Rows >= 2 : config.Rows == currentRows);
    check(config.cells.size() == qsizetype(config.Rows) * 9);
    check(config.exprcol.size() == 9);
    // Never more rows than the file has records for.
    check(ConfigFile::recordCount(config.Rows) <= (static_cast<qint64>(size) + 127) / 128);

    CheckingTarget target;
    target.rows = currentRows;
    check(ConfigTransfer::apply(config, QStringLiteral("/x.P04"), target));
    check(target.cellsSet == config.Rows * 9);

    // What was read can be written, and reads back the same.
    RecordWriter writer;
    check(ConfigFile::write(config, writer));
    Configuration back;
    check(readBytes(writer.data(), currentRows, back) == ConfigFile::ReadStatus::Ok);
    check(back.sliderT == config.sliderT && back.Slidernb == config.Slidernb);
    check(back.Rows == config.Rows && back.cells == config.cells);
    check(back.exprcol == config.exprcol && back.formatnum == config.formatnum);
    return 0;
}
