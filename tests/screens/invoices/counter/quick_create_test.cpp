/*
 * Tries the small create forms a cashier can open while selling, for a customer, a supplier or a
 * bank account, with scripted dialogs and a database behind them. A test loads the answers into
 * extras, calls one dialog function, then reads what extras recorded, the notice given and the
 * rows stored. Answers and recorded lists last from call to call within a test, so the order of
 * the steps matters.
 */
#include "screens/invoices/counter/counter_extras_fixture.h"
#include "screens/invoices/counter/quick_create_dialogs.h"
#include "screens/invoices/shared/quick_create_texts.h"
#include "ui/ui_texts.h"

namespace wexa::test {
namespace {

namespace t = quick_create_text;

class QuickCreateTest : public CounterExtrasTest {
protected:
    // Keeps the administrator's other fields and swaps only the role and the permission list, so a
    // refusal can be put down to the missing permission.
    AppUser cashierWith(const QStringList& permissions) {
        AppUser user = admin();
        user.role = "cashier";
        user.permissions = permissions;
        return user;
    }
};

TEST_F(QuickCreateTest, ACustomerIsRefusedAskedConfirmedThenSelectedFirst) {
    useCounter(cashierWith({"sales.create"}));
    sales::openAddCustomerDialog(counter(), extras);
    EXPECT_EQ(counter().lastNotice(), t::kNoCustomerPermission);
    EXPECT_TRUE(extras.partyTitles.isEmpty()) << "permission comes before any dialog";

    useCounter(admin());
    // With other customers in the list, the closing check that the new one comes first is not true
    // by default.
    for (int i = 0; i < 3; ++i)
        addCustomer(QString("Zed %1").arg(i));
    counter().reload();
    extras.partyAnswer = sales::NewPartyInput{"   ", "0"};
    sales::openAddCustomerDialog(counter(), extras);
    EXPECT_TRUE(extras.confirmations.isEmpty()) << "a blank name goes no further";

    // The name is trimmed to "Amal" and the blank phone is stored as "0". The first attempt is
    // declined at the confirmation, so no row may appear.
    extras.partyAnswer = sales::NewPartyInput{"  Amal  ", "  "};
    extras.confirmAnswer = false;
    sales::openAddCustomerDialog(counter(), extras);
    EXPECT_EQ(number("SELECT COUNT(*) FROM customers WHERE name='Amal'"), 0);

    // The same party answer is used again; only the confirmation differs.
    extras.confirmAnswer = true;
    sales::openAddCustomerDialog(counter(), extras);
    EXPECT_EQ(extras.partyTitles.last(), t::kAddCustomerTitle);
    EXPECT_EQ(extras.confirmations.last(), t::kAddCustomerConfirmTitle);
    EXPECT_EQ(extras.messages.last(), t::kAddCustomerMessage.arg("Amal"));
    const Rows stored = rows("SELECT id, phone, balance FROM customers WHERE name='Amal'");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].value("phone").toString(), "0");
    EXPECT_EQ(stored[0].value("balance").toDouble(), 0);
    ASSERT_TRUE(counter().selectedCustomer());
    EXPECT_EQ(counter().customerText(), "Amal");
    EXPECT_EQ(counter().customerPhone(), "") << "a phone of 0 shows empty";
    EXPECT_EQ(counter().customers().first().value("id"), stored[0].value("id"));
}

TEST_F(QuickCreateTest, TheSupplierFormWritesToSuppliers) {
    extras.partyAnswer = sales::NewPartyInput{"Medico", "0790"};
    const std::optional<Row> row =
        sales::quickAddParty(sales::PartyKind::Supplier, admin(), extras, [](const QString&) {});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("name").toString(), "Medico");
    EXPECT_EQ(row->value("phone").toString(), "0790");
    EXPECT_EQ(extras.confirmations.last(), t::kAddSupplierConfirmTitle);
}

TEST_F(QuickCreateTest, ABankAccountOnlyForThoseWhoMayManageAccounts) {
    QString notice;
    const auto notify = [&](const QString& text) { notice = text; };
    // The right to sell is not enough, and the refusal comes before the form opens, so bankDialogs
    // stays 0.
    EXPECT_FALSE(sales::showCreateBankAccountDialog(cashierWith({"sales.create"}), extras, notify));
    EXPECT_EQ(notice, t::kNoBankPermission);
    EXPECT_EQ(extras.bankDialogs, 0);

    // A blank name is not stopped at the form: the confirmation shows a stand-by name in its
    // place, and the refusal comes afterwards.
    extras.bankAnswer = sales::NewBankAccountInput{" ", "", ""};
    EXPECT_FALSE(
        sales::showCreateBankAccountDialog(cashierWith({"accounts.edit"}), extras, notify));
    EXPECT_EQ(extras.bankDialogs, 1);
    EXPECT_EQ(extras.messages.last(), t::kCreateBankMessage.arg(t::kNewBankName));
    // Filling the placeholder with nothing leaves the fixed lead, so the checks ask for some
    // reason after it without depending on its wording.
    const QString lead = ui_text::kAddBankFailed.arg(QString());
    EXPECT_TRUE(notice.startsWith(lead)) << notice.toStdString();
    EXPECT_GT(notice.size(), lead.size()) << "the service's reason follows";
}

TEST_F(QuickCreateTest, TheNewBankAccountIsChosenForTheBankPayment) {
    extras.bankAnswer = sales::NewBankAccountInput{"Housing Bank", "HB", "IBAN 1"};
    sales::addSalesBankAccount(counter(), extras);
    const auto chosen = counter().selectedBankAccount();
    ASSERT_TRUE(chosen) << counter().lastNotice().toStdString();
    EXPECT_EQ(chosen->name, "Housing Bank");
    EXPECT_EQ(counter().selectedBankAccountId(), chosen->accountId);
}

}  // namespace
}  // namespace wexa::test
