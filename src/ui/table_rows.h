#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;
class QTableView;

namespace wexa {

// Draws a cell's text as mixed text in the view's direction (a date, a code or
// a signed number keeps its order inside Arabic) and, when the column is
// narrower than the text, elides it and shows the whole text as its tooltip.
class MixedTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MixedTextDelegate(QObject* parent = nullptr);
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // Whether the cell's text, as drawn in `option`, is wider than its room.
    bool isElided(const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

enum class TableEditing { ReadOnly, Editable };

// The settings every table of rows repeats: whole rows selected one at a time,
// no row numbers, Tab leaving the table, text elided at the end, cells drawn
// by the mixed-text delegate, and the current row always drawn selected.
// Read-only tables do not edit on typing.
void setUpRowTable(QTableView* table, TableEditing editing = TableEditing::ReadOnly);

// Gives the first `columns` columns (all when -1) the width their header and
// text ask, within `room`: short columns (numbers, dates, codes) keep their
// text whole, spare room is shared in proportion, and when the room is short
// only the longest texts (names) give way, eliding with their tooltip. No
// column gives way below its title: when the titles alone are wider than
// `room` each column keeps its title's width and the table scrolls sideways.
void fitColumns(QTableView* table, int room, int columns = -1);

// Keeps every column fitted to the view's width as rows load and the view is
// resized; below `leastRoom` the columns keep that room and the table scrolls
// sideways.
void keepColumnsFitted(QTableView* table, int leastRoom = 0);

// Selects, highlights and makes current one row, scrolled into view; a row
// out of range clears the selection. Goes through the selection model:
// QTableView::selectRow finds the row's first cell by its position on screen
// and, right to left, selects nothing.
void selectTableRow(QAbstractItemView* view, int row);

// The current row, or -1 when no row is current.
int currentTableRow(const QAbstractItemView* view);

// Moves the highlighted row by `step`, held between the first and last rows;
// with no row current, Down takes the first row and Up the last.
void moveTableRow(QAbstractItemView* view, int step);

// The keys of a picker: Up and Down, typed in the search field or the table,
// move the highlighted row; Enter and the keypad's Enter take the highlighted
// row (nothing when no row is highlighted). The filter lives as long as the
// field.
void steerPicker(QWidget* field, QAbstractItemView* table, std::function<void(int row)> take);

// The current row is the chosen one, in a table whose row drives a details
// panel or the actions beside it: `choose` runs with the row the person makes
// current (Up, Down, Page Up and Down, Home, End, a click) and again on Enter,
// the keypad's Enter or Space on the current row. A row the screen makes
// current itself (selectTableRow, a reload) does not run it. Enter still
// activates the row for a screen that acts on activation.
void chooseCurrentRow(QAbstractItemView* view, std::function<void(int row)> choose);

// Keeps a view's current row drawn selected whenever it has one, also the row
// the view makes current by itself when it takes the focus: a table or a tree
// walked by keys shows where the next key acts, and keeps the row the keys
// move to in view, also in the scroll areas around the view. Tables set up
// as rows of records (setUpRowTable) have it already.
void keepCurrentRowSelected(QAbstractItemView* view);

}  // namespace wexa
