#pragma once

#include "config/configtransfer.h"

class ConfigTarget;
class QWidget;

// Loads the configuration file at `cheminfich` (the path of the last
// configuration, kept by the caller) into the main window through
// `target`, and reports a failure in a message box over `parent`:
// "Ce fichier ne correspond pas à cette application" (nothing changed) or
// "Lecture impossible sur disque". Used by the open dialog and the exercises.
ConfigTransfer::LoadResult chargeconfig(ConfigTarget &target, const QString &cheminfich,
                                        QWidget *parent = nullptr);
