// The posting of the opening setup's drafts and the closing of the phase.
#include "access/authorization_guard.h"
#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "db/row_batches.h"
#include "ledger/accounting_service.h"
#include "ledger/ledger_texts.h"
#include "ledger/opening_setup_service.h"
#include "ledger/opening_setup_texts.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <limits>

namespace wexa {

namespace {

using namespace opening_text;
using namespace opening_record;

// Turns the stored drafts of the opening setup into journal entries, and later closes the phase,
// for the current company and fiscal year. postDrafts() runs one transaction that reads the drafts
// in pages and gives each to a RecordPoster. Its post() checks a draft, picks the debit and credit
// accounts and queues an entry; flush() then writes the page's stock, entries and posted marks.
// The queued entries and their linked rows are two lists matched by position, so both must grow
// and be cleared together. closeSetup() writes no entries: it sets the closed flag once no draft
// is left and something has been posted.
const QString kPermission = QStringLiteral("accounting.post");

// The fiscal year's row marked closed in any case refuses the run; a year
// without a row passes.
void requireOpenYearTx(Transaction& tx, const CompanyContext& context) {
    const QString status =
        toText(tx.scalar("SELECT status FROM fiscal_years WHERE id = ? AND company_id = ?",
                         {context.fiscalYearId, context.companyId}));
    if (status.trimmed().toUpper() == QLatin1String("CLOSED")) {
        throw UserError(kPostToClosedYear);
    }
}

// Makes sure the year has its meta row, then sets one flag with its time and user. The insert is
// ignored when the row exists, so closing keeps the finalized columns and finalizing keeps the
// closed ones. Column names cannot be bound as parameters, so they are put into the SQL text; pass
// only fixed names of this table, as both callers do.
void stampMetaTx(Transaction& tx, const CompanyContext& context, const char* flag, const char* at,
                 const char* by, qint64 userId) {
    tx.rawInsert(
        "INSERT OR IGNORE INTO opening_setup_meta (company_id, fiscal_year_id) VALUES (?, ?)",
        {context.companyId, context.fiscalYearId});
    tx.rawUpdate(QStringLiteral("UPDATE opening_setup_meta SET %1 = 1, %2 = ?, %3 = ? "
                                "WHERE company_id = ? AND fiscal_year_id = ?")
                     .arg(QLatin1String(flag), QLatin1String(at), QLatin1String(by)),
                 {nowStamp(), userId, context.companyId, context.fiscalYearId});
}

// Asks the same as isSetupClosed(), but through the run's own transaction, so the answer belongs
// to the same state the run then writes to.
bool isClosedTx(Transaction& tx, const CompanyContext& context) {
    return toInt(tx.scalar("SELECT is_closed FROM opening_setup_meta WHERE company_id = ? "
                           "AND fiscal_year_id = ?",
                           {context.companyId, context.fiscalYearId})) == 1;
}

// One run's posting: the accounts it resolves and the rows it writes, all in
// the run's transaction. Nothing but the run writes while it holds the write
// lock, so what it has looked up once (accounts by name, the year's row, the
// checks of an account, the last asset number) stays true until its commit
// and is kept for the rest of the run.
class RecordPoster {
public:
    // The transaction, context and default accounts are kept as references and must outlive the
    // poster. The year's row is read here once, for the date checks of the whole run.
    RecordPoster(Transaction& tx, const CompanyContext& context, const DefaultAccounts& defaults,
                 qint64 userId)
        : _tx(tx),
          _context(context),
          _defaults(defaults),
          _userId(userId),
          _years(OpeningSetupService::fiscalYearRows(tx, context)) {}

