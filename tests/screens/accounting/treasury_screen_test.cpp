/*
 * Checks the treasury screen, from the labels and search of its logic up to the page worked by
 * keys. The database tests post balanced entries to the cash box or a bank, let the logic load
 * them and then read balances, movements, notices and the copied statement. Loading and rebuilding
 * finish later through the event loop, so results are read only after waiting for both. Questions,
 * the bank form and the clipboard reach the logic as callbacks, which the tests answer and record
 * without opening windows.
 */
#include "screens/accounting/treasury_page.h"
#include "screens/accounting/treasury_texts.h"

#include "ledger/ledger_fixture.h"
#include "support/shared_texts.h"
#include "ui/dialogs.h"
#include "ui/latin_island.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace wexa {
namespace {

namespace tt = treasury_text;

// Leaves the amounts at their defaults: the search cases look only at the date, the text, the code
// and the number.
TreasuryMovement treasuryMove(const QString& date, const QString& description, const QString& type,
                              qint64 referenceId) {
    TreasuryMovement movement;
    movement.date = date;
    movement.description = description;
    movement.referenceType = type;
    movement.referenceId = referenceId;
    return movement;
}

TEST(TreasuryLogicTest, ReferenceLabelsFollowTheStoredCodeInAnyCase) {
    // Known codes are matched in any case, an unknown one such as OPENING is shown as stored, and
    // an empty one reads as a journal entry.
    const struct {
        const char* code;
        QString label;
    } cases[] = {{"SALE_PAYMENT", tt::kRefSalePayment},
                 {"purchase_payment", tt::kRefPurchasePayment},
                 {"Voucher", tt::kRefVoucher},
                 {"EXPENSE_VOUCHER", tt::kRefExpenseVoucher},
                 {"ASSET", tt::kRefAsset},
                 {"SALES_RETURN", tt::kRefSalesReturn},
                 {"PURCHASE_RETURN", tt::kRefPurchaseReturn},
                 {"PARTNER_TRANSACTION", tt::kRefPartnerTransaction},
                 {"PARTNER_CAPITAL", tt::kRefPartnerCapital},
                 {"partner_withdrawal", tt::kRefPartnerWithdrawal},
                 {"OPENING", QStringLiteral("OPENING")},
                 {"", tt::kRefJournal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(TreasuryLogic::referenceLabel(QString::fromUtf8(c.code)), c.label);
    }
}

TEST(TreasuryLogicTest, SearchMatchesDateTextCodeAndNumberKeepingTheOrder) {
    const QList<TreasuryMovement> movements{
        treasuryMove("2025-03-02", "تحصيل نقدي", "SALE_PAYMENT", 17),
        treasuryMove("2025-02-10", "إيداع في البنك", "", 0),
        treasuryMove("2025-01-05", "سداد مورد", "PURCHASE_PAYMENT", 305)};
    // `kept` holds places in `movements`. "Payment" finds 0 and 2 through SALE_PAYMENT and
    // PURCHASE_PAYMENT, while blanks around a query are dropped, so three spaces filter nothing.
    const struct {
        const char* query;
        QList<int> kept;
    } cases[] = {{"", {0, 1, 2}},
                 {"   ", {0, 1, 2}},
                 // A Latin code in any case finds the movements shown with Arabic labels.
                 {"  sale_pay ", {0}},
                 {"Payment", {0, 2}},
                 {"2025-02", {1}},
                 {"البنك", {1}},
                 {"305", {2}},
                 {"17", {0}},
                 {"لا شيء", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const QList<TreasuryMovement> kept =
            TreasuryLogic::filtered(movements, QString::fromUtf8(c.query));
        // Turns the kept movements back into their places by date, which works because the three
        // dates differ. Comparing the lists then checks the order as well.
        QList<int> indexes;
        for (const TreasuryMovement& movement : kept) {
            for (int i = 0; i < movements.size(); ++i) {
                if (movements[i].date == movement.date) {
                    indexes.append(i);
                }
            }
        }
        EXPECT_EQ(indexes, c.kept);
    }
}

// A started tenant with helpers to post to the cash box and to banks.
class TreasuryScreenTest : public test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        // Signed in before the services are asked, since the accounts below are read for this
        // tenant.
        _admin = signInAsAdmin();
        _cash = TreasuryService::instance().loadSnapshot().cashAccountId;
        _bank = PaymentAccountsService::instance().listBankAccounts().first().accountId;
        // The other side of every entry made by post(), so a posting moves the cash box or bank by
        // its amount and no other treasury account.
        _revenue = insert("accounts",
                          {{"name", "إيرادات متنوعة"}, {"type", "REVENUE"}, {"company_id", 1}});
    }

    // Posts `amount` into (positive) or out of (negative) an account.
    void post(qint64 account, double amount, const QString& date, const QString& description,
              const QString& type = {}, qint64 referenceId = 0) {
        inTx([&](Transaction& tx) {
            // journalLine takes the debit, then the credit. An amount of -30.5 debits the revenue
            // account 30.5 and credits the given account 30.5, so neither line holds a negative
            // figure.
            const Rows lines =
                amount >= 0
                    ? Rows{journalLine(account, amount, 0), journalLine(_revenue, 0, amount)}
                    : Rows{journalLine(_revenue, -amount, 0), journalLine(account, 0, -amount)};
            accounting().addBalancedEntryTx(tx, context(), date, description, lines, 0, referenceId,
                                            type);
        });
    }

    // Runs the event loop until both flags are down. It returns at once when nothing has been
    // started, so start the load first. A failed ASSERT in here leaves only this helper, and the
    // calling test goes on.
    static void waitLoaded(TreasuryLogic& logic) {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !logic.loading() && !logic.rebuilding(); }, 20000));
    }

    AppUser _admin;
    qint64 _cash = 0;
    qint64 _bank = 0;
    qint64 _revenue = 0;
};

