/*
 * Connects the counter's logic, which knows only the SalesDialogs interface, to real windows. The
 * logic calls an override, the user answers, and the answer comes back as the return value, with
 * an empty optional or false when there is none. The fill methods instead receive a save callback,
 * so that saving can take place while the dialog is still open.
 */
#pragma once

#include "screens/invoices/counter/counter_sales_logic.h"

// A forward declaration is enough, since only a pointer is kept here.
class QWidget;

namespace wexa {

// The real dialogs of the counter.
class WidgetSalesDialogs : public sales::SalesDialogs {
public:
    explicit WidgetSalesDialogs(QWidget* parent) : _parent(parent) {}
    std::optional<sales::SaveChoice> chooseSave(const QString& documentLabel) override;
    bool confirmCreditLimit(const QString& title, const QString& body) override;
    bool confirm(const QString& title, const QString& message, const QString& confirmLabel,
                 bool destructive) override;
    std::optional<Row> pickItem(const QString& title, const Rows& items) override;
    std::optional<Row> pickCustomer(const Rows& customers) override;
    QString print(const sales::SavedInvoice& invoice) override;
    bool fillText(const QString& title, const QString& label, const QString& initial,
                  const QString& cancelLabel, const QString& okLabel,
                  const std::function<bool(const QString&)>& save) override;
    bool fillNewParty(const QString& title, const QString& nameLabel, const QString& phoneLabel,
                      const sales::SaveParty& save) override;
    bool fillNewBankAccount(const sales::SaveBankAccount& save) override;
    std::optional<Row> choosePackage(const Rows& packages) override;
    std::optional<QString> chooseDraft(const QList<sales::DraftTile>& tiles) override;

private:
    // Not owned and never deleted here; it must outlive the calls that open dialogs over it.
    QWidget* _parent;
};

}  // namespace wexa
