/*
 * Exercises the accounting service against a ledger database: creating the default accounts,
 * finding an account by name within a company, linking parties to their accounts, and writing
 * balanced journal entries. Service calls run inside a transaction opened by inTx, and the results
 * are then compared with the stored rows as well as with the returned ids. Refused input is
 * checked by its exact message, with refusal wrapped around inTx so that the error has already
 * left the transaction when the message is compared. Many expectations rest on insertion order,
 * since rows are read by id and some ids are derived from earlier ones.
 */
#include "ledger/accounting_service.h"
#include "ledger/ledger_texts.h"
#include "ledger_fixture.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

using namespace ledger_text;

class Accounts : public test::LedgerFixture {
protected:
    // Joins each row as "name|type" so that one list comparison covers names, types and order.
    // There is no company filter, so the count grows once a second company has accounts.
    QStringList accountNames() {
        QStringList names;
        for (const Row& row :
             database().db().rawQuery("SELECT name, type FROM accounts ORDER BY id")) {
            names.append(toText(row.value("name")) + "|" + toText(row.value("type")));
        }
        return names;
    }
};

TEST_F(Accounts, EmptyLedgerGetsHeadersAndDefaultAccountsInOrderOnce) {
    // A fatal check, because the exact list and the counts of 22 and 44 below only hold when no
    // account exists beforehand.
    ASSERT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM accounts")), 0);
    const DefaultAccounts first =
        inTx([&](Transaction& tx) { return accounting().ensureDefaultAccountsTx(tx, context()); });
    // Ordering by id turns this into a check of creation order. The 22 rows are 6 headers plus the
    // 16 posting accounts whose keys are checked below. Moving a default account in the service
    // changes this list even if no name changes.
    const QStringList expected = {kCurrentAssetsHeader + "|HEADER",
                                  shared_text::kCashBoxShortName + "|ASSET",
                                  shared_text::kBankAccountName + "|ASSET",
                                  shared_text::kChequesAccountName + "|ASSET",
                                  shared_text::kInventory + "|ASSET",
                                  shared_text::kRevenues + "|HEADER",
                                  kSalesRevenueAccount + "|REVENUE",
                                  kSalesReturnsAccount + "|REVENUE",
                                  kOperatingExpensesHeader + "|HEADER",
                                  kCostOfSalesAccount + "|EXPENSE",
                                  kCurrentLiabilitiesHeader + "|HEADER",
                                  kVatOutAccount + "|LIABILITY",
                                  kVatInAccount + "|ASSET",
                                  kPurchaseExpensesAccount + "|EXPENSE",
                                  kSalariesAccount + "|EXPENSE",
                                  kDiscountAllowedAccount + "|EXPENSE",
                                  kDiscountEarnedAccount + "|REVENUE",
                                  kSupplierPayablesHeader + "|HEADER",
                                  kGeneralPayablesAccount + "|LIABILITY",
                                  kCustomerReceivablesHeader + "|HEADER",
                                  kGeneralReceivablesAccount + "|ASSET",
                                  kMiscAccount + "|ASSET"};
    EXPECT_EQ(accountNames(), expected);

    // entries() is walked as an ordered sequence of key and id pairs, so the order of the keys
    // counts here too. Headers have no key of their own.
    QStringList keys;
    for (const auto& [key, id] : first.entries()) {
        keys.append(key);
    }
    EXPECT_EQ(keys,
              (QStringList{"cash", "bank", "cheques_uc", "inventory", "sales_rev", "sales_returns",
                           "cogs", "vat_out", "vat_in", "purchase_exp", "salary_expense",
                           "settlement_discount_allowed", "settlement_discount_earned",
                           "general_ap", "general_ar", "misc"}));
    // The miscellaneous account and the cheques hang under current assets.
    EXPECT_EQ(toText(database().db().scalar(
                  "SELECT h.name FROM accounts a JOIN accounts h ON h.id = a.parent_id "
                  "WHERE a.id = ?",
                  {first["misc"]})),
              kCurrentAssetsHeader);

    // A repeated call for the same company must find what the first one made: the same ids under
    // the same keys, and still 22 rows.
    const DefaultAccounts second =
        inTx([&](Transaction& tx) { return accounting().ensureDefaultAccountsTx(tx, context()); });
    EXPECT_EQ(second.entries(), first.entries());
    EXPECT_EQ(accountNames().size(), 22);

    // Company 2 gets accounts of its own under the same names.
    const DefaultAccounts other =
        inTx([&](Transaction& tx) { return accounting().ensureDefaultAccountsTx(tx, context(2)); });
    EXPECT_EQ(accountNames().size(), 44);
    // Compares position by position, which works because both results list their keys in the same
    // order. The bound is the number of keys above, so a new default account needs it raised along
    // with the 22 and 44.
    for (int i = 0; i < 16; ++i) {
        EXPECT_NE(other.entries()[i].second, first.entries()[i].second);
    }
    // An unknown key throws instead of yielding an id such as 0 that could end up in a posting.
    EXPECT_THROW(first["nope"], ArgumentError);
}

