/*
 * Turns the RTF reader's state into Qt text formats. Character state becomes a QTextCharFormat,
 * and the last one built is cached against the state it came from. Paragraph state becomes a
 * QTextBlockFormat, with twips turned into pixels, and a field instruction becomes a link target.
 * Font, colour and link indices are looked up in the builder's tables, and an index outside them
 * leaves that attribute unset.
 */
#include "platform/rtfdocumentbuilder.h"

#include "platform/rtfformat.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

using RtfState::kMaxTwips;

// Returns an empty string for any instruction that is not HYPERLINK. For example, `HYPERLINK \l
// "part2"` gives "#part2", and `HYPERLINK doc.html more` gives "doc.html".
QString RtfDocumentBuilder::hyperlinkTarget(const QString &instruction)
{
    const QString text = instruction.trimmed();
    if (!text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    // 9 is the length of "HYPERLINK", which was matched without regard to case.
    QString rest = text.mid(9).trimmed();
    QString anchor;
    // Switches: \l "anchor" names a place in the document.
    while (rest.startsWith(QLatin1Char('\\'))) {
        const bool isAnchor = rest.startsWith(QLatin1String("\\l"));
        // A switch loses its two characters; only \l followed by a quoted argument also has that
        // argument taken.
        rest = rest.mid(2).trimmed();
        if (isAnchor && rest.startsWith(QLatin1Char('"'))) {
            const qsizetype end = rest.indexOf(QLatin1Char('"'), 1);
            // An unclosed quote makes the rest of the text the anchor and leaves nothing after it.
            anchor = rest.mid(1, end < 0 ? -1 : end - 1);
            rest = end < 0 ? QString() : rest.mid(end + 1).trimmed();
        }
    }
    QString target;
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype end = rest.indexOf(QLatin1Char('"'), 1);
        target = rest.mid(1, end < 0 ? -1 : end - 1);
    } else {
        // An unquoted target ends at the first space.
        target = rest.section(QLatin1Char(' '), 0, 0);
    }
    // A link to a place in the document alone becomes "#" and the anchor, the form of an
    // in-document href.
    if (target.isEmpty() && !anchor.isEmpty())
        target = QLatin1Char('#') + anchor;
    return target;
}

