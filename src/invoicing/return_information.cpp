// What is left of an invoice to return: the one definition that the return
// screen, the return save and the deletion all compute their amounts from.
#include "db/app_database.h"
#include "invoicing/invoice_return_service.h"
#include "invoicing/pharmacy_unit_texts.h"
#include "invoicing/return_texts.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <utility>

namespace wexa {
namespace {

// Besides comparing quantities, this is the limit below which a subtotal or an invoiced quantity
// counts as zero and is not divided by.
constexpr double kQuantityTolerance = kStockTolerance;

// Table and column names for one kind of invoice. They are spliced into the SQL text with arg(),
// not bound as values, so they must stay fixed literals from the code.
struct Tables {
    const char* invoices;
    const char* returns;
    const char* invoiceLines;
    const char* returnLines;
    const char* invoiceKey;  // of the invoice lines
    const char* returnKey;   // of the return lines
};

// The initialisers go by position and all six fields have the same type, so two swapped names
// would compile and only show up as a wrong query.
const Tables kSales{"sales_invoices",     "sales_returns",    "sales_invoice_items",
                    "sales_return_items", "sales_invoice_id", "sales_return_id"};
const Tables kPurchase{"purchase_invoices",     "purchase_returns",    "purchase_invoice_items",
                       "purchase_return_items", "purchase_invoice_id", "purchase_return_id"};

const Tables& tablesOf(bool isSales) {
    return isSales ? kSales : kPurchase;
}

// The answer for an id below 1, where no query is run. It has no account ids and no returned or
// remaining discount and tax, so it holds fewer keys than a row from financialInfo.
Row zeroFinancialInfo() {
    Row info;
    for (const char* key :
         {"original_total", "original_subtotal", "original_discount", "original_tax",
          "original_cash", "original_bank", "original_due", "returned_total", "returned_cash",
          "returned_bank", "returned_due", "remaining_value", "remaining_cash", "remaining_bank",
          "remaining_due"}) {
        info.append(key, 0.0);
    }
    return info;
}

double number(const Row& row, const QString& column) {
    return toDoubleCommaAsGrouping(row.value(column));
}

// Keeps a remainder from turning negative when more was returned than invoiced: 100 - 120 gives 0,
// not -20.
double notBelowZero(double value) {
    return std::max(value, 0.0);
}

// The header discount in money: an amount plus a percentage of the subtotal.
const QString kDiscountSql = QStringLiteral(
    "COALESCE(discount_amount, 0) + COALESCE(subtotal, 0) * COALESCE(discount_percent, 0) / 100.0");

}  // namespace

InvoiceReturnService& InvoiceReturnService::instance() {
    static InvoiceReturnService service;
    return service;
}

// Reads outside any transaction of the caller. An id below 1 gives zeros, while a valid id with no
// invoice behind it makes financialInfo throw UserError, so callers must expect both outcomes.
Row InvoiceReturnService::getReturnFinancialInfo(qint64 invoiceId, bool isSales) const {
    if (invoiceId < 1) {
        return zeroFinancialInfo();
    }
    return financialInfo(AppDatabase::instance().db(), invoiceId, isSales);
}

// The same figures read through the caller's transaction, so returns which that transaction has
// already written are counted. A save or deletion that decides on these amounts should use this
// variant.
Row InvoiceReturnService::getReturnFinancialInfoTx(Transaction& tx, qint64 invoiceId,
                                                   bool isSales) const {
    if (invoiceId < 1) {
        return zeroFinancialInfo();
    }
    return financialInfo(tx, invoiceId, isSales);
}

// The total less all returns, clamped at zero. An id below 1 gives 0, and a missing invoice
// throws.
double InvoiceReturnService::getAvailableRefund(qint64 invoiceId, bool isSales) const {
    return toDouble(getReturnFinancialInfo(invoiceId, isSales).value("remaining_value"));
}

// An empty list means either an id below 1 or an invoice without lines. A missing invoice throws
// instead, because returnableItems reads the financial figures first.
Rows InvoiceReturnService::getReturnableItems(qint64 invoiceId, bool isSales) const {
    if (invoiceId < 1) {
        return {};
    }
    return returnableItems(AppDatabase::instance().db(), invoiceId, isSales);
}

Rows InvoiceReturnService::getReturnableItemsTx(Transaction& tx, qint64 invoiceId,
                                                bool isSales) const {
    if (invoiceId < 1) {
        return {};
    }
    return returnableItems(tx, invoiceId, isSales);
}

// Reads the invoice header and the sum of its returns, then fills the row in three passes:
// original_, returned_ and remaining_ keys. The last pass reads the first two back from the row,
// so it must come after them. With a total of 500 and returns of 120 and 80, remaining_value is
// 300.
Row InvoiceReturnService::financialInfo(const SqlExecutor& db, qint64 invoiceId,
                                        bool isSales) const {
    const Tables& tables = tablesOf(isSales);
    // NULL amounts are read as 0 so the subtractions below work on numbers. The discount is
    // calculated in money: an amount of 10 plus 5 percent of a subtotal of 200 gives 20.
    const Rows invoices = db.rawQuery(
        QStringLiteral("SELECT COALESCE(total, 0) AS total, COALESCE(subtotal, 0) AS subtotal, "
                       "%1 AS discount, COALESCE(tax, 0) AS tax, COALESCE(cash, 0) AS cash, "
                       "COALESCE(bank, 0) AS bank, COALESCE(account_due, 0) AS due, "
                       "cash_account_id, bank_account_id FROM %2 WHERE id = ? LIMIT 1")
            .arg(kDiscountSql, QLatin1String(tables.invoices)),
        {invoiceId});
    if (invoices.isEmpty()) {
        throw UserError(return_text::kOriginalInvoiceNotFound);
    }
    const Row& invoice = invoices.first();
    // An aggregate without GROUP BY yields one row even when the invoice has no returns, so
    // value(0) finds a row. SUM is NULL in that case, and the outer COALESCE turns it into 0.
    const Row returned =
        db.rawQuery(
              QStringLiteral(
                  "SELECT COALESCE(SUM(COALESCE(total, 0)), 0) AS total, "
                  "COALESCE(SUM(COALESCE(refund_cash, 0)), 0) AS cash, "
                  "COALESCE(SUM(COALESCE(refund_bank, 0)), 0) AS bank, "
                  "COALESCE(SUM(COALESCE(due_reduction, 0)), 0) AS due, "
                  "COALESCE(SUM(%1), 0) AS discount, COALESCE(SUM(COALESCE(tax, 0)), 0) AS tax "
                  "FROM %2 WHERE original_invoice_id = ?")
                  .arg(kDiscountSql, QLatin1String(tables.returns)),
              {invoiceId})
            .value(0);

    using Figure = std::pair<const char*, const char*>;
    // Each pair is the key in the result and the column alias in the query above; a renamed alias
    // has to be changed here too.
    static const Figure kOriginal[] = {{"original_total", "total"},
                                       {"original_subtotal", "subtotal"},
                                       {"original_discount", "discount"},
                                       {"original_tax", "tax"},
                                       {"original_cash", "cash"},
                                       {"original_bank", "bank"},
                                       {"original_due", "due"}};
    static const Figure kReturned[] = {{"returned_total", "total"},       {"returned_cash", "cash"},
                                       {"returned_bank", "bank"},         {"returned_due", "due"},
                                       {"returned_discount", "discount"}, {"returned_tax", "tax"}};
    Row info;
    for (const auto& [key, column] : kOriginal) {
        info.append(key, number(invoice, column));
    }
    for (const auto& [key, column] : kReturned) {
        info.append(key, number(returned, column));
    }
    // The figure "value" is the one whose name differs from its source: remaining_value comes from
    // original_total and returned_total. Each figure is clamped on its own, so the parts need not
    // add up to remaining_value. If 100 was paid in cash and refunded by bank, remaining_value and
    // remaining_bank are 0 while remaining_cash stays 100.
    for (const char* figure : {"value", "cash", "bank", "due", "discount", "tax"}) {
        const QString name = QLatin1String(figure);
        const QString source = name == QLatin1String("value") ? QStringLiteral("total") : name;
        info.append(QStringLiteral("remaining_") + name,
                    notBelowZero(toDouble(info.value(QStringLiteral("original_") + source)) -
                                 toDouble(info.value(QStringLiteral("returned_") + source))));
    }
    // The ids pass through trimmed text, so spaces around a stored id do not matter.
    info.append("cash_account_id", toInt(toText(invoice.value("cash_account_id")).trimmed()));
    info.append("bank_account_id", toInt(toText(invoice.value("bank_account_id")).trimmed()));
    return info;
}

// Gives one row per item, not per invoice line, with quantities in the base unit. Lines of one
// item at different prices share an average: 2 at 10 and 3 at 20 give 80 / 5 = 16.
Rows InvoiceReturnService::returnableItems(const SqlExecutor& db, qint64 invoiceId,
                                           bool isSales) const {
    const Row info = financialInfo(db, invoiceId, isSales);
    const double subtotal = toDouble(info.value("original_subtotal"));
    // Spreads the header discount and tax evenly over the items. A subtotal of 200 and a total of
    // 180 give 0.9, so a gross price of 16 becomes 14.4. A subtotal near zero cannot be divided
    // by, and the prices then stay as they are.
    const double netFactor = std::fabs(subtotal) > kQuantityTolerance
                                 ? toDouble(info.value("original_total")) / subtotal
                                 : 1.0;
    const Tables& tables = tablesOf(isSales);
    // COALESCE passes over NULL only, so a stored base quantity of 0 is taken as it is and does
    // not fall through to the next column.
    const QString quantity =
        isSales ? QStringLiteral("COALESCE(l.base_quantity, l.quantity, 0)")
                : QStringLiteral("COALESCE(l.base_quantity, l.pieces_added, l.quantity, 0)");
    // A purchase line with a purchase unit quantity is valued in that unit: 2 boxes at 50 make
    // 100. Otherwise its base quantity times the price is used. The %1 is filled here, before the
    // text goes into the larger query.
    const QString value = isSales ? QStringLiteral("COALESCE(l.quantity, 0) * COALESCE(l.price, 0)")
                                  : QStringLiteral(
                                        "CASE WHEN COALESCE(l.purchase_unit_qty, 0) > 0 "
                                        "THEN l.purchase_unit_qty * "
                                        "COALESCE(l.purchase_unit_price, l.price, 0) ELSE %1 * "
                                        "COALESCE(l.price, 0) END")
                                        .arg(quantity);
    // The quantities are counted in the item's base unit. Lines counted in
    // their own unit (a box with no smaller unit, say) show that unit's
    // name; otherwise the base unit is named as the item's units name it:
    // the medicine card's, a pill for a medicine, else the item's own unit.
    const QString ownUnit = isSales ? QStringLiteral("COALESCE(l.sale_unit_name, '')")
                                    : QStringLiteral("COALESCE(l.purchase_unit_name, '')");
    // Compared with the base quantity in the query below: a line of 3 boxes with base quantity 3
    // is counted in boxes, one of 2 boxes with base quantity 20 is not.
    const QString ownQuantity =
        isSales ? QStringLiteral("COALESCE(l.quantity, 0)")
                : QStringLiteral("COALESCE(l.purchase_unit_qty, l.quantity, 0)");
    // The lines' own unit name is used only if they all share one non-empty name and each own
    // quantity matches its base quantity. The parameters are numbered because they appear in the
    // SQL in another order than in the list. The left joins keep lines whose item or medicine card
    // is absent, and first_line keeps the order of the invoice.
    const Rows lines = db.rawQuery(
        QStringLiteral(
            "SELECT l.item_id AS item_id, COALESCE(i.name, '') AS name, "
            "CASE WHEN MIN(%5) = MAX(%5) AND MIN(%5) <> '' "
            "AND MAX(ABS(%1 - %6)) <= " WEXA_SQL_STOCK_TOLERANCE " THEN MIN(%5) "
            "WHEN COALESCE(p.base_unit_name, '') <> '' THEN p.base_unit_name "
            "WHEN COALESCE(p.is_medicine, 0) = 1 THEN ?3 "
            "WHEN COALESCE(i.purchase_unit_name, '') <> '' THEN i.purchase_unit_name "
            "ELSE ?1 END AS unit_name, "
            "SUM(%1) AS original_qty, SUM(%2) AS line_value, MIN(l.id) AS first_line "
            "FROM %3 l LEFT JOIN items i ON i.id = l.item_id "
            "LEFT JOIN pharmacy_drug_profiles p ON p.item_id = l.item_id "
            "WHERE l.%4 = ?2 GROUP BY l.item_id, i.name, p.base_unit_name, p.is_medicine, "
            "i.purchase_unit_name ORDER BY first_line")
            .arg(quantity, value, QLatin1String(tables.invoiceLines),
                 QLatin1String(tables.invoiceKey), ownUnit, ownQuantity),
        {shared_text::kPieceUnit, invoiceId, pharmacy_unit_text::kPillUnit});
    // Return lines know only their return, so the join through its header finds those of this
    // invoice. Every earlier return is summed per item, again in base units.
    const Rows returnedRows =
        db.rawQuery(QStringLiteral("SELECT ri.item_id AS item_id, "
                                   "SUM(COALESCE(ri.base_quantity, ri.quantity, 0)) AS quantity "
                                   "FROM %1 ri JOIN %2 r ON r.id = ri.%3 "
                                   "WHERE r.original_invoice_id = ? GROUP BY ri.item_id")
                        .arg(QLatin1String(tables.returnLines), QLatin1String(tables.returns),
                             QLatin1String(tables.returnKey)),
                    {invoiceId});
    // The query groups by item id, so no insert overwrites another item's quantity. An item with
    // no earlier return is absent and reads as 0 below.
    QHash<qint64, double> returned;
    for (const Row& row : returnedRows) {
        returned.insert(toInt(toText(row.value("item_id")).trimmed()), number(row, "quantity"));
    }

    Rows items;
    for (const Row& line : lines) {
        const qint64 itemId = toInt(toText(line.value("item_id")).trimmed());
        const double original = number(line, "original_qty");
        const double previous = returned.value(itemId, 0.0);
        const bool counted = original > kQuantityTolerance;
        // With no real quantity there is nothing to divide by; the item is still listed, with both
        // prices 0.
        const double grossPrice = counted ? number(line, "line_value") / original : 0.0;
        // The price key is the net one, after the header discount and tax, and gross_price is the
        // one before them. An original quantity of 10 with 4 returned leaves 6 remaining.
        items.append(Row{{"item_id", itemId},
                         {"name", toText(line.value("name"))},
                         {"original_qty", original},
                         {"prev_returned", previous},
                         {"remaining", notBelowZero(original - previous)},
                         {"gross_price", grossPrice},
                         {"price", counted ? grossPrice * netFactor : 0.0},
                         {"unit_name", toText(line.value("unit_name"))}});
    }
    return items;
}

}  // namespace wexa