TEST_F(Accounts, LookupByNameFollowsCompanyScopeAndSkipsHeaders) {
    // Has no company_id, and its type differs from the ASSET a default bank account would get, so
    // a match proves that neither keeps the row from being found.
    const qint64 unowned =
        insert("accounts", {{"name", shared_text::kBankAccountName}, {"type", "EXPENSE"}});
    const qint64 header =
        insert("accounts",
               {{"name", shared_text::kCashBoxShortName}, {"type", "HEADER"}, {"company_id", 1}});
    const DefaultAccounts accounts =
        inTx([&](Transaction& tx) { return accounting().ensureDefaultAccountsTx(tx, context()); });
    // An account without company counts as company 1's, whatever its type.
    EXPECT_EQ(accounts["bank"], unowned);
    // A header of the name never answers for a posting account.
    EXPECT_NE(accounts["cash"], header);
    // Together with the check above, this shows that a real posting account was returned although
    // a header already holds the name.
    EXPECT_GT(accounts["cash"], 0);

    const DefaultAccounts second =
        inTx([&](Transaction& tx) { return accounting().ensureDefaultAccountsTx(tx, context(2)); });
    EXPECT_NE(second["bank"], unowned);

    // One that names the company wins over one without.
    const qint64 owned =
        insert("accounts",
               {{"name", shared_text::kBankAccountName}, {"type", "ASSET"}, {"company_id", 1}});
    // The leading space must be trimmed before the lookup; otherwise the name would not match and
    // a new account would be created.
    EXPECT_EQ(inTx([&](Transaction& tx) {
                  return accounting().getOrCreateAccountTx(tx, context(),
                                                           " " + shared_text::kBankAccountName,
                                                           "ASSET", kCurrentAssetsHeader);
              }),
              owned);
    // Two spaces trim down to an empty name, which is refused rather than stored as a nameless
    // account.
    EXPECT_EQ(refusal([&] {
                  inTx([&](Transaction& tx) {
                      accounting().getOrCreateAccountTx(tx, context(), "  ", "ASSET", "");
                  });
              }),
              kInvalidAccountName);
}

