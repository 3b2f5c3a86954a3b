#pragma once

#include <QString>

namespace wexa {

// One cell of a comma-separated copy (statements, reports, the archive).
// Commas, carriage returns, line feeds and tabs become spaces, so one record
// stays one line; other control characters and the bidirectional embeddings,
// overrides and isolates are dropped, so a pasted cell reads as it was
// stored; and a text that a spreadsheet would take for a formula (a leading
// "=", "+", "-" or "@") is led by an apostrophe. A plain number, negative
// amounts included, is left as it is.
QString copiedCell(const QString& value);

// A value inside a line of free text ("Customer: ..."): the same characters
// dropped and breaks made spaces, commas kept; the line starts with its label,
// so no formula guard is needed.
QString copiedText(const QString& value);

}  // namespace wexa
