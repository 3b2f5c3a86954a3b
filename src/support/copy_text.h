#pragma once

#include <QString>

namespace wexa {

// One cell of a comma-separated copy (statements, reports, the archive).
// Commas, carriage returns, line feeds and tabs become spaces, so one record
// stays one line; other control characters and the bidirectional embeddings,
// marks, overrides and isolates are dropped (the line and paragraph
// separators become spaces, as line feeds do), so a pasted cell reads as it was
// stored; and a text that a spreadsheet would take for a formula (a leading
// "=", "+", "-" or "@") is led by an apostrophe. A plain number, negative
// amounts included, is left as it is.
QString copiedCell(const QString& value);

// A value inside a line of free text ("Customer: ..."): the same characters
// dropped and breaks made spaces, commas kept; the line starts with its label,
// so no formula guard is needed.
QString copiedText(const QString& value);

// A name or text as it is stored and searched: the direction marks,
// embeddings, overrides and isolates dropped and the line and paragraph
// separators made spaces, as a copy of it would show them, so that the plain
// name finds what was typed with them. Other characters, line feeds in notes
// included, are kept.
QString storedText(const QString& value);

}  // namespace wexa
