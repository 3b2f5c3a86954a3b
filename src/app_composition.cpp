#include "app_composition.h"

#include "customers/customer_account_service.h"
#include "ledger/accounting_service.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "screens/frame/app_root_view.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/reports/reports_view.h"
#include "screens/shell/generic_table_view.h"
#include "screens/shell/main_shell_view.h"
#include "screens/shell/shell_pages.h"
#include "screens/shell/system_settings_logic.h"
#include "screens/stock/stores_view.h"
#include "screens/vouchers/voucher_views.h"

#include <QPointer>

namespace wexa {

namespace {

class CustomerAccounts : public CustomerLoginProvisioner {
public:
    QList<ProvisionedLogin> provisionMissingCustomerAccounts() override {
        QList<ProvisionedLogin> logins;
        for (const auto& account :
             CustomerAccountService::instance().provisionMissingCustomerAccounts()) {
            logins.append({account.username, account.temporaryPassword});
        }
        return logins;
    }
};

QWidget* vouchersPage(const AppUser& signedIn) {
    return new VoucherModulePage(signedIn);
}

// The stores screen's tabs are the generic table screen over their tables.
QWidget* storesPage(const AppUser& signedIn) {
    return new InventoryManagementPage(signedIn, [](const StoreTab& tab, const AppUser& user) {
        return new GenericTablePage(tab.title, TableRegistry::byNames(tab.tables), tab.readOnly,
                                    user, tab.permissionPrefix);
    });
}

}  // namespace

void composeApplication(WexaApp& app) {
    // Vouchers, expense vouchers and assets entered through the table screens
    // are posted by the ledger in the repository's insert transaction.
    GenericRepository::instance().setPostingHook(&AccountingService::instance());
    static CustomerAccounts customerAccounts;
    CustomerLoginProvisioner::install(&customerAccounts);
    QPointer<WexaApp> root(&app);
    app.setMainShellFactory(
        [root](const AppUser& user, std::function<void()> onLogout, QWidget* parent) {
            // A saved appearance takes effect in the whole application at once.
            auto settingsSaved = [root] {
                if (root)
                    root->state().refreshSettings();
            };
            auto pages = standardShellPages(settingsSaved);
            pages.insert(QStringLiteral("sales"), [](const AppUser& signedIn) -> QWidget* {
                return new InvoiceModulePage(signedIn);
            });
            pages.insert(QStringLiteral("purchases"), [](const AppUser& signedIn) -> QWidget* {
                return new InvoiceModulePage(signedIn, InvoiceMode::purchase);
            });
            // The finance page shows the reports until its hub is built.
            pages.insert(QStringLiteral("accounting_center"),
                         [](const AppUser&) -> QWidget* { return new OfficialReportsPage; });
            // The payments hub's vouchers section, until the hub itself exists.
            pages.insert(QStringLiteral("payments_center"), vouchersPage);
            pages.insert(QStringLiteral("inventory"), storesPage);
            return new MainShell(user, std::move(onLogout), std::move(pages), parent);
        });
}

}  // namespace wexa