    // Checks one draft and writes what it opens (its asset, its stock); its
    // entry waits for flush().
    void post(const Row& record);
    // Writes the waiting entries and marks their drafts posted; returns how
    // many drafts it marked.
    int flush();

private:
    // Looks an account up, or has it created, once per run for each name, type and header.
    qint64 account(const QString& name, const QString& type, const QString& header) {
        // The zero character between the parts keeps different triples apart: without it, "ab" +
        // "c" and "a" + "bc" would give one key and so one account.
        const QString key = name + QChar(0) + type + QChar(0) + header;
        const auto found = _accounts.constFind(key);
        if (found != _accounts.constEnd()) {
            return *found;
        }
        const qint64 id =
            AccountingService::instance().getOrCreateAccountTx(_tx, _context, name, type, header);
        _accounts.insert(key, id);
        return id;
    }
    qint64 bankAccount(qint64 bankId);
    qint64 destination(const QString& code, qint64 bankId);
    qint64 funding(const QString& code, qint64 bankId, const QString& creditor);
    qint64 inventoryAccount(qint64 itemAccountId);
    qint64 insertAsset(const Row& record, qint64 assetAccountId);
    void openInventory(qint64 recordId, const Row& record, const Row& item);
    void writeStock();
    void markPosted(const QList<qint64>& entryIds);

