/*
 * Shows the batches in a filtered table and lets a permitted user change a batch's status in a
 * dialog. The search field, the status filter and the refresh button all lead to reload(), which
 * hands the lines from BatchesLogic to the model. Choosing a row leads to changeStatusAt(), and an
 * accepted dialog reloads the list, so the table shows what is stored instead of being edited in
 * place.
 */
#include "screens/pharmacy/batches_tab.h"

#include "screens/pharmacy/pharmacy_texts.h"
#include "screens/pharmacy/pharmacy_widgets.h"
#include "support/errors.h"
#include "ui/dialogs.h"
#include "ui/saving_dialog.h"
#include "ui/transient_notice.h"
#include "ui/wexa_command_bar.h"

#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace wexa {

using namespace pharmacy_text;
using namespace pharmacy_widgets;

namespace {

// Expired batches on a translucent red.
class BatchesViewModel : public BatchesTableModel {
public:
    using BatchesTableModel::BatchesTableModel;
    // The background follows kExpiredRole, which answers alike for all columns, so the whole row
    // is tinted. Alpha 0x22 is 34 of 255, about 13 percent, which leaves the text readable.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::BackgroundRole) {
            return BatchesTableModel::data(index, kExpiredRole).toBool()
                       ? QVariant(QColor(0xDC, 0x26, 0x26, 0x22))
                       : QVariant();
        }
        return BatchesTableModel::data(index, role);
    }
};

}  // namespace

BatchesTab::BatchesTab(const AppUser& user, QWidget* parent) : PharmacyTableTab(user, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLineEdit* search = makeSearch(kBatchesSearchHint, 320);
    _status = new QComboBox;
    // Filled before currentIndexChanged is connected below, so adding the items does not start a
    // load.
    _status->addItems(BatchesLogic::filterCodes());
    _status->setMinimumWidth(170);
    _status->setToolTip(kStatus);
    _refresh = actionButton("refresh", kRefresh);
    column->addWidget(new WexaCommandBar({search, _status}, {_refresh}));
    _model = new BatchesViewModel(this);
    placeTable(column, _model, 140, BatchesTableModel::Status,
               [this](int row) { changeStatusAt(row); });
    // The search runs on Enter rather than on each keystroke; a new status choice reloads at once.
    connect(search, &QLineEdit::returnPressed, this, &BatchesTab::reload);
    connect(_refresh, &QPushButton::clicked, this, &BatchesTab::reload);
    connect(_status, &QComboBox::currentIndexChanged, this, &BatchesTab::reload);
    reload();
}

void BatchesTab::reload() {
    // The filters are read here, as the request is made, and travel with it as copies, so later
    // typing does not alter a running load.
    load([this, search = searchField()->text(), status = _status->currentText()](
             auto show,
             auto fail) { _logic.reload(search, status, std::move(show), std::move(fail)); },
         [this](const std::vector<BatchLine>& lines) { _model->setLines(lines); });
}

void BatchesTab::changeStatusAt(int row) {
    if (row < 0 || row >= _model->rowCount())
        return;
    if (const QString refusal = BatchesLogic::refusal(_user); !refusal.isEmpty()) {
        TransientNotice::show(this, refusal);
        return;
    }
    // A copy, because exec() runs an event loop in which a finished load can replace the model's
    // lines and leave a reference dangling.
    const BatchLine line = _model->lineAt(row);
    SavingDialog dialog(this);
    dialog.setObjectName(QStringLiteral("batchStatusDialog"));
    dialog.setWindowTitle(BatchesLogic::statusDialogTitle(line.row));
    dialog.setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(&dialog);
    auto* combo = new QComboBox;
    // mid(1) drops ALL, which is a filter and not a status a batch can have.
    combo->addItems(BatchesLogic::filterCodes().mid(1));
    // A batch stored without a status arrives here as ACTIVE, so that entry is preselected.
    combo->setCurrentText(line.status);
    column->addWidget(labelled(kStatus, combo));
    auto* buttons = new QDialogButtonBox;
    QPushButton* save = buttons->addButton(kSave, QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(kCancel, QDialogButtonBox::RejectRole);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    fitDialogToWindow(&dialog, 360);
    combo->setFocus();
    // A refused change keeps the dialog with the status chosen.
    dialog.saveWith([&dialog, &line, combo] {
        // An error from the service is shown over the dialog and becomes false. The captured
        // references stay valid because exec() returns before this function does.
        try {
            BatchesLogic::changeStatus(line.id, combo->currentText());
        } catch (const std::exception& error) {
            TransientNotice::show(&dialog, kStatusSaveFailed.arg(userText(error)));
            return false;
        }
        return true;
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    reload();
}

}  // namespace wexa
