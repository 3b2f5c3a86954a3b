/*
 * Declares the history widget, which owns its logic by value and passes the logic's visible rows
 * to a table model for display.
 */
#pragma once

#include "screens/vouchers/voucher_history_logic.h"
#include "screens/vouchers/voucher_table_model.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace wexa {

class BusyIndicator;

// The vouchers history with its administrative edit and write-off.
class VoucherHistoryView : public QWidget {
    Q_OBJECT
public:
    explicit VoucherHistoryView(const AppUser& user, QWidget* parent = nullptr);
    const VoucherHistoryLogic& logic() const { return _logic; }
    QTableView* table() const { return _table; }
    // Ignored while an edit or write-off is being saved.
    void reload();

private:
    void showRows();
    void refresh();
    void selectAt(const QModelIndex& index);
    void writeOff();
    // True once written off; false when declined or failed, which keeps the reason form open.
    bool writeOffWith(const QString& reason);
    void edit();
    // Asks, then saves the edit dialog's values; true once saved.
    bool saveEdit(const VoucherEditForm& values);

    VoucherHistoryLogic _logic;
    // Holds only the filtered rows, so table row numbers refer to it and not to _logic.rows().
    VoucherTableModel* _model;
    QLineEdit* _search = nullptr;
    QComboBox* _filter = nullptr;
    QPushButton* _refresh = nullptr;
    // This and _writeOff stay null for a user without the matching permission.
    QPushButton* _edit = nullptr;
    QPushButton* _writeOff = nullptr;
    QLabel* _chip = nullptr;
    BusyIndicator* _spinner = nullptr;
    QTableView* _table = nullptr;
    QWidget* _tableScroll = nullptr;
    QLabel* _empty = nullptr;
};

}  // namespace wexa
