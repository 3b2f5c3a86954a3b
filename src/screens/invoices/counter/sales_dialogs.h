#pragma once

#include "invoicing/invoice_line.h"
#include "screens/invoices/receipt/receipt_snapshot.h"
#include "support/row.h"

#include <QList>
#include <QString>

#include <optional>

namespace wexa::sales {

enum class SaveChoice { Save, SaveAndPrint };

// One held draft as the phone's drafts sheet lists it.
struct DraftTile {
    QString id;
    QString title;
    QString detail;  // lines " بنود • " sum
    bool current = false;
};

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
};

// What the quick-create dialogs return.
struct NewPartyInput {
    QString name;
    QString phone;
};
struct NewBankAccountInput {
    QString name;
    QString code;
    QString details;
};

// The dialogs the counter asks; the application shows real ones, the tests a
// scripted fake.
class SalesDialogs {
public:
    virtual ~SalesDialogs() = default;
    virtual std::optional<SaveChoice> chooseSave(const QString& documentLabel) = 0;
    virtual bool confirmCreditLimit(const QString& title, const QString& body) = 0;
    virtual bool confirm(const QString& title, const QString& message, const QString& confirmLabel,
                         bool destructive) = 0;
    virtual std::optional<Row> pickItem(const QString& title, const Rows& items) = 0;
    virtual std::optional<Row> pickCustomer(const Rows& customers) = 0;
    // Empty when printed, else the failure's text.
    virtual QString print(const SavedInvoice& invoice) = 0;
    // A one-field text dialog (the draft's new title); none when cancelled.
    // The answers below default to a cancelled dialog for fakes that do not
    // script them.
    virtual std::optional<QString> askText(const QString& title, const QString& label,
                                           const QString& initial, const QString& cancelLabel,
                                           const QString& okLabel);
    // The quick add-customer (or supplier) dialog; none unless saved.
    virtual std::optional<NewPartyInput> askNewParty(const QString& title, const QString& nameLabel,
                                                     const QString& phoneLabel);
    virtual std::optional<NewBankAccountInput> askNewBankAccount();
    virtual std::optional<Row> choosePackage(const Rows& packages);
    // The phone's drafts sheet: the id of the tile chosen; none when closed.
    virtual std::optional<QString> chooseDraft(const QList<DraftTile>& tiles);
};

}  // namespace wexa::sales
