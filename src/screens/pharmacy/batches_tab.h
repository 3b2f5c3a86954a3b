/*
 * Declares the batches tab, which owns the filter, the table model and the logic that loads it.
 * The accessors hand out pointers that the tab keeps using.
 */
#pragma once

#include "screens/pharmacy/batches_logic.h"
#include "screens/pharmacy/batches_table_model.h"
#include "screens/pharmacy/pharmacy_table_tab.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace wexa {

// The batches with their expiry, days left and status.
class BatchesTab : public PharmacyTableTab {
    Q_OBJECT
public:
    explicit BatchesTab(const AppUser& user, QWidget* parent = nullptr);
    void reload();
    void changeStatusAt(int row);
    QComboBox* statusFilter() const { return _status; }
    BatchesTableModel* model() const { return _model; }

private:
    QComboBox* _status;
    QPushButton* _refresh;
    // Points to a subclass that adds the row tint; callers need just the base interface.
    BatchesTableModel* _model;
    BatchesLogic _logic;
};

}  // namespace wexa
