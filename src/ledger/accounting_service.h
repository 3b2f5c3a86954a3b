#pragma once

#include "context/app_settings_service.h"
#include "records/document_posting_hook.h"
#include "support/row.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace wexa {

class Transaction;

// The kinds of journal entry; reference_id is the id of the document row.
namespace reference_type {
inline const QString kSale = QStringLiteral("SALE");
inline const QString kSalePayment = QStringLiteral("SALE_PAYMENT");
inline const QString kSaleCogs = QStringLiteral("SALE_COGS");
inline const QString kPurchase = QStringLiteral("PURCHASE");
inline const QString kPurchasePayment = QStringLiteral("PURCHASE_PAYMENT");
inline const QString kSalesReturn = QStringLiteral("SALES_RETURN");
inline const QString kSalesReturnRefund = QStringLiteral("SALES_RETURN_REFUND");
inline const QString kSalesReturnCogs = QStringLiteral("SALES_RETURN_COGS");
inline const QString kPurchaseReturn = QStringLiteral("PURCHASE_RETURN");
inline const QString kPurchaseReturnRefund = QStringLiteral("PURCHASE_RETURN_REFUND");
inline const QString kVoucher = QStringLiteral("VOUCHER");
inline const QString kExpenseVoucher = QStringLiteral("EXPENSE_VOUCHER");
inline const QString kAsset = QStringLiteral("ASSET");
inline const QString kPartnerTransaction = QStringLiteral("PARTNER_TRANSACTION");
inline const QString kOpeningSetup = QStringLiteral("OPENING_SETUP");

// The entry kinds that make a row of a document table posted, main kind
// first; empty for a table that is not a posted document.
QStringList ofTable(const QString& table);
}  // namespace reference_type

// Account types as stored in accounts.type.
namespace account_type {
inline const QString kAsset = QStringLiteral("ASSET");
inline const QString kLiability = QStringLiteral("LIABILITY");
inline const QString kEquity = QStringLiteral("EQUITY");
inline const QString kRevenue = QStringLiteral("REVENUE");
inline const QString kExpense = QStringLiteral("EXPENSE");
inline const QString kHeader = QStringLiteral("HEADER");
}  // namespace account_type

// A checked line of a journal entry.
struct PostingLine {
    qint64 accountId = 0;
    double debit = 0;
    double credit = 0;
};

// A posted entry's header and lines, written by a bulk writer.
struct PostingEntry {
    QString date;
    QString description;
    qint64 referenceId = 0;
    QList<PostingLine> lines;
};

// The sixteen default accounts of a company by their fixed keys, in the order
// in which they are ensured.
class DefaultAccounts {
public:
    void add(const QString& key, qint64 accountId) { _entries.append({key, accountId}); }
    // The account of the key; an unknown key is an ArgumentError.
    qint64 operator[](const QString& key) const;
    const QList<std::pair<QString, qint64>>& entries() const { return _entries; }

private:
    QList<std::pair<QString, qint64>> _entries;
};

// One journal line as handed to the writer: account_id, debit and credit,
// each a number or its text.
Row journalLine(const QVariant& accountId, const QVariant& debit, const QVariant& credit);

// While it lives, ensureDefaultAccountsTx in that transaction and context
// answers with the accounts given instead of looking them up again. Used by
// the catch-up, whose one transaction posts every missing document; with
// keepLookUps the party accounts, postable accounts and walk-in customer it
// finds are kept as well (for a run that rolls back no savepoint).
class DefaultAccountsScope {
public:
    DefaultAccountsScope(Transaction& tx, const CompanyContext& context,
                         const DefaultAccounts& accounts, bool keepLookUps = false);
    ~DefaultAccountsScope();
    DefaultAccountsScope(const DefaultAccountsScope&) = delete;
    DefaultAccountsScope& operator=(const DefaultAccountsScope&) = delete;
};

// What the invoice service (or the catch-up) hands over to post a sale. The
// account ids are ledger accounts, 0 for the default; the discount is the whole
// discount in money.
struct SalesInvoicePosting {
    qint64 invoiceId = 0;
    qint64 customerId = 0;
    qint64 cashAccountId = 0;
    qint64 bankAccountId = 0;
    double subtotal = 0;
    double discount = 0;
    double tax = 0;
    double cash = 0;
    double bank = 0;
    double cost = 0;
    QString date;
    qint64 userId = 0;
};

struct PurchaseInvoicePosting {
    qint64 invoiceId = 0;
    qint64 supplierId = 0;
    qint64 cashAccountId = 0;
    qint64 bankAccountId = 0;
    double subtotal = 0;
    double discount = 0;
    double tax = 0;
    double cash = 0;
    double bank = 0;
    QString date;
    qint64 userId = 0;
};

// How far the catch-up posting has come: documents handled of the total found.
struct CatchUpProgress {
    int done = 0;
    int total = 0;
};

// The ledger: accounts found by name, balanced journal entries, and the posting
// of every kind of document. Every ...Tx operation runs in its caller's
// transaction and opens none, so a document and its entries commit together.
class AccountingService final : public DocumentPostingHook {
public:
    static AccountingService& instance();

