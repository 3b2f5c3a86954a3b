/*
 * Builds the dialog that settles one row needing review and turns the pressed button into an
 * ImportResolution. The constructor makes one button per action that the logic offers for the row,
 * and each leads to act(), which stores the resolution and accepts the dialog. Picking an existing
 * item first runs a nested dialog over the search results. The import page reads the resolution
 * only after exec() has returned Accepted.
 */
#include "screens/stock/import_review_dialog.h"

#include "screens/stock/existing_item_picker_dialog.h"
#include "screens/stock/import_widgets.h"
#include "screens/stock/stock_texts.h"
#include "support/errors.h"
#include "ui/dialogs.h"
#include "ui/py_action_wrap.h"
#include "ui/transient_notice.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace wexa {

using import_widgets::scaled;
using import_widgets::wrappedLabel;

// The row is copied but the logic is held by reference, so the logic must outlive the dialog.
ImportReviewDialog::ImportReviewDialog(const ItemImportPreviewRow& row,
                                       const ItemImportLogic& logic, QWidget* parent)
    : QDialog(parent), _row(row), _logic(logic) {
    setWindowTitle(stock_text::kReviewTitle);
    setLayoutDirection(Qt::RightToLeft);
    fitDialogToWindow(this, 620);
    auto* layout = new QVBoxLayout(this);
    auto* name = wrappedLabel(row.rawName);
    name->setFont(scaled(name->font(), 1.25));
    layout->addWidget(name);
    layout->addWidget(new QLabel(stock_text::kRow.arg(QString::number(row.sourceRow))));
    if (!row.suggestedItemName.isEmpty()) {
        auto* suggested = wrappedLabel(stock_text::kSuggested.arg(row.suggestedItemName));
        QFont bold = suggested->font();
        bold.setBold(true);
        suggested->setFont(bold);
        layout->addWidget(suggested);
        // The score is multiplied by 100 and shown without decimals: 0.87 gives 87.
        layout->addWidget(
            new QLabel(stock_text::kScore.arg(QString::number(row.score * 100, 'f', 0))));
    }
    layout->addWidget(wrappedLabel(stock_text::kReviewHint));
    auto* actions = new PyActionWrap;
    for (const ReviewAction action : ItemImportLogic::reviewActions(row)) {
        auto* button = new QPushButton(ItemImportLogic::reviewActionLabel(action));
        // Without this, Enter could press a button of the dialog, and a stray key would settle the
        // row.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, action] { act(action); });
        actions->addWidget(button);
        _buttons.append(button);
    }
    layout->addWidget(actions);
}

void ImportReviewDialog::act(ReviewAction action) {
    switch (action) {
        case ReviewAction::skip:
            _resolution = ImportResolution{ItemImportDecision::skip, {}, {}};
            break;
        case ReviewAction::create:
            _resolution = ImportResolution{ItemImportDecision::create, {}, {}};
            break;
        case ReviewAction::linkSuggested:
            _resolution = ImportResolution{ItemImportDecision::link, _row.suggestedItemId,
                                           _row.suggestedItemName};
            break;
        case ReviewAction::pickExisting: {
            QList<ItemImportExistingItem> items;
            try {
                items = _logic.searchExisting(_row.rawName);
            } catch (const std::exception& error) {
                // A failed search is shown and the review stays open, with no resolution stored.
                TransientNotice::show(this, userText(error));
                return;
            }
            ExistingItemPickerDialog picker(std::move(items), this);
            // A guarded pointer to a dialog on the stack: it turns null by itself when the case
            // ends.
            _picker = &picker;
            std::optional<ItemImportExistingItem> item;
            if (picker.exec() == QDialog::Accepted)
                item = picker.picked();
            // No pick leaves the review open.
            if (!item)
                return;
            _resolution = ImportResolution{ItemImportDecision::link, item->id, item->name};
            break;
        }
    }
    // Reached only with a resolution set, as the failed search and the empty pick return earlier.
    accept();
}

}  // namespace wexa
