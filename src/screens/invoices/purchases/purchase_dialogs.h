#pragma once

#include "screens/invoices/receipt/saved_invoice.h"
#include "screens/invoices/shared/quick_create.h"
#include "support/row.h"

#include <QString>

#include <functional>
#include <optional>

namespace wexa::purchase {

using sales::SaveChoice;
using sales::SavedInvoice;
// The item search's query for a typed text; it may run on a worker.
using ItemSearch = std::function<Rows(const QString&)>;

// What writing a quick edit's values answered: written, or refused (the
// reason already shown) with the column at fault when one is.
struct QuickEditSaved {
    bool saved = false;
    QString refusedColumn;
};
using SaveQuickEdit = std::function<QuickEditSaved(const Row& edited)>;

// The dialogs the purchase screen asks; the application shows real ones, the
// tests a scripted fake.
class PurchaseDialogs : public sales::QuickCreateDialogs {
public:
    virtual std::optional<SaveChoice> chooseSave(const QString& documentLabel) = 0;
    bool confirm(const QString& title, const QString& message, const QString& confirmLabel,
                 bool destructive) override = 0;
    // The quick add-supplier and add-bank-account forms; a fake that does
    // not script them answers as a cancelled dialog.
    std::optional<sales::NewPartyInput> askNewParty(const QString& title, const QString& nameLabel,
                                                    const QString& phoneLabel) override;
    std::optional<sales::NewBankAccountInput> askNewBankAccount() override;
    virtual std::optional<Row> pickSupplier(const Rows& suppliers) = 0;
    // The item search, opened on `keyword` over `items`, asking `search` for
    // each text typed; `addNew` makes a new item and gives its row, which the
    // search then returns as the chosen one.
    virtual std::optional<Row> pickItem(const Rows& items, const QString& keyword,
                                        const std::function<std::optional<Row>()>& addNew,
                                        const ItemSearch& search) = 0;
    // The add-medicine form: the item row with `_pharmacy_profile` and
    // `_purchase_batch_defaults`, or nothing.
    virtual std::optional<Row> addMedicine() = 0;
    // The same form kept open until `save` takes its row (a refusal keeps
    // what was typed); true when saved. By default asked once, saved once.
    virtual bool fillNewMedicine(const std::function<bool(const Row&)>& save);
    // The quick edit of an `items` row, kept open until `save` writes its
    // edited values: a refusal keeps every value typed, the keys in the field
    // of the refused column; true when saved.
    virtual bool quickEditItem(const Row& item, const SaveQuickEdit& save) = 0;
    // Empty when printed, else the failure's text.
    virtual QString print(const SavedInvoice& invoice) = 0;
};

}  // namespace wexa::purchase
