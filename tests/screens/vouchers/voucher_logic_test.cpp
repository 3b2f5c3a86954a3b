/*
 * Checks the voucher form and the voucher history, first as plain logic and then against a
 * database. The plain tests use a made-up clerk and a fixed day: they set the form's public
 * fields, then read its check, its row or its texts. The VoucherStore tests run on the ledger
 * fixture and follow a voucher from the form through saving into the vouchers table, the ledger
 * and the sync queue. They also cover the party search and a save that fails.
 */
#include "fixtures/category_log.h"
#include "records/records_texts.h"
#include "screens/vouchers/voucher_form_logic.h"
#include "screens/vouchers/voucher_history_logic.h"
#include "screens/vouchers/voucher_texts.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/ui_texts.h"
#include "voucher_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

namespace text = voucher_text;

// A fixed day keeps dates and weekdays the same whenever the tests run.
const QDate kToday(2025, 3, 10);  // a Monday

// The id 7 turns up again as user_id in the built row. The default permission is just enough to
// create vouchers; a test passes its own list to take that away or to add more.
AppUser clerk(const QStringList& permissions = {"payments.create"}) {
    AppUser user;
    user.id = 7;
    user.role = QStringLiteral("cashier");
    user.permissions = permissions;
    return user;
}

// The number is set by hand because these tests have no database to read it from.
VoucherFormLogic form(const QString& type, const QString& kind, qint64 party = 5) {
    VoucherFormLogic logic(clerk(), {kind, party, QStringLiteral(" جهة "), type}, kToday);
    logic.nextNumber = 12;
    return logic;
}

