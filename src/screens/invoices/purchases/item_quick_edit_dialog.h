#pragma once

#include "screens/invoices/purchases/item_quick_edit_logic.h"
#include "screens/invoices/purchases/purchase_dialogs.h"
#include "support/row.h"
#include "ui/saving_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace wexa {

// The quick correction of an item card from a purchase line. Its confirm
// button checks the values typed, then writes them with the given write; a
// refusal of either keeps the form open with every value typed.
class ItemQuickEditDialog : public SavingDialog {
    Q_OBJECT
public:
    ItemQuickEditDialog(QWidget* parent, const Row& item);
    void writeWith(purchase::SaveQuickEdit write) { _write = std::move(write); }

private:
    bool save();

    purchase::ItemQuickEditLogic _logic;
    QLineEdit* _name;
    QLineEdit* _barcode;
    QComboBox* _unit;
    QLineEdit* _pieces;
    QLineEdit* _purchasePrice;
    QLineEdit* _salePrice;
    QCheckBox* _active;
    purchase::SaveQuickEdit _write;
};

}  // namespace wexa
