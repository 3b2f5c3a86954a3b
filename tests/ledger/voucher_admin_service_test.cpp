/*
 * Exercises the two actions an administrator can take on a saved voucher, writing it off and
 * editing it, against a real local database. Most tests store a voucher through the repository so
 * that it is posted, act on it through the service, then read vouchers, journal lines and party
 * balances back. A posted voucher is answered with a reversal of the opposite type that is hidden
 * along with the original, and an edit stores a visible corrected copy as well. The refusal, fault
 * and lock tests compare row counts, hidden flags and in places balances with their earlier state,
 * to show that a failed action leaves no half of itself behind.
 */
#include "ledger/voucher_admin_service.h"
#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "fixtures/busy_writer.h"
#include "fixtures/installed.h"
#include "ledger/ledger_texts.h"
#include "ledger/voucher_admin_texts.h"
#include "ledger_fixture.h"
#include "records/document_posting_hook.h"
#include "records/generic_repository.h"
#include "records/records_texts.h"
#include "records/table_registry.h"
#include "support/errors.h"
#include "support/support_texts.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <QMap>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace wexa {
namespace {

using namespace voucher_admin_text;

const QString kReason = QStringLiteral("خطأ في المبلغ");

// Each test gets a fresh fixture object, with an administrator signed in and one customer,
// supplier and employee to post against.
class VoucherAdmin : public test::LedgerFixture {
protected:
    // The accounting service is installed as the posting hook, so a plain repository insert in
    // saved() also writes the journal entry and moves the party's balance. Without it the reversal
    // tests would have no entry to undo.
    test::Installed<DocumentPostingHook> postingInstalled{&AccountingService::instance()};

    void SetUp() override {
        LedgerFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
        adminId = signInAsAdmin().id;
        // The parties start at balance 0 in company 1, so a balance read later is the sum of the
        // movements the test itself made.
        customerId = insert("customers", {{"name", "زبون"}, {"balance", 0}, {"company_id", 1}});
        supplierId = insert("suppliers", {{"name", "مورد"}, {"balance", 0}, {"company_id", 1}});
        employeeId = insert("employees", {{"name", "موظف"}, {"balance", 0}, {"company_id", 1}});
    }

    // A voucher saved as the form saves it, through the repository and posted.
    qint64 saved(const QString& type, const QString& entityType, qint64 entityId, double cash,
                 double discount = 0, qint64 number = 0, const QString& employeePay = {}) {
        // A number of 0 takes the next free one; tests that assert numbers pass their own. An
        // entity id of 0 is stored as NULL, for a party with no record. The total includes the
        // discount: cash 60 with discount 5 is stored as total 65.
        Row row{{"voucher_number", number > 0 ? number : nextNumber()},
                {"voucher_type", type},
                {"entity_type", entityType},
                {"entity_id", entityId > 0 ? QVariant(entityId) : QVariant()},
                {"cash", cash},
                {"bank", 0},
                {"total", cash + discount},
                {"date", "2025-03-10T10:00:00"},
                {"entity_name", "جهة"},
                {"payment_method", "CASH"},
                {"settlement_discount", discount},
                {"admin_hidden", 0}};
        // The column is left out of the row, not stored as empty text, when the voucher is not an
        // employee payment of a given kind.
        if (!employeePay.isEmpty()) {
            row.set("employee_payment_type", employeePay);
        }
        return GenericRepository::instance().insert(TableRegistry::byName("vouchers"), row);
    }
    qint64 nextNumber() {
        return GenericRepository::instance().nextNumber("vouchers", "voucher_number");
    }
    Row voucher(qint64 id) {
        return database().db().rawQuery("SELECT * FROM vouchers WHERE id=?", {id}).value(0);
    }
    // Debit minus credit of every account over the entries of the vouchers.
    QMap<QString, double> netByAccount(const QList<qint64>& vouchers) {
        // An account seen for the first time starts at 0. A debit of 50 in one entry and a credit
        // of 50 on the same account in its reversal add up to 0, while a reversal posted to a
        // different account leaves both accounts off zero.
        QMap<QString, double> net;
        for (const qint64 id : vouchers) {
            for (const test::Posted& line : lines("VOUCHER", id)) {
                net[line.account] += line.debit - line.credit;
            }
        }
        return net;
    }
    // Vouchers without lines give an empty map and pass, so a caller must also check that
    // something was posted. The tolerance absorbs rounding in the sums of doubles.
    void expectNetsToZero(const QList<qint64>& vouchers) {
        for (const auto& [account, amount] : netByAccount(vouchers).asKeyValueRange()) {
            EXPECT_NEAR(amount, 0, 0.001) << account.toStdString();
        }
    }
    int count(const QString& table) {
        return static_cast<int>(
            toInt(database().db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))));
    }
    VoucherAdminService& admin() { return VoucherAdminService::instance(); }

    qint64 adminId = 0;
    qint64 customerId = 0;
    qint64 supplierId = 0;
    qint64 employeeId = 0;
};

