#pragma once

#include "screens/accounting/treasury_logic.h"
#include "ui/saving_dialog.h"

#include <QDialog>
#include <QWidget>

class QLineEdit;

namespace wexa {

// Three text fields for a new bank account; it checks nothing itself and
// stays open until its draft is saved.
class TreasuryBankDialog : public SavingDialog {
    Q_OBJECT
public:
    explicit TreasuryBankDialog(QWidget* parent = nullptr);
    TreasuryBankDraft draft() const;
    QLineEdit* nameField() const { return _name; }
    QLineEdit* codeField() const { return _code; }

private:
    QLineEdit* _name;
    QLineEdit* _code;
    QLineEdit* _details;
};

}  // namespace wexa