// Answers the screen's questions without windows and records what it asked.
struct TreasuryAnswers {
    bool confirm = true;
    // No draft means the form is cancelled.
    std::optional<TreasuryBankDraft> draft;
    // Whether the form was left open by its last save.
    bool formKept = false;
    QStringList asked;
    QStringList copied;

    // The callbacks keep a pointer to this object, so it must stay in place for as long as the
    // logic can still ask.
    void attach(TreasuryLogic& logic) {
        logic.setConfirmation([this](const QString& title, const QString&, const QString&) {
            asked.append(title);
            return confirm;
        });
        // Without a draft, `save` is never called and the form counts as closed. With one, a
        // `save` that returns false is what keeps the form open.
        logic.setBankDialog(
            [this](const TreasuryLogic::BankSave& save) { formKept = draft && !save(*draft); });
        logic.setClipboard([this](const QString& text) { copied.append(text); });
    }
};

TEST_F(TreasuryScreenTest, TheSelectionFallsBackToTheFirstBankWhenItsAccountLeaves) {
    TreasuryLogic logic(_admin);
    // Before the first load there is no bank: the tab says so and nothing copies.
    EXPECT_EQ(logic.bankTabTitle(), tt::kBankTab.arg(shared_text::kBankAccountName, "0"));
    EXPECT_FALSE(logic.canCopy());
    logic.load();
    waitLoaded(logic);
    ASSERT_TRUE(logic.snapshot().has_value());
    // Nothing was selected by hand: the first load takes the first bank itself.
    EXPECT_EQ(logic.selectedBank(), _bank);
    EXPECT_TRUE(logic.bankMovements().isEmpty());

    const PaymentAccountOption second = PaymentAccountsService::instance().createBankAccount(
        "B-2", {}, QStringLiteral("بنك الرافدين"), _admin.id);
    post(second.accountId, 250, "2025-01-04", "إيداع");
    // The new account and its posting are known to the logic only after another load.
    logic.load();
    waitLoaded(logic);
    logic.selectBank(second.accountId);
    // Choosing a bank starts a load of its own, so its movements are there only after this wait.
    waitLoaded(logic);
    EXPECT_EQ(logic.selectedBank(), second.accountId);
    EXPECT_EQ(logic.bankMovements().size(), 1);
    EXPECT_DOUBLE_EQ(logic.bankBalance(second.accountId), 250);
    EXPECT_EQ(logic.chipLabel(logic.bankAccounts().last()), "بنك الرافدين: 250.00");
    EXPECT_TRUE(logic.bankTabTitle().contains("بنك الرافدين"));

    // A chip below 1 is ignored.
    logic.selectBank(0);
    EXPECT_EQ(logic.selectedBank(), second.accountId);

    // Takes the account out of the list of banks while the account and its entry stay, so the
    // selection points at a bank no longer offered.
    database().rawUpdate("UPDATE payment_methods SET is_bank = 0 WHERE account_id = ?",
                         {second.accountId});
    logic.load();
    waitLoaded(logic);
    EXPECT_EQ(logic.selectedBank(), logic.bankAccounts().first().accountId);
    EXPECT_TRUE(logic.bankMovements().isEmpty());
}

