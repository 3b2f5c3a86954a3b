#pragma once

#include "screens/invoices/shared/table_picker_dialog.h"

namespace wexa::pickers {

// The simple item picker of the counter: filters the given items locally.
class ItemPickerDialog : public TablePickerDialog {
    Q_OBJECT
public:
    ItemPickerDialog(QWidget* parent, const QString& title, const Rows& items,
                     const QString& priceKey);

protected:
    const Rows& shownRows() const override { return _shown; }

private:
    void refill();

    Rows _items;
    Rows _shown;
    QString _priceKey;
};

}  // namespace wexa::pickers