// Builds the row without storing it. A cash amount goes to the cash column, while bank and cheque
// amounts both go to the bank column. A discount adds to the total only: 0 paid with a discount of
// 10 gives cash 0, bank 0, total 10 and a description naming 10.00.
TEST(VoucherForm, RowBuilderStoresEachKindOfVoucherAsTheLedgerReadsIt) {
    // A case lists only the columns it is about; columns common to all cases are checked in the
    // loop. An empty QVariant means that the column must be null.
    const struct {
        const char* name;
        QString type, kind, method, employeePay, paid, discount;
        Row expected;
    } cases[] = {
        {"cash receipt",
         "RECEIPT",
         "CUSTOMER",
         "CASH",
         "ADVANCE",
         "40",
         "0",
         {{"cash", 40.0},
          {"bank", 0.0},
          {"total", 40.0},
          {"cash_account", "CASH"},
          {"reference", QVariant()},
          {"cheque_status", QVariant()},
          {"employee_payment_type", QVariant()},
          {"description", QVariant()}}},
        {"bank payment",
         "PAYMENT",
         "SUPPLIER",
         "BANK",
         "ADVANCE",
         "25.5",
         "0",
         {{"cash", 0.0}, {"bank", 25.5}, {"total", 25.5}, {"cash_account", "BANK"}}},
        {"cheque",
         "RECEIPT",
         "CUSTOMER",
         "CHEQUE",
         "ADVANCE",
         "30",
         "0",
         {{"bank", 30.0},
          {"reference", "CH-9"},
          {"cheque_no", "CH-9"},
          {"cheque_bank_name", ""},
          {"cheque_status", "UNDER_COLLECTION"}}},
        {"other party",
         "PAYMENT",
         "OTHER",
         "CASH",
         "ADVANCE",
         "15",
         "0",
         {{"entity_id", QVariant()}, {"entity_name", "مؤسسة"}}},
        {"salary",
         "PAYMENT",
         "EMPLOYEE",
         "CASH",
         "SALARY",
         "900",
         "0",
         {{"employee_payment_type", "SALARY"}, {"description", text::kSalaryWord}}},
        {"advance",
         "PAYMENT",
         "EMPLOYEE",
         "CASH",
         "ADVANCE",
         "100",
         "0",
         {{"employee_payment_type", "ADVANCE"}, {"description", text::kAdvance}}},
        {"employee receipt",
         "RECEIPT",
         "EMPLOYEE",
         "CASH",
         "SALARY",
         "100",
         "0",
         {{"employee_payment_type", QVariant()}, {"description", QVariant()}}},
        {"discount only",
         "RECEIPT",
         "CUSTOMER",
         "CASH",
         "ADVANCE",
         "0",
         "10",
         {{"cash", 0.0},
          {"bank", 0.0},
          {"total", 10.0},
          {"settlement_discount", 10.0},
          {"description", text::kDiscountWord.arg("10.00")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VoucherFormLogic logic = form(c.type, c.kind);
        logic.paymentMethod = c.method;
        // Set even where it should have no effect: the employee receipt carries SALARY and must
        // still store a null payment type.
        logic.employeePayType = c.employeePay;
        logic.paid = c.paid;
        logic.discount = c.discount;
        // The number is filled in for every case, so the cash receipt's null reference shows that
        // a leftover number is not stored. For the cheque the spaces are trimmed.
        logic.chequeNo = QStringLiteral(" CH-9 ");
        logic.otherName = QStringLiteral(" مؤسسة ");
        // The time comes from the caller and the day from the form, which together give
        // 2025-03-10T09:05:07.
        const Row row = logic.voucherRow(QTime(9, 5, 7));
        // The row has a fixed width and order. A column added to or removed from the builder has
        // to be followed here.
        ASSERT_EQ(row.size(), 24);
        EXPECT_EQ(row.columnAt(0), "voucher_number");
        EXPECT_EQ(row.columnAt(23), "admin_hidden");
        EXPECT_EQ(toInt(row.value("voucher_number")), 12);
        EXPECT_EQ(toText(row.value("voucher_no")), "12");
        EXPECT_EQ(toText(row.value("date")), "2025-03-10T09:05:07");
        EXPECT_EQ(toInt(row.value("user_id")), 7);
        for (const auto& [key, value] : c.expected) {
            SCOPED_TRACE(key.toStdString());
            // Null is compared apart from the text, because the two differ in meaning: a cheque
            // without a bank name stores an empty text, while a cash receipt stores null as its
            // cheque status.
            EXPECT_EQ(row.value(key).isNull(), value.isNull());
            if (!value.isNull()) {
                EXPECT_EQ(toText(row.value(key)), toText(value));
            }
        }
    }
}

TEST(VoucherForm, ChecksRunInTheirOrderAndDatesMustBeReal) {
    const auto& badDate = records_text::kInvalidDate;
    // The cases follow the order of the checks. The first one replaces the form by an empty one,
    // which lacks name, party and amount as well, yet the missing permission is what gets
    // reported.
    const struct {
        const char* name;
        std::function<void(VoucherFormLogic&)> change;
        QString message;
    } cases[] = {
        {"no permission", [](VoucherFormLogic& l) { l = VoucherFormLogic(clerk({}), {}, kToday); },
         ui_text::kNoVoucherCreate},
        {"no name", [](VoucherFormLogic& l) { l.partyName = "  "; }, text::kPartyRequired},
        {"no party", [](VoucherFormLogic& l) { l.partyId = 0; },
         text::kChooseFirst.arg(text::kCustomer)},
        {"nothing paid", [](VoucherFormLogic& l) { l.paid = "1.2.3"; }, text::kAmountRequired},
        {"discount on a customer payment",
         [](VoucherFormLogic& l) {
             // The same discount is accepted on the customer receipt; the change to a payment is
             // what makes it wrong.
             l.voucherType = "PAYMENT";
             l.discount = "2";
         },
         shared_text::kVoucherDiscountNotAllowed},
        {"cheque without number", [](VoucherFormLogic& l) { l.paymentMethod = "CHEQUE"; },
         text::kChequeNumberRequired},
        {"date typed the other way", [](VoucherFormLogic& l) { l.date = "15/03/2024"; },
         badDate.arg("15/03/2024")},
        {"no such day", [](VoucherFormLogic& l) { l.date = "2025-02-30"; },
         badDate.arg("2025-02-30")},
        {"cheque due date",
         [](VoucherFormLogic& l) {
             // The cheque number is given so that the check gets past it and reaches the due date.
             l.paymentMethod = "CHEQUE";
             l.chequeNo = "5";
             l.chequeDue = "soon";
         },
         badDate.arg("soon")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VoucherFormLogic logic = form("RECEIPT", "CUSTOMER");
        logic.paid = "10";
        // The unchanged form passes, so the message below is caused by the change alone.
        ASSERT_FALSE(logic.check().has_value());
        c.change(logic);
        EXPECT_EQ(logic.check().value_or("passed"), c.message);
    }
    // A cheque of a discount alone needs no number.
    VoucherFormLogic discountOnly = form("PAYMENT", "SUPPLIER");
    // A supplier payment may carry a discount, unlike the customer payment above. With nothing
    // paid there is no cheque to number.
    discountOnly.paymentMethod = "CHEQUE";
    discountOnly.discount = "3";
    EXPECT_FALSE(discountOnly.check().has_value());
}

TEST(VoucherForm, DescriptionAddsOnlyWhatTheNotesLack) {
    // Notes are trimmed and come first; the discount or the employee wording is joined on only if
    // the notes do not mention it yet. A salary note for March already contains the salary word,
    // so it stays as typed.
    const struct {
        const char* name;
        QString kind, pay, notes, discount, expected;
    } cases[] = {
        {"notes and discount", "CUSTOMER", "", " دفعة ", "5",
         "دفعة" + text::kJoin + text::kDiscountWord.arg("5.00")},
        {"notes name the discount", "CUSTOMER", "", text::kSettlementDiscount + " مسبق", "5",
         text::kSettlementDiscount + " مسبق"},
        {"salary word already there", "EMPLOYEE", "SALARY", "راتب آذار", "0", "راتب آذار"},
        {"advance added", "EMPLOYEE", "ADVANCE", "شهري", "0",
         "شهري" + text::kJoin + text::kAdvance},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Employee cases need a payment, since a receipt from an employee carries no payment type
        // to describe.
        VoucherFormLogic logic = form(c.kind == "EMPLOYEE" ? "PAYMENT" : "RECEIPT", c.kind);
        // An empty entry leaves the choice the form starts with.
        if (!c.pay.isEmpty())
            logic.employeePayType = c.pay;
        logic.notes = c.notes;
        logic.discount = c.discount;
        EXPECT_EQ(logic.composedDescription(), c.expected);
    }
}

TEST(VoucherForm, WeekdaysAmountsAndTheConfirmation) {
    // A time after the day is ignored and a month without its leading zero is accepted. A date
    // that starts with the day, or no date at all, gives the no-date text instead of a guess.
    const std::pair<QString, QString> days[] = {
        {"2025-03-10", text::kMonday},
        {"2025-03-16T08:00:00", text::kSunday},
        {"2025-3-15", text::kSaturday},
        {"15/03/2024", text::kNoDate},
        {"", text::kNoDate},
    };
    for (const auto& [typed, day] : days)
        EXPECT_EQ(weekdayOf(typed), day) << typed.toStdString();
    // Text that is not a number as a whole counts as zero: 1.2.3 gives 0, not 1.2.
    for (const auto& [typed, value] : std::initializer_list<std::pair<QString, double>>{
             {" 12.5 ", 12.5}, {"1.2.3", 0}, {"abc", 0}, {"", 0}, {".5", 0.5}})
        EXPECT_DOUBLE_EQ(VoucherFormLogic::amountOf(typed), value) << typed.toStdString();

    VoucherFormLogic logic = form("PAYMENT", "EMPLOYEE");
    logic.paid = "50";
    logic.employeePayType = "SALARY";
    const QStringList lines = logic.confirmationText().split('\n');
    // The payment choice of an employee is the tenth and last line, so the count and the indexes
    // below hold for an employee payment.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], text::kConfirmSave.arg(text::kPayment));
    EXPECT_EQ(lines[3], ui_text::kDraftDate + "2025-03-10 (" + text::kMonday + ")");
    EXPECT_EQ(lines[5], ui_text::kCopyPaid + "50.00");
    EXPECT_EQ(lines[9], text::kEmployeePayLine.arg(text::kSalary));

    // Switching to a receipt keeps the employee and drops the payment choice.
    EXPECT_TRUE(logic.setMode("RECEIPT"));
    // The result tells whether the mode changed, so a second call with the same type reports
    // false.
    EXPECT_FALSE(logic.setMode("RECEIPT"));
    EXPECT_EQ(logic.partyId, 5);
    // The salary choice falls back to the default, so it cannot return unnoticed if the form is
    // switched to a payment again.
    EXPECT_EQ(logic.employeePayType, "ADVANCE");
    EXPECT_TRUE(logic.voucherRow(QTime(1, 0)).value("employee_payment_type").isNull());
}

TEST(VoucherHistory, CellsPayLabelsAndTheEditDialogsValues) {
    // The paid cell is the total less the discount: 12 with a discount of 2 shows 10.00. Where
    // nothing was paid that would be 0, so the discount itself is shown, 4.00, and the label takes
    // the no-date text in place of a method.
    const struct {
        const char* name;
        double cash, bank, total, discount;
        QString method, paid, label;
    } rows[] = {
        {"mixed", 10, 5, 15, 0, "MIXED", "15.00", ui_text::kStatusMixed},
        {"cash with discount", 10, 0, 12, 2, "CASH", "10.00",
         text::kWithDiscount.arg(text::kCashBox)},
        {"cheque", 0, 8, 8, 0, "CHEQUE", "8.00", text::kChequeShort},
        {"bank", 0, 8, 8, 0, "BANK", "8.00", shared_text::kBankShort},
        {"discount only", 0, 0, 4, 4, "CASH", "4.00", text::kWithDiscount.arg(text::kNoDate)},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.name);
        const Row row{{"cash", c.cash},
                      {"bank", c.bank},
                      {"total", c.total},
                      {"settlement_discount", c.discount},
                      {"payment_method", c.method}};
        // Column 6 is the paid amount.
        EXPECT_EQ(VoucherHistoryLogic::cell(row, 6), c.paid);
        EXPECT_EQ(VoucherHistoryLogic::payLabel(row), c.label);
    }
    // A type that has no label of its own is shown as stored.
    EXPECT_EQ(VoucherHistoryLogic::cell({{"entity_type", "account"}}, 4), "account");

    // Cash, bank and discount add up to the total, whatever was typed there: 30 and 20 give 50
    // although the total field says 0. A total typed alone is taken as cash, so 50 is stored as
    // cash 50. With a discount of 5 and a total of 5 the parts are not empty, and cash stays 0.
    const struct {
        const char* name;
        QString cash, bank, discount, total;
        double storedCash, storedTotal;
    } edits[] = {
        {"total alone is cash", "0", "0", "0", "50", 50, 50},
        {"parts make the total", "30", "20", "0", "0", 30, 50},
        {"discount counts", "30", "0", "5", "0", 30, 35},
        {"discount alone", "0", "0", "5", "5", 0, 5},
        {"comma is the point", "1,5", "0", "0", "", 1.5, 1.5},
    };
    for (const auto& c : edits) {
        SCOPED_TRACE(c.name);
        VoucherEditForm values;
        values.cash = c.cash;
        values.bank = c.bank;
        values.discount = c.discount;
        values.total = c.total;
        const VoucherCorrection correction = VoucherHistoryLogic::correctionOf(values);
        EXPECT_DOUBLE_EQ(correction.cash, c.storedCash);
        EXPECT_DOUBLE_EQ(correction.total, c.storedTotal);
    }
    // An empty date is no refusal in the edit dialog. A text that names a day missing from the
    // calendar, or starts with the day, is refused.
    for (const auto& [typed, refused] : std::initializer_list<std::pair<QString, bool>>{
             {"", false}, {"2025-4-2", false}, {"2025-02-30", true}, {"02/04/2025", true}}) {
        VoucherEditForm values;
        values.date = typed;
        EXPECT_EQ(VoucherHistoryLogic::editDateRefusal(values).has_value(), refused)
            << typed.toStdString();
    }
    // Stored rows may spell things differently from the form: the type in lower case, the method
    // as an Arabic label. The edit form gets the codes, the day without its time, and the amount
    // with two decimals.
    const Row stored{{"voucher_type", "payment"},
                     {"date", "2025-03-10T10:00:00"},
                     {"payment_method", "شيك بنكي"},
                     {"cash", 3}};
    const VoucherEditForm start = VoucherHistoryLogic::editFormOf(stored);
    EXPECT_EQ(start.voucherType, "PAYMENT");
    EXPECT_EQ(start.date, "2025-03-10");
    EXPECT_EQ(start.paymentMethod, "CHEQUE");
    EXPECT_EQ(start.cash, "3.00");
}

TEST(VoucherHistory, FiltersSearchesPermissionsAndTheNewestLoadWins) {
    VoucherHistoryLogic logic(clerk({"payments.edit", "payments.create"}));
    EXPECT_TRUE(logic.canAdminEdit());
    EXPECT_FALSE(logic.canAdminDelete());
    // The clerk holds neither of the rights to delete or write off, so this is refused before any
    // selection matters.
    EXPECT_EQ(logic.writeOffRefusal().value_or(""), text::kNoWriteOffPermission);
    // Editing is allowed for this clerk, so the refusal that remains is that no voucher is
    // selected.
    EXPECT_EQ(logic.editRefusal().value_or(""), text::kSelectForEdit);

    // The rows cover the shapes of the hidden mark: absent, the number 0 and the text 1. The type
    // of the second is in lower case.
    const Rows rows{
        {{"id", 3},
         {"voucher_number", 3},
         {"voucher_type", "RECEIPT"},
         {"payment_method", "CASH"},
         {"entity_name", "Ali"}},
        {{"id", 2},
         {"voucher_number", 2},
         {"voucher_type", "payment"},
         {"payment_method", "BANK"},
         {"admin_hidden", 0}},
        {{"id", 1}, {"voucher_number", 1}, {"voucher_type", "PAYMENT"}, {"admin_hidden", "1"}}};
    // Two loads are started and the newer one ends first. The older one then brings an empty list;
    // were it accepted, the three rows would vanish from the screen.
    const quint64 older = logic.beginLoad();
    const quint64 newer = logic.beginLoad();
    EXPECT_TRUE(logic.finishLoad(newer, rows));
    EXPECT_FALSE(logic.finishLoad(older, {}));
    EXPECT_EQ(logic.rows().size(), 3);
    const auto ids = [&] {
        QList<qint64> shown;
        for (const Row& row : logic.visibleRows())
            shown << toInt(row.value("id"));
        return shown;
    };
    // Voucher 1 is left out because its mark, though a text, reads as 1.
    EXPECT_EQ(ids(), (QList<qint64>{3, 2}));
    logic.filter = "PAYMENT";
    // The filter ignores case in the stored type, and voucher 1 stays hidden although it is a
    // payment.
    EXPECT_EQ(ids(), (QList<qint64>{2}));
    logic.filter = "ALL";
    logic.search = " CASH ";
    // The search also looks at the payment method, trimmed of its spaces; the next one finds the
    // party name without regard to case.
    EXPECT_EQ(ids(), (QList<qint64>{3}));
    logic.search = "ali";
    EXPECT_EQ(ids(), (QList<qint64>{3}));
}

// Gives the tests that need a database a suite name of their own.
class VoucherStore : public test::VoucherFixture {};

TEST_F(VoucherStore, ASavedVoucherIsPostedQueuedAndTheNextNumberReadAgain) {
    VoucherFormLogic logic(adminUser, {"CUSTOMER", customerId, {}, "RECEIPT"}, kToday);
    // The form was opened with an id but no name; the party read from the table supplies the name,
    // without which the check would refuse.
    logic.applyPresetParty(VoucherFormLogic::partyById("CUSTOMER", customerId));
    EXPECT_EQ(logic.partyName, "زبون");
    logic.nextNumber = VoucherFormLogic::readNextNumber();
    logic.paid = "20";
    logic.discount = "5";
    ASSERT_FALSE(logic.check().has_value());
    const qint64 stored = logic.save(QTime(10, 0));
    EXPECT_EQ(stored, 1);
    const Row row = vouchers().value(0);
    EXPECT_EQ(toInt(row.value("is_posted")), 1);
    EXPECT_EQ(entryCount("VOUCHER", toInt(row.value("id"))), 1);
    // Both the money and the discount reduce what the customer owes: 0 - 20 - 5 = -25.
    EXPECT_NEAR(balanceOf("customers", customerId), -25, 0.001);
    // Saving puts exactly one entry for the voucher in the sync queue.
    EXPECT_EQ(toInt(database().db().scalar(
                  "SELECT COUNT(*) FROM sync_queue WHERE table_name='vouchers'")),
              1);
    EXPECT_EQ(VoucherFormLogic::readNextNumber(), 2);
}

TEST_F(VoucherStore, PartiesAreFoundBeyondTheFirstThousandAndPresetsByTheirId) {
    // One transaction keeps 1101 inserts quick. The last name sorts after the 1100 numbered ones,
    // so a search limited to the first thousand customers would miss it.
    database().db().transaction([](Transaction& tx) {
        for (int index = 0; index < 1100; ++index)
            tx.insert("customers",
                      Row{{"name", QStringLiteral("أ %1").arg(index, 4, 10, QChar('0'))},
                          {"company_id", 1}});
        tx.insert("customers", Row{{"name", "يوسف"}, {"phone", "0512345678"}, {"company_id", 1}});
    });
    // The search text is the end of the phone number, so a match inside the number is enough.
    const Rows found = VoucherFormLogic::searchParties("CUSTOMER", "12345678");
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(VoucherFormLogic::partyNameOf(found[0]), "يوسف");
    const qint64 last = toInt(found[0].value("id"));
    EXPECT_TRUE(VoucherFormLogic::partyById("CUSTOMER", last).has_value());
    // The id lies far beyond the single supplier of the fixture, so the lookup has nothing to
    // return.
    EXPECT_FALSE(VoucherFormLogic::partyById("SUPPLIER", last + 50).has_value());

    // A preset that does not exist is dropped.
    VoucherFormLogic logic(adminUser, {"SUPPLIER", 999999, "قديم", "PAYMENT"}, kToday);
    // An empty lookup clears the id together with the name that came with the preset; a name left
    // alone would look like a chosen party.
    logic.applyPresetParty(VoucherFormLogic::partyById("SUPPLIER", 999999));
    EXPECT_EQ(logic.partyId, 0);
    EXPECT_TRUE(logic.partyName.isEmpty());
}

TEST_F(VoucherStore, ASaveReadsTheClockOnceAndEveryFailureIsLoggedAndShown) {
    int clockReads = 0;
    const QDateTime at(QDate(2031, 5, 6), QTime(14, 15, 16));
    // The clock is passed in as a function, so the test can fix the time and count how often it is
    // read.
    VoucherFormLogic logic(adminUser, {"CUSTOMER", customerId, "زبون", "RECEIPT"}, [&] {
        ++clockReads;
        return at;
    });
    EXPECT_EQ(logic.date, "2031-05-06");
    logic.paid = "20";
    ASSERT_FALSE(logic.check().has_value());
    const VoucherFormLogic::SaveOutcome saved = logic.commitSave();
    ASSERT_TRUE(saved.saved) << saved.notice.toStdString();
    // Compares only the wording before the placeholder, since the rest depends on the voucher.
    EXPECT_TRUE(saved.notice.startsWith(text::kSaved.split("%1").first()));
    EXPECT_EQ(toText(vouchers().value(0).value("date")), "2031-05-06T14:15:16");
    // One reading serves the whole save, so its day and time cannot fall on two sides of midnight.
    EXPECT_EQ(clockReads, 2);  // the start and the save
    // The next form takes over the day of the save and reads its number from the table, which now
    // holds voucher 1.
    logic.startNextVoucher(saved.day);
    EXPECT_EQ(logic.date, "2031-05-06");
    EXPECT_EQ(logic.nextNumber, 2);
    EXPECT_FALSE(logic.saving);

    // With the table renamed, both storing a voucher and reading the next number fail in the
    // database.
    database().db().execute("ALTER TABLE vouchers RENAME TO vouchers_away");
    // Starts after the successful save, so the two lines counted below belong to the failures.
    const test::CategoryLog log("wexa.screens");
    logic.choose(Row{{"id", customerId}, {"name", "زبون"}});
    logic.paid = "5";
    const VoucherFormLogic::SaveOutcome refused = logic.commitSave();
    EXPECT_FALSE(refused.saved);
    // The message is filled with an empty reason to get its fixed beginning; the reason itself is
    // left open.
    EXPECT_TRUE(refused.notice.startsWith(text::kSaveFailed.arg(QString())));
    // The flag must go down after a failure as well, or the form would look as if it were still
    // saving.
    EXPECT_FALSE(logic.saving);

    // The number and the preset party cannot be read: the form keeps what it
    // has and stops loading, and the log says why.
    logic.nextNumber = 7;
    logic.load();
    // The flag is up as soon as load returns, while the reads end later on the event loop.
    EXPECT_TRUE(logic.loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logic.loading; }, 5000));
    // The failed read leaves the 7 set above in place.
    EXPECT_EQ(logic.nextNumber, 7);
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines().at(0).startsWith("voucher not saved:"));
    EXPECT_TRUE(log.lines().at(1).contains("voucher form failed:"));
    // Puts the table back under its own name for whatever runs after this test body.
    database().db().execute("ALTER TABLE vouchers_away RENAME TO vouchers");
}

}  // namespace
}  // namespace wexa
