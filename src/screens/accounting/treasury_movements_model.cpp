/*
 * Turns a list of treasury movements into the cell texts, colours and tooltips a Qt view asks for.
 * The page hands over the already searched list through setMovements on each refresh, and the view
 * then pulls cells by row, column and role. Rows keep the order of that list and running balances
 * come ready in the movements, so nothing here sorts, filters or adds up.
 */
#include "screens/accounting/treasury_movements_model.h"

#include "screens/accounting/treasury_texts.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "ui/app_theme.h"

namespace wexa {

namespace {

using namespace treasury_text;

const QColor kIncomingGreen(0x43A047);

}  // namespace

void TreasuryMovementsModel::setMovements(const QList<TreasuryMovement>& movements) {
    // The list must change between these two calls so that attached views drop their old indexes;
    // a reset also clears their selection, even when the same list comes back.
    beginResetModel();
    _movements = movements;
    endResetModel();
}

int TreasuryMovementsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(_movements.size());
}

int TreasuryMovementsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kTreasuryColumns;
}

QVariant TreasuryMovementsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _movements.size()) {
        return {};
    }
    const TreasuryMovement& movement = _movements.at(index.row());
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        switch (column) {
            case kDateCol:
                return dateText(movement.date);
            case kDescriptionCol:
                return movement.description;
            case kReferenceCol:
                return TreasuryLogic::referenceLabel(movement.referenceType);
            case kReferenceIdCol:
                // An id of 0 or below counts as no document and shows the placeholder.
                return movement.referenceId > 0 ? QString::number(movement.referenceId)
                                                : kNoReferenceId;
            case kDebitCol:
                return TreasuryLogic::money(movement.debit);
            case kCreditCol:
                return TreasuryLogic::money(movement.credit);
            case kBalanceCol:
                return TreasuryLogic::money(movement.runningBalance);
            default:
                return {};
        }
    }
    if (role == Qt::ForegroundRole) {
        if (column == kDebitCol) {
            return kIncomingGreen;
        }
        // Credits are red on every row, even at zero; the balance only where warnsNegative holds.
        if (column == kCreditCol ||
            (column == kBalanceCol && TreasuryLogic::warnsNegative(movement.runningBalance))) {
            return AppTheme::error();
        }
        return {};
    }
    if (role == Qt::TextAlignmentRole && column >= kDebitCol) {
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role == Qt::ToolTipRole && column == kDescriptionCol) {
        return movement.description;
    }
    return {};
}

QVariant TreasuryMovementsModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // Titles are picked by position, so they must follow the order of TreasuryColumn: section 4 is
    // kDebitCol and gives kColumnDebit.
    const QString titles[] = {shared_text::kDate,           shared_text::kParticulars,
                              shared_text::kReference,      shared_text::kReferenceNumber,
                              treasury_text::kColumnDebit,  treasury_text::kColumnCredit,
                              treasury_text::kColumnBalance};
    return section >= 0 && section < kTreasuryColumns ? titles[section] : QString();
}

}  // namespace wexa
