/*
 * Chooses who answers when a record has to be asked for: the installed presenter, or a shared
 * widget-based one that runs a modal EditRecordDialog.
 */
#include "screens/shell/record_form_presenter.h"

#include "screens/shell/edit_record_dialog.h"

namespace wexa {

namespace {

RecordFormPresenter* installedForm = nullptr;

class WidgetRecordForm : public RecordFormPresenter {
public:
    bool ask(QWidget* parent, const TableDefinition& definition, const Row* row,
             const RecordConfirmation& confirm, const RecordSave& save) override {
        // The dialog lives on the stack, and both callbacks must be set before exec(), which
        // blocks until it closes.
        EditRecordDialog dialog(definition, row, parent);
        dialog.confirmBeforeSaving(confirm);
        dialog.writeWith(save);
        return dialog.exec() == QDialog::Accepted;
    }
};

}  // namespace

RecordFormPresenter& RecordFormPresenter::current() {
    static WidgetRecordForm widgets;
    return installedForm != nullptr ? *installedForm : widgets;
}

// Only the pointer is kept, so the presenter must outlive its installation.
void RecordFormPresenter::install(RecordFormPresenter* presenter) {
    installedForm = presenter;
}

}  // namespace wexa
