/*
 * Checks that guarded service entries refuse a user who lacks the permission, let through one who
 * holds it, and leave the database as it was when they refuse. A table of calls pairs each entry
 * with its permissions and its refusal text, and one test walks that table; two further tests
 * cover voucher actions that need several permissions at once and a medicine card whose price
 * change needs a second one. The fixture keeps one tester account whose permissions are rewritten
 * before each check, while rows to act on are made beforehand by direct inserts or under the
 * administrator's sign-in. The order within a check matters: set the permissions, prepare the row,
 * hash the tables, make the call, then compare message and hashes.
 */
#include "access/access_texts.h"
#include "access/auth_service.h"
#include "access/permission_catalog.h"
#include "catalogue/import_grid.h"
#include "catalogue/item_excel_import_service.h"
#include "cloud/full_tenant_sync_service.h"
#include "context/api_config_service.h"
#include "context/app_settings_service.h"
#include "context/branch_context_service.h"
#include "customers/customer_account_service.h"
#include "customers/customer_notification_service.h"
#include "customers/customer_payment_review_service.h"
#include "customers/customer_payment_service.h"
#include "customers/customers_texts.h"
#include "customers/payment_review_texts.h"
#include "fixtures/access_fixture.h"
#include "fixtures/installed.h"
#include "fixtures/invariant_fixture.h"
#include "integrity/owner_funding_draft.h"
#include "invoicing/invoice_return_service.h"
#include "invoicing/invoice_service.h"
#include "invoicing/item_quick_edit_service.h"
#include "invoicing/pharmacy_batch_status_service.h"
#include "invoicing/pharmacy_medicine_card_service.h"
#include "ledger/accounting_service.h"
#include "ledger/ledger_texts.h"
#include "ledger/opening_setup_service.h"
#include "ledger/partner_service.h"
#include "ledger/payment_accounts_service.h"
#include "ledger/voucher_admin_service.h"
#include "records/document_posting_hook.h"
#include "records/generic_repository.h"
#include "records/records_texts.h"
#include "records/table_registry.h"
#include "support/errors.h"
#include "support/values.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <functional>

namespace wexa {
namespace {

// One guarded service entry: the permissions any one of which lets a user
// through, the sentence that refuses the others, and a call on the fixture.
// `actor` is the acting user id for the entries that take one; `target` is
// what `prepare` made for the call (a row to change), before the snapshot.
struct Guarded {
    // Goes into the test trace, so a failure inside the shared loop names the entry it came from.
    QString entry;
    // Alternatives, not a set to hold together: the refusal check takes all of them away, and the
    // granted check gives them back one at a time. Actions that need several at once have a test
    // of their own below.
    QStringList permissions;
    QString refusal;
    std::function<void(qint64 actor, qint64 target)> call;
    // Turns on the extra check that a user holding everything is still refused when passing
    // somebody else's id. It stands before `prepare`, so a row that needs a `prepare` must spell
    // this field out, even as false.
    bool takesActor = false;
    // Runs again before each call, because a granted call may have deleted or changed the row it
    // was given. The default hands out 0 for entries whose call ignores its target.
    std::function<qint64()> prepare = [] { return qint64{0}; };
};

// Shared state of the three tests: the ids of the users and records made in SetUp, and the
// permission ids by name. The tester is the account under test, the other user is the one it edits
// or tries to act for, and the administrator makes whatever the tester may not.
class PermissionMatrix : public test::AccessFixture {
protected:
    // A member is constructed before SetUp runs and lives until the test object is destroyed, so
    // the accounting service is given as the posting hook before any document is saved here.
    test::Installed<DocumentPostingHook> postingInstalled{&AccountingService::instance()};

