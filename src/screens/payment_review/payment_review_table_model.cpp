/*
 * Turns the notices held by a PaymentReviewLogic into table cells without keeping a copy: counts
 * and cells are read from the logic when a view asks. Texts, tones and the sync tooltip come from
 * the logic's static helpers, which leaves the model to choose the column and role. Nothing here
 * listens to the logic, so refresh() has to follow a change there before views show it.
 */
#include "screens/payment_review/payment_review_table_model.h"

#include "screens/payment_review/payment_review_colours.h"
#include "screens/payment_review/payment_review_texts.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <algorithm>

namespace wexa {

namespace {

using namespace payment_review_colours;

using namespace payment_review_screen_text;

}  // namespace

PaymentReviewTableModel::PaymentReviewTableModel(const PaymentReviewLogic& logic, QObject* parent)
    : QAbstractTableModel(parent), _logic(logic) {}

int PaymentReviewTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_logic.notices().size());
}

int PaymentReviewTableModel::columnCount(const QModelIndex& parent) const {
    // Action is the last Column value, so its 8 plus 1 gives 9 columns; a value added after it
    // would not be counted.
    return parent.isValid() ? 0 : Action + 1;
}

QVariant PaymentReviewTableModel::headerData(int section, Qt::Orientation orientation,
                                             int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // Headings stand in Column order: section 7, Picture, takes kColumnNotice. value() gives an
    // empty string past the end.
    const QStringList headings{QStringLiteral("#"),     shared_text::kCustomer,
                               shared_text::kAmount,    ui_text::kColumnTransferDate,
                               shared_text::kReference, shared_text::kStatus,
                               ui_text::kColumnSync,    payment_review_screen_text::kColumnNotice,
                               ui_text::kColumnAction};
    return headings.value(section);
}

QVariant PaymentReviewTableModel::data(const QModelIndex& index, int role) const {
    // Compared with the logic's present list, so an index kept from a longer list gives an empty
    // cell instead of reading past the end.
    if (!index.isValid() || index.row() >= _logic.notices().size()) {
        return {};
    }
    const Row& row = _logic.notices().at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case Id:
                return toText(row.value("id"));
            case Customer:
                return PaymentReviewLogic::customerText(row);
            case Amount:
                return PaymentReviewLogic::amountText(row);
            case TransferDate:
                return toText(row.value("transfer_date"));
            case Reference:
                return PaymentReviewLogic::referenceText(row);
            case Status:
                return PaymentReviewLogic::statusBadge(row).text;
            case Sync:
                return PaymentReviewLogic::syncBadge(row).text;
            case Picture:
                return PaymentReviewLogic::pictureActionText(row, true);
            case Action:
                // Asked of the instance, not a static helper: the answer may depend on the logic's
                // state as well as on the row.
                return _logic.decisionsEnabled(row)
                           ? shared_text::kApply + QStringLiteral(" · ") + kReject
                           : QString();
            default:
                return {};
        }
    }
    if (role == Qt::ForegroundRole) {
        if (index.column() == Status) {
            return toneColor(PaymentReviewLogic::statusBadge(row).tone, nullptr);
        }
        if (index.column() == Sync) {
            return toneColor(PaymentReviewLogic::syncBadge(row).tone, nullptr);
        }
    }
    if (role == Qt::ToolTipRole && index.column() == Sync) {
        return PaymentReviewLogic::syncBadge(row).tooltip;
    }
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignCenter);
    }
    return {};
}

// The logic already holds the new rows; the reset makes views ask again. It clears a view's own
// selection but leaves the logic's selected id alone.
void PaymentReviewTableModel::refresh() {
    beginResetModel();
    endResetModel();
}

}  // namespace wexa
