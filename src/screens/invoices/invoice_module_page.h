#pragma once

#include "access/app_user.h"
#include "invoicing/invoice_line.h"
#include "screens/invoices/counter/counter_sales_logic.h"
#include "screens/invoices/module_party.h"
#include "screens/invoices/purchases/purchase_invoice_logic.h"

#include <QWidget>

#include <memory>

class QTabWidget;

namespace wexa {

class CounterSalesPage;
class InvoiceArchivePage;
class PageHeader;
class PurchaseInvoicePage;
class ReturnInvoicePage;

// The sales or purchase module: the new operation, the return and the
// archive, each in a tab.
class InvoiceModulePage : public QWidget {
    Q_OBJECT
public:
    // `party`: the customer (or supplier) a new operation starts with.
    explicit InvoiceModulePage(const AppUser& user, sales::SalesDialogs* dialogs = nullptr,
                               sales::ModuleParty party = {}, QWidget* parent = nullptr);
    // The purchase module; `dialogs` null: the real ones.
    InvoiceModulePage(const AppUser& user, InvoiceMode mode,
                      purchase::PurchaseDialogs* dialogs = nullptr, sales::ModuleParty party = {},
                      QWidget* parent = nullptr);
    InvoiceMode mode() const { return _mode; }
    QTabWidget* tabs() const { return _tabs; }
    // Null when the user may not create sales.
    CounterSalesPage* counter() const { return _counter; }
    // Null when the user may not create purchases, or in the sales module.
    PurchaseInvoicePage* purchases() const { return _purchases; }
    // Null when the user may not make returns.
    ReturnInvoicePage* returnPage() const { return _return; }
    InvoiceArchivePage* archive() const { return _archive; }

    static constexpr int kReturnTab = 1;
    static constexpr int kArchiveTab = 2;
    // Below this height the header drops its subtitle, so that a till's
    // window keeps its room for the scan field, the lines and the totals.
    static constexpr int kCompactHeight = 760;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The return and archive tabs; `mayEdit`: returns, cancellations and
    // corrections are allowed.
    void addArchiveTabs(const AppUser& user, bool isSales, bool mayEdit,
                        const QString& noReturnMessage);
    void makeArchive();
    // A fresh new operation for the module's party; the permission message
    // for a user who may not create.
    QWidget* makeNewOperation();
    // A new return page with the archive row chosen for a cancellation or a
    // correction, shown at once.
    void openReturn(const Row& row, bool correction);
    void replaceTab(int index, QWidget* page, const QString& label);
    // The header and the tabs, laid out in the same way for both modules.
    void addHeaderAndTabs(const QString& title, const QString& icon);

    PageHeader* _header = nullptr;
    QTabWidget* _tabs;
    ReturnInvoicePage* _return = nullptr;
    InvoiceArchivePage* _archive = nullptr;
    std::unique_ptr<AppUser> _user;
    bool _isSales = true;
    bool _mayEdit = false;
    CounterSalesPage* _counter = nullptr;
    PurchaseInvoicePage* _purchases = nullptr;
    InvoiceMode _mode = InvoiceMode::sales;
    bool _mayCreate = false;
    sales::ModuleParty _party;
    sales::SalesDialogs* _salesDialogs = nullptr;
    purchase::PurchaseDialogs* _purchaseDialogs = nullptr;
};

}  // namespace wexa
