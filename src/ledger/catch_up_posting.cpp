// The catch-up posting of documents saved without their entries.
#include "ledger/accounting_service.h"

#include "access/authorization_guard.h"
#include "db/app_database.h"
#include "db/schema_upgrade.h"
#include "ledger/ledger_texts.h"
#include "ledger/opening_assets.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <algorithm>

namespace wexa {

namespace {

using namespace ledger_text;

// Known only inside this file, so postOneTx, which is declared in the class, takes the kind as an
// int and casts it back. A new kind needs both an entry in kPasses and a case in that switch.
enum class DocumentKind { SalesInvoice, PurchaseInvoice, Voucher, ExpenseVoucher, Asset };

// One kind of document to catch up on: where its rows are, how its entry is recognised, and how a
// failure names it.
struct Pass {
    DocumentKind kind;
    // Put into the SQL text itself, because a table name cannot be a bound parameter; it must
    // therefore come from the fixed list below.
    const char* table;
    // The reference type that marks a document as posted. If it differed from the type the posting
    // writes, the same document would be found missing again on the next run.
    const QString& mainType;
    // A reference, like mainType, so the string it is bound to must outlive kPasses.
    const QString& label;
};

// The order here is the order of posting, and the position of an entry also selects its rows in
// the documents list of postMissingHistoricalDocuments.
const Pass kPasses[] = {
    {DocumentKind::SalesInvoice, "sales_invoices", reference_type::kSale,
     shared_text::kSalesInvoiceNumberPrefix},
    {DocumentKind::PurchaseInvoice, "purchase_invoices", reference_type::kPurchase,
     shared_text::kPurchaseInvoiceNumberPrefix},
    {DocumentKind::Voucher, "vouchers", reference_type::kVoucher, kCatchUpVoucher},
    {DocumentKind::ExpenseVoucher, "expense_vouchers", reference_type::kExpenseVoucher,
     ledger_text::kExpenseVoucherPrefix},
    {DocumentKind::Asset, "assets", reference_type::kAsset, kCatchUpAsset},
};

// The rows of the company and fiscal year whose main entry is missing, oldest first.
Rows missingDocuments(Transaction& tx, const CompanyContext& context, const Pass& pass,
                      bool skipOpeningAssets) {
    // Rows without a company or fiscal year are taken to belong to number 1: a row with a null
    // company is found for company 1 and for no other. The numbered parameters let one bound value
    // serve both halves of each test.
    QString sql = QStringLiteral(
                      "SELECT d.* FROM %1 d "
                      "WHERE (d.company_id = ?1 OR (d.company_id IS NULL AND ?1 = 1)) "
                      "AND (d.fiscal_year_id = ?2 OR (d.fiscal_year_id IS NULL AND ?2 = 1)) "
                      "AND NOT EXISTS (SELECT 1 FROM journal_entries je "
                      "WHERE je.reference_type = ?3 AND je.reference_id = d.id)")
                      .arg(QLatin1String(pass.table));
    // An opening fixed asset is posted by the opening setup; posting it again
    // here as a cash purchase would count it twice.
    if (skipOpeningAssets) {
        sql += QStringLiteral(
                   " AND d.id NOT IN (SELECT linked_id FROM (%1) "
                   "WHERE linked_id IS NOT NULL)")
                   .arg(QLatin1String(opening_assets::kIdsSql));
    }
    sql += QStringLiteral(" ORDER BY d.id");
    return tx.rawQuery(sql, {context.companyId, context.fiscalYearId, pass.mainType});
}

// Purchase prices are per base unit, so a line is costed by its quantity in
// base units: the stored base quantity, else quantity times the unit's factor.
double costOfSale(Transaction& tx, qint64 invoiceId) {
    // Two boxes with a factor of 12, no stored base quantity and a price of 1.5 cost 2 * 12 * 1.5
    // = 36. A missing or non-positive factor counts as 1, a missing item or price as 0, and an
    // invoice without lines gives 0. The price is the item's present one, so the cost depends on
    // when the catch-up runs.
    return toDouble(
        tx.scalar("SELECT COALESCE(SUM(COALESCE(sii.base_quantity, COALESCE(sii.quantity, 0) * "
                  "CASE WHEN COALESCE(sii.unit_factor, 0) > 0 THEN sii.unit_factor ELSE 1 END) "
                  "* COALESCE(i.purchase_price, 0)), 0) "
                  "FROM sales_invoice_items sii LEFT JOIN items i ON i.id = sii.item_id "
                  "WHERE sii.sales_invoice_id = ?",
                  {invoiceId}));
}

// Adds the fixed amount and the percentage of the subtotal: with 5 fixed and 10 percent of 200 the
// discount is 25.
double discountOf(const Row& row) {
    return toDouble(row.value("discount_amount")) +
           toDouble(row.value("subtotal")) * toDouble(row.value("discount_percent")) / 100.0;
}

// Whether a voucher's total, or what settles it, is above zero: the value the
// voucher posting takes, read the same way.
bool hasVoucherValue(const Row& row) {
    // Negative parts count as zero so that they cannot cancel a real one: cash of 10 and bank of
    // -10 still give 10, and the voucher has value.
    const auto positive = [&](const char* column) {
        return std::max(0.0, toDouble(row.value(column)));
    };
    return toDouble(row.value("total")) > 0 ||
           positive("settlement_discount") + positive("cash") + positive("bank") > 0;
}

// The same failure, its message led by the document it concerns.
template <class Error>
[[noreturn]] void rethrowNamed(const Error& error, const QString& prefix) {
    // Error is the type named in the catch clause, so callers can still tell the kinds of failure
    // apart.
    throw Error(prefix + error.message());
}

// A database error also carries its codes and statement, which the template would drop. Overload
// resolution prefers this plain function to the template when both match equally well.
[[noreturn]] void rethrowNamed(const DbError& error, const QString& prefix) {
    throw DbError(error.code(), error.extendedCode(), prefix + error.message(), error.statement());
}

}  // namespace

// Gathers every missing document first, then posts them pass by pass inside one transaction
// callback and returns how many were posted. The first failure ends the run: it is thrown again
// with the document's name in front and leaves the callback.
int AccountingService::postMissingHistoricalDocuments(
    const std::function<void(const CatchUpProgress&)>& progress) {
    AuthorizationGuard::require(QStringLiteral("accounting.post"));
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const DatabaseHandle db = AppDatabase::instance().db();
    return db.transaction([&](Transaction& tx) {
        // Not named again, but kept alive until the callback returns, so the scope spans all the
        // postings below.
        const DefaultAccountsScope defaults(tx, context, ensureDefaultAccountsTx(tx, context),
                                            true);
        const bool skipOpeningAssets = tx.tableExists(QStringLiteral("opening_setup_records"));
        QList<Rows> documents;
        CatchUpProgress state;
        for (const Pass& pass : kPasses) {
            documents.append(missingDocuments(tx, context, pass, skipOpeningAssets));
            // All rows are read before the first posting, so the total is known from the start and
            // later postings do not change the lists.
            state.total += static_cast<int>(documents.last().size());
        }
        // The first report has done at 0 and gives the total; with nothing to post it is the only
        // one.
        if (progress) {
            progress(state);
        }
        int posted = 0;
        for (int p = 0; p < static_cast<int>(std::size(kPasses)); ++p) {
            const Pass& pass = kPasses[p];
            for (const Row& row : documents[p]) {
                const qint64 id = toInt(row.value("id"));
                // Label, id and separator, built before the try block so that each handler can use
                // it.
                const QString prefix = pass.label + QString::number(id) + kCatchUpSeparator;
                try {
                    // False means the document was passed over: it is left out of the returned
                    // count but still moves the progress forward.
                    if (postOneTx(tx, context, static_cast<int>(pass.kind), id, row)) {
                        ++posted;
                    }
                } catch (const UserError& error) {
                    rethrowNamed(error, prefix);
                } catch (const StateError& error) {
                    rethrowNamed(error, prefix);
                } catch (const ArgumentError& error) {
                    rethrowNamed(error, prefix);
                } catch (const DbError& error) {
                    rethrowNamed(error, prefix);
                }
                ++state.done;
                // Reports every 256 documents and at the end, to keep the callback cheap. For 600
                // documents the calls come at 0, 256, 512 and 600.
                if (progress && (state.done % 256 == 0 || state.done == state.total)) {
                    progress(state);
                }
            }
        }
        return posted;
    });
}

// Posts one document by its kind and returns whether it did so. Invoices are first translated into
// a posting structure, while the other kinds hand their row on whole.
bool AccountingService::postOneTx(Transaction& tx, const CompanyContext& context, int kind,
                                  qint64 id, const Row& row) {
    switch (static_cast<DocumentKind>(kind)) {
        case DocumentKind::SalesInvoice: {
            SalesInvoicePosting sale;
            sale.invoiceId = id;
            // A sale saved without a customer was a walk-in sale.
            sale.customerId = toInt(row.value("customer_id"));
            if (sale.customerId < 1) {
                sale.customerId = ensureWalkInCustomerTx(tx, context);
            }
            sale.cashAccountId = toInt(row.value("cash_account_id"));
            sale.bankAccountId = toInt(row.value("bank_account_id"));
            sale.subtotal = toDouble(row.value("subtotal"));
            sale.discount = discountOf(row);
            sale.tax = toDouble(row.value("tax"));
            sale.cash = toDouble(row.value("cash"));
            sale.bank = toDouble(row.value("bank"));
            // Worked out from the invoice's item lines, not read from its row; a purchase has no
            // such figure to fill.
            sale.cost = costOfSale(tx, id);
            sale.date = toText(row.value("date"));
            sale.userId = toInt(row.value("posted_by"));
            postSalesInvoiceTx(tx, context, sale);
            return true;
        }
        case DocumentKind::PurchaseInvoice: {
            PurchaseInvoicePosting purchase;
            purchase.invoiceId = id;
            purchase.supplierId = toInt(row.value("supplier_id"));
            purchase.cashAccountId = toInt(row.value("cash_account_id"));
            purchase.bankAccountId = toInt(row.value("bank_account_id"));
            purchase.subtotal = toDouble(row.value("subtotal"));
            purchase.discount = discountOf(row);
            purchase.tax = toDouble(row.value("tax"));
            purchase.cash = toDouble(row.value("cash"));
            purchase.bank = toDouble(row.value("bank"));
            purchase.date = toText(row.value("date"));
            purchase.userId = toInt(row.value("posted_by"));
            postPurchaseInvoiceTx(tx, context, purchase);
            return true;
        }
        case DocumentKind::Voucher:
            // A receipt or payment of no value, which an older version saved,
            // is passed over like one of an unknown type: refused, it would
            // stop every later catch-up until someone mended the row by hand.
            if (!hasVoucherValue(row)) {
                return false;
            }
            // The voucher posting has its own say on whether anything was posted, so its answer is
            // passed on instead of a fixed true.
            return postVoucherTx(tx, context, id, row);
        case DocumentKind::ExpenseVoucher:
            postExpenseVoucherTx(tx, context, id, row);
            return true;
        case DocumentKind::Asset:
            postAssetTx(tx, context, id, row);
            return true;
    }
    // Reached only by a number that matches no kind, since each case above returns.
    return false;
}

}  // namespace wexa
