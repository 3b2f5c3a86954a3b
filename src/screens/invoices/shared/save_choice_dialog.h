#pragma once

#include "screens/invoices/shared/invoice_save_flow.h"

#include <QDialog>

#include <optional>

class QPushButton;

namespace wexa {

// The save choice: the plain save has the focus as it opens, so Enter saves
// without printing; Esc cancels.
class SaveChoiceDialog : public QDialog {
    Q_OBJECT
public:
    SaveChoiceDialog(QWidget* parent, const QString& documentLabel);
    std::optional<sales::SaveChoice> choice() const { return _choice; }
    QPushButton* saveButton() const { return _save; }

private:
    std::optional<sales::SaveChoice> _choice;
    QPushButton* _save;
};

}  // namespace wexa
