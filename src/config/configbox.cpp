/*
 * Builds a modal box from a stored message, adds the optional detail under it, and makes No the
 * default whenever No is offered.
 */
#include "config/configbox.h"

QMessageBox::StandardButton
showConfigMessage(QWidget *parent, const ConfigMessages::Message &message, QMessageBox::Icon icon,
                  QMessageBox::StandardButtons buttons, const QString &detail)
{
    QMessageBox box(icon, message.titleString(), message.textString(), buttons, parent);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    if (buttons.testFlag(QMessageBox::No))
        box.setDefaultButton(QMessageBox::No);
    // exec returns the value of the standard button pressed, so the cast back is exact.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
