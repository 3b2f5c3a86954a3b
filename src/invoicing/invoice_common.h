#pragma once

// What the sales and purchase saves share: their payment rows, the accounts
// and payment methods they resolve, and the outbox step after the commit.

#include "context/app_settings_service.h"
#include "invoicing/invoice_line.h"
#include "support/row.h"

#include <QString>

#include <optional>

namespace wexa {

class Transaction;

namespace invoicing {

// An amount a person typed is usable when it is a real number not below 0.
bool isUsableAmount(double value);

// The store a line moves stock in: 0 (none chosen) is the main store, 1,
// and any other id must be a store of the company, so the movement and the
// stock it feeds always name the same, existing store.
qint64 lineStoreTx(Transaction& tx, const CompanyContext& context, qint64 storeId);

struct PaymentRow {
    QString referenceType;
    qint64 referenceId = 0;
    QString method;
    qint64 paymentMethodId = 0;  // 0 is stored as NULL
    qint64 accountId = 0;
    double amount = 0;
    QString date;
    qint64 userId = 0;
};

void insertPaymentTx(Transaction& tx, const CompanyContext& context, const PaymentRow& payment);

// The given columns of the lines' items of the company, one query for all
// lines; an item of another company is absent. Each row starts with `id`.
Rows readCompanyItemsTx(Transaction& tx, const QList<InvoiceLine>& lines, qint64 companyId,
                        const QString& columns);

}  // namespace invoicing
}  // namespace wexa
