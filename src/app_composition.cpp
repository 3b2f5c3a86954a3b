/*
 * Connects the services and screens that otherwise do not know each other. composedRootView
 * prepares the process, creates the root view and hands it to composeApplication, which installs
 * the application-wide hooks and gives the view two factories, one for the customer portal and one
 * for the staff shell. The shell factory fills a map from page keys to builders, and each builder
 * receives the signed-in user when its page is made. The two hub pages go one level deeper, with
 * their own sections given as a build function and a reload function.
 */
#include "app_composition.h"

#include "customers/customer_account_service.h"
#include "ledger/accounting_service.h"
#include "records/document_posting_hook.h"
#include "records/table_registry.h"
#include "screens/accounting/accounting_audit_page.h"
#include "screens/accounting/accounting_center_page.h"
#include "screens/accounting/companies_fiscal_years_page.h"
#include "screens/accounting/hub_screens.h"
#include "screens/accounting/payments_center_page.h"
#include "screens/accounting/treasury_page.h"
#include "screens/entities/official_entity_crud_page.h"
#include "screens/frame/wexa_app.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/opening/opening_setup_page.h"
#include "screens/partners/partners_page.h"
#include "screens/payment_review/customer_payment_review_page.h"
#include "screens/pharmacy/pharmacy_medicines_page.h"
#include "screens/portal/customer_portal_page.h"
#include "screens/reports/official_reports_page.h"
#include "screens/shell/customer_login_provisioner.h"
#include "screens/shell/generic_table_page.h"
#include "screens/shell/main_shell.h"
#include "screens/shell/shell_pages.h"
#include "screens/statements/official_entity_statement_page.h"
#include "screens/stock/inventory_management_page.h"
#include "screens/users/official_users_permissions_page.h"
#include "screens/vouchers/voucher_module_page.h"
#include "support/freed_memory.h"
#include "ui/key_conventions.h"
#include "ui/keyboard_focus.h"
#include "ui/paragraph_direction.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>