TEST_F(Accounts, PartyAccountsAreCreatedLinkedAndShared) {
    const qint64 nameless = insert("customers", {{"phone", "1"}});
    const qint64 supplierA = insert("suppliers", {{"name", "مورد الدواء"}});
    const qint64 supplierB = insert("suppliers", {{"name", "مورد الدواء"}});
    inTx([&](Transaction& tx) {
        auto& a = accounting();
        // With no name in the customer row or in the argument, the account name falls back to "#"
        // and the id. The type is passed padded and in lower case, yet the next call with
        // "CUSTOMER" finds the same link, so it is normalised before use.
        const qint64 customer = a.ensureEntityAccountTx(tx, context(), " customer ", nameless, "");
        EXPECT_EQ(customer, account(kCustomerAccountPrefix + " - #" + QString::number(nameless)));
        EXPECT_EQ(a.ensureEntityAccountTx(tx, context(), "CUSTOMER", nameless, "اسم آخر"),
                  customer);  // the link wins

        // The empty name argument makes the service take the name from the supplier row, and both
        // rows hold the same one.
        const qint64 first = a.ensureEntityAccountTx(tx, context(), "SUPPLIER", supplierA, "");
        const qint64 second = a.ensureEntityAccountTx(tx, context(), "SUPPLIER", supplierB, "");
        // Two parties of one name keep apart: the second account carries its id.
        EXPECT_NE(first, second);
        EXPECT_EQ(first, account(kSupplierAccountPrefix + " - مورد الدواء"));
        EXPECT_EQ(second, account(kSupplierAccountPrefix + " - مورد الدواء #" +
                                  QString::number(supplierB)));
        // The second supplier is now linked, so asking again returns its account instead of
        // building another name.
        EXPECT_EQ(a.ensureEntityAccountTx(tx, context(), "SUPPLIER", supplierB, ""), second);

        // No employee row is inserted for id 7, so the account name can only come from the
        // argument.
        const qint64 employee = a.ensureEntityAccountTx(tx, context(), "EMPLOYEE", 7, "سالم");
        EXPECT_EQ(toText(tx.scalar("SELECT h.name FROM accounts a JOIN accounts h "
                                   "ON h.id = a.parent_id WHERE a.id = ?",
                                   {employee})),
                  kEmployeeAdvancesHeader);

        // Taken before the next call, so that the later comparison shows whether that call added a
        // link.
        const int links =
            static_cast<int>(toInt(tx.scalar("SELECT COUNT(*) FROM entity_accounts")));
        // A party type without accounts of its own gets the shared miscellaneous account. No link
        // is written, so such parties are not told apart in entity_accounts.
        const qint64 misc = a.ensureEntityAccountTx(tx, context(), "PARTNER", 3, "");
        EXPECT_EQ(misc, account(kMiscAccount));
        EXPECT_EQ(toInt(tx.scalar("SELECT COUNT(*) FROM entity_accounts")), links);
        EXPECT_EQ(toText(tx.scalar("SELECT entity_type FROM entity_accounts WHERE entity_id = ?",
                                   {nameless})),
                  "CUSTOMER");
    });
    EXPECT_EQ(refusal([&] {
                  inTx([&](Transaction& tx) {
                      accounting().ensureEntityAccountTx(tx, context(), "CUSTOMER", 0, "");
                  });
              }),
              kInvalidPartyId);
}

TEST_F(Accounts, StalePartyLinksFallThroughToFindOrCreate) {
    const qint64 header =
        insert("accounts", {{"name", "مجموعة"}, {"type", "HEADER"}, {"company_id", 1}});
    const qint64 foreign =
        insert("accounts", {{"name", "غريب"}, {"type", "ASSET"}, {"company_id", 2}});
    // Each case is a link that exists but must not be followed: its account is absent, is a
    // header, or belongs to company 2 while the call is made for company 1.
    const struct {
        const char* name;
        qint64 linkedAccount;
    } cases[] = {{"deleted account", 999999}, {"header", header}, {"other company", foreign}};
    // Raised before use, so the cases run as customers 101, 102 and 103 and no case meets a link
    // left by an earlier one.
    qint64 customerId = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++customerId;
        insert("entity_accounts", {{"entity_type", "CUSTOMER"},
                                   {"entity_id", customerId},
                                   {"account_id", c.linkedAccount},
                                   {"company_id", 1}});
        // These ids have no customer row, so the case name passed here becomes the account name,
        // which is what the last check looks up.
        const qint64 id = inTx([&](Transaction& tx) {
            return accounting().ensureEntityAccountTx(tx, context(), "CUSTOMER", customerId,
                                                      c.name);
        });
        EXPECT_NE(id, c.linkedAccount);
        EXPECT_EQ(id, account(kCustomerAccountPrefix + " - " + c.name));
    }
}

// One journal entry to write and its expected outcome. An accepted entry may still store fewer
// lines than it was given, so storedLines is stated separately.
struct WriterCase {
    const char* name;
    Rows lines;
    QString refusal;  // empty: accepted
    int storedLines;
};

