#pragma once

#include "screens/invoices/receipt/saved_invoice.h"
#include "screens/invoices/shared/quick_create.h"
#include "support/row.h"

#include <QList>
#include <QString>

#include <functional>

#include <optional>

namespace wexa::sales {

// One held draft as the phone's drafts sheet lists it.
struct DraftTile {
    QString id;
    QString title;
    QString detail;  // lines " بنود • " sum
    bool current = false;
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
    // The same forms kept open until `save` takes what they hold; by default
    // asked once and saved once.
    virtual bool fillNewParty(const QString& title, const QString& nameLabel,
                              const QString& phoneLabel, const SaveParty& save);
    virtual bool fillNewBankAccount(const SaveBankAccount& save);
    // The one-field text dialog kept open until `save` takes the text (a
    // refusal, or a No to its question, keeps the text typed); true once
    // saved. By default asked once and saved once.
    virtual bool fillText(const QString& title, const QString& label, const QString& initial,
                          const QString& cancelLabel, const QString& okLabel,
                          const std::function<bool(const QString&)>& save);
    virtual std::optional<Row> choosePackage(const Rows& packages);
    // The phone's drafts sheet: the id of the tile chosen; none when closed.
    virtual std::optional<QString> chooseDraft(const QList<DraftTile>& tiles);
};

}  // namespace wexa::sales
