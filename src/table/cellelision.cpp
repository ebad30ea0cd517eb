/*
 * Shortens a cell's text to fit a pixel width: a number loses decimals before its exponent, and
 * any other text is left to Qt's elision at the right.
 */
#include "table/cellelision.h"

#include "table/cellnumber.h"

#include <QFontMetrics>

QString elideCellText(const QString &text, const QFontMetrics &metrics, int room)
{
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    const QChar ellipsis(0x2026);
    const qsizetype e = text.indexOf(u'E');
    const qsizetype comma = text.indexOf(u',');
    if (valeurcellule(text) && (comma >= 0 || e >= 0)) {
        const QString exponent = e >= 0 ? text.mid(e) : QString();
        QString mantissa = e >= 0 ? text.left(e) : text;
        // Only digits after the comma go: those before it give the size.
        while (comma >= 0 && mantissa.size() > comma + 1) {
            mantissa.chop(1);
            QString shown = mantissa;
            if (shown.endsWith(u','))
                shown.chop(1);
            shown += ellipsis + exponent;
            if (metrics.horizontalAdvance(shown) <= room)
                return shown;
        }
    }
    return metrics.elidedText(text, Qt::ElideRight, room);
}