TEST_F(TreasuryScreenTest, TheCashStatementIsCopiedOldestFirstWithItsContext) {
    database().rawUpdate("UPDATE companies SET name = ? WHERE id = 1",
                         {QStringLiteral("صيدلية, الشفاء")});
    // The comma and the line break would split the copied row. Each becomes one blank, so the
    // comma with the blank after it leaves two in the expected text.
    post(_cash, 100, "2025-01-02", "بيع نقدي, فرع\nالسوق", "SALE_PAYMENT", 12);
    post(_cash, -30.5, "2025-01-03 10:15:00", "صرف مصاريف", "EXPENSE_VOUCHER", 4);
    // Without a code the row is labelled as a journal entry, and reference 0 is copied as an empty
    // field.
    post(_cash, 5, "2025-01-04", "تسوية", "");

    TreasuryLogic logic(_admin);
    TreasuryAnswers answers;
    answers.attach(logic);
    QSignalSpy notices(&logic, &TreasuryLogic::notice);
    logic.load();
    waitLoaded(logic);
    ASSERT_EQ(logic.cashMovements().size(), 3);
    EXPECT_EQ(logic.cashTabTitle(), tt::kCashTab.arg("3"));

    logic.copyCurrentStatement();
    ASSERT_EQ(answers.copied.size(), 1);
    QString label = AppSettingsService::instance().getCurrentContext().label;
    // Makes sure the comma really is in the label; otherwise the replacement below would prove
    // nothing.
    ASSERT_TRUE(label.contains("صيدلية, الشفاء"));
    // The last column is the running balance, oldest first: 100.00, then 100 - 30.50 = 69.50, then
    // 69.50 + 5 = 74.50, the same figure as the balance line at the top. The stored time stays in
    // the copied date.
    const QString expected =
        tt::kCashStatementTitle + "\n" + tt::kCsvContext + label.replace(',', ' ') + "\n" +
        tt::kCsvBalance + "74.50\n" + tt::kCsvHeader + "\n" + "2025-01-02,بيع نقدي  فرع السوق," +
        tt::kRefSalePayment + ",12,100.00,0.00,100.00\n" + "2025-01-03 10:15:00,صرف مصاريف," +
        tt::kRefExpenseVoucher + ",4,0.00,30.50,69.50\n" + "2025-01-04,تسوية," + tt::kRefJournal +
        ",,5.00,0.00,74.50\n";
    EXPECT_EQ(answers.copied.first(), expected);
    EXPECT_EQ(notices.last().first().toString(), tt::kCopied.arg(tt::kCashStatementTitle));

    // The search narrows the copy too; the bank tab without movements copies nothing.
    logic.setSearchText("expense");
    logic.copyCurrentStatement();
    ASSERT_EQ(answers.copied.size(), 2);
    // Five line ends: title, context, balance, header and the one movement whose code holds
    // "expense".
    EXPECT_EQ(answers.copied.last().count('\n'), 5);
    // Cleared first, so that the refusal to copy comes from the bank having no movements and not
    // from the search.
    logic.setSearchText({});
    logic.setTab(TreasuryLogic::BankTab);
    logic.copyCurrentStatement();
    EXPECT_EQ(answers.copied.size(), 2);
    EXPECT_EQ(notices.last().first().toString(), tt::kNothingToCopy);
}