    void SetUp() override {
        AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
        // The administrator stays signed in for the rest of SetUp; the tests change the session
        // later through signInTesterHolding.
        adminId = signInAsAdmin().id;
        const auto db = database().db();
        customerId = db.insert("customers", Row{{"name", "زبون"}, {"company_id", 1}});
        supplierId = db.insert("suppliers", Row{{"name", "مورد"}, {"company_id", 1}});
        itemId = db.insert("items", Row{{"name", "صنف"}, {"sale_price", 5}, {"company_id", 1}});
        // Done here, ahead of the first snapshot, so schema work of this call cannot show up as a
        // change made by a refused call.
        OpeningSetupService::instance().ensureSchema();
        testerId = addUser("tester", "cashier");
        otherId = addUser("other", "cashier");
        // The vendor's own permissions go to no client user.
        for (const Row& row : database().rawQuery("SELECT id, name FROM permissions")) {
            if (PermissionCatalog::isVendorOnly(toText(row.value("name")))) {
                continue;
            }
            // Maps name to id because the tests speak in names while setUserPermissions takes ids.
            // Its keys also serve as "every permission", so vendor permissions are outside what
            // the tests mean by a user holding everything.
            allPermissions.insert(toText(row.value("name")), toInt(row.value("id")));
        }
    }

    // Signs the tester in holding exactly the named permissions.
    void signInTesterHolding(const QStringList& names) {
        // Changing permissions is itself guarded by users.manage, which the tester may lack from
        // the previous round, so the administrator signs in first.
        signIn(adminId);
        QSet<qint64> ids;
        for (const QString& name : names) {
            // A name missing from the map yields id 0 without any error, which would quietly leave
            // the tester without that permission. The matrix test therefore asserts that its names
            // exist before using them.
            ids.insert(allPermissions.value(name));
        }
        // The given set is meant to be the tester's whole holding, so nothing from an earlier
        // round may remain. The tester signs in after it is stored, and the session starts with
        // the new permissions.
        auth().setUserPermissions(testerId, ids);
        signIn(testerId);
    }

    // The refusal the call met, or an empty text when it was not refused.
    QString refusalOf(const Guarded& row, qint64 actor, qint64 target) {
        try {
            // The message of any UserError is returned, including one raised after the guard, so
            // callers compare it with the expected refusal instead of testing for an empty text.
            row.call(actor, target);
        } catch (const UserError& error) {
            return error.message();
        } catch (const std::exception&) {
            // Past the guard: a later check of the fixture's values may fail.
        }
        // Reached both when the call succeeded and when it failed with another kind of exception,
        // so an empty text does not prove that the call did its work.
        return {};
    }

    // A customer's transfer notice waiting for the review.
    qint64 pendingNotice() {
        // Inserted straight into the table, so the tester's missing permissions cannot get in the
        // way of preparing the notice.
        return database().db().insert("customer_payment_confirmations",
                                      Row{{"customer_id", customerId},
                                          {"company_id", 1},
                                          {"fiscal_year_id", 1},
                                          {"amount", 12.5},
                                          {"transfer_date", "2025-03-10"},
                                          {"status", "pending"}});
    }
    // A fresh row of the table for the calls that change or delete one.
    qint64 recordOf(const QString& table) {
        // Goes to the database directly and not through GenericRepository, whose guard would
        // refuse a tester who lacks the create permission while a row is prepared for update or
        // remove.
        return database().db().insert(table, fixtureRow(table));
    }
    Row fixtureRow(const QString& table) {
        // Counts across tables and tests for the whole process, so two rows never share a name or
        // voucher number. The first call ever made gives number 1, and a voucher built by it would
        // be 9001.
        static int next = 0;
        ++next;
        const QString name = QStringLiteral("سجل %1").arg(next);
        if (table == QLatin1String("vouchers")) {
            // Vouchers have no name column to fill here; the number carries the counter instead.
            // Zero totals keep the row free of any amount.
            return Row{{"voucher_number", 9000 + next},
                       {"voucher_type", "RECEIPT"},
                       {"entity_type", "CUSTOMER"},
                       {"entity_id", customerId},
                       {"total", 0},
                       {"cash", 0},
                       {"date", "2025-03-10T10:00:00"},
                       {"company_id", 1},
                       {"fiscal_year_id", 1}};
        }
        if (table == QLatin1String("sales_package_items")) {
            return Row{{"quantity", 1}};
        }
        if (table == QLatin1String("expense_vouchers")) {
            return Row{{"total", 0}, {"date", "2025-03-10"}, {"company_id", 1}};
        }
        if (table == QLatin1String("accounts")) {
            return Row{{"name", name}, {"type", "EXPENSE"}, {"company_id", 1}};
        }
        return Row{{"name", name}, {"company_id", 1}};
    }

