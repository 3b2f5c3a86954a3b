/*
 * Builds the account statement of one customer, supplier or employee: an opening balance, the
 * posted journal lines of a period, a closing balance, and the party's invoices, vouchers and
 * notices. The constructor sets the party and the period but reads nothing, so the owner has to
 * call load() or change a day first. A load passes copies of the party and the period to read(),
 * whose result replaces the stored data in one step before changed() is emitted. Balances, titles
 * and the copied text are then worked out from that stored data without touching the database. The
 * sign of a balance comes from naturalDelta() throughout, so the opening, the closing and the
 * running balances agree.
 */
#include "screens/statements/entity_statement_logic.h"

#include "db/app_database.h"
#include "ledger/accounting_service.h"
#include "reports/report_values.h"
#include "screens/statements/statement_texts.h"
#include "support/copy_text.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "ui/ui_texts.h"

#include <QRegularExpression>

#include <algorithm>

namespace wexa {

namespace {

using namespace statement_text;

// The first ten characters of a date column, empty when null, "T" read as a blank.
QString dayOf(const char* column) {
    // '2024-03-05T14:20' becomes '2024-03-05', which sorts as text in day order. A null date
    // becomes '', which is less than any day: such an entry counts in the opening sum and never
    // falls inside a period.
    return QStringLiteral("substr(replace(COALESCE(%1,''),'T',' '),1,10)")
        .arg(QLatin1String(column));
}

// The company or fiscal-year scope of a column: its value, or NULL while the
// value is the first one.
QString scopeOf(const char* column) {
    // The fragment holds two placeholders, so the same id has to be bound twice for each use. With
    // id 1 rows holding NULL match too; with id 2 the second half is false and just rows holding 2
    // remain.
    return QStringLiteral("(%1=? OR (%1 IS NULL AND ?=1))").arg(QLatin1String(column));
}

// Copied values stay one value of one line.
QString csvValue(const QString& text) {
    return copiedCell(text);
}

}  // namespace

// ---- the party ----

double StatementParty::naturalDelta(double debit, double credit) const {
    // With debit 30 and credit 100 a supplier's balance rises by 70, while a customer's or an
    // employee's falls by 70.
    return isSupplier() ? credit - debit : debit - credit;
}

// The last two numbers are the tab count and the index of the vouchers tab. They have to match the
// list tabTitles() builds: for a customer it is statement 0, invoices 1, vouchers 2 and notices 3.
std::optional<StatementParty> StatementParty::of(const QString& kind) {
    const QString key = kind.trimmed().toLower();
    if (key == QLatin1String("customer")) {
        return StatementParty{
            "customers", "CUSTOMER", "sales_invoices", "customer_id", shared_text::kCustomer, 4, 2};
    }
    if (key == QLatin1String("supplier")) {
        return StatementParty{
            "suppliers", "SUPPLIER", "purchase_invoices", "supplier_id", shared_text::kSupplier,
            3,           2};
    }
    // Without an invoice table hasInvoices() is false, so the invoices tab and its query drop out
    // and vouchers move up to index 1.
    if (key == QLatin1String("employee")) {
        return StatementParty{"employees", "EMPLOYEE", {}, {}, kLabelEmployee, 2, 1};
    }
    return std::nullopt;
}

// ---- the screen's state ----

EntityStatementLogic::EntityStatementLogic(const QString& entityKind, qint64 entityId,
                                           QString entityName, int initialTab, const QDateTime& now,
                                           QObject* parent)
    : QObject(parent),
      _entityId(entityId),
      _entityName(std::move(entityName)),
      _initialTab(initialTab),
      _from(now.date().year(), 1, 1),
      _to(now.date()) {
    // The kind is resolved before anything else can use the party, so a constructed object has one
    // of the three known kinds and a tab count of at least 2.
    const std::optional<StatementParty> party = StatementParty::of(entityKind);
    if (!party) {
        throw ArgumentError(QStringLiteral("Unknown statement party kind: ") + entityKind);
    }
    _party = *party;
}

EntityStatementLogic::~EntityStatementLogic() = default;

// Until a load has brought a stored name, the entity row is empty and the caller's name is used.
QString EntityStatementLogic::displayName() const {
    const QString stored = reports::fmt(_data.entity.value(QStringLiteral("name")));
    return stored.isEmpty() ? _entityName : stored;
}

// The title uses the caller's name and the requested tab, not the loaded data, so it does not
// change when a load finishes. Tab 1 means invoices just for a party that has them; for an
// employee it falls through to the vouchers title.
QString EntityStatementLogic::pageTitle() const {
    if (_party.hasInvoices() && _initialTab == 1) {
        return kTitleInvoices.arg(_party.label, _entityName);
    }
    if (_initialTab == _party.voucherTabIndex) {
        return kTitleVouchers.arg(_party.label, _entityName);
    }
    return kTitleStatement.arg(_party.label, _entityName);
}

// A request for tab 3 on a supplier, who has three tabs, gives 2, and a negative one gives 0.
int EntityStatementLogic::firstTab() const {
    return std::clamp(_initialTab, 0, _party.tabCount - 1);
}

// The order here defines the tab indexes, so a tab added or moved also needs new numbers in
// StatementParty::of().
QStringList EntityStatementLogic::tabTitles() const {
    QStringList titles{kTabStatement};
    if (_party.hasInvoices()) {
        titles.append(kTabInvoices);
    }
    titles.append(shared_text::kVouchers);
    if (_party.isCustomer()) {
        titles.append(ui_text::kNoticesTitle);
    }
    return titles;
}

// This text is bound into the SQL day comparisons, so it has to keep the form that dayOf() cuts
// from the stored dates.
QString EntityStatementLogic::fromDay() const {
    return dateText(_from);
}

QString EntityStatementLogic::toDay() const {
    return dateText(_to);
}

void EntityStatementLogic::setFrom(const QDate& day) {
    if (!day.isValid()) {
        return;
    }
    _from = day;
    // BETWEEN matches nothing when its start is after its end, so the other end is pulled along.
    // Choosing 10 March with an end of 5 March gives the single day 10 March.
    if (_from > _to) {
        _to = _from;
    }
    load();
}

void EntityStatementLogic::setTo(const QDate& day) {
    if (!day.isValid()) {
        return;
    }
    _to = day;
    if (_to < _from) {
        _from = _to;
    }
    load();
}

// Covers the lines of the period alone; the opening balance is not part of it.
double EntityStatementLogic::totalDebit() const {
    double total = 0;
    for (const EntityStatementLine& line : _data.lines) {
        total += line.debit;
    }
    return total;
}

double EntityStatementLogic::totalCredit() const {
    double total = 0;
    for (const EntityStatementLine& line : _data.lines) {
        total += line.credit;
    }
    return total;
}

// Entry i belongs to line i. The last one equals the closing balance, because read() adds the same
// deltas in the same order to the same opening. Without lines the list is empty.
QList<double> EntityStatementLogic::runningBalances() const {
    QList<double> balances;
    balances.reserve(_data.lines.size());
    double balance = _data.opening;
    for (const EntityStatementLine& line : _data.lines) {
        balance += _party.naturalDelta(line.debit, line.credit);
        balances.append(balance);
    }
    return balances;
}

// Sums of doubles can leave a tiny positive remainder, so an amount that counts as zero money is
// not shown as a debt.
bool EntityStatementLogic::closingIsDebt() const {
    return _data.closing > 0 && !isZeroMoney(_data.closing);
}

// A period without lines can still be copied when a balance was brought forward into it.
bool EntityStatementLogic::canCopy() const {
    return !_data.lines.isEmpty() || !isZeroMoney(_data.opening);
}

// ---- loading ----

void EntityStatementLogic::load() {
    // Set before the signal, so that listeners asking loading() already see the load under way.
    _loading = true;
    emit changed();
    // The worker gets copies of the party, the name and both days, so a period changed meanwhile
    // cannot alter a read that is running.
    _load.run(
        [party = _party, id = _entityId, name = _entityName, from = fromDay(),
         to = toDay()](std::shared_ptr<const ReadCancellation> cancellation) {
            return read(party, id, name, from, to, std::move(cancellation));
        },
        [this](const StatementData& data) {
            // The flag and the data are both in place before changed() goes out, since listeners
            // read them back through the accessors.
            _loading = false;
            _data = data;
            emit changed();
        },
        [this](const QString& failure) {
            // The stored data is left as it was, so the last loaded statement stays readable after
            // a failure.
            _loading = false;
            emit notice(kLoadFailed.arg(failure));
            emit changed();
        });
}

qint64 EntityStatementLogic::entityAccountId(const StatementParty& party, qint64 entityId,
                                             const CompanyContext& context,
                                             const QString& displayName) {
    const Rows links = AppDatabase::instance().rawQuery(
        QStringLiteral("SELECT account_id FROM entity_accounts WHERE "
                       "UPPER(COALESCE(entity_type,''))=? AND entity_id=? AND ") +
            scopeOf("company_id") + QStringLiteral(" ORDER BY id DESC LIMIT 1"),
        {party.accountType, entityId, context.companyId, context.companyId});
    // A link whose account is null, zero or negative is passed over, and the account is then
    // ensured as if there were no link.
    if (!links.isEmpty()) {
        const qint64 linked = reports::integer(links.first().value(QStringLiteral("account_id")));
        if (linked > 0) {
            return linked;
        }
    }
    // This may write, so read() calls it before opening its snapshot.
    return AppDatabase::instance().db().transaction([&](Transaction& tx) {
        return AccountingService::instance().ensureEntityAccountTx(tx, context, party.accountType,
                                                                   entityId, displayName);
    });
}

StatementData EntityStatementLogic::read(const StatementParty& party, qint64 entityId,
                                         const QString& entityName, const QString& fromDay,
                                         const QString& toDay,
                                         std::shared_ptr<const ReadCancellation> cancellation) {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const qint64 company = context.companyId;
    const qint64 year = context.fiscalYearId;
    DatabaseHandle db = AppDatabase::instance().db();
    // The cancellation applies to this handle's reads; entityAccountId() takes its own handle from
    // AppDatabase and is not given it.
    if (cancellation) {
        db = db.withCancellation(std::move(cancellation));
    }
    StatementData data;
    const Rows entities =
        db.rawQuery(QStringLiteral("SELECT * FROM \"%1\" WHERE id=? AND ").arg(party.table) +
                        scopeOf("company_id") + QStringLiteral(" LIMIT 1"),
                    {entityId, company, company});
    // A missing row is not an error: the entity stays empty and the caller's name stands in when
    // an account has to be made.
    if (!entities.isEmpty()) {
        data.entity = entities.first();
    }
    const QString stored = reports::fmt(data.entity.value(QStringLiteral("name")));
    const qint64 account =
        entityAccountId(party, entityId, context, stored.isEmpty() ? entityName : stored);

    // Both the line and its entry have to belong to the company and the year. In company 1 and
    // year 2, a NULL company is accepted but a NULL year is not.
    const QString lineScope = scopeOf("jl.company_id") + QStringLiteral(" AND ") +
                              scopeOf("jl.fiscal_year_id") + QStringLiteral(" AND ") +
                              scopeOf("je.company_id") + QStringLiteral(" AND ") +
                              scopeOf("je.fiscal_year_id");
    // Two values for each of the four scopes above, in the same order. A scope added or moved
    // there needs the same change here.
    const QVariantList scopeArgs{company, company, year, year, company, company, year, year};
    const QString documentScope =
        scopeOf("company_id") + QStringLiteral(" AND ") + scopeOf("fiscal_year_id");
    const QVariantList documentArgs{company, company, year, year};

    // One snapshot, so the opening, the lines and the documents agree with
    // each other even while a sale is saved meanwhile.
    db.readSnapshot([&](ReadSnapshot& snapshot) {
        // Strictly before the first day, while the lines below start on that day, so no line
        // counts in both. An entry whose posted flag is null counts as posted, here and below.
        const Rows sums = snapshot.rawQuery(
            QStringLiteral("SELECT COALESCE(SUM(jl.debit),0) AS debit, "
                           "COALESCE(SUM(jl.credit),0) AS credit FROM journal_lines jl "
                           "JOIN journal_entries je ON je.id=jl.journal_entry_id "
                           "WHERE jl.account_id=? AND COALESCE(je.is_posted,1)=1 AND ") +
                dayOf("je.date") + QStringLiteral("<? AND ") + lineScope,
            QVariantList{account, fromDay} + scopeArgs);
        if (!sums.isEmpty()) {
            data.opening = party.naturalDelta(reports::num(sums.first().value("debit")),
                                              reports::num(sums.first().value("credit")));
        }

        // Entry id and line id settle the order within one day, which keeps the running balances
        // the same from load to load.
        const Rows lines = snapshot.rawQuery(
            QStringLiteral("SELECT je.id AS entry_id, je.date, je.description, "
                           "je.reference_type, COALESCE(je.reference_id,0) AS reference_id, "
                           "COALESCE(je.is_posted,1) AS is_posted, "
                           "COALESCE(jl.debit,0) AS debit, COALESCE(jl.credit,0) AS credit "
                           "FROM journal_lines jl "
                           "JOIN journal_entries je ON je.id=jl.journal_entry_id "
                           "WHERE jl.account_id=? AND COALESCE(je.is_posted,1)=1 AND ") +
                dayOf("je.date") + QStringLiteral(" BETWEEN ? AND ? AND ") + lineScope +
                QStringLiteral(" ORDER BY ") + dayOf("je.date") + QStringLiteral(", je.id, jl.id"),
            QVariantList{account, fromDay, toDay} + scopeArgs);
        // For a customer with an opening of 100, a debit of 50 and then a credit of 30 give a
        // closing of 120.
        data.closing = data.opening;
        for (const Row& row : lines) {
            EntityStatementLine line;
            line.date = rowDate(row);
            line.kind = referenceLabel(reports::fmt(row.value("reference_type")));
            line.reference = kReference.arg(
                line.kind, QString::number(reports::integer(row.value("reference_id"))));
            line.description = reports::fmt(row.value("description"));
            line.debit = reports::num(row.value("debit"));
            line.credit = reports::num(row.value("credit"));
            // The query lets posted entries through and no others, so the status can be fixed.
            line.status = kPosted;
            data.closing += party.naturalDelta(line.debit, line.credit);
            data.lines.append(line);
        }

        // Table and column names cannot be bound as values, so they are put into the text; they
        // come from the fixed entries in StatementParty::of().
        if (party.hasInvoices()) {
            data.invoices = snapshot.rawQuery(
                QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\"=? AND ")
                        .arg(party.invoiceTable, party.idColumn) +
                    dayOf("date") + QStringLiteral(" BETWEEN ? AND ? AND ") + documentScope +
                    QStringLiteral(" ORDER BY date DESC, id DESC"),
                QVariantList{entityId, fromDay, toDay} + documentArgs);
        }
        // The type is compared as well as the id, because a customer and a supplier can have the
        // same id in their own tables.
        data.vouchers = snapshot.rawQuery(
            QStringLiteral("SELECT * FROM vouchers WHERE entity_id=? AND "
                           "UPPER(COALESCE(entity_type,''))=? AND ") +
                dayOf("date") + QStringLiteral(" BETWEEN ? AND ? AND ") + documentScope +
                QStringLiteral(" ORDER BY date DESC, id DESC"),
            QVariantList{entityId, party.accountType, fromDay, toDay} + documentArgs);
        if (party.isCustomer()) {
            data.confirmations = snapshot.rawQuery(
                QStringLiteral("SELECT * FROM customer_payment_confirmations WHERE "
                               "customer_id=? AND ") +
                    dayOf("transfer_date") + QStringLiteral(" BETWEEN ? AND ? AND ") +
                    documentScope + QStringLiteral(" ORDER BY transfer_date DESC, id DESC"),
                QVariantList{entityId, fromDay, toDay} + documentArgs);
        }
        // The results leave through the captured data, so this value carries nothing.
        return 0;
    });
    return data;
}

