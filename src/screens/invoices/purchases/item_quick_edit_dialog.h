#pragma once

#include "screens/invoices/purchases/item_quick_edit_logic.h"
#include "support/row.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace wexa {

// The quick correction of an item card from a purchase line.
class ItemQuickEditDialog : public QDialog {
    Q_OBJECT
public:
    ItemQuickEditDialog(QWidget* parent, const Row& item);
    std::optional<Row> edited() const { return _edited; }

private:
    void save();

    purchase::ItemQuickEditLogic _logic;
    QLineEdit* _name;
    QLineEdit* _barcode;
    QComboBox* _unit;
    QLineEdit* _pieces;
    QLineEdit* _purchasePrice;
    QLineEdit* _salePrice;
    QCheckBox* _active;
    std::optional<Row> _edited;
};

}  // namespace wexa
