#pragma once

#include "screens/invoices/shared/debounced_search.h"
#include "screens/invoices/shared/table_picker_dialog.h"

#include <QStringList>

class QLabel;

namespace wexa {

class BusyIndicator;

namespace pickers {

// The party picker: a table of the given columns over the rows the search
// returns, searched 220 ms after the last keystroke.
class EntityPickerDialog : public TablePickerDialog {
    Q_OBJECT
public:
    EntityPickerDialog(QWidget* parent, const QString& title, const Rows& rows,
                       const QStringList& columnKeys, const QStringList& columnLabels,
                       const QString& hintText, SearchFunction search);

protected:
    const Rows& shownRows() const override;

private:
    void refill();

    QStringList _keys;
    DebouncedSearch* _search;
    BusyIndicator* _busy;
    QLabel* _failure;
};

}  // namespace pickers
}  // namespace wexa
