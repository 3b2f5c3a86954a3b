#pragma once

#include "ui/saving_dialog.h"

#include <QDialog>
#include <QWidget>

class QLineEdit;

namespace wexa {

// The quick add of a bank account: four fields, Enter walking them and
// confirming from the last; open until its fields are saved.
class OpeningBankDialog : public SavingDialog {
    Q_OBJECT
public:
    explicit OpeningBankDialog(QWidget* parent = nullptr);
    QLineEdit* nameField() const { return _name; }
    QLineEdit* branchField() const { return _branch; }
    QLineEdit* numberField() const { return _number; }
    QLineEdit* codeField() const { return _code; }

private:
    QLineEdit* _name;
    QLineEdit* _branch;
    QLineEdit* _number;
    QLineEdit* _code;
};

}  // namespace wexa