TEST_F(Accounts, WriterChecksInOrderWithExactMessages) {
    const qint64 a = inTx([&](Transaction& tx) {
        return accounting().getOrCreateAccountTx(tx, context(), "أ", "ASSET", "");
    });
    // The id is fixed by hand so that the table can refer to both accounts; it relies on a + 1
    // being free.
    const qint64 b = a + 1;
    insert("accounts", {{"id", b}, {"name", "ب"}, {"type", "ASSET"}, {"company_id", 1}});
    // The one cent case guards the tolerance: as doubles, 100.0 - 99.99 comes out slightly above
    // 0.01, so a bare "greater than 0.01" test would refuse it. The zero line without an account
    // shows that the account is checked before empty lines are dropped. The refusal text also
    // fixes the number format, "100.0" and not "100".
    const WriterCase cases[] = {
        {"half a cent apart is accepted unchanged",
         {journalLine(a, 100.0, 0.0), journalLine(b, 0.0, 99.995)},
         "",
         2},
        {"exactly one cent apart passes",
         {journalLine(a, 100.0, 0.0), journalLine(b, 0.0, 99.99)},
         "",
         2},
        {"two cents apart is unbalanced",
         {journalLine(a, 100.0, 0.0), journalLine(b, 0.0, 99.98)},
         kUnbalancedEntry.arg("100.0", "99.98"),
         0},
        {"a line of half a millionth is dropped",
         {journalLine(a, 0.0, 0.0000005), journalLine(b, 0.000001, 0.0)},
         "",
         1},
        {"a tiny negative credit is refused",
         {journalLine(a, 0.0, -0.000001)},
         kNegativeLineAmount,
         0},
        {"an account id as text", {journalLine("12", 5.0, 0.0), journalLine(b, 0.0, 5.0)}, "", 2},
        {"a missing account",
         {Row{{"debit", 5.0}}, journalLine(b, 0.0, 5.0)},
         kInvalidLineAccount,
         0},
        {"zero amounts without account still fail",
         {journalLine(0, 0.0, 0.0)},
         kInvalidLineAccount,
         0},
        {"a thousands separator reads as zero", {journalLine(a, "1,000", 0.0)}, "", 0},
        {"no lines at all", {}, "", 0},
        {"a failing second line takes the header with it",
         {journalLine(b, 0.0, 0.0), journalLine(-1, 1.0, 1.0)},
         kInvalidLineAccount,
         0},
    };
    // Gives the text id "12" from the table a real account; the entries are only written in the
    // loop below.
    insert("accounts", {{"id", 12}, {"name", "١٢"}, {"type", "ASSET"}, {"company_id", 1}});
    // Each case gets its own reference, counted from 1, so its header and lines can be found apart
    // from those of the others.
    qint64 reference = 0;
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        ++reference;
        const QString message = refusal([&] {
            inTx([&](Transaction& tx) {
                accounting().addBalancedEntryTx(tx, context(), "2024-03-05", "قيد", c.lines, 4,
                                                reference, "TEST");
            });
        });
        EXPECT_EQ(message, c.refusal);
        // Acceptance depends on the message alone: an entry with no lines, or whose only line
        // reads as zero, still leaves one header. A refused entry leaves none, even when an
        // earlier line had passed.
        EXPECT_EQ(entryCount("TEST", reference), c.refusal.isEmpty() ? 1 : 0);
        EXPECT_EQ(static_cast<int>(lines("TEST", reference).size()), c.storedLines);
    }
    // Reference 1 is the first case of the table, so a case placed ahead of it would break the
    // checks below.
    const Row entry =
        database().db().rawQuery("SELECT * FROM journal_entries WHERE reference_id = 1").value(0);
    EXPECT_EQ(toInt(entry.value("is_posted")), 1);
    EXPECT_EQ(toInt(entry.value("posted_by")), 4);
    EXPECT_EQ(toText(entry.value("date")), "2024-03-05");
    EXPECT_TRUE(entry.value("batch_id").isNull());
    // The half cent difference is tolerated, not corrected: the credit is stored as given, neither
    // rounded to 100.00 nor adjusted to match the debit.
    EXPECT_EQ(lines("TEST", 1)[1].credit, 99.995);
}

}  // namespace
}  // namespace wexa
