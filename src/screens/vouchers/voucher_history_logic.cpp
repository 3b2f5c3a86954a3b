/*
 * Keeps the newest vouchers for the history table, narrows them by type and search text, and turns
 * rows into cell texts. Rows arrive through load(), or through beginLoad() and finishLoad() when
 * the caller does the reading itself. For a correction, a stored row becomes a form of texts with
 * editFormOf(), and correctionOf() turns the form back into figures for VoucherAdminService. The
 * refusal methods are meant to be asked before a write, which acts on the selected row and then
 * drops the selection.
 */
#include "screens/vouchers/voucher_history_logic.h"

#include "records/generic_repository.h"
#include "records/records_texts.h"
#include "records/table_registry.h"
#include "screens/vouchers/voucher_form_logic.h"
#include "screens/vouchers/voucher_texts.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"
#include "ui/ui_texts.h"

namespace wexa {

namespace {

// Below this a stored cash, bank or discount figure counts as none.
constexpr double kNoAmount = kAmountTolerance;

// Codes are compared in this form, so a stored " receipt" still matches RECEIPT.
QString upper(const Row& row, const char* key) {
    return toText(row.value(key)).trimmed().toUpper();
}

// Cuts off a time part: "2024-03-05 14:20:00" becomes "2024-03-05".
QString dateOnly(const QVariant& value) {
    return toText(value).trimmed().left(10);
}

}  // namespace

bool VoucherHistoryLogic::canAdminEdit() const {
    return _user.hasPermission(QStringLiteral("payments.edit")) &&
           _user.hasPermission(QStringLiteral("payments.create"));
}

// Builds on canAdminEdit(), so a write-off takes three permissions: edit, create and delete.
bool VoucherHistoryLogic::canAdminDelete() const {
    return canAdminEdit() && _user.hasPermission(QStringLiteral("payments.delete"));
}

// Uses no member state, which lets load() run it on a worker. With the highest id first, the limit
// drops the oldest vouchers.
Rows VoucherHistoryLogic::readRows() {
    ListOptions options;
    options.limit = kLimit;
    options.orderBy = QStringLiteral("id DESC");
    return GenericRepository::instance().list(TableRegistry::byName(QStringLiteral("vouchers")),
                                              options);
}

// The serial returned must be handed to finishLoad() together with the rows of this read.
quint64 VoucherHistoryLogic::beginLoad() {
    return _load.begin().serial();
}

// False means the read was not accepted, for example because a newer one had begun; the rows held
// so far then stay.
bool VoucherHistoryLogic::finishLoad(quint64 generation, const Rows& rows) {
    if (!_load.finish(generation))
        return false;
    _rows = rows;
    return true;
}

// The callback runs after a failure too, so the caller can end its waiting state either way. A
// failed read leaves the earlier rows in place.
void VoucherHistoryLogic::load(std::function<void()> settled) {
    _load.run([] { return readRows(); },
              [this, settled](const Rows& rows) {
                  _rows = rows;
                  settled();
              },
              [settled](const QString&) { settled(); });
}

// Keeps the order of the rows read. Hidden vouchers are dropped first, whatever the filter or the
// search text.
Rows VoucherHistoryLogic::visibleRows() const {
    const QString needle = search.trimmed().toLower();
    Rows shown;
    for (const Row& row : _rows) {
        if (toInt(row.value("admin_hidden")) == 1)
            continue;
        // The stored type is in capitals here, so the filter must be too; "ALL" turns this test
        // off.
        if (filter != QLatin1String("ALL") && upper(row, "voucher_type") != filter)
            continue;
        if (!needle.isEmpty()) {
            // The fields are joined into one text, so a search can run across neighbours: "cash
            // 2024-03" finds a voucher with method CASH dated 2024-03-05. The method is searched
            // as stored, not by its shown label.
            const QString haystack =
                QStringList{toText(row.value("voucher_number")), toText(row.value("entity_name")),
                            toText(row.value("description")), toText(row.value("payment_method")),
                            toText(row.value("date"))}
                    .join(QLatin1Char(' '))
                    .toLower();
            if (!haystack.contains(needle))
                continue;
        }
        shown.append(row);
    }
    return shown;
}

// The order must match the column numbers in cell(), 0 to 9.
QStringList VoucherHistoryLogic::columnLabels() {
    return {voucher_text::kColumnNumber,
            shared_text::kDate,
            ui_text::kToday,
            shared_text::kType,
            shared_text::kParty,
            shared_text::kName,
            ui_text::kSumPaid,
            voucher_text::kSettlementDiscount,
            ui_text::kShowPayment,
            voucher_text::kEmployeePayType};
}

// Cash 300 and bank 200 give 500 even when the total says 550. The total counts when neither part
// is above zero.
double VoucherHistoryLogic::paidOf(const Row& row) {
    const double cash = toDouble(row.value("cash"));
    const double bank = toDouble(row.value("bank"));
    return cash > 0 || bank > 0 ? cash + bank : toDouble(row.value("total"));
}

QString VoucherHistoryLogic::payLabel(const Row& row) {
    const double cash = toDouble(row.value("cash"));
    const double bank = toDouble(row.value("bank"));
    QString label;
    // The order of the tests matters: once both, cash alone and neither are ruled out, the bank
    // figure is all that remains, and the payment method decides between cheque and bank. Cash 100
    // with bank 50 reads as mixed.
    if (cash > kNoAmount && bank > kNoAmount)
        label = ui_text::kStatusMixed;
    else if (cash > kNoAmount)
        label = voucher_text::kCashBox;
    else if (bank <= kNoAmount)
        label = voucher_text::kNoDate;
    else
        label = upper(row, "payment_method") == QLatin1String("CHEQUE") ? voucher_text::kChequeShort
                                                                        : shared_text::kBankShort;
    // The discount wraps whichever label was chosen above, so it is added last.
    if (toDouble(row.value("settlement_discount")) > kNoAmount)
        label = voucher_text::kWithDiscount.arg(label);
    return label;
}

QString VoucherHistoryLogic::shownNumber(const Row& row) {
    const QVariant number = row.value("voucher_number");
    // A voucher without a number is shown by its row id.
    return number.isNull() ? QString::number(toInt(row.value("id"))) : toText(number);
}

QString VoucherHistoryLogic::cell(const Row& row, int column) {
    switch (column) {
        case 0:
            return QString::number(toInt(row.value("voucher_number"), 0));
        case 1:
            return dateOnly(row.value("date"));
        case 2:
            return weekdayOf(dateOnly(row.value("date")));
        case 3:
            // Any type other than RECEIPT shows as money paid out.
            return upper(row, "voucher_type") == QLatin1String("RECEIPT")
                       ? voucher_text::kReceiptShort
                       : shared_text::kPayOut;
        case 4: {
            const QString kind = upper(row, "entity_type");
            static const QStringList kinds{"CUSTOMER", "SUPPLIER", "EMPLOYEE", "OTHER"};
            // An unknown kind is shown as stored, not left blank.
            return kinds.contains(kind) ? voucherCodeLabel(kind) : toText(row.value("entity_type"));
        }
        case 5:
            return toText(row.value("entity_name"));
        case 6:
            return moneyText(paidOf(row));
        case 7:
            return moneyText(toDouble(row.value("settlement_discount")));
        case 8:
            return payLabel(row);
        case 9: {
            // The cell stays empty unless one of the two employee codes is stored.
            const QString pay = upper(row, "employee_payment_type");
            return pay == QLatin1String("SALARY") || pay == QLatin1String("ADVANCE")
                       ? voucherCodeLabel(pay)
                       : QString();
        }
        default:
            return {};
    }
}

// 0 stands for no selection.
qint64 VoucherHistoryLogic::selectedId() const {
    return _selected ? toInt(_selected->value("id")) : 0;
}

QString VoucherHistoryLogic::selectedChip() const {
    return _selected ? voucher_text::kSelectedPrefix + shownNumber(*_selected) : QString();
}

// The permission is tested before the selection, so a person without the right is told so and not
// asked to pick a voucher first. An empty result means the write-off may go on.
std::optional<QString> VoucherHistoryLogic::writeOffRefusal() const {
    if (!canAdminDelete())
        return voucher_text::kNoWriteOffPermission;
    if (!_selected)
        return voucher_text::kSelectForWriteOff;
    return std::nullopt;
}

std::optional<QString> VoucherHistoryLogic::editRefusal() const {
    if (!canAdminEdit())
        return voucher_text::kNoEditPermission;
    if (!_selected)
        return voucher_text::kSelectForEdit;
    return std::nullopt;
}

QString VoucherHistoryLogic::writeOffMessage() const {
    return voucher_text::kWriteOffMessage.arg(_selected ? shownNumber(*_selected) : QString());
}

QString VoucherHistoryLogic::editTitle() const {
    return voucher_text::kEditTitle.arg(_selected ? shownNumber(*_selected) : QString());
}

VoucherEditForm VoucherHistoryLogic::editFormOf(const Row& stored) {
    VoucherEditForm form;
    // A type that is neither of the two opens as a receipt.
    form.voucherType = upper(stored, "voucher_type") == QLatin1String("PAYMENT")
                           ? QStringLiteral("PAYMENT")
                           : QStringLiteral("RECEIPT");
    form.date = dateOnly(stored.value("date"));
    form.cash = moneyText(toDouble(stored.value("cash")));
    form.bank = moneyText(toDouble(stored.value("bank")));
    form.total = moneyText(toDouble(stored.value("total")));
    form.discount = moneyText(toDouble(stored.value("settlement_discount")));
    const QString method = upper(stored, "payment_method");
    // The stored method may be a code or the Arabic word, alone or within a longer text. The first
    // match wins, so "BANK CHEQUE" opens as CHEQUE, and text without a match as CASH.
    const auto has = [&](const char* latin, const QString& arabic) {
        return method.contains(QLatin1String(latin)) || method.contains(arabic);
    };
    if (has("CHEQUE", voucher_text::kChequeShort))
        form.paymentMethod = QStringLiteral("CHEQUE");
    else if (has("BANK", shared_text::kBankShort))
        form.paymentMethod = QStringLiteral("BANK");
    else if (has("MIX", ui_text::kStatusMixed))
        form.paymentMethod = QStringLiteral("MIXED");
    else
        form.paymentMethod = QStringLiteral("CASH");
    form.reference = toText(stored.value("reference"));
    form.description = toText(stored.value("description"));
    return form;
}

VoucherCorrection VoucherHistoryLogic::correctionOf(const VoucherEditForm& form) {
    VoucherCorrection c;
    c.voucherType = form.voucherType;
    c.cash = toDoubleCommaAsPoint(form.cash);
    c.bank = toDoubleCommaAsPoint(form.bank);
    c.total = toDoubleCommaAsPoint(form.total);
    c.settlementDiscount = toDoubleCommaAsPoint(form.discount);
    // A missing total is the sum of the parts: cash 100, bank 50 and discount 10 give 160.
    if (c.total <= 0)
        c.total = c.cash + c.bank + c.settlementDiscount;
    // This can apply just to a total that was typed, since a sum of three parts none of which is
    // above zero is not above zero either. A lone total of 200 becomes cash 200; with all four at
    // zero nothing is filled in.
    if (c.cash <= 0 && c.bank <= 0 && c.settlementDiscount <= 0 && c.total > 0)
        c.cash = c.total;
    c.date = form.date.trimmed();
    c.paymentMethod = form.paymentMethod;
    c.reference = form.reference.trimmed();
    c.description = form.description.trimmed();
    return c;
}

// An empty date passes, and correctionOf() hands it on empty. An empty result means no objection.
std::optional<QString> VoucherHistoryLogic::editDateRefusal(const VoucherEditForm& form) {
    const QString typed = form.date.trimmed();
    if (typed.isEmpty() || parseTypedDate(typed))
        return std::nullopt;
    return records_text::kInvalidDate.arg(typed);
}

// The id is read before the selection is dropped. Should the service throw, the reset is skipped
// and the voucher stays selected. The text returned depends on whether the voucher had been
// posted.
QString VoucherHistoryLogic::writeOff(const QString& reason) {
    const VoucherAdminResult result =
        VoucherAdminService::instance().writeOff(selectedId(), reason);
    _selected.reset();
    return result.wasPosted ? voucher_text::kWrittenOffPosted : voucher_text::kWrittenOff;
}

// Follows the same order as writeOff(), so a correction that throws also keeps the selection. The
// reason travels beside the correction and is not part of it.
QString VoucherHistoryLogic::edit(const VoucherEditForm& form) {
    const VoucherAdminResult result =
        VoucherAdminService::instance().edit(selectedId(), correctionOf(form), form.reason);
    _selected.reset();
    return result.wasPosted ? voucher_text::kEditedPosted : voucher_text::kEdited;
}

}  // namespace wexa