    // Builds the table anew for the test that walks it. The lambdas capture by reference but touch
    // only members, which they reach through the fixture, and so they stay valid after this method
    // has returned. Ids such as `customerId` are read when a call runs, not when the table is
    // built.
    QList<Guarded> matrix() {
        QList<Guarded> rows{
            {"AuthService::createUser",
             {"users.manage"},
             access_text::kNoPermissionToManageUsers,
             [&](qint64, qint64) {
                 // The entry is called more than once per test, so each call needs a username of
                 // its own; a repeated one could fail for a reason that has nothing to do with
                 // permissions.
                 static int next = 0;
                 auth().createUser(Row{{"username", QStringLiteral("new%1").arg(++next)},
                                       {"password", "Passw0rd9"},
                                       {"role", "cashier"}});
             }},
            {"AuthService::updateUser",
             {"users.manage"},
             access_text::kNoPermissionToManageUsers,
             [&](qint64, qint64) {
                 auth().updateUser(otherId, Row{{"full_name", "اسم آخر"}});
             }},
            {"AuthService::deleteUser",
             {"users.manage"},
             access_text::kNoPermissionToManageUsers,
             [&](qint64, qint64 target) { auth().deleteUser(target); },
             false,
             [&] {
                 // A granted call deletes its target, so each round gets a new user with a new
                 // name.
                 static int next = 0;
                 return addUser(QStringLiteral("gone%1").arg(++next), "cashier");
             }},
            {"AuthService::setUserPermissions",
             {"users.manage"},
             access_text::kNoPermissionToManageUsers,
             [&](qint64, qint64) { auth().setUserPermissions(otherId, {}); }},
            {"AuthService::changePassword of another user",
             {"users.manage"},
             access_text::kNoPermissionToChangePassword,
             [&](qint64, qint64) { auth().changePassword("Secret123", "NewPassw0rd1", otherId); }},
            {"AccountingService::postMissingHistoricalDocuments",
             {"accounting.post"},
             access_text::kNoPermission.arg("accounting.post"),
             [&](qint64, qint64) {
                 AccountingService::instance().postMissingHistoricalDocuments();
             }},
            {"ApiConfigService::setApiBaseUrl",
             {"settings.edit"},
             access_text::kNoPermission.arg("settings.edit"),
             [&](qint64, qint64) {
                 // Writes back the address already in force, so the granted call exercises the
                 // guard without pointing the fixture elsewhere.
                 ApiConfigService::instance().setApiBaseUrl(
                     ApiConfigService::instance().apiBaseUrl());
             }},
            {"AppSettingsService::updateThemeLanguage",
             {"settings.edit"},
             access_text::kNoPermission.arg("settings.edit"),
             [&](qint64, qint64) {
                 AppSettingsService::instance().updateThemeLanguage("ar", "light");
             }},
            {"PaymentAccountsService::createBankAccount",
             {"bank_accounts.manage", "accounts.create", "accounts.edit"},
             ledger_text::kNoBankPermission,
             [&](qint64 actor, qint64) {
                 static int next = 0;
                 PaymentAccountsService::instance().createBankAccount(
                     "", "", QStringLiteral("بنك %1").arg(++next), actor);
             },
             true},
            {"InvoiceService::saveSalesInvoice",
             {"sales.create"},
             access_text::kNoPermission.arg("sales.create"),
             [&](qint64 actor, qint64) {
                 SalesInvoiceRequest request;
                 request.userId = actor;
                 // One line paid in full in cash, with the payment taken from the same line so the
                 // two cannot drift apart.
                 request.lines = {invoiceLine()};
                 request.cash = invoiceLine().amount();
                 InvoiceService::instance().saveSalesInvoice(request);
             },
             true},
            {"InvoiceService::savePurchaseInvoice",
             {"purchase.create"},
             access_text::kNoPermission.arg("purchase.create"),
             [&](qint64 actor, qint64) {
                 PurchaseInvoiceRequest request;
                 request.userId = actor;
                 request.supplierId = supplierId;
                 request.lines = {invoiceLine()};
                 InvoiceService::instance().savePurchaseInvoice(request);
             },
             true},
            {"InvoiceReturnService::saveReturnInvoice of a sale",
             {"sales.edit"},
             access_text::kNoPermission.arg("sales.edit"),
             [&](qint64 actor, qint64 target) {
                 // The boolean after the target says whether it is a sale, and it must agree with
                 // the kind of invoice `prepare` saved. Here it is true with savedInvoice(true);
                 // the purchase entry below uses false for both.
                 InvoiceReturnService::instance().saveReturnInvoice(
                     {Row{{"item_id", itemId}, {"qty", 1}}}, "", target, true, actor);
             },
             true,
             [&] { return savedInvoice(true); }},
            {"InvoiceReturnService::saveReturnInvoice of a purchase",
             {"purchase.edit"},
             access_text::kNoPermission.arg("purchase.edit"),
             [&](qint64 actor, qint64 target) {
                 InvoiceReturnService::instance().saveReturnInvoice(
                     {Row{{"item_id", itemId}, {"qty", 1}}}, "", target, false, actor);
             },
             true,
             [&] { return savedInvoice(false); }},
            {"InvoiceReturnService::deleteInvoiceWithReason",
             {"sales.edit"},
             access_text::kNoPermission.arg("sales.edit"),
             [&](qint64 actor, qint64 target) {
                 InvoiceReturnService::instance().deleteInvoiceWithReason(target, "سبب", true,
                                                                          actor);
             },
             true,
             [&] { return savedInvoice(true); }},
            {"PharmacyMedicineCardService::saveMedicineProfile (new card)",
             {"pharmacy.create"},
             access_text::kNoPermission.arg("pharmacy.create"),
             [&](qint64, qint64 target) {
                 // The same call as in the next entry. What selects pharmacy.create here is that
                 // the prepared item has no row in pharmacy_drug_profiles.
                 PharmacyMedicineCardService::instance().saveMedicineProfile(
                     target, Row{{"generic_name", "باراسيتامول"}});
             },
             false,
             [&] { return recordOf("items"); }},
            {"PharmacyMedicineCardService::saveMedicineProfile (existing card)",
             {"pharmacy.edit"},
             access_text::kNoPermission.arg("pharmacy.edit"),
             [&](qint64, qint64 target) {
                 PharmacyMedicineCardService::instance().saveMedicineProfile(
                     target, Row{{"generic_name", "باراسيتامول"}});
             },
             false,
             [&] {
                 const qint64 item = recordOf("items");
                 // This profile row turns the save into a change of an existing card, so
                 // pharmacy.edit is asked for instead of pharmacy.create.
                 database().db().insert("pharmacy_drug_profiles", Row{{"item_id", item}});
                 return item;
             }},
            {"PharmacyBatchStatusService::setStatus",
             {"pharmacy.edit"},
             access_text::kNoPermission.arg("pharmacy.edit"),
             [&](qint64, qint64 target) {
                 PharmacyBatchStatusService::instance().setStatus(target, "RECALLED");
             },
             false,
             [&] {
                 return database().db().insert("pharmacy_batches",
                                               Row{{"item_id", itemId}, {"quantity", 1}});
             }},
            {"ItemQuickEditService::updateItem",
             {"inventory.edit"},
             access_text::kNoPermission.arg("inventory.edit"),
             [&](qint64, qint64) {
                 ItemQuickEditService::instance().updateItem(itemId, Row{{"name", "صنف معدل"}});
             }},
            {"OpeningSetupService::addDraft",
             {"accounting.post"},
             access_text::kNoPermission.arg("accounting.post"),
             [&](qint64 actor, qint64) {
                 OpeningSetupService::instance().addDraft(test::ownerFundingDraft(100),
                                                          actorRow(actor));
             },
             true},
            {"OpeningSetupService::deleteDraft",
             {"accounting.post"},
             access_text::kNoPermission.arg("accounting.post"),
             [&](qint64 actor, qint64 target) {
                 OpeningSetupService::instance().deleteDraft(target, actorRow(actor));
             },
             true,
             [&] { return draftAsAdmin(); }},
            {"OpeningSetupService::postDrafts",
             {"accounting.post"},
             access_text::kNoPermission.arg("accounting.post"),
             [&](qint64 actor, qint64) {
                 // Posts whatever drafts exist, so the call ignores its target; `prepare` still
                 // matters because it leaves a draft to post.
                 OpeningSetupService::instance().postDrafts(actorRow(actor));
             },
             true,
             [&] { return draftAsAdmin(); }},
            {"OpeningSetupService::closeSetup",
             {"accounting.post"},
             access_text::kNoPermission.arg("accounting.post"),
             [&](qint64 actor, qint64) {
                 // The entries run in order on one database, so closing the setup comes after the
                 // three entries that work on drafts.
                 OpeningSetupService::instance().closeSetup(actorRow(actor));
             },
             true},
            {"PartnerService::savePartner, a new owner",
             {"partners.create"},
             access_text::kNoPermission.arg("partners.create"),
             [&](qint64, qint64) {
                 // No partner id means a new partner and asks for partners.create; the next entry
                 // passes an id and is asked for partners.edit.
                 PartnerService::instance().savePartner(std::nullopt, true, "شريك", "", "", 1, "");
             }},
            {"PartnerService::savePartner, an owner changed",
             {"partners.edit"},
             access_text::kNoPermission.arg("partners.edit"),
             [&](qint64, qint64 target) {
                 PartnerService::instance().savePartner(target, true, "شريك", "", "", 2, "");
             },
             false,
             [&] { return partnerAsAdmin(); }},
            {"PartnerService::addTransaction",
             {"partners.edit"},
             access_text::kNoPermission.arg("partners.edit"),
             [&](qint64 actor, qint64 target) {
                 PartnerService::instance().addTransaction("2025-03-10", "", target, "CASH",
                                                           "DEPOSIT", 10, actor);
             },
             true,
             [&] { return partnerAsAdmin(); }},
            {"CustomerAccountService::provisionMissingCustomerAccounts",
             {"users.manage"},
             access_text::kNoPermission.arg("users.manage"),
             [&](qint64, qint64) {
                 CustomerAccountService::instance().provisionMissingCustomerAccounts();
             }},
            {"CustomerAccountService::provisionCustomerAccount",
             {"users.manage"},
             access_text::kNoPermission.arg("users.manage"),
             [&](qint64, qint64) {
                 CustomerAccountService::instance().provisionCustomerAccount(customerId);
             }},
            {"CustomerPaymentService::createConfirmation by staff",
             {"payments.create"},
             customers_text::kNoPermissionForPayment,
             [&](qint64, qint64) {
                 CustomerPaymentService::instance().createConfirmation(customerId, "", std::nullopt,
                                                                       "REF-1", "2025-03-10", 10);
             }},
            {"CustomerPaymentReviewService::approve",
             {"payments.create"},
             payment_review_text::kNoPermissionToReview,
             [&](qint64, qint64 target) {
                 CustomerPaymentReviewService::instance().approve(target);
             },
             false,
             [&] { return pendingNotice(); }},
            {"CustomerPaymentReviewService::reject",
             {"payments.create"},
             payment_review_text::kNoPermissionToReview,
             [&](qint64, qint64 target) {
                 CustomerPaymentReviewService::instance().reject(target);
             },
             false,
             [&] { return pendingNotice(); }},
            {"CustomerNotificationService::listForCustomer by staff",
             {"payments.view"},
             customers_text::kNoPermissionForNotifications,
             [&](qint64, qint64) {
                 CustomerNotificationService::instance().listForCustomer(customerId);
             }},
            {"CustomerNotificationService::markAllRead by staff",
             {"payments.view"},
             customers_text::kNoPermissionForNotifications,
             [&](qint64, qint64) {
                 CustomerNotificationService::instance().markAllRead(customerId);
             }},
            {"ItemExcelImportService::commit",
             {"inventory.create"},
             access_text::kNoPermission.arg("inventory.create"),
             [&](qint64 actor, qint64) {
                 // Reads the preview from the fixture member that `prepare` fills, since the
                 // target can carry no more than a number.
                 ItemExcelImportService::instance().commit(importPreview, 1, actor);
             },
             true,
             // The analysis records the workbook; only the commit is guarded.
             [&] {
                 XlsxWorkbook workbook;
                 workbook.sheets.push_back(
                     test::grid("Items", {{"اسم الصنف", "باركود"}, {"صنف مستورد", "4711"}}));
                 importPreview = ItemExcelImportService::instance().analyzeWorkbook(
                     workbook, "catalogue.xlsx", QString(64, QLatin1Char('e')));
                 return qint64{0};
             }},
            {"FullTenantSyncService::synchronize",
             {"sync.transfer"},
             access_text::kNoPermission.arg("sync.transfer"),
             [&](qint64, qint64) { FullTenantSyncService::instance().synchronize({}); }},
        };
        // The repository guards each table of a module by module.action.
        const QList<std::pair<QString, QString>> tables{
            {"customers", "customers"},     {"suppliers", "suppliers"},
            {"employees", "employees"},     {"items", "inventory"},
            {"stores", "inventory"},        {"sales_packages", "inventory"},
            {"vouchers", "payments"},       {"expense_vouchers", "payments"},
            {"accounts", "accounts"},       {"assets", "assets"},
            {"payment_methods", "accounts"}};
        // Adds three entries for each of the eleven tables, 33 in all. The module often differs
        // from the table name: inserting into stores, for example, takes inventory.create, and
        // into vouchers payments.create.
        for (const auto& [table, module] : tables) {
            const TableDefinition& definition = TableRegistry::byName(table);
            // Built from the table's title and not from the action, so one text serves insert,
            // update and remove.
            const QString refusal =
                records_text::kNoPermissionPrefix + definition.title() + QLatin1Char(')');
            // `table` is a structured binding into a list that is gone once this method returns,
            // so the lambdas need a copy of the name to capture by value.
            const QString name = table;
            rows.append({"GenericRepository::insert " + table,
                         {module + ".create"},
                         refusal,
                         [this, name](qint64, qint64) {
                             GenericRepository::instance().insert(TableRegistry::byName(name),
                                                                  fixtureRow(name));
                         }});
            rows.append({"GenericRepository::update " + table,
                         {module + ".edit"},
                         refusal,
                         [this, name](qint64, qint64 target) {
                             // A new fixture row differs from the stored one in its name or
                             // number, so for most tables an update that slipped past the guard
                             // would show in the hashes.
                             GenericRepository::instance().update(TableRegistry::byName(name),
                                                                  target, fixtureRow(name));
                         },
                         false,
                         [this, name] { return recordOf(name); }});
            rows.append({"GenericRepository::remove " + table,
                         {module + ".delete"},
                         refusal,
                         [this, name](qint64, qint64 target) {
                             GenericRepository::instance().remove(TableRegistry::byName(name),
                                                                  target);
                         },
                         false,
                         [this, name] { return recordOf(name); }});
        }
        return rows;
    }