namespace wexa {

namespace {

// Adapts CustomerAccountService to the interface the shell asks for, so the shell's own code needs
// no knowledge of that service.
class CustomerAccounts : public CustomerLoginProvisioner {
public:
    QList<ProvisionedLogin> provisionMissingCustomerAccounts() override {
        QList<ProvisionedLogin> logins;
        for (const auto& account :
             CustomerAccountService::instance().provisionMissingCustomerAccounts()) {
            // Only the login name and the temporary password are passed on, not the whole account.
            logins.append({account.username, account.temporaryPassword});
        }
        return logins;
    }
};

// Serves as the table builder of both hubs and of the companies page. No parent is given here, so
// whoever receives the page has to place it in a widget or delete it.
QWidget* tablePage(const TablePageRequest& request) {
    return new GenericTablePage(request.title, TableRegistry::byNames(request.tables),
                                request.readOnly, request.user, request.permissionPrefix);
}

// Builds the accounting hub from section keys and pairs of functions. The signed-in user is
// captured by value because the builders can run after this function has returned and its
// reference is gone.
QWidget* financeHub(const AppUser& signedIn) {
    HubScreens screens;
    screens.tables = tablePage;
    // The unchecked cast holds because tablePage, set just above, makes GenericTablePage objects
    // only. Another table builder would need another reload function.
    screens.reloadTable = [](QWidget* page) { static_cast<GenericTablePage*>(page)->load(); };
    // In each pair the first function makes the page and the second brings it up to date. The
    // second casts without a check, so both must name the same page class and have to be changed
    // together.
    screens.sections.insert(
        QStringLiteral("reports"),
        {[] { return new OfficialReportsPage; },
         [](QWidget* page) { static_cast<OfficialReportsPage*>(page)->logic().refreshAll(); }});
    screens.sections.insert(
        QStringLiteral("partners"),
        {[signedIn] { return new PartnersPage(signedIn); },
         [](QWidget* page) { static_cast<PartnersPage*>(page)->logic().load(); }});
    screens.sections.insert(
        QStringLiteral("audit"),
        {[] { return new AccountingAuditPage; },
         [](QWidget* page) { static_cast<AccountingAuditPage*>(page)->logic().run(); }});
    screens.sections.insert(QStringLiteral("treasury"),
                            {[signedIn] { return new TreasuryPage(signedIn); },
                             [](QWidget* page) { static_cast<TreasuryPage*>(page)->restart(); }});
    screens.sections.insert(QStringLiteral("opening_setup"),
                            {[signedIn] { return new OpeningSetupPage(signedIn); },
                             [](QWidget* page) { static_cast<OpeningSetupPage*>(page)->load(); }});
    return new AccountingCenterPage(signedIn, screens);
}

// Follows the same pairing as financeHub: the reload function of a section may only be given the
// page its own builder made.
QWidget* paymentsHub(const AppUser& signedIn) {
    HubScreens screens;
    screens.tables = tablePage;
    screens.sections.insert(
        QStringLiteral("vouchers"),
        {[signedIn] { return new VoucherModulePage(signedIn); },
         [](QWidget* page) { static_cast<VoucherModulePage*>(page)->showForm(); }});
    screens.sections.insert(
        QStringLiteral("customer_payments"),
        {[signedIn] { return new CustomerPaymentReviewPage(signedIn); },
         [](QWidget* page) { static_cast<CustomerPaymentReviewPage*>(page)->reload(); }});
    // Made without recordsNavigation, unlike the customers, suppliers and employees pages that
    // come from recordsPage.
    screens.sections.insert(
        QStringLiteral("expenses"),
        {[signedIn] { return new OfficialEntityCrudPage(expensesRecordsConfig(), signedIn); },
         [](QWidget* page) { static_cast<OfficialEntityCrudPage*>(page)->load(true); }});
    return new PaymentsCenterPage(signedIn, screens);
}

// Where the records' quick actions lead: the party's statement, a new
// invoice for the party, or a voucher for it.
EntityRecordsNavigation recordsNavigation() {
    EntityRecordsNavigation navigation;
    navigation.openStatement = [](const AppUser&, const QString& entityKind, qint64 partyId,
                                  const QString& partyName, int tab) -> QWidget* {
        return new OfficialEntityStatementPage(entityKind, partyId, partyName, tab);
    };
    navigation.openInvoices = [](const AppUser& user, InvoiceMode mode, qint64 partyId,
                                 const QString& partyName) -> QWidget* {
        // An id of 0 or below means that no stored party was chosen. The invoice then starts with
        // the name alone: 0 and "Ali" give no id and the name "Ali".
        const sales::ModuleParty party(partyId > 0 ? std::optional<qint64>(partyId) : std::nullopt,
                                       partyName);
        // Purchases go through the constructor that takes a mode; every other mode falls to the
        // one without it.
        if (mode == InvoiceMode::purchase)
            return new InvoiceModulePage(user, InvoiceMode::purchase, nullptr, party);
        return new InvoiceModulePage(user, nullptr, party);
    };
    navigation.openVouchers = [](const AppUser& user, const QString& entityType, qint64 partyId,
                                 const QString& partyName, const QString& voucherType) -> QWidget* {
        // The voucher form opens with the party and the voucher type already filled in from the
        // record.
        return new VoucherModulePage(user,
                                     VoucherPresets{entityType, partyId, partyName, voucherType});
    };
    return navigation;
}

// Takes the function that makes the configuration, not its result, so the configuration is built
// afresh each time a page is opened.
ShellPageBuilder recordsPage(EntityRecordsConfig (*config)()) {
    return [config](const AppUser& signedIn) -> QWidget* {
        return new OfficialEntityCrudPage(config(), signedIn, recordsNavigation());
    };
}

// The stores screen's tabs are the generic table screen over their tables.
QWidget* storesPage(const AppUser& signedIn) {
    // The stores page decides when a tab's table is needed and calls back with the tab; the table
    // then takes its title, read-only state and permission prefix from that tab.
    return new InventoryManagementPage(signedIn, [](const StoreTab& tab, const AppUser& user) {
        return new GenericTablePage(tab.title, TableRegistry::byNames(tab.tables), tab.readOnly,
                                    user, tab.permissionPrefix);
    });
}

}  // namespace

WexaApp* composedRootView(QWidget* parent) {
    // The platform's accessibility bridge is otherwise set up as the event
    // loop starts, where it waits for its connection to the session bus, made
    // by a thread of its own; set up before the start-up's workers begin, that
    // thread has the cores to itself.
    QAccessible::isActive();
    // What the interface's thread allocates up to the sign-in's paint, its
    // window's backing store with it.
    constexpr std::size_t kFirstScreenBytes = std::size_t{8} << 20;
    // Comes before the prefault and before anything that could start a worker. composeApplication
    // calls it again because that function can also be entered on its own.
    boundAllocatorArenas();
    // 8 shifted left by 20 bits is 8,388,608 bytes, that is 8 MiB.
    prefaultArena(kFirstScreenBytes);
    auto* app = new WexaApp(parent);
    // Done before the view is returned, so the host never holds one whose factories are not set.
    composeApplication(*app);
    return app;
}

void composeApplication(WexaApp& app) {
    // Before the screens start their workers: a worker's freed report rows
    // would otherwise stay resident in an arena of its own.
    boundAllocatorArenas();
    // The cast gives null when there is no application object or it is not a widget application.
    // The three input conventions are then skipped, and the rest of the composition still takes
    // place.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        installWheelGuard(application);
        installKeyConventions(application);
        installParagraphDirections(application);
    }
    // Vouchers, expense vouchers and assets entered through the table screens
    // are posted by the ledger in the repository's insert transaction.
    DocumentPostingHook::install(&AccountingService::instance());
    // Handed over by address, so it must outlive this call; being static, it is also the same
    // object if the composition runs more than once.
    static CustomerAccounts customerAccounts;
    CustomerLoginProvisioner::install(&customerAccounts);
    app.setCustomerPortalFactory(
        [](const AppUser& user, std::function<void()> onLogout, QWidget* parent) -> QWidget* {
            return new CustomerPortalPage(user, std::move(onLogout), parent);
        });
    // Becomes null by itself when the view is destroyed. The callbacks below may be held longer
    // than the view lives, so they capture this instead of the reference.
    QPointer<WexaApp> root(&app);
    app.setMainShellFactory([root](const AppUser& user, std::function<void()> onLogout,
                                   QWidget* parent) {
        // A saved appearance takes effect in the whole application at once.
        auto settingsSaved = [root] {
            if (root)
                root->state().refreshSettings();
        };
        // Runs anew for every shell, so each signed-in user gets a fresh page map. It starts from
        // the standard pages, and the inserts below add the screens that are known only here.
        auto pages = standardShellPages(settingsSaved);
        pages.insert(QStringLiteral("sales"), [](const AppUser& signedIn) -> QWidget* {
            return new InvoiceModulePage(signedIn);
        });
        pages.insert(QStringLiteral("purchases"), [](const AppUser& signedIn) -> QWidget* {
            return new InvoiceModulePage(signedIn, InvoiceMode::purchase);
        });
        pages.insert(QStringLiteral("accounting_center"), financeHub);
        pages.insert(QStringLiteral("payments_center"), paymentsHub);
        pages.insert(QStringLiteral("users"), [](const AppUser& signedIn) -> QWidget* {
            return new OfficialUsersPermissionsPage(signedIn);
        });
        pages.insert(QStringLiteral("pharmacy"), [](const AppUser& signedIn) -> QWidget* {
            return new PharmacyMedicinesPage(signedIn);
        });
        // The three party screens differ only in their configuration function; recordsPage gives
        // them all the same quick actions.
        pages.insert(QStringLiteral("customers"), recordsPage(customersRecordsConfig));
        pages.insert(QStringLiteral("suppliers"), recordsPage(suppliersRecordsConfig));
        pages.insert(QStringLiteral("employees"), recordsPage(employeesRecordsConfig));
        pages.insert(QStringLiteral("inventory"), storesPage);
        pages.insert(QStringLiteral("companies_years"), [](const AppUser& signedIn) -> QWidget* {
            return new CompaniesFiscalYearsPage(signedIn, tablePage);
        });
        // The logout callback and the page map are moved into the shell, so neither may be used
        // after this line.
        return new MainShell(user, std::move(onLogout), std::move(pages), parent);
    });
}

}  // namespace wexa
