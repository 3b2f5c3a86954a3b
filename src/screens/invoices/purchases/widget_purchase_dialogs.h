/*
 * Declares the widget-backed version of the PurchaseDialogs interface, so that the purchase screen
 * can ask its questions without knowing about widgets. The object holds no state besides the
 * parent widget, so its methods can be called in any order.
 */
#pragma once

#include "screens/invoices/purchases/purchase_dialogs.h"

class QWidget;

namespace wexa {

// The real dialogs of the purchase screen.
class WidgetPurchaseDialogs : public purchase::PurchaseDialogs {
public:
    explicit WidgetPurchaseDialogs(QWidget* parent) : _parent(parent) {}
    std::optional<purchase::SaveChoice> chooseSave(const QString& documentLabel) override;
    bool confirm(const QString& title, const QString& message, const QString& confirmLabel,
                 bool destructive) override;
    std::optional<Row> pickSupplier(const Rows& suppliers) override;
    std::optional<Row> pickItem(const Rows& items, const QString& keyword,
                                const std::function<std::optional<Row>()>& addNew,
                                const purchase::ItemSearch& search) override;
    std::optional<Row> addMedicine() override;
    bool fillNewMedicine(const std::function<bool(const Row&)>& save) override;
    bool quickEditItem(const Row& item, const purchase::SaveQuickEdit& save) override;
    bool fillNewParty(const QString& title, const QString& nameLabel, const QString& phoneLabel,
                      const sales::SaveParty& save) override;
    bool fillNewBankAccount(const sales::SaveBankAccount& save) override;
    QString print(const purchase::SavedInvoice& invoice) override;

private:
    // Not owned. It is handed to the dialogs, the shared helpers and the print port alike, so the
    // widget must outlive the calls made here.
    QWidget* _parent;
};

}  // namespace wexa
