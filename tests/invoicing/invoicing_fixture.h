#pragma once

#include "invoicing/invoice_line.h"
#include "invoicing/invoice_service.h"
#include "ledger/ledger_fixture.h"

#include <QString>

namespace wexa::test {

// A started tenant with a signed-in administrator, items, and readers of what
// the invoicing services wrote.
class InvoicingFixture : public LedgerFixture {
protected:
    void SetUp() override;

    // An item of the company with that stock in base units, written directly.
    qint64 addItem(const QString& name, double quantity = 0, double purchasePrice = 0,
                   double salePrice = 0, qint64 companyId = 1);
    // A bare purchase invoice row of the current branch, for the batches to refer to.
    qint64 bareInvoice(const QString& table);
    QString branch();
    double number(const QString& sql, const QVariantList& args = {});
    Rows rows(const QString& sql, const QVariantList& args = {});
    qint64 addCustomer(const QString& name, qint64 companyId = 1);
    qint64 addSupplier(const QString& name, qint64 companyId = 1);
    // A default account of company 1 by its key (cash, bank, ...).
    qint64 defaultAccount(const QString& key);
    // Buys the quantity of the item at the unit cost through the purchase
    // service, on a batch when a lot is given; the invoice id.
    qint64 buy(qint64 itemId, double quantity, double unitCost, const QString& lot = {},
               const QString& expiry = {});
    // A walk-in sale paid in cash.
    SalesInvoiceRequest cashSale(const QList<InvoiceLine>& lines) const;
    InvoiceService& invoices() { return InvoiceService::instance(); }
    // A line of the item in its base unit.
    static InvoiceLine line(qint64 itemId, double qty, double price, const QString& name = "صنف");

    // Every entry balances; every branch stock equals the signed sum of its
    // movements; every batch holds what its movements put in and took out,
    // and never less than nothing.
    void expectBooksAndStockSound();

    qint64 userId = 0;
    qint64 supplierId = 0;
};

}  // namespace wexa::test