    Transaction& _tx;
    const CompanyContext& _context;
    const DefaultAccounts& _defaults;
    qint64 _userId;
    // The year's row as read at the start; empty when the year has none, which
    // validateDateInYear() takes as a year without bounds.
    const Rows _years;
    // Dates that passed the year's check; most drafts of a run share a few.
    QSet<QString> _acceptedDates;
    // Keyed by name, type and header, as joined in account().
    QHash<QString, qint64> _accounts;
    QHash<qint64, bool> _banksOfCompany;
    // From the account id stored on an item to the account really debited, which is either that
    // same id or the default inventory account.
    QHash<qint64, qint64> _inventoryAccounts;
    // The number the next asset gets; 0 means the table has not been asked yet, which works
    // because real numbers start at 1.
    qint64 _nextAssetNumber = 0;
    // The entries of the drafts checked since the last flush, with the row
    // each draft opened: written together, a statement for many rows.
    QList<PostingEntry> _entries;
    // Table name and row id for the entry at the same position in _entries. Both are null for
    // drafts that open no row, and the id of a stock movement stays null until writeStock() fills
    // it in.
    QList<std::pair<QVariant, QVariant>> _linked;
    // The stock the items opened since the last flush get (quantity, unit
    // cost), which a later draft of the same item must see as its stock, and
    // their movements (item, store, quantity, record, date).
    QHash<qint64, std::pair<double, double>> _openedStock;
    // Each item once, in the order first opened, because a QHash has no dependable order to walk
    // in.
    QList<qint64> _openedOrder;
    // A flat list of five values per movement; openInventory() and writeStock() must agree on
    // their number and order.
    QVariantList _movements;
};

// Returns the id unchanged once it is known to be an account of this company or one shared by all,
// stored with no company. The answer is kept, so many drafts on one bank cost one query.
qint64 RecordPoster::bankAccount(qint64 bankId) {
    if (bankId < 1) {
        throw UserError(kBankNotChosen);
    }
    auto known = _banksOfCompany.find(bankId);
    if (known == _banksOfCompany.end()) {
        known = _banksOfCompany.insert(bankId,
                                       !_tx.rawQuery("SELECT 1 FROM accounts WHERE id = ?1 "
                                                     "AND (company_id = ?2 OR company_id IS NULL)",
                                                     {bankId, _context.companyId})
                                            .isEmpty());
    }
    if (!*known) {
        throw UserError(kBankOfOtherCompany);
    }
    return bankId;
}

qint64 RecordPoster::destination(const QString& code, qint64 bankId) {
    if (code == QLatin1String("CASH")) {
        return _defaults[QStringLiteral("cash")];
    }
    if (code == QLatin1String("BANK")) {
        return bankAccount(bankId);
    }
    // Reached by an empty code as well as an unknown one: no destination is assumed for a draft.
    throw UserError(kInvalidDestination);
}

// The credit side of expenses, prepaid amounts and assets: what paid for them. Cash and bank go
// through destination(), so the bank is checked the same way on either side of an entry.
qint64 RecordPoster::funding(const QString& code, qint64 bankId, const QString& creditor) {
    if (code == QLatin1String("CASH") || code == QLatin1String("BANK")) {
        return destination(code, bankId);
    }
    if (code == QLatin1String("OWNER")) {
        return account(shared_text::kOwnerFunding, account_type::kEquity,
                       ledger_text::kOwnersEquityHeader);
    }
    if (code == QLatin1String("PAYABLE")) {
        // The creditor's name becomes part of the account's name, so a blank one would gather
        // unrelated debts in one nameless account.
        if (creditor.isEmpty()) {
            throw UserError(kCreditorRequired);
        }
        return account(kSetupPayableAccount.arg(creditor), account_type::kLiability,
                       kCurrentLiabilitiesHeader);
    }
    throw UserError(kInvalidFunding);
}

// The item's own inventory account only when it is a postable asset account
// of the company; a header, a deleted account, another company's or an
// expense account would carry stock where no balance sheet shows it.
qint64 RecordPoster::inventoryAccount(qint64 itemAccountId) {
    const auto known = _inventoryAccounts.constFind(itemAccountId);
    if (known != _inventoryAccounts.constEnd()) {
        return *known;
    }
    // The fallback whenever the item's own account fails one of the tests below. This local hides
    // the method account() for the rest of the body.
    qint64 account = _defaults[QStringLiteral("inventory")];
    // The cheap test on the id comes first, so an item without an account costs no query.
    if (itemAccountId >= 1 &&
        AccountingService::instance().isPostableAccountTx(_tx, _context, itemAccountId) &&
        toText(_tx.scalar("SELECT type FROM accounts WHERE id = ?", {itemAccountId}))
                .trimmed()
                .toUpper() == account_type::kAsset) {
        account = itemAccountId;
    }
    // The fallback is remembered too, under the item's stored id, so items with no account of
    // their own share the entry for 0.
    _inventoryAccounts.insert(itemAccountId, account);
    return account;
}

// Writes the asset row and returns its id, which post() links to the draft. Cost and total both
// take the draft's amount, while tax and the payment columns stay 0, since the funding side is
// carried by the journal entry alone.
qint64 RecordPoster::insertAsset(const Row& record, qint64 assetAccountId) {
    if (_nextAssetNumber == 0) {
        // The highest number is taken over the whole table, not per company, and only for the
        // run's first asset. Later ones count up in memory: with 41 as the highest, the run hands
        // out 42, 43 and so on.
        _nextAssetNumber = std::max<qint64>(
            1, toInt(_tx.scalar("SELECT COALESCE(MAX(asset_number), 0) + 1 FROM assets"), 1));
    }
    const qint64 number = _nextAssetNumber++;
    const qint64 life = toInt(record.value("useful_life_months"));
    const double amount = toDouble(record.value("amount"));
    const QString date = toText(record.value("date")).trimmed();
    // A useful life under one month is replaced by 60 months, and depreciation starts on the
    // purchase date.
    return _tx.rawInsert(
        "INSERT INTO assets (asset_number, name, description, purchase_date, cost, tax, "
        "supplier_id, asset_account_id, accum_dep_account_id, dep_expense_account_id, "
        "useful_life_months, salvage_value, depreciation_start_date, cash, bank, account_due, "
        "total, user_id, company_id, fiscal_year_id) "
        "VALUES (?, ?, ?, ?, ?, 0, NULL, ?, NULL, NULL, ?, 0, ?, 0, 0, 0, ?, ?, ?, ?)",
        {number, toText(record.value("asset_name")).trimmed(),
         kAssetDescription.arg(toText(record.value("description")).trimmed()), date, amount,
         assetAccountId, life >= 1 ? life : 60, date, amount, _userId, _context.companyId,
         _context.fiscalYearId});
}

// Only notes the stock and the movement in memory; nothing reaches the tables before writeStock().
// The store is the draft's own, else the item's, else store 1.
void RecordPoster::openInventory(qint64 recordId, const Row& record, const Row& item) {
    const qint64 itemId = toInt(record.value("item_id"));
    const double quantity = toDouble(record.value("quantity"));
    const qint64 recordStore = toInt(record.value("store_id"));
    const qint64 storeId = recordStore >= 1 ? recordStore : toInt(item.value("store_id"), 1);
    // Must come before the insert below, which would make the item look known already and leave it
    // out of the stock update.
    if (!_openedStock.contains(itemId)) {
        _openedOrder.append(itemId);
    }
    _openedStock.insert(itemId, {quantity, toDouble(record.value("unit_cost"))});
    _movements << itemId << storeId << quantity << recordId
               << toText(record.value("date")).trimmed();
}

// Runs the checks common to all kinds, lets the kind choose the debit and credit accounts, then
// queues the entry. The checks of addDraft() are largely repeated, because items, accounts and the
// year may have changed since the draft was saved.
void RecordPoster::post(const Row& record) {
    const qint64 id = toInt(record.value("id"));
    const double amount = toDouble(record.value("amount"));
    const QString description = toText(record.value("description")).trimmed();
    const QString idText = QString::number(id);
    // Written as a negated comparison so that an amount that is not a number is refused too;
    // "amount <= 0" would let it pass.
    if (id <= 0 || !(amount > 0) || description.isEmpty()) {
        throw UserError(kInvalidRecord + idText);
    }
    const QString recordDate = toText(record.value("date"));
    if (!_acceptedDates.contains(recordDate)) {
        OpeningSetupService::validateDateInYear(_years, recordDate);
        _acceptedDates.insert(recordDate);
    }

    const QString type = toText(record.value("record_type")).trimmed();
    const QString destinationCode = toText(record.value("destination_type")).trimmed().toUpper();
    const QString fundingCode = toText(record.value("funding_source")).trimmed().toUpper();
    const qint64 bankId = toInt(record.value("bank_account_id"));
    const QString creditor = toText(record.value("creditor_name")).trimmed();
    const QString category = toText(record.value("expense_category")).trimmed();
    const QString assetName = toText(record.value("asset_name")).trimmed();
    // A function rather than a value, so the opening equity account is looked up or created only
    // for the kinds that use it.
    const auto opening = [&] {
        return account(kOpeningEquity, account_type::kEquity, ledger_text::kOwnersEquityHeader);
    };

    qint64 debit = 0;
    qint64 credit = 0;
    QVariant linkedTable;
    QVariant linkedId;
    // Money coming in debits the place it lands and credits its source: 5000 from the owner into
    // cash debits the cash account and credits the capital account with 5000 each.
    if (type == kOwnerFunding) {
        debit = destination(destinationCode, bankId);
        credit = account(kFundingCapital, account_type::kEquity, ledger_text::kOwnersEquityHeader);
    } else if (type == kLoanFunding) {
        debit = destination(destinationCode, bankId);
        if (creditor.isEmpty()) {
            throw UserError(kLenderMissingIn + idText);
        }
        credit = account(kLenderAccount.arg(creditor), account_type::kLiability, kLoansHeader);
    } else if (type == kOpeningCashBank) {
        debit = destination(destinationCode, bankId);
        credit = opening();
    } else if (type == kSetupExpense) {
        if (category.isEmpty()) {
            throw UserError(kCategoryMissingIn + idText);
        }
        debit = account(kSetupExpenseAccount.arg(category), account_type::kExpense,
                        kSetupExpensesHeader);
        credit = funding(fundingCode, bankId, creditor);
    } else if (type == kPrepaidDeposit) {
        if (category.isEmpty()) {
            throw UserError(kPrepaidKindMissingIn + idText);
        }
        debit = account(kPrepaidAccount.arg(category), account_type::kAsset, kPrepaidHeader);
        credit = funding(fundingCode, bankId, creditor);
    } else if (type == kFixedAsset) {
        if (assetName.isEmpty()) {
            throw UserError(kAssetNameMissingIn + idText);
        }
        debit =
            account(kFixedAssetAccount.arg(assetName), account_type::kAsset, kFixedAssetsHeader);
        credit = funding(fundingCode, bankId, creditor);
        // This exact table name is what opening_assets::kIdsSql looks for. With another value, the
        // catch-up posting would no longer leave the asset out and could give it a second entry.
        linkedTable = QStringLiteral("assets");
        // The asset is inserted at once, so its id is known here, while the id of a stock movement
        // comes only with the flush.
        linkedId = insertAsset(record, debit);
    } else if (type == kOpeningInventory) {
        const qint64 itemId = toInt(record.value("item_id"));
        const double quantity = toDouble(record.value("quantity"));
        const double unitCost = toDouble(record.value("unit_cost"));
        if (itemId <= 0 || !(quantity > 0) || !(unitCost > 0)) {
            throw UserError(kStockIncompleteIn + idText);
        }
        const Rows items = _tx.rawQuery(
            "SELECT COALESCE(quantity, 0) AS quantity, store_id, inventory_account_id "
            "FROM items WHERE id = ? AND (company_id = ? OR company_id IS NULL)",
            {itemId, _context.companyId});
        if (items.isEmpty()) {
            throw UserError(kItemMissingIn + idText);
        }
        // Stock opened by an earlier draft of the same page is not in the items table yet. If that
        // draft opened 10 of an item, the table may still say 0 while this map says 10, and the
        // later draft is judged by the 10.
        const auto opened = _openedStock.constFind(itemId);
        const double stock = opened != _openedStock.constEnd()
                                 ? opened->first
                                 : toDouble(items.first().value("quantity"));
        // The absolute value makes negative stock count as well, since the opening sets the
        // quantity outright and would wipe out whatever is there.
        if (std::fabs(stock) > kStockTolerance) {
            throw UserError(kItemStockNotZero.arg(idText));
        }
        // Quantity times cost must agree with the amount, because the stock takes the first two
        // and the ledger the third. 10 at 2.50 fits an amount of 25.00, but not 24.00.
        if (differsByMoreThanCent(quantity * unitCost, amount)) {
            throw UserError(kStockValueMismatchIn + idText);
        }
        debit = inventoryAccount(toInt(items.first().value("inventory_account_id")));
        credit = opening();
        linkedTable = QStringLiteral("inventory_movements");
        openInventory(id, record, items.first());
    } else if (type == kOpeningLiability) {
        if (creditor.isEmpty()) {
            throw UserError(kCreditorMissingIn + idText);
        }
        // A debt that existed at the start lowers the opening equity, so equity is debited here,
        // where opening cash and stock credit it.
        debit = opening();
        credit = account(kOpeningLiabilityAccount.arg(creditor), account_type::kLiability,
                         kCurrentLiabilitiesHeader);
    } else {
        throw UserError(kUnsupportedType.arg(type));
    }

    // The draft's id travels as the entry's reference id; writeStock() and markPosted() find the
    // draft again by it.
    PostingEntry entry{
        toText(record.value("date")).trimmed(), kEntryDescription.arg(idText, description), id, {}};
    // One line object is filled twice. Both sides get the same amount, so the entry balances.
    PostingLine line;
    if (AccountingService::checkLine(debit, amount, 0, line)) {
        entry.lines.append(line);
    }
    if (AccountingService::checkLine(credit, 0, amount, line)) {
        entry.lines.append(line);
    }
    _entries.append(std::move(entry));
    // Appended for every entry, even with two nulls: a skipped one would shift the links of all
    // later drafts on the page.
    _linked.append({linkedTable, linkedId});
}

// The items' stock and their movements, whose ids become the linked rows of
// their drafts.
void RecordPoster::writeStock() {
    // A page without stock drafts has nothing to write and no links to fill in.
    if (_openedOrder.isEmpty()) {
        return;
    }
    QVariantList stock;
    stock.reserve(_openedOrder.size() * 3);
    for (const qint64 itemId : std::as_const(_openedOrder)) {
        const auto& [quantity, unitCost] = _openedStock[itemId];
        stock << itemId << quantity << unitCost;
    }
    // Sets the quantity rather than adding to it, which is right only because post() refused items
    // that had stock. The purchase price becomes the opening's unit cost. The 3 is the number of
    // values per row in the list.
    writeRowBatchesTx(_tx,
                      QStringLiteral("UPDATE items SET quantity = v.column2, purchase_price = "
                                     "v.column3 FROM (VALUES "),
                      3, stock, QStringLiteral(") AS v WHERE items.id = v.column1"));
    const QString postedAt = nowStamp();
    QVariantList movements;
    // Each movement grows from five collected values to nine bound ones: two movements take 10
    // values in and give 18 out.
    movements.reserve(_movements.size() / 5 * 9);
    for (qsizetype i = 0; i < _movements.size(); i += 5) {
        movements << _movements.at(i) << _movements.at(i + 1) << _movements.at(i + 2)
                  << _movements.at(i + 3) << _movements.at(i + 4) << postedAt << _userId
                  << _context.companyId << _context.fiscalYearId;
    }
    // The draft's id goes into reference_id and comes back beside the new id. The pairs are
    // matched by it because SQLite promises no order for returned rows.
    const Rows written = writeRowBatchesTx(
        _tx,
        QStringLiteral("INSERT INTO inventory_movements (item_id, store_id, quantity, "
                       "movement_type, reference_type, reference_id, date, is_posted, batch_id, "
                       "posted_at, posted_by, company_id, fiscal_year_id) SELECT column1, "
                       "column2, column3, 'OPENING', 'OPENING_SETUP', column4, column5, 1, NULL, "
                       "column6, column7, column8, column9 FROM (VALUES "),
        9, movements, QStringLiteral(") RETURNING id, reference_id"));
    QHash<qint64, qint64> movementOfRecord;
    for (const Row& row : written) {
        movementOfRecord.insert(toInt(row.value("reference_id")), toInt(row.value("id")));
    }
    for (qsizetype i = 0; i < _entries.size(); ++i) {
        if (_linked.at(i).first == QLatin1String("inventory_movements")) {
            const auto found = movementOfRecord.constFind(_entries.at(i).referenceId);
            if (found == movementOfRecord.constEnd()) {
                // A stock draft without its movement is a broken run and no mistake of the user,
                // hence the other error type; throwing undoes the whole run.
                throw StateError(QStringLiteral("An opening movement was not written"));
            }
            _linked[i].second = *found;
        }
    }
    // From here on the items table itself shows the new stock, so the next page's drafts are
    // checked against that.
    _openedStock.clear();
    _openedOrder.clear();
    _movements.clear();
}

// A draft gone or posted meanwhile must not keep the entry just written.
void RecordPoster::markPosted(const QList<qint64>& entryIds) {
    const QString postedAt = nowStamp();
    QVariantList records;
    records.reserve(_entries.size() * 6);
    for (qsizetype i = 0; i < _entries.size(); ++i) {
        records << _entries.at(i).referenceId << entryIds.at(i) << _linked.at(i).first
                << _linked.at(i).second << _userId << postedAt;
    }
    // The condition on DRAFT lets only rows still open be changed, and the returned ids tell which
    // ones were.
    const Rows marked = writeRowBatchesTx(
        _tx,
        QStringLiteral("UPDATE opening_setup_records SET status = 'POSTED', journal_entry_id = "
                       "v.column2, linked_table = v.column3, linked_id = v.column4, posted_by = "
                       "v.column5, posted_at = v.column6 FROM (VALUES "),
        6, records,
        QStringLiteral(
            ") AS v WHERE opening_setup_records.id = v.column1 AND "
            "opening_setup_records.status = 'DRAFT' RETURNING opening_setup_records.id"));
    if (marked.size() == _entries.size()) {
        return;
    }
    // Only a short count gets here. The ids are compared to name the first draft that was not
    // marked in the message.
    QSet<qint64> markedIds;
    for (const Row& row : marked) {
        markedIds.insert(toInt(row.value("id")));
    }
    for (const PostingEntry& entry : std::as_const(_entries)) {
        if (!markedIds.contains(entry.referenceId)) {
            throw UserError(kInvalidRecord + QString::number(entry.referenceId));
        }
    }
}

int RecordPoster::flush() {
    writeStock();
    // Stock goes first, because it fills in the movement ids that markPosted() stores. The entries
    // are created before the marking, as their ids are its argument.
    markPosted(AccountingService::instance().createEntriesTx(_tx, _context, _entries, _userId,
                                                             reference_type::kOpeningSetup));
    const int flushed = static_cast<int>(_entries.size());
    _entries.clear();
    _linked.clear();
    return flushed;
}

}  // namespace

// Posts all drafts of the current year, or none, and returns how many. The progress callback is
// told 0 of the total first and then the count after each page that had drafts. It runs inside the
// transaction, so a slow callback holds the writer lock longer.
int OpeningSetupService::postDrafts(
    const AppUser& actor,
    const std::function<void(const OpeningPostingProgress&)>& progress) const {
    AuthorizationGuard::require(kPermission, actor.id);
    ensureSchema();
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    return AppDatabase::instance().db().transaction([&](Transaction& tx) {
        if (isClosedTx(tx, context)) {
            throw UserError(kPostAfterClose);
        }
        // Read under the writer lock, so no draft can be deleted or posted by
        // another run between this read and its own posting. The drafts are
        // read a page at a time, in id order, and only the columns a posting
        // uses: the rows of a whole run held at once cost more in memory than
        // the posting of them. Each page's entries are written together once
        // its drafts are checked; the run is one transaction, so a failure
        // anywhere still leaves nothing of it.
        const int total =
            toInt(tx.scalar("SELECT COUNT(*) FROM opening_setup_records WHERE company_id = ? "
                            "AND fiscal_year_id = ? AND status = 'DRAFT'",
                            {context.companyId, context.fiscalYearId}));
        if (total == 0) {
            throw UserError(kNoDrafts);
        }
        AccountingService& accounting = AccountingService::instance();
        // May create accounts even though the year's check comes after it; a refusal there rolls
        // them back with the rest.
        const DefaultAccounts defaults = accounting.ensureDefaultAccountsTx(tx, context);
        requireOpenYearTx(tx, context);
        OpeningPostingProgress state{0, total};
        if (progress) {
            progress(state);
        }
        RecordPoster poster(tx, context, defaults, actor.id);
        constexpr int kPage = 256;
        // The lowest possible start leaves no draft out by its id: one below 1 is read as well and
        // refused by post(), not silently passed over.
        qint64 lastId = std::numeric_limits<qint64>::min();
        for (;;) {
            // Continues after the last id instead of using an offset, since posted drafts drop out
            // of the DRAFT filter and an offset would skip that many open ones.
            const Rows drafts = tx.rawQuery(
                "SELECT id, record_type, date, description, amount, funding_source, "
                "destination_type, bank_account_id, item_id, store_id, quantity, unit_cost, "
                "expense_category, asset_name, useful_life_months, creditor_name "
                "FROM opening_setup_records WHERE company_id = ? AND fiscal_year_id = ? "
                "AND status = 'DRAFT' AND id > ? ORDER BY id LIMIT ?",
                {context.companyId, context.fiscalYearId, lastId, kPage});
            for (const Row& draft : drafts) {
                poster.post(draft);
            }
            state.done += poster.flush();
            if (progress && !drafts.isEmpty()) {
                progress(state);
            }
            // A short page is the last. 600 drafts come as 256, 256 and 88; 512 come as two full
            // pages and an empty one, which posts nothing and reports no progress.
            if (drafts.size() < kPage) {
                break;
            }
            lastId = toInt(drafts.last().value("id"));
        }
        // Records the latest run and does not end the phase: drafts can be added and posted until
        // closeSetup() sets is_closed, and a later run overwrites this time and user.
        stampMetaTx(tx, context, "is_finalized", "finalized_at", "finalized_by", actor.id);
        return state.done;
    });
}

// Ends the phase for the year, after which addDraft(), deleteDraft() and postDrafts() all refuse.
// The checks and the flag share one transaction, so they rest on the same state.
void OpeningSetupService::closeSetup(const AppUser& actor) const {
    AuthorizationGuard::require(kPermission, actor.id);
    ensureSchema();
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        if (isClosedTx(tx, context)) {
            throw UserError(kAlreadyClosed);
        }
        // Counts only the current company and year, so drafts left in another year do not hold up
        // this one.
        const auto count = [&](const char* status) {
            return toInt(
                tx.scalar("SELECT COUNT(*) FROM opening_setup_records WHERE company_id = ? "
                          "AND fiscal_year_id = ? AND status = ?",
                          {context.companyId, context.fiscalYearId, QLatin1String(status)}));
        };
        // A draft left behind could be neither posted nor deleted after the closing, so all must
        // be dealt with first.
        if (count("DRAFT") > 0) {
            throw UserError(kPostDraftsFirst);
        }
        if (count("POSTED") == 0) {
            throw UserError(kNothingPosted);
        }
        requireOpenYearTx(tx, context);
        stampMetaTx(tx, context, "is_closed", "closed_at", "closed_by", actor.id);
    });
}

}  // namespace wexa
