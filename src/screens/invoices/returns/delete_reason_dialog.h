#pragma once

#include "support/row.h"
#include "ui/saving_dialog.h"

class QPlainTextEdit;
class QPushButton;

namespace wexa {

// The reason of a deletion: "متابعة الحذف" only while the trimmed reason has
// three characters or more; not closed by a click outside it. Given a save,
// it stays open with the reason until the deletion is done.
class DeleteReasonDialog : public SavingDialog {
    Q_OBJECT
public:
    DeleteReasonDialog(QWidget* parent, const Row& row);
    QPlainTextEdit* reasonField() const { return _reason; }
    QPushButton* continueButton() const { return _continue; }
    QString reason() const;

private:
    QPlainTextEdit* _reason;
    QPushButton* _continue;
};

}  // namespace wexa
