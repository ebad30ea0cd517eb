#include "config/chargeconfig.h"

#include "config/cheminfich.h"
#include "config/configbox.h"

ConfigTransfer::LoadResult chargeconfig(ConfigTarget &target, QWidget *parent)
{
    const ConfigTransfer::LoadResult result = ConfigTransfer::load(cheminfich, target);
    switch (result) {
    case ConfigTransfer::LoadResult::Loaded:
        break;
    case ConfigTransfer::LoadResult::NotConfiguration:
        showConfigMessage(parent, ConfigMessages::NotConfiguration, QMessageBox::Critical);
        break;
    case ConfigTransfer::LoadResult::ReadFailure:
        showConfigMessage(parent, ConfigMessages::ReadFailure, QMessageBox::Critical);
        break;
    }
    return result;
}
