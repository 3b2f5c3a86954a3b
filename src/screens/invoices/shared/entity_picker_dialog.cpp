/*
 * Joins a search field to a table of results. Typing goes to DebouncedSearch, whose started signal
 * shows the busy mark and whose changed signal runs refill. That redraws the mark, the failure
 * text and the table from the search's state, the same state shownRows reads.
 */
#include "screens/invoices/shared/entity_picker_dialog.h"

#include "screens/invoices/shared/dialog_parts.h"
#include "screens/invoices/shared/picker_parts.h"
#include "screens/invoices/shared/picker_texts.h"
#include "support/values.h"
#include "ui/busy_indicator.h"
#include "ui/table_rows.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wexa::pickers {

EntityPickerDialog::EntityPickerDialog(QWidget* parent, const QString& titleText, const Rows& rows,
                                       const QStringList& columnKeys,
                                       const QStringList& columnLabels, const QString& hintText,
                                       SearchFunction search)
    : TablePickerDialog(parent),
      _keys(columnKeys),
      _search(new DebouncedSearch(this, 220, std::move(search), rows)) {
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(titleText);
    sizeDialog(this, 320, 800, 560);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sales::dialogTitle(titleText));
    _field = new QLineEdit;
    _field->setPlaceholderText(hintText);
    _busy = new BusyIndicator(nullptr, 16);
    layout->addWidget(fieldWithBusy(_field, _busy));
    _failure = failureLabel();
    layout->addWidget(_failure);
    _table = table(columnLabels);
    layout->addWidget(_table, 1);
    addCancelRow(this, layout);

    connect(_field, &QLineEdit::textChanged, _search, &DebouncedSearch::textChanged);
    connect(_search, &DebouncedSearch::started, _busy, &QWidget::show);
    connect(_search, &DebouncedSearch::changed, this, &EntityPickerDialog::refill);
    watchKeys();
    // Shows the rows handed to the constructor, before anything is typed or searched.
    refill();
    _field->setFocus();
}

void EntityPickerDialog::refill() {
    const PickerRows& state = _search->state();
    _busy->setVisible(state.searching());
    _failure->setVisible(!state.failure().isEmpty());
    _failure->setText(picker_text::kSearchFailed.arg(state.failure()));
    const Rows& rows = state.rows();
    // The row count comes first because cells can only be set inside the table's bounds. Table row
    // r shows rows[r] of the list shownRows returns; sorting or skipping rows here would break
    // that match.
    _table->setRowCount(static_cast<int>(rows.size()));
    // The table owns the new items and deletes those they replace.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < _keys.size(); ++c)
            _table->setItem(r, c, new QTableWidgetItem(partyCell(rows[r], _keys[c])));
    // Each refill moves the selection back to the first row, whichever row was selected before.
    if (!rows.isEmpty())
        selectTableRow(_table, 0);
}

const Rows& EntityPickerDialog::shownRows() const {
    return _search->state().rows();
}

// ---------------------------------------------------------------------------

}  // namespace wexa::pickers