    // A line of the fixture's item, which has no stock.
    InvoiceLine invoiceLine() const {
        InvoiceLine line;
        line.itemId = itemId;
        line.name = QStringLiteral("صنف");
        line.qty = 1;
        line.price = 5;
        line.unitName = QStringLiteral("قطعة");
        return line;
    }

    // An invoice saved by the administrator: a purchase, or a sale from its stock.
    qint64 savedInvoice(bool sale) {
        // Copied before the administrator signs in, because the session user changes then.
        // Somebody must already be signed in when this is called.
        const AppUser tester = *auth().currentUser();
        signIn(adminId);
        PurchaseInvoiceRequest purchase;
        purchase.userId = adminId;
        purchase.supplierId = supplierId;
        purchase.lines = {invoiceLine()};
        // Saved for a sale too: the purchase brings in one unit, which the sale of one unit then
        // takes out. For a sale the id returned is the sale's, as the purchase id is overwritten.
        qint64 id = InvoiceService::instance().savePurchaseInvoice(purchase);
        if (sale) {
            SalesInvoiceRequest request;
            request.userId = adminId;
            request.lines = {invoiceLine()};
            request.cash = invoiceLine().amount();
            id = InvoiceService::instance().saveSalesInvoice(request);
        }
        // Puts the tester back in the session; otherwise the guarded call that follows would run
        // as the administrator and not be refused.
        signIn(tester.id);
        return id;
    }