// ---- texts ----

QString EntityStatementLogic::referenceLabel(const QString& referenceType) {
    static const QList<std::pair<QString, QString>> labels{
        {"SALE", ui_text::kMatchSalesInvoice},
        {"SALE_PAYMENT", kRefSalePayment},
        {"SALES_RETURN", ui_text::kSalesReturnLabel},
        {"SALES_RETURN_REFUND", kRefSalesReturnRefund},
        {"PURCHASE", ui_text::kMatchPurchaseInvoice},
        {"PURCHASE_PAYMENT", kRefPurchasePayment},
        {"PURCHASE_RETURN", ui_text::kPurchaseReturnLabel},
        {"PURCHASE_RETURN_REFUND", kRefPurchaseReturnRefund},
        {"VOUCHER", ui_text::kMatchVoucher},
        {"ASSET", ui_text::kTypeAsset},
        {"OPENING", kRefOpening},
        {"PARTNER_TRANSACTION", kRefPartnerTransaction},
    };
    // The whole code is compared, so SALE does not catch SALE_PAYMENT. An unlisted type is
    // returned below in its stored letter case, and an empty one gets the general entry label.
    const QString type = referenceType.toUpper();
    for (const auto& [code, label] : labels) {
        if (type == code) {
            return label;
        }
    }
    return referenceType.isEmpty() ? kRefEntry : referenceType;
}

