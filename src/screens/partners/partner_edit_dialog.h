#pragma once

#include "screens/partners/partners_logic.h"
#include "ui/saving_dialog.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace wexa {

// Adds or edits one partner; checks nothing itself, and stays open until
// the page has saved what it holds.
class PartnerEditDialog : public SavingDialog {
    Q_OBJECT
public:
    PartnerEditDialog(const PartnerFormValues& values, QWidget* parent);
    PartnerFormValues values() const;
    QLineEdit* nameField() const { return _name; }
    QLineEdit* shareField() const { return _share; }

private:
    std::optional<qint64> _partnerId;
    QLineEdit* _name;
    QLineEdit* _share;
    QLineEdit* _phone;
    QLineEdit* _nationalId;
    QPlainTextEdit* _notes;
    QCheckBox* _active;
};

}  // namespace wexa