    // --- accounts ---
    // The company's account of that name, created with the type under the
    // header (found or created as a HEADER account) when missing. An account
    // for postings never resolves to a header account of the same name.
    qint64 getOrCreateAccountTx(Transaction& tx, const CompanyContext& context, const QString& name,
                                const QString& type, const QString& headerName);
    DefaultAccounts ensureDefaultAccountsTx(Transaction& tx, const CompanyContext& context);
    // The ledger account of a customer, supplier or employee, created and
    // linked on first use; any other type gets the miscellaneous account.
    qint64 ensureEntityAccountTx(Transaction& tx, const CompanyContext& context,
                                 const QString& entityType, qint64 entityId,
                                 const QString& displayName);
    // Whether the id names an existing account of the company that postings
    // may use (not a header).
    bool isPostableAccountTx(Transaction& tx, const CompanyContext& context, qint64 accountId);
    // The cash or bank account a payment moves: the given id when at least 1,
    // else the default; a given id that is not a postable account of the
    // company fails with label + " غير تابع للشركة الحالية".
    qint64 paymentAccountTx(Transaction& tx, const CompanyContext& context, qint64 givenId,
                            qint64 defaultId, const QString& label);
    // The company's walk-in customer of unregistered sales, created when missing.
    qint64 ensureWalkInCustomerTx(Transaction& tx, const CompanyContext& context);

    // --- journal entries ---
    // Writes one posted entry whose debits and credits agree within 0.01,
    // dropping lines of zero value. Fails before the header when unbalanced,
    // and on a line without account or with a negative amount.
    void addBalancedEntryTx(Transaction& tx, const CompanyContext& context, const QString& date,
                            const QString& description, const Rows& lines, qint64 userId,
                            qint64 referenceId, const QString& referenceType);
    // The entry's header row, unchecked; returns its id.
    qint64 createEntryTx(Transaction& tx, const CompanyContext& context, const QString& date,
                         const QString& description, qint64 userId, qint64 referenceId,
                         const QString& referenceType);
    // Checks one line and inserts it, or skips it when both amounts are zero.
    void addLineTx(Transaction& tx, const CompanyContext& context, qint64 entryId,
                   const QVariant& accountId, const QVariant& debit, const QVariant& credit);
    // One line checked as addLineTx checks it; false when both amounts are
    // zero, so the line is not written.
    static bool checkLine(const QVariant& accountId, const QVariant& debit, const QVariant& credit,
                          PostingLine& line);
    // Writes posted entries of one kind with their checked lines (see
    // checkLine), as createEntryTx and addLineTx write them one by one, but
    // a statement for many rows at a time: for bulk writers. Returns the
    // entries' ids in the order given.
    QList<qint64> createEntriesTx(Transaction& tx, const CompanyContext& context,
                                  const QList<PostingEntry>& entries, qint64 userId,
                                  const QString& referenceType);
    // Sets is_posted, posted_at and posted_by of a document row.
    void markPostedTx(Transaction& tx, const QString& table, qint64 id, qint64 userId);

    // --- posting of documents ---
    void postSalesInvoiceTx(Transaction& tx, const CompanyContext& context,
                            const SalesInvoicePosting& sale);
    void postPurchaseInvoiceTx(Transaction& tx, const CompanyContext& context,
                               const PurchaseInvoicePosting& purchase);
    // Posts an inserted voucher, expense voucher or asset; other tables and
    // ids below 1 are left alone.
    void postInsertedDocumentTx(Transaction& tx, const CompanyContext& context,
                                const QString& table, qint64 id, const Row& values) override;
    // An asset posted by the opening setup.
    bool isPostedWithoutOwnEntry(const SqlExecutor& db, const QString& table,
                                 qint64 id) const override;

    // --- catch-up ---
    // Posts, in one transaction of its own, every document of the current
    // company and fiscal year that lacks its main entry; requires
    // accounting.post. Returns the number of documents posted. A failure
    // names its document and rolls the whole run back.
    int postMissingHistoricalDocuments(
        const std::function<void(const CatchUpProgress&)>& progress = {});

private:
    AccountingService() = default;

    // Returns whether an entry was written (a voucher of an unknown type is not posted).
    bool postVoucherTx(Transaction& tx, const CompanyContext& context, qint64 id,
                       const Row& values);
    void postExpenseVoucherTx(Transaction& tx, const CompanyContext& context, qint64 id,
                              const Row& values);
    void postAssetTx(Transaction& tx, const CompanyContext& context, qint64 id, const Row& values);
    // One document of the catch-up by its kind; whether an entry was written.
    bool postOneTx(Transaction& tx, const CompanyContext& context, int kind, qint64 id,
                   const Row& row);
    qint64 findAccountTx(Transaction& tx, const CompanyContext& context, const QString& name,
                         bool forHeader);
    // The look-ups behind ensureEntityAccountTx and ensureWalkInCustomerTx,
    // which keep their answers for the rest of a run.
    qint64 resolveEntityAccountTx(Transaction& tx, const CompanyContext& context,
                                  const QString& type, qint64 entityId, const QString& displayName);
    qint64 findOrAddWalkInCustomerTx(Transaction& tx, const CompanyContext& context);
};

}  // namespace wexa