// The order of the columns decides: a row with both a date and a creation time shows its date.
QString EntityStatementLogic::rowDate(const Row& row) {
    for (const char* column : {"date", "transfer_date", "created_at"}) {
        const QVariant value = row.value(QLatin1String(column));
        if (!value.isNull()) {
            return dateText(reports::fmt(value));
        }
    }
    return {};
}

QStringList EntityStatementLogic::statementHeaders() {
    return {shared_text::kDate,        shared_text::kReference, shared_text::kType,
            shared_text::kParticulars, shared_text::kDebit,     shared_text::kCredit,
            shared_text::kBalance,     shared_text::kStatus};
}

// Keys and headers pair up by position, here and in the two lists below, so a column has to be
// added or removed in both at the same place.
RowTableColumns EntityStatementLogic::invoiceColumns() {
    return {{"invoice_number", "date", "subtotal", "discount_amount", "tax", "cash", "bank",
             "account_due", "total"},
            {statement_text::kColumnNumber, shared_text::kDate, statement_text::kColumnSubtotal,
             ui_text::kTypeLiability, shared_text::kTax, shared_text::kCashMethod,
             shared_text::kBank, shared_text::kOnAccount, shared_text::kTotal}};
}

RowTableColumns EntityStatementLogic::voucherColumns() {
    return {{"voucher_number", "date", "voucher_type", "payment_method", "cash", "bank", "total",
             "description"},
            {statement_text::kColumnNumber, shared_text::kDate, shared_text::kType,
             statement_text::kColumnMethod, shared_text::kCashMethod, shared_text::kBank,
             shared_text::kTotal, shared_text::kParticulars}};
}