TEST_F(TreasuryScreenTest, RebuildAsksReportsAndReloads) {
    TreasuryLogic logic(_admin);
    TreasuryAnswers answers;
    answers.attach(logic);
    QSignalSpy notices(&logic, &TreasuryLogic::notice);
    QSignalSpy loads(&logic, &TreasuryLogic::loaded);

    // Declined, the rebuild must not start, though the question was asked once.
    answers.confirm = false;
    logic.rebuild();
    EXPECT_FALSE(logic.rebuilding());
    EXPECT_EQ(answers.asked, QStringList{tt::kRebuildConfirmTitle});

    answers.confirm = true;
    logic.rebuild();
    // The call returns while the work is still going on, which is why the result is read only
    // after the wait.
    EXPECT_TRUE(logic.rebuilding());
    waitLoaded(logic);
    ASSERT_GE(notices.size(), 1);
    EXPECT_EQ(notices.first().first().toString(), tt::kAllPosted);
    // The test never calls load() itself: the single load was started by the rebuild.
    EXPECT_EQ(loads.size(), 1);
    EXPECT_TRUE(logic.snapshot().has_value());
}

TEST_F(TreasuryScreenTest, AddingABankAccountSelectsItOrSaysWhyNot) {
    TreasuryLogic logic(_admin);
    TreasuryAnswers answers;
    answers.attach(logic);
    QSignalSpy notices(&logic, &TreasuryLogic::notice);
    logic.load();
    waitLoaded(logic);

    // Cancelled dialog, then declined confirmation: nothing is written.
    logic.addBankAccount();
    // The blanks around the name are dropped when it is saved; the search for the new account
    // further down uses the bare name.
    answers.draft = TreasuryBankDraft{QStringLiteral("  بنك الخليج "), "GB-1", "IBAN 55"};
    answers.confirm = false;
    logic.addBankAccount();
    // The one account is the tenant's own, there before the test.
    EXPECT_EQ(PaymentAccountsService::instance().listBankAccounts().size(), 1);
    EXPECT_TRUE(notices.isEmpty());

    answers.confirm = true;
    logic.addBankAccount();
    waitLoaded(logic);
    ASSERT_EQ(logic.bankAccounts().size(), 2);
    // Looked up by name, so the test does not depend on where the list puts the new account.
    const auto added =
        std::find_if(logic.bankAccounts().cbegin(), logic.bankAccounts().cend(),
                     [](const PaymentAccountOption& bank) { return bank.name == "بنك الخليج"; });
    ASSERT_NE(added, logic.bankAccounts().cend());
    EXPECT_EQ(logic.selectedBank(), added->accountId);
    EXPECT_EQ(notices.last().first().toString(), tt::kBankAdded.arg("بنك الخليج"));

    // The confirmation is still set to yes, so both names get as far as the save. The first is
    // blank once trimmed, the second is already taken.
    const struct {
        const char* name;
        QString refusal;
    } refusals[] = {{"   ", QStringLiteral("اسم الحساب البنكي مطلوب")},
                    {"بنك الخليج", QStringLiteral("الحساب البنكي موجود مسبقًا")}};
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        answers.draft = TreasuryBankDraft{QString::fromUtf8(c.name), {}, {}};
        logic.addBankAccount();
        EXPECT_EQ(notices.last().first().toString(), tt::kAddBankFailed.arg(c.refusal));
        // The refused save leaves the form open, so what was typed is not lost.
        EXPECT_TRUE(answers.formKept);
    }
    EXPECT_EQ(PaymentAccountsService::instance().listBankAccounts().size(), 2);

    // The administrator stays signed in, so the refusal has to come from the user handed to the
    // logic. No dialog is attached either: the permission is checked before any form is asked for.
    AppUser viewer = _admin;
    viewer.role = QStringLiteral("cashier");
    viewer.permissions = {QStringLiteral("accounts.view")};
    TreasuryLogic viewing(viewer);
    QSignalSpy refused(&viewing, &TreasuryLogic::notice);
    EXPECT_FALSE(viewing.canAddBank());
    viewing.addBankAccount();
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused.first().first().toString(), tt::kNoBankPermission);
}

