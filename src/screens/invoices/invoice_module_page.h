#pragma once

#include "access/app_user.h"
#include "invoicing/invoice_line.h"
#include "screens/invoices/counter_sales_logic.h"
#include "screens/invoices/purchase_invoice_logic.h"

#include <QWidget>

class QTabWidget;

namespace wexa {

class CounterSalesPage;
class PurchaseInvoicePage;

// The sales or purchase module: the new operation, the return and the
// archive, each in a tab.
class InvoiceModulePage : public QWidget {
    Q_OBJECT
public:
    explicit InvoiceModulePage(const AppUser& user, sales::SalesDialogs* dialogs = nullptr,
                               QWidget* parent = nullptr);
    // The purchase module; `dialogs` null: the real ones.
    InvoiceModulePage(const AppUser& user, InvoiceMode mode,
                      purchase::PurchaseDialogs* dialogs = nullptr, QWidget* parent = nullptr);
    InvoiceMode mode() const { return _mode; }
    QTabWidget* tabs() const { return _tabs; }
    // Null when the user may not create sales.
    CounterSalesPage* counter() const { return _counter; }
    // Null when the user may not create purchases, or in the sales module.
    PurchaseInvoicePage* purchases() const { return _purchases; }

private:
    QTabWidget* _tabs;
    CounterSalesPage* _counter = nullptr;
    PurchaseInvoicePage* _purchases = nullptr;
    InvoiceMode _mode = InvoiceMode::sales;
};

}  // namespace wexa