RowTableColumns EntityStatementLogic::confirmationColumns() {
    return {{"id", "transfer_date", "amount", "reference_no", "status", "sync_status",
             "approved_voucher_id"},
            {statement_text::kColumnId, shared_text::kDate, shared_text::kAmount,
             shared_text::kReference, statement_text::kColumnReview, ui_text::kColumnSync,
             statement_text::kColumnApprovalVoucher}};
}

QString EntityStatementLogic::cellText(const QString& key, const QVariant& value) {
    // The pattern is not anchored, so part of a key is enough: discount_amount matches by
    // "discount" and account_due by "due". A new key containing one of these words is shown as
    // money, even if it holds something else.
    static const QRegularExpression moneyKeys(
        QStringLiteral("total|subtotal|cash|bank|tax|discount|amount|balance|credit_limit|due"));
    if (moneyKeys.match(key).hasMatch())
        return reports::money(value);
    if (key == QLatin1String("date") || key == QLatin1String("transfer_date"))
        return dateText(reports::fmt(value));
    return reports::fmt(value);
}

QString EntityStatementLogic::tableTitle(const QString& title, int rows) {
    return title + QStringLiteral(" (") + QString::number(rows) + QLatin1Char(')');
}

QString EntityStatementLogic::emptyTableText(const QString& title) {
    return kNoRows.arg(title);
}