TEST_F(TreasuryScreenTest, ANegativeBalanceWarnsOnlyBelowHalfACent) {
    const struct {
        double cash;
        // To two decimals -0.004 reads 0.00 and must stay quiet, while -0.006 reads -0.01 and must
        // warn.
        bool warns;
    } cases[] = {{-0.004, false}, {-0.006, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cash);
        // Lines go before the entries they point to. Clearing both makes the one line written
        // below the whole balance, with nothing left from the case before.
        database().rawDelete("DELETE FROM journal_lines");
        database().rawDelete("DELETE FROM journal_entries");
        // Written directly: an entry of that size is below what posting keeps.
        const qint64 entry = insert("journal_entries", {{"date", "2025-01-02"},
                                                        {"is_posted", 1},
                                                        {"description", "فرق تقريب"},
                                                        {"company_id", 1},
                                                        {"fiscal_year_id", 1}});
        // A credit of 0.006 against no debit gives the cash box -0.006. The entry has no second
        // line, as only the cash side is read here.
        insert("journal_lines", {{"journal_entry_id", entry},
                                 {"account_id", _cash},
                                 {"debit", 0},
                                 {"credit", -c.cash},
                                 {"company_id", 1},
                                 {"fiscal_year_id", 1}});
        TreasuryPage page(_admin);
        page.resize(1280, 800);
        // The page starts its first load by itself, so there is only the wait.
        waitLoaded(page.logic());
        EXPECT_EQ(page.cardAmounts()[0]->text(), latinIsland(c.warns ? "-0.01" : "0.00"));
        // isHidden, not isVisible: the page is never shown, so isVisible would be false whether it
        // warns or not.
        EXPECT_EQ(!page.cardWarnings()[0]->isHidden(), c.warns);
        EXPECT_EQ(page.cardAmounts()[0]->styleSheet().isEmpty(), !c.warns);
        // The warning belongs to the cash card; the card beside it stays quiet in both cases.
        EXPECT_TRUE(page.cardWarnings()[1]->isHidden());
    }
}

