/*
 * Loads a configuration file into the target through ConfigTransfer::load, showing a wait cursor
 * during the load. Either failure is reported in a critical message box that carries the load's
 * detail text, and the result is returned to the caller unchanged.
 */
#include "config/chargeconfig.h"

#include "config/configbox.h"

#include <QGuiApplication>

ConfigTransfer::LoadResult chargeconfig(ConfigTarget &target, const QString &cheminfich,
                                        QWidget *parent)
{
    // A large table takes a moment: the hourglass says so.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString detail;
    const ConfigTransfer::LoadResult result = ConfigTransfer::load(cheminfich, target, &detail);
    // The cursor is restored before any message box appears, so the box never shows the hourglass.
    QGuiApplication::restoreOverrideCursor();
    switch (result) {
    case ConfigTransfer::LoadResult::Loaded:
        break;
    case ConfigTransfer::LoadResult::NotConfiguration:
        showConfigMessage(parent, ConfigMessages::NotConfiguration, QMessageBox::Critical,
                          QMessageBox::Ok, detail);
        break;
    case ConfigTransfer::LoadResult::ReadFailure:
        showConfigMessage(parent, ConfigMessages::ReadFailure, QMessageBox::Critical,
                          QMessageBox::Ok, detail);
        break;
    }
    return result;
}
