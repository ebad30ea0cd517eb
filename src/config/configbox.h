#pragma once

#include "config/configmessages.h"

#include <QMessageBox>

class QWidget;

// Shows one of the configuration commands' messages, modal, and returns the
// button chosen. `detail` (optional) is shown under the message. A question
// whose buttons include No has No as its default: Enter never writes over a
// file.
QMessageBox::StandardButton
showConfigMessage(QWidget *parent, const ConfigMessages::Message &message, QMessageBox::Icon icon,
                  QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                  const QString &detail = QString());