TEST_F(TreasuryScreenTest, ABankStatementIsChosenAndCopiedByKeys) {
    const PaymentAccountOption second = PaymentAccountsService::instance().createBankAccount(
        {}, {}, QStringLiteral("بنك الاستثمار"), _admin.id);
    post(second.accountId, 400, "2025-02-01", "إيداع نقدي", "VOUCHER", 9);
    post(second.accountId, -150, "2025-02-03", "تحويل لمورد", "PURCHASE_PAYMENT", 31);

    QWidget window;
    window.resize(1280, 800);
    auto* layout = new QVBoxLayout(&window);
    auto* page = new TreasuryPage(_admin);
    layout->addWidget(page);
    window.show();
    // Keys and focus need an active window, so the page sits in a real one and the test waits for
    // it.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    waitLoaded(page->logic());
    EXPECT_EQ(page->logic().selectedBank(), _bank);
    ASSERT_NE(page->addBankButton(), nullptr);
    ASSERT_EQ(page->bankChips().size(), 2);
    // The page opens on the cash tab, and both postings went to the bank, so that tab is empty.
    EXPECT_EQ(page->emptyText()->text(), tt::kNoCashMovements);

    // From the refresh button, Tab reaches the chip of the second bank.
    page->refreshButton()->setFocus();
    QWidget* focused = page->refreshButton();
    // Limited to ten steps, so a chip that Tab never reaches fails the check below instead of
    // looping for ever.
    for (int i = 0; i < 10 && focused != page->bankChips()[1]; ++i) {
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
    }
    ASSERT_EQ(focused, page->bankChips()[1]);
    QTest::keyClick(focused, Qt::Key_Return);
    // Enter on the chip selects the bank and loads its movements, so the checks wait for that.
    waitLoaded(page->logic());
    EXPECT_EQ(page->logic().selectedBank(), second.accountId);
    EXPECT_TRUE(page->bankChips()[1]->isChecked());
    EXPECT_FALSE(page->bankChips()[0]->isChecked());

    // On to the tab bar, and over to the bank tab with the arrow keys.
    for (int i = 0; i < 10 && focused != page->tabs(); ++i) {
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
    }
    ASSERT_EQ(focused, page->tabs());
    QTest::keyClick(page->tabs(), Qt::Key_Left);
    // Which arrow leads to the next tab depends on the layout direction: Left in a right-to-left
    // one, otherwise Right. If Left did not get there, Right is tried.
    if (page->tabs()->currentIndex() != TreasuryLogic::BankTab) {
        QTest::keyClick(page->tabs(), Qt::Key_Right);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->logic().tab() == TreasuryLogic::BankTab; }));
    EXPECT_EQ(page->table()->model()->rowCount(), 2);
    EXPECT_EQ(page->tabs()->tabText(1), tt::kBankTab.arg("بنك الاستثمار", "2"));
    // Row 0 is the payment of 3 February: the table lists the newest first, while the copied
    // statement below starts with the oldest.
    EXPECT_EQ(page->table()->model()->index(0, 2).data().toString(), tt::kRefPurchasePayment);

    page->copyButton()->setFocus();
    QTest::keyClick(page->copyButton(), Qt::Key_Return);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    // Title, context, balance, header and two movements make six lines; the line end after the
    // last adds an empty seventh.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], tt::kStatement.arg("بنك الاستثمار"));
    EXPECT_EQ(lines[2], tt::kCsvBalance + "250.00");
    EXPECT_EQ(lines[4], "2025-02-01,إيداع نقدي," + tt::kRefVoucher + ",9,400.00,0.00,400.00");
    // The balance column runs on from the row before: 400 - 150 = 250, which is also the figure in
    // the balance line.
    EXPECT_EQ(lines[5],
              "2025-02-03,تحويل لمورد," + tt::kRefPurchasePayment + ",31,0.00,150.00,250.00");

    // A search in Latin letters narrows the Arabic-labelled table.
    page->searchField()->setFocus();
    // Only the stored code PURCHASE_PAYMENT holds this word, so the payment stays and the deposit
    // goes.
    QTest::keyClicks(page->searchField(), "purchase");
    EXPECT_EQ(page->table()->model()->rowCount(), 1);

    // Shown again in its hub, the screen reads its figures again on the cash tab.
    page->restart();
    // The tab is back on cash as soon as restart() returns, while the figures are still being
    // read. The tab bar is compared only after the load.
    EXPECT_TRUE(page->logic().loading());
    EXPECT_EQ(page->logic().tab(), TreasuryLogic::CashTab);
    waitLoaded(page->logic());
    EXPECT_EQ(page->tabs()->currentIndex(), TreasuryLogic::CashTab);
}

}  // namespace
}  // namespace wexa
