#pragma once

#include "invoicing/invoice_line.h"
#include "screens/invoices/receipt/receipt_snapshot.h"
#include "screens/invoices/shared/invoice_save_flow.h"

#include <QList>
#include <QString>

namespace wexa::sales {

// What was saved, as the receipt knows it.
struct SavedInvoice {
    qint64 id = 0;
    QString number;
    QString date;
    QList<InvoiceLine> lines;
    double total = 0;
    // Frozen before the save, then given the saved number and date.
    receipt::InvoicePrintSnapshot snapshot;
    // The held draft the sale was made from (the counter's).
    QString draftId;

    // The invoice prepared before the save, with its stored id, number and
    // date, on its receipt too.
    SavedInvoice stored(const SavedIdentity& identity) const {
        SavedInvoice saved = *this;
        saved.id = identity.id;
        saved.number = identity.number;
        saved.date = identity.date;
        saved.snapshot = snapshot.copyWith(
            identity.date.isEmpty() ? snapshot.dateText : identity.date, identity.number);
        return saved;
    }

    // The number and date the page showed when the save began.
    SavedIdentity shown() const { return {id, number, date}; }
};

}  // namespace wexa::sales
