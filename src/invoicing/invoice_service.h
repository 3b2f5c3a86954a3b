#pragma once

#include "context/app_settings_service.h"
#include "invoicing/invoice_line.h"
#include "ledger/accounting_service.h"

#include <QList>
#include <QString>

#include <optional>

namespace wexa {

class Transaction;

// A counter sale as the sales screen hands it over. Account ids are ledger
// accounts; a customer id absent or below 1 is an unregistered sale.
struct SalesInvoiceRequest {
    std::optional<qint64> bankAccountId;
    std::optional<qint64> bankPaymentMethodId;
    std::optional<qint64> cashAccountId;
    std::optional<qint64> cashPaymentMethodId;
    std::optional<qint64> customerId;
    double bank = 0;
    double cash = 0;
    double discountAmount = 0;
    // A percentage of the subtotal, 0 to 100, added to the amount.
    double discountPercent = 0;
    double tax = 0;
    QString customerPhone;
    QList<InvoiceLine> lines;
    QString notes;
    QString transferReference;
    qint64 userId = 0;
};

// A counter sale checked and priced, before anything is written.
struct PreparedSale {
    SalesInvoiceRequest request;
    CompanyContext context;
    double subtotal = 0;
    double discount = 0;
    double total = 0;
    double due = 0;
    bool registered = false;
    QString notes;
    QString date;
};

// What writing the sale gave: its row, number and customer, and what its
// entries post.
struct WrittenSale {
    qint64 id = 0;
    qint64 number = 0;
    qint64 customerId = 0;
    SalesInvoicePosting posting;
};

// A supplier's invoice as the purchase screen hands it over.
struct PurchaseInvoiceRequest {
    std::optional<qint64> bankAccountId;
    std::optional<qint64> bankPaymentMethodId;
    std::optional<qint64> cashAccountId;
    std::optional<qint64> cashPaymentMethodId;
    // YYYY-MM-DD (a one-digit month or day is padded); empty means today.
    QString date;
    double bank = 0;
    double cash = 0;
    double discountAmount = 0;
    double tax = 0;
    QList<InvoiceLine> lines;
    QString matchingNotes;
    qint64 supplierId = 0;
    QString transferReference;
    qint64 userId = 0;
};

// A supplier's invoice checked and priced, before anything is written: the
// lines as they are stored (tracked lines' dates padded) and the invoice's date.
struct PreparedPurchase {
    PurchaseInvoiceRequest request;
    QList<InvoiceLine> lines;
    CompanyContext context;
    QString date;
    QString notes;
    double subtotal = 0;
    double total = 0;
    double due = 0;
};

// What writing the purchase gave: its row, and what its entries post with the
// default accounts found while writing it, which the posting reuses.
struct WrittenPurchase {
    qint64 id = 0;
    DefaultAccounts defaults;
    PurchaseInvoicePosting posting;
};

// Saves invoices: each document with its lines, stock movements, batches,
// party balance, payments and journal entries in one transaction, its number
// taken inside it. What follows the commit (the outbox row) can never turn a
// committed save into a failure: its failure is logged and the id returned.
class InvoiceService {
public:
    struct Payments {
        qint64 cashAccount = 0;
        qint64 bankAccount = 0;
        // 0 when that kind is not paid above a cent.
        qint64 cashMethod = 0;
        qint64 bankMethod = 0;
    };

    static InvoiceService& instance();

    // The new sales invoice's id. Refusals are UserErrors with the system's
    // sentence; nothing is written and no number is used by a refused sale.
    qint64 saveSalesInvoice(const SalesInvoiceRequest& request) const;
    // The steps of saveSalesInvoice, which runs writeSaleTx, postSaleTx and
    // notifyCustomerTx in one transaction and finishSale after its commit. The checks, refused
    // with the sale's UserErrors before anything is written:
    PreparedSale prepareSale(const SalesInvoiceRequest& request) const;
    // The invoice, its lines, batches, stock, customer balance and payments.
    WrittenSale writeSaleTx(Transaction& tx, const PreparedSale& sale) const;
    // The sale's journal entries.
    void postSaleTx(Transaction& tx, const PreparedSale& sale, const WrittenSale& written) const;
    // The registered customer's notification and its outbox row, under a
    // savepoint: a failure of its own is logged and undone, never raised.
    void notifyCustomerTx(Transaction& tx, const PreparedSale& sale,
                          const WrittenSale& written) const;
    // After the commit: the invoice's outbox row; a failure is logged, never raised.
    void finishSale(const WrittenSale& written) const;
    // The new purchase invoice's id; refused like a sale.
    qint64 savePurchaseInvoice(const PurchaseInvoiceRequest& request) const;
    // The steps of savePurchaseInvoice, which runs writePurchaseTx and
    // postPurchaseTx in one transaction and finishPurchase after its commit.
    // The checks, refused with the purchase's UserErrors before anything is written:
    PreparedPurchase preparePurchase(const PurchaseInvoiceRequest& request) const;
    // The invoice, its lines, stock, item prices, batches, supplier balance and payments.
    WrittenPurchase writePurchaseTx(Transaction& tx, const PreparedPurchase& purchase) const;
    // The purchase's journal entries.
    void postPurchaseTx(Transaction& tx, const PreparedPurchase& purchase,
                        const WrittenPurchase& written) const;
    // After the commit: the invoice's outbox row; a failure is logged, never raised.
    void finishPurchase(const WrittenPurchase& written) const;

private:
    InvoiceService() = default;

    // The payment method of the account: the given one when it matches the
    // account, company and kind, else the account's first, else a new one.
    static qint64 _resolvePaymentMethodTx(Transaction& tx, const CompanyContext& context,
                                          std::optional<qint64> paymentMethodId, qint64 accountId,
                                          bool isBank);
    static qint64 _ensureWalkInCustomerTx(Transaction& tx, const CompanyContext& context);

    // The cash and bank accounts (given ones, else the defaults) and, for each
    // kind paid above a cent, its payment method.
    static Payments _paymentAccountsTx(Transaction& tx, const CompanyContext& context,
                                       std::optional<qint64> cashAccountId,
                                       std::optional<qint64> cashPaymentMethodId, double cash,
                                       std::optional<qint64> bankAccountId,
                                       std::optional<qint64> bankPaymentMethodId, double bank);
};

}  // namespace wexa
