#pragma once

#include "platform/rtfreader.h"

class QByteArray;
class QTextDocument;

// Builds a QTextDocument from the tokens of rich text (RtfTokenizer): a stack of group
// states (character and paragraph formats, the destination being read), the font,
// colour and style tables, fields and pictures.
namespace RtfDocumentBuilder {

// Fills `document`, emptied by the caller, with the rich text in `data` (which starts
// with "{\rtf"). Returns the bound of RtfReader the text went past (the document then
// holds part of it), or Error::None.
RtfReader::Error build(const QByteArray &data, QTextDocument *document);

} // namespace RtfDocumentBuilder