    // Makes a draft for the tester to delete or post. Arguments are evaluated before the call, so
    // signIn both supplies the acting user and makes the administrator current by the time
    // addDraft starts.
    qint64 draftAsAdmin() {
        const AppUser tester = *auth().currentUser();
        const qint64 id =
            OpeningSetupService::instance().addDraft(test::ownerFundingDraft(100), signIn(adminId));
        signIn(tester.id);
        return id;
    }

    // Saves a new owner under the administrator's sign-in, with a numbered name to keep repeated
    // calls apart, then returns the session to the tester.
    qint64 partnerAsAdmin() {
        const AppUser tester = *auth().currentUser();
        signIn(adminId);
        static int next = 0;
        const qint64 id = PartnerService::instance().savePartner(
            std::nullopt, true, QStringLiteral("مالك %1").arg(++next), "", "", 1, "");
        signIn(tester.id);
        return id;
    }

    // The acting user as the services that take a whole user are handed it.
    AppUser actorRow(qint64 actor) { return AuthService::userFromRow(userRow(actor)); }

    qint64 adminId = 0;
    qint64 testerId = 0;
    qint64 otherId = 0;
    qint64 customerId = 0;
    qint64 supplierId = 0;
    qint64 itemId = 0;
    // Carries the analysed workbook from the import entry's `prepare` to its call.
    ItemImportPreview importPreview;
    QHash<QString, qint64> allPermissions;
};

TEST_F(PermissionMatrix, EveryGuardedEntryRefusesWithoutItsPermissionAndOnlyThen) {
    for (const Guarded& row : matrix()) {
        SCOPED_TRACE(row.entry.toStdString());
        for (const QString& permission : row.permissions) {
            // A misspelt name would otherwise pass the refusal check, since removing an unknown
            // permission changes nothing that the check could notice by itself.
            ASSERT_TRUE(allPermissions.contains(permission)) << permission.toStdString();
        }
        // Every permission but the entry's.
        QStringList allBut = allPermissions.keys();
        // All alternatives go at once: with accounts.edit left in place, for example,
        // createBankAccount would rightly let the tester through.
        for (const QString& permission : row.permissions) {
            allBut.removeAll(permission);
        }
        signInTesterHolding(allBut);
        // Must come before the hashes are taken, or the prepared rows themselves would count as a
        // change made by the refused call.
        qint64 target = row.prepare();
        auto before = test::tableHashes();
        EXPECT_EQ(refusalOf(row, testerId, target), row.refusal)
            << "not refused without the permission";
        EXPECT_TRUE(test::tableHashes() == before) << "a refused call changed the database";

        // Each permission that lets the entry through, alone.
        for (const QString& permission : row.permissions) {
            SCOPED_TRACE(permission.toStdString());
            signInTesterHolding({permission});
            // Passing means not meeting this refusal; a later error over the fixture's values is
            // accepted. The row is prepared after the sign-in, as the preparing helpers return to
            // whoever is signed in.
            EXPECT_NE(refusalOf(row, testerId, row.prepare()), row.refusal)
                << "refused with the permission";
        }

        // Another user's id as the actor, by a user holding everything.
        if (row.takesActor) {
            signInTesterHolding(allPermissions.keys());
            // The granted calls above may have used up the target and changed tables, so both the
            // row and the snapshot are taken again.
            target = row.prepare();
            before = test::tableHashes();
            // The tester lacks nothing here, so the refusal can come from the mismatch of ids
            // alone, and it has its own text.
            EXPECT_EQ(refusalOf(row, otherId, target), ledger_text::kActorMismatch);
            EXPECT_TRUE(test::tableHashes() == before) << "a refused actor changed the database";
        }
    }
}

// The administrative actions on vouchers need every permission they use:
// a write-off deletes, edits and creates, an edit edits and creates.
TEST_F(PermissionMatrix, AdministrativeVoucherActionsNeedEachOfTheirPermissions) {
    VoucherCorrection correction;
    correction.voucherType = QStringLiteral("RECEIPT");
    correction.cash = 5;
    correction.total = 5;
    const struct {
        const char* entry;
        // Each of these is needed, unlike the alternatives in Guarded, so the loop below takes
        // away one at a time and keeps all the others.
        QStringList needs;
        std::function<void(qint64)> call;
    } rows[] = {
        {"VoucherAdminService::writeOff",
         {"payments.delete", "payments.edit", "payments.create"},
         [](qint64 target) { VoucherAdminService::instance().writeOff(target, "تكرار"); }},
        {"VoucherAdminService::edit",
         {"payments.edit", "payments.create"},
         [&](qint64 target) { VoucherAdminService::instance().edit(target, correction, "خطأ"); }},
    };
    // An unposted voucher of the current branch.
    const auto voucherHere = [this] {
        Row values = fixtureRow("vouchers");
        // Set on top of the shared voucher row, which names no branch, so that the voucher belongs
        // to the branch the service works in.
        values.set("branch_id", BranchContextService::instance().currentBranchId());
        values.set("is_posted", 0);
        return database().db().insert("vouchers", values);
    };
    // Catches UserError and nothing else, unlike refusalOf: any other exception fails the test. An
    // empty text therefore means here that the call ran to its end.
    const auto refusal = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const UserError& error) {
            return error.message();
        }
        // Both returns must give the lambda the same type, so the empty text is written as
        // QString() and not as braces.
        return QString();
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        for (const QString& missing : row.needs) {
            SCOPED_TRACE(missing.toStdString());
            QStringList held = allPermissions.keys();
            held.removeAll(missing);
            signInTesterHolding(held);
            const qint64 target = voucherHere();
            const auto before = test::tableHashes();
            // The text must name the permission that was taken away. Without payments.edit, for
            // example, a write-off has to report payments.edit, which shows that this very check
            // refused and not a neighbouring one.
            EXPECT_EQ(refusal([&] { row.call(target); }), access_text::kNoPermission.arg(missing));
            EXPECT_TRUE(test::tableHashes() == before) << "a refused action changed the database";
        }
        // Holding exactly the listed permissions must be enough, which shows that the list is
        // complete as well as necessary.
        signInTesterHolding(row.needs);
        const qint64 target = voucherHere();
        EXPECT_EQ(refusal([&] { row.call(target); }), QString());
        // Both actions leave the original voucher in the table and mark it hidden; a deleted row
        // would not give 1 here.
        EXPECT_EQ(
            toInt(database().db().scalar("SELECT admin_hidden FROM vouchers WHERE id=?", {target})),
            1);
    }
}