// ---- copy ----

QString EntityStatementLogic::statementCsv() const {
    QStringList lines{
        kCsvTitle.arg(_party.label, csvValue(displayName())),
        kCsvPeriod.arg(fromDay(), toDay()),
        kCsvOpening + reports::money(_data.opening),
        kCsvHeader,
    };
    // Computed once before the loop and read by index, as calling it for each line would add up
    // the whole list again.
    const QList<double> balances = runningBalances();
    for (int i = 0; i < _data.lines.size(); ++i) {
        const EntityStatementLine& line = _data.lines[i];
        // Six values in the order date, reference, description, debit, credit and balance, which
        // kCsvHeader has to follow. Free text goes through csvValue() so that a comma or line
        // break in it cannot shift the columns.
        lines.append(QStringList{csvValue(line.date), csvValue(line.reference),
                                 csvValue(line.description), moneyText(line.debit),
                                 moneyText(line.credit), moneyText(balances[i])}
                         .join(QLatin1Char(',')));
    }
    lines.append(kCsvClosing + reports::money(_data.closing));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void EntityStatementLogic::copyStatement() {
    // Calling an empty std::function throws, so a screen without a clipboard set does nothing
    // here. The notice follows the copy and is not sent if the copy throws.
    if (!canCopy() || !_clipboard) {
        return;
    }
    _clipboard(statementCsv());
    emit notice(kCopied);
}

}  // namespace wexa