TEST_F(VoucherAdmin, WriteOffOfAnUnpostedVoucherOnlyHidesIt) {
    // Inserted as a bare row with is_posted 0, not through saved(), so there is no journal entry
    // for the write-off to reverse.
    const qint64 id =
        insert("vouchers", {{"voucher_number", 3},
                            {"voucher_type", "RECEIPT"},
                            {"entity_type", "CUSTOMER"},
                            {"entity_id", customerId},
                            {"total", 20},
                            {"is_posted", 0},
                            {"company_id", 1},
                            {"fiscal_year_id", 1},
                            {"branch_id", BranchContextService::instance().currentBranchId()}});
    // The reason is padded with spaces on purpose: the note and edit_reason below must hold it
    // trimmed.
    const VoucherAdminResult result = admin().writeOff(id, "  " + kReason + " ");
    EXPECT_FALSE(result.wasPosted);
    // An id of 0 means no reversal was stored, which the unchanged count of one voucher confirms.
    EXPECT_EQ(result.reversalId, 0);
    EXPECT_EQ(count("vouchers"), 1);
    const Row row = voucher(id);
    EXPECT_EQ(toInt(row.value("admin_hidden")), 1);
    EXPECT_EQ(toText(row.value("admin_action_note")), kHiddenNoteWriteOff.arg(kReason));
    EXPECT_EQ(toInt(row.value("admin_action_by")), adminId);
    EXPECT_FALSE(toText(row.value("admin_action_at")).isEmpty());
    EXPECT_EQ(toText(row.value("edit_reason")), kReason);
    EXPECT_EQ(entryCount("VOUCHER", id), 0);
}

TEST_F(VoucherAdmin, WriteOffOfAPostedReceiptStoresItsHiddenReversalNumberedByType) {
    // The reversal of a receipt is a payment, so it is numbered among the payments. With payment 3
    // and receipt 7 present it must become 4; a count over both types would give 8.
    saved("PAYMENT", "SUPPLIER", supplierId, 10, 0, 3);
    const qint64 receipt = saved("RECEIPT", "CUSTOMER", customerId, 50, 0, 7);
    // As if pushed already: the reversal must not take the original's identity.
    database().db().rawUpdate(
        "UPDATE vouchers SET local_uuid='uuid-7', server_id='srv-7', sync_status='synced' "
        "WHERE id=?",
        {receipt});
    // A receipt lowers the customer's balance, from 0 to -50 here. This must hold first, or the
    // return to 0 further down would prove nothing.
    ASSERT_DOUBLE_EQ(balanceOf("customers", customerId), -50);

    const VoucherAdminResult result = admin().writeOff(receipt, kReason);
    EXPECT_TRUE(result.wasPosted);
    const Row reversal = voucher(result.reversalId);
    EXPECT_EQ(toInt(reversal.value("voucher_number")), 4);
    EXPECT_EQ(toText(reversal.value("voucher_no")), "4");
    EXPECT_EQ(toText(reversal.value("voucher_type")), "PAYMENT");
    EXPECT_EQ(toText(reversal.value("description")), kReversalDescription.arg("7", kReason));
    EXPECT_EQ(toInt(reversal.value("corrected_from_voucher_id")), receipt);
    EXPECT_EQ(toInt(reversal.value("admin_hidden")), 1);
    EXPECT_EQ(toText(reversal.value("admin_action_note")), kReversalNote.arg(kReason));
    // The reversal is created hidden, and the time of the action is recorded on the original
    // alone.
    EXPECT_TRUE(reversal.value("admin_action_at").isNull());
    EXPECT_EQ(toInt(reversal.value("is_posted")), 1);
    EXPECT_NE(toText(reversal.value("local_uuid")), "uuid-7");
    EXPECT_TRUE(reversal.value("server_id").isNull());
    // The original was marked as synced above. Hiding it changes the row, so it has to go back to
    // pending to be sent again.
    EXPECT_EQ(toText(voucher(receipt).value("sync_status")), "pending");
    EXPECT_EQ(toInt(voucher(receipt).value("admin_hidden")), 1);
    expectNetsToZero({receipt, result.reversalId});
    EXPECT_NEAR(balanceOf("customers", customerId), 0, 0.001);

    // A retry of the same action reverses nothing a second time.
    const int vouchers = count("vouchers");
    // The hidden flag is what stops a repeat: once the original is hidden, a second write-off is
    // refused before another reversal can move the ledger and the balance again.
    EXPECT_EQ(refusal([&] { admin().writeOff(receipt, kReason); }), kAlreadyHidden);
    EXPECT_EQ(count("vouchers"), vouchers);
    // The reversal is hidden too, so the same check keeps it from being reversed in its turn.
    EXPECT_EQ(refusal([&] { admin().writeOff(result.reversalId, kReason); }), kAlreadyHidden);
}