// Adding a first card takes pharmacy.create; the box price it copies into
// the item's sale price is a price change, which takes pharmacy.edit.
TEST_F(PermissionMatrix, AFirstCardChangesTheItemsPriceOnlyWithTheCardEditorsPermission) {
    // The starting price of 5 is what the box prices below are measured against: 9 is a change, 5
    // is not.
    const auto newItem = [this] {
        return database().db().insert("items", Row{{"name", "دواء"}, {"sale_price", 5}});
    };
    const auto refusal = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const UserError& error) {
            return error.message();
        }
        return QString();
    };
    const auto save = [](qint64 item, double boxPrice) {
        PharmacyMedicineCardService::instance().saveMedicineProfile(
            item, Row{{"generic_name", "باراسيتامول"}, {"sale_price_box", boxPrice}});
    };
    signInTesterHolding({"pharmacy.create"});
    qint64 item = newItem();
    // Taken after the item is inserted. Equal hashes after the refusal show that neither the card
    // nor the price was written, so the same item still counts as having no card in the second
    // save.
    const auto before = test::tableHashes();
    EXPECT_EQ(refusal([&] { save(item, 9); }), access_text::kNoPermission.arg("pharmacy.edit"));
    EXPECT_TRUE(test::tableHashes() == before) << "a refused card changed the database";
    // A box price the item already has changes no price.
    EXPECT_EQ(refusal([&] { save(item, 5); }), QString());

    // The first item has its card by now, and saving it again would take the path of an existing
    // card. A new item keeps this a first card, this time with the price going from 5 to 9.
    signInTesterHolding({"pharmacy.create", "pharmacy.edit"});
    item = newItem();
    EXPECT_EQ(refusal([&] { save(item, 9); }), QString());
    EXPECT_EQ(toDouble(database().db().scalar("SELECT sale_price FROM items WHERE id=?", {item})),
              9);
}

}  // namespace
}  // namespace wexa
