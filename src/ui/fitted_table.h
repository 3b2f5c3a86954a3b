#pragma once

class QTableView;

namespace wexa {

class PyTableScroll;

// The width the table's columns need for every title to show whole.
int columnTitlesWidth(const QTableView* table);

// A back-office table in its sideways scroll: its columns keep fitted to
// the room (short ones whole, long texts elided at their end with their
// tooltip), and the table scrolls sideways only when the room is narrower
// than its columns' titles, or than `least`. Follows the model as its
// columns come and go.
void fitTableInScroll(QTableView* table, PyTableScroll* scroll, int least);

}  // namespace wexa