// The reversal mirrors the original's entry and undoes its balance movement,
// whatever the party and whether a settlement discount was granted.
TEST_F(VoucherAdmin, EveryReversalNetsLedgerAndBalanceToZero) {
    // Each case takes a different posting path: discounts on either side, the two kinds of
    // employee payment, and a party with neither id nor balance table, for which just the ledger
    // is compared.
    const struct {
        const char* name;
        QString type;
        QString entityType;
        qint64 party;
        QString table;
        double discount;
        QString employeePay;
    } cases[] = {
        {"customer receipt with discount", "RECEIPT", "CUSTOMER", customerId, "customers", 5, {}},
        {"supplier payment with discount", "PAYMENT", "SUPPLIER", supplierId, "suppliers", 4, {}},
        {"salary payment", "PAYMENT", "EMPLOYEE", employeeId, "employees", 0, "SALARY"},
        {"employee advance", "PAYMENT", "EMPLOYEE", employeeId, "employees", 0, "ADVANCE"},
        {"other party", "RECEIPT", "OTHER", 0, {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 party = c.party;
        // Measured for each case, since the salary and the advance share one employee and the
        // second must not depend on where the first left the balance.
        const double before = c.table.isEmpty() ? 0 : balanceOf(c.table, party);
        const qint64 id = saved(c.type, c.entityType, party, 60, c.discount, 0, c.employeePay);
        // Exactly one entry has to exist before the write-off; with none, the check for a net of
        // zero would pass without comparing anything.
        ASSERT_EQ(entryCount("VOUCHER", id), 1);
        const VoucherAdminResult result = admin().writeOff(id, kReason);
        ASSERT_GT(result.reversalId, 0);
        expectNetsToZero({id, result.reversalId});
        if (!c.table.isEmpty()) {
            EXPECT_NEAR(balanceOf(c.table, party), before, 0.001);
        }
        // A net of zero does not tell which account was used. The reversal taken alone must credit
        // the salaries account with 60, so debit minus credit is 0 - 60 = -60.
        if (c.employeePay == QLatin1String("SALARY")) {
            EXPECT_NEAR(netByAccount({result.reversalId}).value(ledger_text::kSalariesAccount), -60,
                        0.001);
        }
    }
    expectAllEntriesBalanced();
}

TEST_F(VoucherAdmin, EditThatChangesTheTypeNumbersTheCopyAfterTheReversal) {
    // Reversal and corrected copy are both payments here and draw on the same numbers. After
    // payment 5 the reversal takes 6 and the copy 7, so the second number must be read once the
    // first is taken.
    saved("PAYMENT", "CUSTOMER", customerId, 10, 0, 5);
    const qint64 receipt = saved("RECEIPT", "CUSTOMER", customerId, 50, 0, 9);
    VoucherCorrection correction;
    correction.voucherType = "PAYMENT";
    // Written without leading zeros on purpose; the copy must store it as 2025-04-02.
    correction.date = "2025-4-2";
    correction.cash = 30;
    correction.total = 30;
    correction.paymentMethod = "CASH";
    const VoucherAdminResult result = admin().edit(receipt, correction, kReason);
    EXPECT_EQ(result.reversalNumber, 6);
    EXPECT_EQ(result.correctedNumber, 7);
    const Row copy = voucher(result.correctedId);
    EXPECT_EQ(toText(copy.value("voucher_type")), "PAYMENT");
    EXPECT_EQ(toText(copy.value("date")), "2025-04-02");
    EXPECT_EQ(toText(copy.value("description")), kCorrection.arg("9", kReason));
    // The correction set no party, so the copy has to take the customer over from the original.
    EXPECT_EQ(toInt(copy.value("entity_id")), customerId);
    // Of the three vouchers the edit leaves behind, the copy is the visible one; the original and
    // its reversal are hidden.
    EXPECT_EQ(toInt(copy.value("admin_hidden")), 0);
    EXPECT_EQ(toInt(copy.value("corrected_from_voucher_id")), receipt);
    EXPECT_EQ(toInt(copy.value("is_posted")), 1);
    EXPECT_EQ(toText(voucher(receipt).value("admin_action_note")), kHiddenNoteEdit.arg(kReason));
    // The original's receipt undone, then a payment of 30 to the customer.
    EXPECT_NEAR(balanceOf("customers", customerId), 10 + 30, 0.001);

    // A described edit keeps its description before the note of the correction.
    correction.description = "تصحيح";
    // The second edit is made on the copy with no date given, and must still go through. Its note
    // cites 7, the number of the voucher being edited, not 9 from the first original.
    correction.date.clear();
    const VoucherAdminResult second = admin().edit(result.correctedId, correction, kReason);
    EXPECT_EQ(toText(voucher(second.correctedId).value("description")),
              kCorrectionAfterDescription.arg("تصحيح", "7", kReason));
}

TEST_F(VoucherAdmin, RefusalsAndAFaultAtTheLastStepLeaveNothingCommitted) {
    const qint64 receipt = saved("RECEIPT", "CUSTOMER", customerId, 50);
    VoucherCorrection correction;
    correction.voucherType = "RECEIPT";
    correction.cash = 20;
    correction.total = 20;
    // The state after saving the receipt: one voucher, one entry, still visible, and a balance of
    // -50. A stray reversal would show in both counts, and in the balance as 0.
    const auto unchanged = [&] {
        EXPECT_EQ(count("vouchers"), 1);
        EXPECT_EQ(count("journal_entries"), 1);
        EXPECT_EQ(toInt(voucher(receipt).value("admin_hidden")), 0);
        EXPECT_NEAR(balanceOf("customers", customerId), -50, 0.001);
    };

    // Well formed, but February has no 30th day, so a check of the pattern alone would let it
    // through.
    correction.date = "2025-02-30";
    EXPECT_EQ(refusal([&] { admin().edit(receipt, correction, kReason); }),
              records_text::kInvalidDate.arg("2025-02-30"));
    // A valid date again, so that the next refusal can come from the blank reason and nothing
    // else.
    correction.date = "2025-02-03";
    EXPECT_EQ(refusal([&] { admin().edit(receipt, correction, "  "); }), kReasonRequired);
    // No voucher has this id. The answer is the same message as for a row of another branch.
    EXPECT_EQ(refusal([&] { admin().writeOff(receipt + 100, kReason); }),
              records_text::kOtherBranchRow);
    unchanged();

    // The condition fits the corrected copy alone: the reversal is inserted with admin_hidden 1
    // and passes. The fault therefore strikes when the original's reversal is already written, and
    // the whole transaction has to be undone.
    database().db().execute(
        "CREATE TRIGGER fail_copy BEFORE INSERT ON vouchers "
        "WHEN NEW.admin_hidden = 0 AND NEW.corrected_from_voucher_id IS NOT NULL "
        "BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    EXPECT_THROW(admin().edit(receipt, correction, kReason), DbError);
    unchanged();
}

// Another program holds the database's write lock for longer than one busy
// wait: the action tries again, as a sale does, and is done once the lock is
// free; held all along, it gives up after its tries with nothing written.
TEST_F(VoucherAdmin, AnActionWaitsBehindAnotherProgramsWriteWithinABound) {
    const qint64 first = saved("RECEIPT", "CUSTOMER", customerId, 50);
    const qint64 second = saved("RECEIPT", "CUSTOMER", customerId, 30);
    {
        test::WriterHeldElsewhere held;
        // One try waits 100 ms; the lock is let go during the second.
        database().db().execute("PRAGMA busy_timeout = 100");
        // With tries of 100 ms, a release at 150 ms falls after the first try has failed, so
        // success shows that a second one was made.
        std::thread other([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            held.release();
        });
        std::optional<VoucherAdminResult> result;
        std::string failure;
        // The exception is caught here because the thread must be joined first: destroying a
        // std::thread that is still joinable ends the whole program. The outcome is asserted after
        // the join for the same reason.
        try {
            result = admin().writeOff(first, kReason);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        other.join();
        ASSERT_TRUE(result) << failure;
        EXPECT_GT(result->reversalId, 0);
    }
    EXPECT_EQ(toInt(voucher(first).value("admin_hidden")), 1);

    const int vouchers = count("vouchers");
    {
        // No thread releases the lock this time, so every try meets it and the service has to stop
        // by itself.
        test::WriterHeldElsewhere held;
        try {
            admin().writeOff(second, kReason);
            ADD_FAILURE() << "written off while another program held the lock";
        } catch (const DbError& error) {
            // The error that comes out after the last try must still be recognised as a busy
            // database, so that the user reads that message.
            EXPECT_EQ(userText(error), support_text::kDatabaseBusy);
        }
    }
    EXPECT_EQ(count("vouchers"), vouchers);
    EXPECT_EQ(toInt(voucher(second).value("admin_hidden")), 0);
}

// A voucher of another company or fiscal year is found by id but is not the
// current scope's: acting on it would store a copy in its company whose
// entry lands in the current one.
TEST_F(VoucherAdmin, VouchersOfAnotherCompanyOrYearAreRefusedAndNothingIsWritten) {
    // The stored vouchers use the current branch, so the refusal must come from the company or
    // year and not from the branch check.
    const QString branch = BranchContextService::instance().currentBranchId();
    const auto stored = [&](qint64 company, qint64 year) {
        return insert("vouchers", {{"voucher_number", 5},
                                   {"voucher_type", "RECEIPT"},
                                   {"entity_type", "CUSTOMER"},
                                   {"cash", 20},
                                   {"total", 20},
                                   {"is_posted", 0},
                                   {"admin_hidden", 0},
                                   {"company_id", company},
                                   {"fiscal_year_id", year},
                                   {"branch_id", branch}});
    };
    VoucherCorrection correction;
    correction.voucherType = "RECEIPT";
    correction.cash = 20;
    correction.total = 20;
    // Each case changes one of the two and keeps the other at 1, so either mismatch has to be
    // enough for a refusal.
    const struct {
        const char* name;
        qint64 company;
        qint64 year;
    } cases[] = {{"company 2", 2, 1}, {"fiscal year 2", 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = stored(c.company, c.year);
        // Counted after the row is stored, since each case adds one: 1 in the first round, 2 in
        // the second.
        const int vouchers = count("vouchers");
        EXPECT_EQ(refusal([&] { admin().writeOff(id, kReason); }), records_text::kOtherCompanyRow);
        EXPECT_EQ(refusal([&] { admin().edit(id, correction, kReason); }),
                  records_text::kOtherCompanyRow);
        EXPECT_EQ(count("vouchers"), vouchers);
        // The stored vouchers are unposted, so any journal entry found here would have been
        // written by a refused action.
        EXPECT_EQ(count("journal_entries"), 0);
        EXPECT_EQ(toInt(voucher(id).value("admin_hidden")), 0);
    }
}

// The corrected copy passes the repository's checks: its party must still
// be one of the company's.
TEST_F(VoucherAdmin, TheCorrectedCopyIsCheckedAsTheRepositoryChecksAnInsert) {
    const qint64 receipt = saved("RECEIPT", "CUSTOMER", customerId, 50);
    // The customer is moved after the receipt was saved, since the receipt itself needed a valid
    // party. The edit then fails on a voucher that was in order when stored.
    database().db().execute("UPDATE customers SET company_id = 2 WHERE id = ?", {customerId});
    VoucherCorrection correction;
    correction.voucherType = "RECEIPT";
    correction.cash = 20;
    correction.total = 20;
    EXPECT_EQ(refusal([&] { admin().edit(receipt, correction, kReason); }),
              records_text::kPartyOutsideCompany);
    // One voucher means that neither the copy nor a reversal of the receipt remains.
    EXPECT_EQ(count("vouchers"), 1);
    EXPECT_EQ(toInt(voucher(receipt).value("admin_hidden")), 0);
}

}  // namespace
}  // namespace wexa
