/*
 * Holds the state and rules of the voucher form, from its presets to the stored row. load()
 * fetches the next number and the preset party in the background; check() then judges the fields,
 * confirmationText() sums them up and commitSave() inserts the row made by voucherRow(). After a
 * successful save startNextVoucher() must follow, since it empties the form and ends the saving
 * state. Amounts stay as typed text in the form and are turned into numbers where needed. The
 * static party functions also serve the party picker.
 */
#include "screens/vouchers/voucher_form_logic.h"

#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "records/generic_repository.h"
#include "records/records_texts.h"
#include "records/table_registry.h"
#include "screens/vouchers/voucher_texts.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <QHash>
#include <QRegularExpression>

namespace wexa {

namespace {

const QString kReceipt = QStringLiteral("RECEIPT");
const QString kPayment = QStringLiteral("PAYMENT");
const QString kCustomer = QStringLiteral("CUSTOMER");
const QString kSupplier = QStringLiteral("SUPPLIER");
const QString kEmployee = QStringLiteral("EMPLOYEE");
const QString kOther = QStringLiteral("OTHER");
// Amounts up to this tolerance count as zero in check(), so rounding remnants do not pass for
// money.
constexpr double kTiny = kAmountTolerance;

// Every kind but supplier and employee leads to customers, OTHER included; partyById() therefore
// turns OTHER away before asking for a table.
QString tableOfKind(const QString& kind) {
    if (kind == kSupplier)
        return QStringLiteral("suppliers");
    if (kind == kEmployee)
        return QStringLiteral("employees");
    return QStringLiteral("customers");
}

// The separator is added only between two parts, so a description without notes does not begin
// with one.
QString joined(const QString& start, const QString& part) {
    return start.isEmpty() ? part : start + voucher_text::kJoin + part;
}

}  // namespace

// Accepts a plain date or a stored date with a time. "2024-03-15T10:20:00" is cut to its first ten
// characters, has day of week 5 and so takes days[4], Friday.
QString weekdayOf(const QString& dateText) {
    const QString head = dateText.size() >= 10 ? dateText.left(10) : dateText;
    const std::optional<QString> parsed = parseTypedDate(head);
    if (!parsed)
        return voucher_text::kNoDate;
    // The list must start with Monday, because QDate numbers the days from Monday = 1 to Sunday =
    // 7. An invalid date would give 0 and the index -1, which is why unparsed text has already
    // returned above.
    static const QString days[] = {voucher_text::kMonday,    voucher_text::kTuesday,
                                   voucher_text::kWednesday, voucher_text::kThursday,
                                   voucher_text::kFriday,    voucher_text::kSaturday,
                                   voucher_text::kSunday};
    return days[QDate::fromString(*parsed, QStringLiteral("yyyy-MM-dd")).dayOfWeek() - 1];
}

// One table serves voucher types, party kinds, payment methods and employee pay types, so a code
// can have only one label across all of them. A code that is not listed is returned unchanged.
QString voucherCodeLabel(const QString& code) {
    static const QHash<QString, QString> labels{
        {"RECEIPT", voucher_text::kReceipt},   {"PAYMENT", voucher_text::kPayment},
        {"CUSTOMER", voucher_text::kCustomer}, {"SUPPLIER", voucher_text::kSupplier},
        {"EMPLOYEE", voucher_text::kEmployee}, {"OTHER", ui_text::kCatOther},
        {"CASH", voucher_text::kCash},         {"BANK", shared_text::kBankShort},
        {"CHEQUE", voucher_text::kCheque},     {"ADVANCE", voucher_text::kAdvance},
        {"SALARY", voucher_text::kSalary}};
    return labels.value(code, code);
}

// The clock is read for today's date before it is moved into the member. The other constructor
// sets the system clock first, and the body then replaces it with the one given.
VoucherFormLogic::VoucherFormLogic(AppUser user, const VoucherPresets& presets, Clock clock)
    : VoucherFormLogic(std::move(user), presets, clock().date()) {
    _clock = std::move(clock);
}

VoucherFormLogic::VoucherFormLogic(AppUser user, const VoucherPresets& presets, const QDate& today)
    : date(today.toString(QStringLiteral("yyyy-MM-dd"))),
      _user(std::move(user)),
      _clock([] { return QDateTime::currentDateTime(); }) {
    const QString kind = presets.entityType.trimmed().toUpper();
    // A preset that is none of the known codes is ignored and the member keeps its default. Case
    // and surrounding blanks do not matter: " supplier " is taken as SUPPLIER.
    if (kind == kCustomer || kind == kSupplier || kind == kEmployee || kind == kOther)
        entityType = kind;
    const QString type = presets.voucherType.trimmed().toUpper();
    if (type == kPayment || type == kReceipt)
        voucherType = type;
    // A preset name counts only together with a valid id. A blank name is filled in later by
    // applyPresetParty().
    if (presets.entityId > 0) {
        partyId = presets.entityId;
        partyName = presets.entityName.trimmed();
    }
}

bool VoucherFormLogic::canCreate() const {
    return _user.hasPermission(QStringLiteral("payments.create"));
}

// Returns true only when the type really changed. The employee pay type falls back to ADVANCE once
// its choice is no longer offered, so a hidden SALARY cannot return when the choice is shown
// again.
bool VoucherFormLogic::setMode(const QString& type) {
    if (type == voucherType)
        return false;
    voucherType = type;
    if (!employeeChoiceShown())
        employeePayType = QStringLiteral("ADVANCE");
    return true;
}

// The chosen party is dropped because ids belong to one table: customer 7 and supplier 7 are
// different parties. The free-text name survives only while the kind is OTHER.
void VoucherFormLogic::setEntityType(const QString& kind) {
    entityType = kind;
    partyId = 0;
    partyName.clear();
    if (kind != kOther)
        otherName.clear();
    if (!employeeChoiceShown())
        employeePayType = QStringLiteral("ADVANCE");
}

// A row without a usable id gives 0, which check() refuses for every kind but OTHER.
void VoucherFormLogic::choose(const Row& party) {
    partyId = toInt(party.value("id"), 0);
    partyName = partyNameOf(party);
}

bool VoucherFormLogic::employeeChoiceShown() const {
    return entityType == kEmployee && voucherType == kPayment;
}

double VoucherFormLogic::amountOf(const QString& typed) {
    static const QRegularExpression number(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    const QString trimmed = typed.trimmed();
    if (!number.match(trimmed).hasMatch())
        return 0;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok ? value : 0;
}

QString VoucherFormLogic::headerLine() const {
    return voucher_text::kNextNumber.arg(voucherCodeLabel(voucherType),
                                         QString::number(nextNumber));
}

// The discount settles the balance just as the money does: 100 paid with a discount of 5 takes 105
// off.
QString VoucherFormLogic::balanceLine() const {
    return voucher_text::kBalanceDown.arg(moneyText(paidValue() + discountValue()));
}

// A save in progress comes first, then the lack of permission, so the button's text gives the most
// immediate reason.
QString VoucherFormLogic::saveLabel() const {
    if (saving)
        return voucher_text::kSaving;
    if (!canCreate())
        return voucher_text::kNoSavePermission;
    return voucher_text::kSaveButton;
}

QString VoucherFormLogic::pickTitle() const {
    return voucher_text::kPickTitle.arg(entityLabel());
}

// Returns the first refusal, or nothing when the voucher may be saved. The order decides which
// message appears when several rules fail; permission comes before any field.
std::optional<QString> VoucherFormLogic::check() const {
    const double p = paidValue();
    const double d = discountValue();
    const QString name = (entityType == kOther ? otherName : partyName).trimmed();
    if (!canCreate())
        return ui_text::kNoVoucherCreate;
    if (name.isEmpty())
        return voucher_text::kPartyRequired;
    // A name alone is not enough for a stored party, since the voucher refers to it by id. OTHER
    // has only its typed name.
    if (entityType != kOther && partyId < 1)
        return voucher_text::kChooseFirst.arg(entityLabel());
    // The sum is tested, so a voucher with nothing paid and a discount of 5 passes here, provided
    // the discount is allowed below.
    if (p + d <= kTiny)
        return voucher_text::kAmountRequired;
    // A discount is accepted only on a receipt from a customer or a payment to a supplier.
    const bool discountAllowed = (voucherType == kReceipt && entityType == kCustomer) ||
                                 (voucherType == kPayment && entityType == kSupplier);
    if (d > kTiny && !discountAllowed)
        return shared_text::kVoucherDiscountNotAllowed;
    // The cheque number is required only when money is paid by it; a voucher of discount alone
    // does not need one.
    if (isCheque() && p > kTiny && chequeNo.trimmed().isEmpty())
        return voucher_text::kChequeNumberRequired;
    // Typed dates are stored only when they are real dates.
    if (!parseTypedDate(date))
        return records_text::kInvalidDate.arg(date.trimmed());
    // The due date is optional: blank passes, but anything typed must be a date.
    if (isCheque() && !chequeDue.trimmed().isEmpty() && !parseTypedDate(chequeDue))
        return records_text::kInvalidDate.arg(chequeDue.trimmed());
    return std::nullopt;
}

// Shows the number the form knows at this moment. The notice after saving uses the number that
// save() returns instead.
QString VoucherFormLogic::confirmationText() const {
    const double p = paidValue();
    const double d = discountValue();
    QStringList lines{
        voucher_text::kConfirmSave.arg(voucherCodeLabel(voucherType)),
        QString(),
        voucher_text::kNumberLine.arg(QString::number(nextNumber)),
        ui_text::kDraftDate + date + QStringLiteral(" (") + weekdayOf(date) + QStringLiteral(")"),
        voucher_text::kPartyLine.arg((entityType == kOther ? otherName : partyName).trimmed()),
        ui_text::kCopyPaid + moneyText(p),
        voucher_text::kDiscountLine.arg(moneyText(d)),
        voucher_text::kBalanceDown.arg(moneyText(p + d)),
        voucher_text::kMethodLine.arg(voucherCodeLabel(paymentMethod))};
    if (employeeChoiceShown())
        lines.append(voucher_text::kEmployeePayLine.arg(voucherCodeLabel(employeePayType)));
    return lines.join(QLatin1Char('\n'));
}

// Adds the employee pay type and the discount to the notes, each only if its wording is not there
// yet, so notes that already mention them do not say so twice.
QString VoucherFormLogic::composedDescription() const {
    QString result = notes.trimmed();
    if (employeeChoiceShown()) {
        const QString word = employeePayType == QLatin1String("SALARY") ? voucher_text::kSalaryWord
                                                                        : voucher_text::kAdvance;
        if (!result.contains(word))
            result = joined(result, word);
    }
    const double d = discountValue();
    if (d > 0 && !result.contains(voucher_text::kSettlementDiscount))
        result = joined(result, voucher_text::kDiscountWord.arg(moneyText(d)));
    return result;
}

// Expects a form that check() has passed. The time comes from the caller, as the form holds only
// the day; the two join as "2024-03-15T09:05:00".
Row VoucherFormLogic::voucherRow(const QTime& now) const {
    const double p = paidValue();
    const double d = discountValue();
    const bool cheque = isCheque();
    const QString description = composedDescription();
    const QString reference = cheque ? chequeNo.trimmed() : QString();
    const QString day = parseTypedDate(date).value_or(date.trimmed());
    // Money by any method other than CASH goes to the bank column. For 100 paid by cheque with a
    // discount of 5 the row has cash 0, bank 100, settlement_discount 5 and total 105, so cash and
    // bank add up to the total less the discount. An empty QVariant stands for no value, as in the
    // cheque columns of other methods, and the cheque number fills both reference and cheque_no.
    return Row{
        {"voucher_number", nextNumber},
        {"voucher_type", voucherType},
        {"entity_type", entityType},
        {"entity_id", entityType == kOther ? QVariant() : QVariant(partyId)},
        {"account_id", QVariant()},
        {"cash", paymentMethod == QLatin1String("CASH") ? p : 0.0},
        {"bank", paymentMethod != QLatin1String("CASH") ? p : 0.0},
        {"total", p + d},
        {"date", day + QLatin1Char('T') + now.toString(QStringLiteral("HH:mm:ss"))},
        {"description", description.isEmpty() ? QVariant() : QVariant(description)},
        {"user_id", _user.id},
        {"voucher_no", QString::number(nextNumber)},
        {"entity_name", (entityType == kOther ? otherName : partyName).trimmed()},
        {"payment_method", paymentMethod},
        {"cash_account", paymentMethod},
        {"reference", cheque ? QVariant(reference) : QVariant()},
        {"cheque_no", cheque ? QVariant(reference) : QVariant()},
        {"cheque_bank_name", cheque ? QVariant(chequeBank.trimmed()) : QVariant()},
        {"cheque_due_date", cheque ? QVariant(chequeDue.trimmed()) : QVariant()},
        {"cheque_status", cheque ? QVariant(QStringLiteral("UNDER_COLLECTION")) : QVariant()},
        {"is_posted", 0},
        {"employee_payment_type", employeeChoiceShown() ? QVariant(employeePayType) : QVariant()},
        {"settlement_discount", d},
        {"admin_hidden", 0}};
}

// The voucher type and party kind are kept, so a run of similar vouchers needs no new setting up.
// The number is not touched here; startNextVoucher() sees to it.
void VoucherFormLogic::clear(const QDate& today) {
    date = today.toString(QStringLiteral("yyyy-MM-dd"));
    paid = QStringLiteral("0");
    discount = QStringLiteral("0");
    chequeNo.clear();
    chequeBank.clear();
    chequeDue.clear();
    notes.clear();
    paymentMethod = QStringLiteral("CASH");
    employeePayType = QStringLiteral("ADVANCE");
    if (entityType == kOther) {
        otherName.clear();
    } else {
        partyId = 0;
        partyName.clear();
    }
}

qint64 VoucherFormLogic::readNextNumber() {
    return GenericRepository::instance().nextNumber(QStringLiteral("vouchers"),
                                                    QStringLiteral("voucher_number"));
}

std::optional<Row> VoucherFormLogic::partyById(const QString& kind, qint64 id) {
    if (id < 1 || kind == kOther)
        return std::nullopt;
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const QString table = tableOfKind(kind);
    // A row without a company counts as belonging to company 1: it matches when ?2 is 1 and for no
    // other company. Only the table name is put in as text, from the fixed names of tableOfKind(),
    // since a table cannot be a bound value.
    QString sql = QStringLiteral(
                      "SELECT * FROM %1 WHERE id=?1 AND (company_id=?2 OR (company_id IS NULL "
                      "AND ?2=1))")
                      .arg(table);
    // COALESCE keeps customers without a phone: comparing NULL with <> gives NULL, which would
    // drop them from the result.
    if (table == QLatin1String("customers"))
        sql += QStringLiteral(" AND COALESCE(phone,'') <> '__WEXA_WALK_IN__'");
    const Rows rows = AppDatabase::instance().db().rawQuery(sql, {id, context.companyId});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// At most 200 parties come back, in order of name; one further down is reached by typing part of
// what identifies it.
Rows VoucherFormLogic::searchParties(const QString& kind, const QString& typed) {
    ListOptions options;
    options.limit = 200;
    options.orderBy = QStringLiteral("name");
    options.search = typed.trimmed();
    return GenericRepository::instance().list(TableRegistry::byName(tableOfKind(kind)), options);
}

// Takes the first of the three columns that is not blank, and returns an empty text when none is,
// leaving the caller to choose a substitute.
QString VoucherFormLogic::partyNameOf(const Row& row) {
    for (const char* key : {"name", "full_name", "employee_name"}) {
        const QString value = toText(row.value(key)).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return {};
}

// Joins whichever details are present; a value that is literally the word null is left out like a
// blank one.
QString VoucherFormLogic::partyExtraOf(const Row& row) {
    QStringList parts;
    for (const char* key : {"phone", "mobile", "code", "tax_number"}) {
        const QString value = toText(row.value(key)).trimmed();
        if (!value.isEmpty() && value != QLatin1String("null"))
            parts.append(value);
    }
    return parts.join(voucher_text::kExtraSeparator);
}

// A preset party that was not found is dropped, so check() asks for a choice instead of letting a
// voucher refer to it. For one that was found, a name given in the presets wins over the stored
// one.
void VoucherFormLogic::applyPresetParty(const std::optional<Row>& found) {
    if (entityType == kOther || partyId < 1)
        return;
    if (!found) {
        partyId = 0;
        partyName.clear();
    } else if (partyName.isEmpty()) {
        partyName = partyNameOf(*found);
    }
}

qint64 VoucherFormLogic::save(const QTime& now) const {
    qint64 stored = 0;
    GenericRepository::instance().insert(TableRegistry::byName(QStringLiteral("vouchers")),
                                         voucherRow(now), &stored);
    return stored;
}

// The callback is optional, and calling an empty std::function would throw.
void VoucherFormLogic::changed() const {
    if (onChanged)
        onChanged();
}

void VoucherFormLogic::load() {
    loading = true;
    changed();
    struct Loaded {
        qint64 number = 1;
        std::optional<Row> party;
    };
    // Copies for the background work, which then reads nothing from the form while the user may be
    // changing it.
    const QString kind = entityType;
    const qint64 preset = partyId;
    // A failure is not shown: the form keeps the number 1 and the preset party.
    const auto settle = [this] {
        loading = false;
        changed();
    };
    _startLoad.run(
        [kind, preset] {
            return Loaded{readNextNumber(), partyById(kind, preset)};
        },
        [this, settle](const Loaded& loaded) {
            // The results are put in place before settle() reports the change, so the listener
            // sees them with loading already off.
            nextNumber = loaded.number;
            applyPresetParty(loaded.party);
            settle();
        },
        [settle](const QString&) { settle(); });
}

// Uses a loader of its own, apart from the one in load(). On failure the number known so far stays
// and no change is reported.
void VoucherFormLogic::readNumber() {
    _numberLoad.run([] { return readNextNumber(); },
                    [this](qint64 number) {
                        nextNumber = number;
                        changed();
                    },
                    [](const QString&) {});
}

// On success `saving` stays true, which keeps the label at its saving text until
// startNextVoucher() resets it; on failure it is reset here and the typed values remain for
// another try.
VoucherFormLogic::SaveOutcome VoucherFormLogic::commitSave() {
    saving = true;
    changed();
    // The clock is read once, so the stored time and the day in the outcome come from the same
    // moment even around midnight.
    const QDateTime now = _clock();
    SaveOutcome outcome;
    outcome.day = now.date();
    try {
        const qint64 stored = save(now.time());
        outcome.saved = true;
        outcome.notice =
            voucher_text::kSaved.arg(voucherCodeLabel(voucherType), QString::number(stored));
    } catch (const std::exception& error) {
        // The log gets the raw error, the user the wording from userText().
        qCWarning(lcScreens).noquote() << "voucher not saved:" << error.what();
        outcome.notice = voucher_text::kSaveFailed.arg(userText(error));
        saving = false;
    }
    return outcome;
}

// Called after a successful commitSave(). The voucher is already stored by then, so a failure to
// read the next number is logged and not passed on as a failed save.
void VoucherFormLogic::startNextVoucher(const QDate& day) {
    clear(day);
    // A next number that cannot be read now is read again in the background,
    // and the form shows the last one it knew meanwhile.
    try {
        nextNumber = readNextNumber();
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote()
            << "next voucher number not read after a save:" << error.what();
        readNumber();
    }
    // Reached whether or not the number could be read, so the form can save again in either case.
    saving = false;
}

}  // namespace wexa
