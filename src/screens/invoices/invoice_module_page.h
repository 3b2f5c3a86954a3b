#pragma once

#include "access/app_user.h"
#include "screens/invoices/counter_sales_logic.h"

#include <QWidget>

class QTabWidget;

namespace wexa {

class CounterSalesPage;

// The sales module: the new sale, the return and the archive, each in a tab.
class InvoiceModulePage : public QWidget {
    Q_OBJECT
public:
    explicit InvoiceModulePage(const AppUser& user, sales::SalesDialogs* dialogs = nullptr,
                               QWidget* parent = nullptr);
    QTabWidget* tabs() const { return _tabs; }
    // Null when the user may not create sales.
    CounterSalesPage* counter() const { return _counter; }

private:
    QTabWidget* _tabs;
    CounterSalesPage* _counter = nullptr;
};

}  // namespace wexa