QTextCharFormat RtfDocumentBuilder::charFormat(const CharState &chr)
{
    // Neighbouring runs often share one state, so equal state returns the format built last; any
    // other state rebuilds it and replaces the cache.
    if (m_lastChar && *m_lastChar == chr)
        return m_lastCharFormat;
    QTextCharFormat f;
    // A negative font index stands for the document's default font. An unknown index or an unnamed
    // font leaves the family unset.
    const auto font = m_fonts.constFind(chr.font < 0 ? m_defaultFont : chr.font);
    if (font != m_fonts.cend() && !font->name.isEmpty())
        f.setFontFamilies({font->name});
    // RTF sizes are in half-points: a size of 24 gives 12 pt.
    const double points = chr.sizeHalfPoints / 2.0;
    f.setFontPointSize(points);
    f.setFontWeight(chr.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(chr.italic);
    f.setFontStrikeOut(chr.strike);
    switch (chr.underline) {
    case Underline::None:
        break;
    case Underline::Single:
        f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        break;
    case Underline::Dotted:
        f.setUnderlineStyle(QTextCharFormat::DotLine);
        break;
    case Underline::Dashed:
        f.setUnderlineStyle(QTextCharFormat::DashUnderline);
        break;
    case Underline::Wavy:
        f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        break;
    }
    // Indices outside the colour table give no colour, so the text keeps the default foreground or
    // background.
    const auto color = [this](int index) -> std::optional<QColor> {
        if (index < 0 || index >= int(m_colors.size()))
            return std::nullopt;
        return m_colors[size_t(index)];
    };
    if (const auto fg = color(chr.foreground))
        f.setForeground(*fg);
    if (const auto bg = color(chr.background))
        f.setBackground(*bg);
    if (chr.vertical == Vertical::Super)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (chr.vertical == Vertical::Sub)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // A proportion of 100 % (what word processors write by default) changes nothing.
    if (chr.offsetHalfPoints != 0 && chr.proportion > 0 && chr.proportion < 10000) {
        // The proportion counts 10000 as full size, so only a real shrink together with an offset
        // takes this path.
        smallerRaised(f, chr, points);
    } else if (chr.offsetHalfPoints != 0) {
        // A raise or drop at full size: the offset is kept as a property, and the baseline moves
        // by the percentage it makes at this size.
        f.setProperty(RtfFormat::offsetProperty, chr.offsetHalfPoints);
        f.setBaselineOffset(RtfFormat::baselinePercent(chr.offsetHalfPoints, points));
    }
    // A link index outside the link table leaves the text as plain text.
    if (chr.link >= 0 && chr.link < int(m_links.size())) {
        f.setAnchor(true);
        f.setAnchorHref(m_links[size_t(chr.link)]);
    }
    m_lastChar = chr;
    m_lastCharFormat = f;
    return f;
}

// Stores offset, proportion and full size as properties, then sets a point size and a baseline
// percentage so that the shrunken, raised or lowered text comes out as the proportion asks.
void RtfDocumentBuilder::smallerRaised(QTextCharFormat &f, const CharState &chr, double points)
{
    f.setProperty(RtfFormat::offsetProperty, chr.offsetHalfPoints);
    f.setProperty(RtfFormat::proportionProperty, chr.proportion);
    f.setProperty(RtfFormat::fullSizeProperty, chr.sizeHalfPoints);
    // Superscript or subscript, as assistive technology reports it. Such text is
    // drawn at two thirds of its whole number of points: the size given here makes
    // that the nearest whole number of points to the proportion asked for.
    f.setVerticalAlignment(chr.offsetHalfPoints > 0 ? QTextCharFormat::AlignSuperScript
                                                    : QTextCharFormat::AlignSubScript);
    // For example, 12 pt at proportion 6700 shows 8 pt, so the size set is ceil(12) = 12, drawn at
    // two thirds as 8. A shown size of 7 gives ceil(10.5) = 11, drawn at 7.33, nearest 7. Always
    // at least 1 point.
    const int shown = std::max(1, int(std::lround(points * chr.proportion / 10000.0)));
    f.setFontPointSize(std::ceil(shown * 1.5));
    // The raise, in percent of the height of the font as drawn.
    QFont probe(f.font());
    // At a pixel size of 100, ascent plus descent divided by 100 is the font's height per unit of
    // size.
    probe.setPixelSize(100);
    const QFontMetricsF metrics(probe);
    const double emHeight = (metrics.ascent() + metrics.descent()) / 100.0;
    // Offset in points over the height of the text as drawn. For example, 6 half-points is 3 pt;
    // shown at 8 with emHeight 1.2, that is 3 / 9.6, or 31.25 %. A font with no height gets no
    // raise.
    const double percent =
        emHeight > 0 ? std::abs(chr.offsetHalfPoints) / 2.0 / (shown * emHeight) * 100.0 : 0.0;
    if (chr.offsetHalfPoints > 0)
        f.setSuperScriptBaseline(percent);
    else
        f.setSubScriptBaseline(percent);
}

QTextBlockFormat RtfDocumentBuilder::blockFormat(const ParaState &para) const
{
    QTextBlockFormat f;
    f.setAlignment(para.alignment);
    // Each length is converted keeping its sign, so a negative first-line indent stays a hanging
    // indent.
    f.setLeftMargin(para.leftTwips / RtfFormat::twipsPerPixel);
    f.setRightMargin(para.rightTwips / RtfFormat::twipsPerPixel);
    f.setTextIndent(para.firstTwips / RtfFormat::twipsPerPixel);
    f.setTopMargin(para.beforeTwips / RtfFormat::twipsPerPixel);
    f.setBottomMargin(para.afterTwips / RtfFormat::twipsPerPixel);
    // A spacing of 0 means automatic and leaves the line height alone.
    if (para.lineSpacing != 0) {
        // A multiple counts 240 as single spacing: 360 gives 150 %. A negative value is an exact
        // height of its size, and a positive one is a minimum height.
        if (para.lineMultiple && para.lineSpacing > 0)
            f.setLineHeight(para.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (para.lineSpacing < 0)
            f.setLineHeight(-para.lineSpacing / RtfFormat::twipsPerPixel,
                            QTextBlockFormat::FixedHeight);
        else
            f.setLineHeight(para.lineSpacing / RtfFormat::twipsPerPixel,
                            QTextBlockFormat::MinimumHeight);
    }
    if (!para.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        for (const TabStop &t : para.tabs)
            tabs.append(QTextOption::Tab(t.positionTwips / RtfFormat::twipsPerPixel, t.type));
        f.setTabPositions(tabs);
    }
    return f;
}
