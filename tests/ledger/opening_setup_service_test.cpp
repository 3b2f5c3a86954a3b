/*
 * Exercises the opening setup of a company from draft to closed phase against a real database.
 * Drafts go in through addDraft, postDrafts turns them into journal entries, stock movements and
 * assets, and closeSetup ends the phase; the tests then read the tables back with SQL. Company 1
 * and fiscal year 1 are shared by the helpers, and setYear swaps the year's status between steps.
 * Several tests change rows behind the service's back to reach states that addDraft would refuse.
 */
#include "ledger/opening_setup_service.h"
#include "context/branch_context_service.h"
#include "fixtures/cent_cases.h"
#include "fixtures/count.h"
#include "fixtures/expect_failure.h"
#include "fixtures/installed.h"
#include "fixtures/invariant_fixture.h"
#include "ledger/ledger_texts.h"
#include "ledger/opening_setup_texts.h"
#include "ledger_fixture.h"
#include "records/document_posting_hook.h"
#include "records/generic_repository.h"
#include "records/records_texts.h"
#include "records/table_registry.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <limits>

#include <functional>

namespace wexa {
namespace {

using test::count;

using namespace opening_text;
using namespace opening_record;
using test::Posted;
using Lines = std::vector<Posted>;

// Gives each test a signed-in admin, an open year 2024 and one bank account. The draft and item
// helpers start from values that are valid in themselves, so a test spells out what matters to it.
class Opening : public test::LedgerFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the steps after it use its database and sign-in.
        LedgerFixture::SetUp();
        // The branch columns and the stock trigger that opening stock feeds.
        BranchContextService::instance().initializeLocalSchema();
        admin = signInAsAdmin();
        setYear("OPEN");
        // A bank is an ordinary ASSET account here; tests pass its id as bankAccountId.
        bank = insert("accounts", {{"name", "بنك فلسطين"}, {"type", "ASSET"}, {"company_id", 1}});
    }
    OpeningSetupService& opening() { return OpeningSetupService::instance(); }
    void setYear(const QString& status) {
        // Deleting first lets a test call this repeatedly. The year keeps id 1, so drafts already
        // stored for it still belong to it after a change of status.
        database().db().execute("DELETE FROM fiscal_years WHERE id = 1");
        insert("fiscal_years", {{"id", 1},
                                {"company_id", 1},
                                {"name", "2024"},
                                {"start_date", "2024-01-01"},
                                {"end_date", "2024-12-31"},
                                {"status", status}});
    }
    // Builds a draft in memory without storing it. A kind's required fields, such as a destination
    // or a creditor, stay unset until fill supplies them, which is how the refusal cases leave one
    // out.
    static OpeningDraft draft(const QString& type, double amount = 1000,
                              const std::function<void(OpeningDraft&)>& fill = {}) {
        OpeningDraft d;
        d.recordType = type;
        d.date = "2024-01-01";
        // The blanks around the description are deliberate: the tests expect it to be stored and
        // posted trimmed.
        d.description = " وصف ";
        d.amount = amount;
        // Runs after the defaults, so it can replace any of them, the date and description
        // included. An empty std::function tests false and is skipped, since calling it would
        // throw.
        if (fill) {
            fill(d);
        }
        return d;
    }
    qint64 add(const OpeningDraft& d) { return opening().addDraft(d, admin); }
    // Inserts an item directly, with no stock unless asked for, as opening stock requires. The
    // company is a QVariant so that a test can store NULL in it.
    qint64 item(double quantity = 0, const QVariant& company = 1, const Row& extra = {}) {
        Row row{{"name", "دواء"}, {"quantity", quantity}, {"company_id", company}};
        // Extra columns are set last, on top of the basic ones.
        for (const auto& [column, value] : extra) {
            row.set(column, value);
        }
        return insert("items", row);
    }
    Row record(qint64 id) {
        return database()
            .db()
            .rawQuery("SELECT * FROM opening_setup_records WHERE id = ?", {id})
            .value(0);
    }
    AppUser admin;
    qint64 bank = 0;
};

// Most cases break one rule and satisfy the ones checked before it, so the message shows which
// check answered. Those that break several rules pin down the order of the checks.
TEST_F(Opening, DraftsAreRefusedInTheOrderOfTheirChecks) {
    // A hundredth of a unit already counts as stock, while the next test has 0.0000005 accepted as
    // none.
    const qint64 stocked = item(0.01);
    const qint64 fresh = item();
    const qint64 foreign = item(0, 2);
    // Opens the item that later cases reuse. A zero quantity for it is still refused for the
    // quantity, so that check comes before the one for an item already opened.
    add(draft(kOpeningInventory, 10, [&](OpeningDraft& d) {
        d.itemId = fresh;
        d.quantity = 2;
        d.unitCost = 5;
    }));
    // Takes the cash box in lower case; the last case tries \" Cash \" and must be recognised as
    // the same destination.
    add(draft(kOpeningCashBank, 10, [](OpeningDraft& d) { d.destinationType = "cash"; }));
    const auto funding = [](double amount) {
        return draft(kOwnerFunding, amount, [](OpeningDraft& d) { d.destinationType = "CASH"; });
    };
    // The amount is passed separately from quantity and cost so that a case can make them
    // disagree.
    const auto stock = [](qint64 itemId, double qty, double cost, double amount) {
        return draft(kOpeningInventory, amount, [=](OpeningDraft& d) {
            d.itemId = itemId;
            d.quantity = qty;
            d.unitCost = cost;
        });
    };
    // The name labels a failure, and refusal is the exact text that addDraft must throw for the
    // draft.
    struct Case {
        const char* name;
        OpeningDraft draft;
        QString refusal;
    };
    // The large stock cases agree in value, so the bounds alone refuse them: 6221234567890 times
    // 0.5 is 3110617283945, and 0.5 times 4e12 is 2e12. Both amounts also exceed 1e12 + 1, which
    // is refused for owner funding, so the quantity and cost bounds are checked before the amount
    // bound. In the mismatch case 2 times 5 is 10 against 10.02.
    const Case cases[] = {
        {"lower-case type", draft("owner_funding"), kUnknownType},
        {"zero amount", draft(kOwnerFunding, 0), kAmountNotPositive},
        {"blank description", draft(kOwnerFunding, 10, [](auto& d) { d.description = " "; }),
         kDescriptionRequired},
        {"empty date", draft(kOwnerFunding, 10, [](auto& d) { d.date = ""; }), kDateRequired},
        {"month 13", draft(kOwnerFunding, 10, [](auto& d) { d.date = "2024-13-01"; }),
         ledger_text::kDateFormRefusal},
        {"day 40", draft(kOwnerFunding, 10, [](auto& d) { d.date = "2024-01-40"; }),
         ledger_text::kDateFormRefusal},
        {"before the year", draft(kOwnerFunding, 10, [](auto& d) { d.date = "2023-12-31"; }),
         kDateBeforeYear},
        {"after the year", draft(kOwnerFunding, 10, [](auto& d) { d.date = "2025-01-01"; }),
         kDateAfterYear},
        {"no destination", draft(kOwnerFunding), kChooseDestination},
        {"bank destination without bank",
         draft(kLoanFunding, 10, [](auto& d) { d.destinationType = "BANK"; }), kChooseBank},
        {"no funding", draft(kSetupExpense), kChooseFunding},
        {"bank funding without bank",
         draft(kFixedAsset, 10, [](auto& d) { d.fundingSource = "bank"; }), kChoosePayingBank},
        {"payable without creditor",
         draft(kPrepaidDeposit, 10, [](auto& d) { d.fundingSource = "PAYABLE"; }),
         kPayableCreditorRequired},
        {"expense without category",
         draft(kSetupExpense, 10, [](auto& d) { d.fundingSource = "CASH"; }),
         kExpenseCategoryRequired},
        {"prepaid without kind",
         draft(kPrepaidDeposit, 10, [](auto& d) { d.fundingSource = "OWNER"; }),
         kPrepaidKindRequired},
        {"asset without name", draft(kFixedAsset, 10, [](auto& d) { d.fundingSource = "CASH"; }),
         kAssetNameRequired},
        {"loan without lender",
         draft(kLoanFunding, 10, [](auto& d) { d.destinationType = "CASH"; }), kLenderRequired},
        {"liability without creditor", draft(kOpeningLiability), kLiabilityCreditorRequired},
        {"no item", stock(0, 1, 1, 1), shared_text::kChooseOpeningItem},
        {"no quantity", stock(fresh, 0, 1, 1), kQuantityNotPositive},
        {"no unit cost", stock(fresh, 1, 0, 1), kUnitCostNotPositive},
        {"a barcode as the quantity", stock(fresh, 6221234567890, 0.5, 3110617283945),
         support_text::kQuantityBeyondBound},
        {"a unit cost beyond the bound", stock(fresh, 0.5, 4e12, 2e12),
         support_text::kPriceBeyondBound},
        {"value off by 0.02", stock(fresh, 2, 5, 10.02), kStockValueMismatch},
        // Refused at once: at the posting it would stop every draft of the year.
        {"an infinite owner funding", funding(std::numeric_limits<double>::infinity()),
         support_text::kAmountBeyondBound},
        {"an owner funding of 1e308", funding(1e308), support_text::kAmountBeyondBound},
        {"an owner funding a unit past the bound", funding(1e12 + 1),
         support_text::kAmountBeyondBound},
        {"unknown item", stock(999999, 2, 5, 10), kItemNotFound},
        {"another company's item", stock(foreign, 2, 5, 10), kItemNotFound},
        {"item with stock 0.01", stock(stocked, 2, 5, 10), kItemHasStock},
        {"item opened already", stock(fresh, 2, 5, 10), kItemAlreadyOpened},
        {"cash box opened already",
         draft(kOpeningCashBank, 10, [](auto& d) { d.destinationType = " Cash "; }),
         kBalanceAlreadyOpened},
    };
    // The cases share one database, which works because a refused draft leaves nothing behind for
    // the next one to trip over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(test::failsWith<UserError>([&] { add(c.draft); }, c.refusal));
    }
    // The two drafts stored before the table of cases are still the only ones.
    EXPECT_EQ(count("SELECT COUNT(*) FROM opening_setup_records"), 2);

    // The status is lower case here, so the comparison must ignore case. The draft also lacks a
    // destination, which shows that the closed year is reported first.
    setYear("closed");
    EXPECT_TRUE(test::failsWith<UserError>([&] { add(draft(kOwnerFunding)); }, kFiscalYearClosed));
    database().db().execute(
        "INSERT INTO opening_setup_meta (company_id, fiscal_year_id, is_closed) VALUES (1, 1, 1)");
    // The type is unknown, the amount is zero and the year is closed, yet the closed setup is what
    // gets reported, so it is checked before all of these.
    EXPECT_TRUE(test::failsWith<UserError>([&] { add(draft("nonsense", 0)); }, kAddAfterClose));
}

// Covers the accepting side of the limits: what is trimmed, upper-cased or turned into NULL on
// storing, and which opening balances may exist side by side.
TEST_F(Opening, DraftsAreStoredNormalisedAndAcceptedAtTheEdges) {
    // Neither company nor store is set on this item, and its tiny quantity lies below what counts
    // as stock; the draft must still be accepted.
    const qint64 storeless = item(0.0000005, QVariant(), {{"store_id", QVariant()}});
    // The amount is 0.005 away from 2 times 5, which is within tolerance, and the date is the last
    // day of the year, which still belongs to it.
    const qint64 id = add(draft(kOpeningInventory, 10.005, [&](OpeningDraft& d) {
        d.itemId = storeless;
        d.quantity = 2;
        d.unitCost = 5;
        d.date = "2024-12-31";
    }));
    // An item without a store gets its opening stock in store 1.
    EXPECT_EQ(toInt(record(id).value("store_id")), 1);
    const qint64 asset = add(draft(kFixedAsset, 100, [](OpeningDraft& d) {
        d.fundingSource = " payable ";
        d.creditorName = "  شركة الأثاث ";
        d.assetName = " رفوف ";
        d.quantity = 3;  // not used by the kind, kept as given
        // A bank id of 0 means none and is stored as NULL, as checked below.
        d.bankAccountId = 0;
    }));
    const Row row = record(asset);
    // The funding source is trimmed and upper-cased, while names are trimmed and otherwise kept as
    // typed.
    EXPECT_EQ(toText(row.value("funding_source")), "PAYABLE");
    EXPECT_EQ(toText(row.value("creditor_name")), "شركة الأثاث");
    EXPECT_EQ(toText(row.value("asset_name")), "رفوف");
    EXPECT_EQ(toText(row.value("description")), "وصف");
    EXPECT_DOUBLE_EQ(toDouble(row.value("quantity")), 3);
    EXPECT_TRUE(row.value("bank_account_id").isNull());
    // A field that was left unset is stored as NULL too, not as empty text.
    EXPECT_TRUE(row.value("destination_type").isNull());
    EXPECT_EQ(toText(row.value("status")), "DRAFT");
    EXPECT_EQ(toInt(row.value("created_by")), admin.id);

    // A second bank account may have its own opening balance; the cash box
    // may have one again once its draft is deleted.
    const auto balance = [&](const QString& destination, qint64 bankId) {
        // The bank id matters for the BANK destination; the cash box passes 0.
        return draft(kOpeningCashBank, 10, [=](OpeningDraft& d) {
            d.destinationType = destination;
            d.bankAccountId = bankId;
        });
    };
    const qint64 cash = add(balance("CASH", 0));
    add(balance("BANK", bank));
    const qint64 second =
        insert("accounts", {{"name", "بنك ثان"}, {"type", "ASSET"}, {"company_id", 1}});
    EXPECT_NO_THROW(add(balance("BANK", second)));
    // Each bank account may be opened once, so the duplicate check has to look at the account as
    // well as the destination.
    EXPECT_THROW(add(balance("BANK", bank)), UserError);
    // Deleting the draft frees the cash box, so the check must look at existing records and not at
    // past ones.
    opening().deleteDraft(cash, admin);
    EXPECT_NO_THROW(add(balance("CASH", 0)));

    // The list is newest first: the new cash draft, then the second bank, and at the end the stock
    // draft that was added first.
    const Rows listed = opening().listRecords();
    EXPECT_EQ(toText(listed.last().value("item_name")), "دواء");
    EXPECT_EQ(toText(listed.value(1).value("bank_account_name")), "بنك ثان");
    // The ids are adjacent because the refused second draft for the first bank used up no id.
    EXPECT_EQ(toInt(listed.first().value("id")), toInt(listed.value(1).value("id")) + 1);
}

// With no year row there are no bounds to compare with and no status to test, but a date must
// still be present and well formed.
TEST_F(Opening, WithoutAFiscalYearRowOnlyTheDatesFormIsChecked) {
    database().db().execute("DELETE FROM fiscal_years WHERE id = 1");
    const auto dated = [](const QString& date) {
        return draft(kOpeningLiability, 10, [=](OpeningDraft& d) {
            d.date = date;
            d.creditorName = "مورد";
        });
    };
    // This would lie before the year that SetUp created, and is accepted now that the row is gone.
    EXPECT_NO_THROW(add(dated("1999-02-28")));
    EXPECT_TRUE(test::failsWith<UserError>([&] { add(dated("")); }, kDateRequired));
    // The form check covers the calendar as well: February has no day 30. The next date is refused
    // because its month lacks the leading zero.
    EXPECT_TRUE(test::failsWith<UserError>([&] { add(dated("1999-02-30")); },
                                           ledger_text::kDateFormRefusal));
    EXPECT_TRUE(test::failsWith<UserError>([&] { add(dated("1999-2-01")); },
                                           ledger_text::kDateFormRefusal));
}

// Adds one or more drafts of each kind and posts them in a single run, then compares each entry
// with its expected lines, the debit first and the credit second.
TEST_F(Opening, EachKindPostsItsDebitAndCredit) {
    insert("stores", {{"id", 3}, {"name", "مخزن الفرع"}, {"company_id", 1}});
    // Has a store of its own but no inventory account, so the goods go to store 3 and the value to
    // the shared inventory account.
    const qint64 plain = item(0, 1, {{"store_id", 3}});
    // A HEADER account cannot take the item's postings, so an item pointing at it falls back to
    // the shared inventory account. The EXPENSE account below is treated the same way.
    const qint64 header = insert("accounts", {{"name", "مجموعة"}, {"type", "HEADER"}});
    const qint64 ownInventory =
        insert("accounts", {{"name", "مخزون الأدوية"}, {"type", "ASSET"}, {"company_id", 1}});
    const qint64 expense =
        insert("accounts", {{"name", "مصروف"}, {"type", "EXPENSE"}, {"company_id", 1}});
    // An item's own inventory account is used when it is of type ASSET, as this one is.
    const qint64 withOwn = item(0, 1, {{"inventory_account_id", ownInventory}});
    const qint64 withHeader = item(0, 1, {{"inventory_account_id", header}});
    const qint64 withExpense = item(0, 1, {{"inventory_account_id", expense}});
    const auto stock = [](qint64 itemId) {
        return draft(kOpeningInventory, 10, [=](OpeningDraft& d) {
            // 4 units at 2.5 are worth 10, the amount of the draft.
            d.itemId = itemId;
            d.quantity = 4;
            d.unitCost = 2.5;
        });
    };
    const QString cash = shared_text::kCashBoxShortName;
    const QString inventory = shared_text::kInventory;
    struct Case {
        const char* name;
        OpeningDraft draft;
        Lines lines;
    };
    // Order matters in two ways. Results are matched to cases by index, and ids[7] below is the
    // stock case without its own account, so a case inserted before it shifts that index. The two
    // expenses share a category on purpose, to show that the second reuses the account of the
    // first.
    const Case cases[] = {
        {"owner funding to the bank",
         draft(kOwnerFunding, 1000,
               [&](auto& d) {
                   // A bank destination needs both fields, and the debit goes to the chosen bank
                   // account itself.
                   d.destinationType = "BANK";
                   d.bankAccountId = bank;
               }),
         {{"بنك فلسطين", 1000, 0}, {kFundingCapital, 0, 1000}}},
        {"loan",
         draft(kLoanFunding, 500,
               [](auto& d) {
                   // The lender's name becomes part of the name of the credited account.
                   d.destinationType = "CASH";
                   d.creditorName = "البنك العربي";
               }),
         {{cash, 500, 0}, {kLenderAccount.arg("البنك العربي"), 0, 500}}},
        {"opening cash",
         draft(kOpeningCashBank, 300, [](auto& d) { d.destinationType = "CASH"; }),
         {{cash, 300, 0}, {kOpeningEquity, 0, 300}}},
        {"expense paid by the owner",
         draft(kSetupExpense, 200,
               [](auto& d) {
                   // The funding source picks the credit side: OWNER credits the owner's funding
                   // account, CASH the cash box, BANK the chosen bank and PAYABLE an account named
                   // after the creditor.
                   d.fundingSource = "OWNER";
                   d.expenseCategory = "ترخيص";
               }),
         {{kSetupExpenseAccount.arg("ترخيص"), 200, 0}, {shared_text::kOwnerFunding, 0, 200}}},
        {"second expense of that category on account",
         draft(kSetupExpense, 50,
               [](auto& d) {
                   d.fundingSource = "PAYABLE";
                   d.creditorName = "المحامي";
                   d.expenseCategory = "ترخيص";
               }),
         {{kSetupExpenseAccount.arg("ترخيص"), 50, 0},
          {kSetupPayableAccount.arg("المحامي"), 0, 50}}},
        {"deposit",
         draft(kPrepaidDeposit, 80,
               [](auto& d) {
                   d.fundingSource = "CASH";
                   // A deposit carries its kind in the category field, and the debited account is
                   // named after it.
                   d.expenseCategory = "تأمين إيجار";
               }),
         {{kPrepaidAccount.arg("تأمين إيجار"), 80, 0}, {cash, 0, 80}}},
        {"fixed asset",
         draft(kFixedAsset, 1200,
               [&](auto& d) {
                   d.fundingSource = "BANK";
                   d.bankAccountId = bank;
                   d.assetName = "ثلاجة";
               }),
         {{kFixedAssetAccount.arg("ثلاجة"), 1200, 0}, {"بنك فلسطين", 0, 1200}}},
        {"stock without own account", stock(plain), {{inventory, 10, 0}, {kOpeningEquity, 0, 10}}},
        {"stock with own asset account",
         stock(withOwn),
         {{"مخزون الأدوية", 10, 0}, {kOpeningEquity, 0, 10}}},
        {"stock with a header account",
         stock(withHeader),
         {{inventory, 10, 0}, {kOpeningEquity, 0, 10}}},
        {"stock with an expense account",
         stock(withExpense),
         {{inventory, 10, 0}, {kOpeningEquity, 0, 10}}},
        {"liability",
         draft(kOpeningLiability, 40, [](auto& d) { d.creditorName = "مورد قديم"; }),
         {{kOpeningEquity, 40, 0}, {kOpeningLiabilityAccount.arg("مورد قديم"), 0, 40}}},
    };
    QList<qint64> ids;
    // All drafts are stored before any is posted, so the run has to keep them apart and create
    // shared accounts just once.
    for (const Case& c : cases) {
        ids.append(add(c.draft));
    }
    QList<OpeningPostingProgress> reports;
    // The return value is the number of drafts posted in this run.
    EXPECT_EQ(opening().postDrafts(admin, [&](const auto& p) { reports.append(p); }),
              static_cast<int>(std::size(cases)));
    // A fatal check, because last() must not be called on an empty list.
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last().done, reports.last().total);
    for (int i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Entries refer to the draft's id, so lines() finds those of this case alone.
        EXPECT_EQ(lines("OPENING_SETUP", ids[i]), cases[i].lines);
        const Row row = record(ids[i]);
        EXPECT_EQ(toText(row.value("status")), "POSTED");
        EXPECT_EQ(toInt(row.value("posted_by")), admin.id);
        // The entry's text is made from the draft's id and its trimmed description.
        EXPECT_EQ(
            toText(database().db().scalar("SELECT description FROM journal_entries WHERE id = ?",
                                          {row.value("journal_entry_id")})),
            kEntryDescription.arg(QString::number(ids[i]), "وصف"));
    }
    expectAllEntriesBalanced();
    // Two expenses of one category must lead to a single account, not to one for each draft.
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts WHERE name = '" +
                    kSetupExpenseAccount.arg("ترخيص") + "'"),
              1);
    // The stock record of the item with a store of its own.
    const Row stockRow = record(ids[7]);
    // A posted stock draft points to the movement it created through a table name and an id.
    EXPECT_EQ(toText(stockRow.value("linked_table")), "inventory_movements");
    const Row movement = database()
                             .db()
                             .rawQuery("SELECT * FROM inventory_movements WHERE id = ?",
                                       {stockRow.value("linked_id")})
                             .value(0);
    // The movement goes to the item's own store, 3, and not to the default of 1.
    EXPECT_EQ(toInt(movement.value("store_id")), 3);
    EXPECT_DOUBLE_EQ(toDouble(movement.value("quantity")), 4);
    EXPECT_EQ(toText(movement.value("movement_type")), "OPENING");
    const Row stocked =
        database().db().rawQuery("SELECT * FROM items WHERE id = ?", {plain}).value(0);
    // Posting raises the item's stock from 0 to 4 and takes the unit cost as its purchase price.
    EXPECT_DOUBLE_EQ(toDouble(stocked.value("quantity")), 4);
    EXPECT_DOUBLE_EQ(toDouble(stocked.value("purchase_price")), 2.5);
    const Row meta = database().db().rawQuery("SELECT * FROM opening_setup_meta").value(0);
    // A run marks the setup as finalized but leaves it open, so more drafts may follow until
    // closeSetup is called.
    EXPECT_EQ(toInt(meta.value("is_finalized")), 1);
    EXPECT_EQ(toInt(meta.value("finalized_by")), admin.id);
    EXPECT_EQ(toInt(meta.value("is_closed")), 0);
    test::expectInvariantsHold();
}

// The asset created by an opening draft already has its entry under OPENING_SETUP. Nothing else
// may post it again, and the generic repository must treat it as a posted document.
TEST_F(Opening, TheFixedAssetIsPostedOnceAndKeptFromChange) {
    // Belongs to another company, yet the new asset below gets 42, so the numbering runs across
    // companies.
    insert("assets", {{"asset_number", 41}, {"name", "قديم"}, {"company_id", 2}});
    const qint64 id = add(draft(kFixedAsset, 900, [](OpeningDraft& d) {
        d.fundingSource = "CASH";
        d.assetName = "مكيف";
    }));
    opening().postDrafts(admin);
    const qint64 assetId = toInt(record(id).value("linked_id"));
    const Row asset =
        database().db().rawQuery("SELECT * FROM assets WHERE id = ?", {assetId}).value(0);
    EXPECT_EQ(toInt(asset.value("asset_number")), 42);
    EXPECT_EQ(toInt(asset.value("useful_life_months")), 60);
    EXPECT_EQ(toText(asset.value("description")), kAssetDescription.arg("وصف"));
    EXPECT_DOUBLE_EQ(toDouble(asset.value("total")), 900);
    test::expectInvariantsHold();

    // The catch-up would otherwise post it again as a cash purchase.
    EXPECT_EQ(accounting().postMissingHistoricalDocuments(), 0);
    // No entry may exist under the asset's own reference type, as that would record the purchase
    // twice.
    EXPECT_EQ(entryCount("ASSET", assetId), 0);
    // Makes the accounting service the repository's posting hook, which the refusals below depend
    // on.
    test::Installed<DocumentPostingHook> postingInstalled{&accounting()};
    const TableDefinition& assets = TableRegistry::byName("assets");
    EXPECT_TRUE(test::failsWith<UserError>(
        [&] {
            GenericRepository::instance().update(assets, assetId, {{"name", "آخر"}});
        },
        records_text::kPostedDocument));
    // Removal is refused with the same message as a change.
    EXPECT_TRUE(
        test::failsWith<UserError>([&] { GenericRepository::instance().remove(assets, assetId); },
                                   records_text::kPostedDocument));
}

// The failing draft is added last, so the run has an asset and new accounts to take back when it
// stops.
TEST_F(Opening, AFailingDraftLeavesTheWholeRunUndone) {
    // addDraft accepts this bank of company 2; its ownership is tested at posting, which makes it
    // a way to fail in the middle of a run.
    const qint64 foreignBank =
        insert("accounts", {{"name", "بنك غريب"}, {"type", "ASSET"}, {"company_id", 2}});
    add(draft(kFixedAsset, 100, [](OpeningDraft& d) {
        d.fundingSource = "CASH";
        d.assetName = "مكتب";
    }));
    add(draft(kLoanFunding, 100, [](OpeningDraft& d) {
        d.destinationType = "CASH";
        d.creditorName = "مقرض جديد";
    }));
    add(draft(kOwnerFunding, 100, [&](OpeningDraft& d) {
        d.destinationType = "BANK";
        d.bankAccountId = foreignBank;
    }));
    // Taken after the foreign bank is inserted, so that the comparison below shows just the
    // accounts a run would have created.
    const int accounts = count("SELECT COUNT(*) FROM accounts");
    EXPECT_TRUE(
        test::failsWith<UserError>([&] { opening().postDrafts(admin); }, kBankOfOtherCompany));
    // All three are drafts again, including the two that had nothing wrong with them, so the run
    // can be repeated once the cause is removed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM opening_setup_records WHERE status = 'DRAFT'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM journal_entries"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM assets"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts"), accounts);
    // The mark that the setup is finalized must not survive a failed run either.
    EXPECT_EQ(count("SELECT COUNT(*) FROM opening_setup_meta"), 0);
    test::expectInvariantsHold();
}

// Opening stock whose amount is a cent off its quantity times cost is taken
// and posted, at any amount; two cents off is refused.
TEST_F(Opening, StockValuedOneCentOffIsTakenAndPostedTwoCentsAreNot) {
    for (const test::CentCase& c : test::kCentCases) {
        SCOPED_TRACE(c.name);
        const OpeningDraft stock = draft(kOpeningInventory, c.smaller, [&](OpeningDraft& d) {
            // Creates a new item for each case, since a second draft for the same item would be
            // refused for that reason instead.
            d.itemId = item();
            // With one unit the computed value is the unit cost itself, so the difference is
            // exactly that between the two amounts of the case.
            d.quantity = 1;
            d.unitCost = c.larger;
        });
        // The draft goes through addDraft either way; the case says whether its two amounts are
        // one cent apart.
        if (c.oneCent) {
            EXPECT_GT(add(stock), 0);
        } else {
            EXPECT_TRUE(test::failsWith<UserError>([&] { add(stock); }, kStockValueMismatch));
        }
    }
    // The posting must apply the same tolerance as the drafting, or an accepted draft would block
    // the run.
    opening().postDrafts(admin);
    EXPECT_EQ(database()
                  .db()
                  .rawQuery("SELECT COUNT(*) AS n FROM opening_setup_records WHERE status = "
                            "'POSTED'")
                  .value(0)
                  .value("n")
                  .toLongLong(),
              7);
    test::expectInvariantsHold();
}

// An item's stock is tested when the draft is added and again at posting, because it can change in
// between.
TEST_F(Opening, StockThatArrivedAfterDraftingStopsThePosting) {
    const qint64 itemId = item();
    const qint64 id = add(draft(kOpeningInventory, 10, [&](OpeningDraft& d) {
        d.itemId = itemId;
        d.quantity = 2;
        d.unitCost = 5;
    }));
    // Written directly to the table, so the service gets no chance to react before the posting.
    database().db().rawUpdate("UPDATE items SET quantity = 1 WHERE id = ?", {itemId});
    // The message names the draft by id, so the user can tell which one of a run to correct.
    EXPECT_TRUE(test::failsWith<UserError>([&] { opening().postDrafts(admin); },
                                           kItemStockNotZero.arg(QString::number(id))));
    // An item moved to another company since is no longer its own.
    database().db().rawUpdate("UPDATE items SET quantity = 0, company_id = 2 WHERE id = ?",
                              {itemId});
    EXPECT_TRUE(test::failsWith<UserError>([&] { opening().postDrafts(admin); },
                                           kItemMissingIn + QString::number(id)));
}

// Drafts of a run are written a page at a time; these runs span pages, and
// their statements of many rows end in every size of remainder.
class OpeningRun : public Opening {
protected:
    // `total` drafts by id order: every third opening stock of its own item
    // (id 1000 + n), the others setup expenses, fixed assets and opening
    // liabilities in turn.
    void addDraftRun(int total) {
        // The rows below go straight into the tables, so these must exist before any other call to
        // the service.
        opening().ensureSchema();
        database().db().transaction([&](Transaction& tx) {
            // Counts from 1 to total and keeps each third number, giving items 1003, 1006 and so
            // on, all with no stock.
            tx.execute(R"sql(
                WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?1)
                INSERT INTO items (id, name, quantity, store_id, company_id)
                SELECT 1000 + x, 'item ' || x, 0, 1, 1 FROM n WHERE x % 3 = 0)sql",
                       {total});
            // The amount is the draft's number. Draft 6 opens 6 units of item 1006 at cost 1, so
            // its value matches. Of the numbers with remainder 1, even ones are expenses and odd
            // ones assets: 4 is an expense, 1 and 7 are assets. The categories, asset names and
            // creditors repeat, so later pages meet accounts that earlier ones created. These rows
            // skip the checks of addDraft and must be valid as written.
            tx.execute(R"sql(
                WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?1)
                INSERT INTO opening_setup_records (record_type, date, description, amount,
                    funding_source, item_id, store_id, quantity, unit_cost, expense_category,
                    asset_name, creditor_name, status, created_by, company_id, fiscal_year_id)
                SELECT CASE WHEN x % 3 = 0 THEN 'OPENING_INVENTORY' WHEN x % 3 = 1
                            THEN (CASE WHEN x % 2 = 0 THEN 'SETUP_EXPENSE' ELSE 'FIXED_ASSET' END)
                            ELSE 'OPENING_LIABILITY' END,
                       '2024-01-01', 'draft ' || x, x,
                       CASE WHEN x % 3 = 1 THEN 'CASH' END,
                       CASE WHEN x % 3 = 0 THEN 1000 + x END, CASE WHEN x % 3 = 0 THEN 1 END,
                       CASE WHEN x % 3 = 0 THEN x END, CASE WHEN x % 3 = 0 THEN 1 END,
                       CASE WHEN x % 3 = 1 THEN 'category ' || (x % 7) END,
                       CASE WHEN x % 3 = 1 THEN 'asset ' || (x % 5) END,
                       CASE WHEN x % 3 = 2 THEN 'creditor ' || (x % 11) END,
                       'DRAFT', ?2, 1, 1 FROM n)sql",
                       {total, admin.id});
        });
    }
};

// Writing many rows at once could attach an entry, movement or asset to the wrong draft, so the
// queries join each record to its own results and compare the contents.
TEST_F(OpeningRun, EachDraftOfAManyPageRunGetsItsOwnEntryMovementAndAsset) {
    constexpr int kTotal = 600;
    addDraftRun(kTotal);
    QList<int> reported;
    EXPECT_EQ(opening().postDrafts(
                  admin, [&](const OpeningPostingProgress& p) { reported.append(p.done); }),
              kTotal);
    // Progress is reported once at the start and after each page of 256; the last page holds the
    // remaining 88.
    EXPECT_EQ(reported, (QList<int>{0, 256, 512, 600}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM opening_setup_records WHERE status = 'POSTED'"), kTotal);
    // Each record's entry is its own, with its own two lines of its amount.
    EXPECT_EQ(count("SELECT COUNT(*) FROM opening_setup_records r JOIN journal_entries e "
                    "ON e.id = r.journal_entry_id WHERE e.reference_type = 'OPENING_SETUP' "
                    "AND e.reference_id = r.id AND e.date = r.date AND e.is_posted = 1 "
                    "AND e.description = replace(replace(?1, '%1', r.id), '%2', r.description) "
                    "AND (SELECT COUNT(*) FROM journal_lines l WHERE l.journal_entry_id = e.id "
                    "AND l.debit + l.credit = r.amount AND l.company_id = 1) = 2",
                    {kEntryDescription}),
              kTotal);
    // Together with the count before it, this shows that no entry exists beyond one for each
    // draft.
    EXPECT_EQ(count("SELECT COUNT(*) FROM journal_entries"), kTotal);
    // Entries, like movements, are numbered in the order of their drafts.
    EXPECT_EQ(count("SELECT COUNT(*) FROM opening_setup_records a JOIN opening_setup_records b "
                    "ON b.id > a.id WHERE b.journal_entry_id < a.journal_entry_id "
                    "OR (b.linked_table = a.linked_table AND b.linked_id < a.linked_id)"),
              0);
    // One draft in three is opening stock, 200 of 600. The join also compares the item's own
    // quantity and price, so a movement matched to the wrong item would lower the count.
    EXPECT_EQ(count("SELECT COUNT(*) FROM opening_setup_records r JOIN inventory_movements m "
                    "ON r.linked_table = 'inventory_movements' AND m.id = r.linked_id "
                    "JOIN items i ON i.id = r.item_id WHERE m.reference_id = r.id "
                    "AND m.item_id = r.item_id AND m.quantity = r.quantity "
                    "AND m.movement_type = 'OPENING' AND i.quantity = r.quantity "
                    "AND i.purchase_price = r.unit_cost"),
              kTotal / 3);
    // Names repeat among the assets, but the cost is the draft's number and differs for each, so a
    // swapped link would be noticed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM opening_setup_records r JOIN assets a "
                    "ON r.linked_table = 'assets' AND a.id = r.linked_id "
                    "WHERE a.cost = r.amount AND a.name = r.asset_name"),
              count("SELECT COUNT(*) FROM opening_setup_records WHERE record_type = "
                    "'FIXED_ASSET'"));
    test::expectInvariantsHold();
}

// A draft must see the stock brought in by an earlier draft of the same run, whether that one is
// still in the current page or already written.
TEST_F(OpeningRun, AnItemOpenedTwiceStopsTheRunWhereverTheOtherDraftIs) {
    struct Case {
        const char* name;
        int total;
        int first;   // the draft that opens the item first
        int second;  // the later draft of the same item, which must fail
    };
    // The numbers are multiples of 3, so both drafts are opening stock. With pages of 256, draft 3
    // is in the first page and draft 297 in the second.
    const Case cases[] = {
        {"both in one page", 30, 3, 27},
        {"first in an earlier, written page", 300, 3, 297},
    };
    // The DELETE statements of the first round need the tables, and they run before addDraftRun
    // creates them.
    opening().ensureSchema();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        database().db().execute("DELETE FROM opening_setup_records");
        // Ids above 1000 are the items of the previous round; addDraftRun would insert the same
        // ids again.
        database().db().execute("DELETE FROM items WHERE id > 1000");
        addDraftRun(c.total);
        // Ids need not restart at 1 after the delete, so the position is counted from the
        // smallest: if that is 31, the third draft is 33.
        const qint64 firstId =
            toInt(database().db().scalar("SELECT MIN(id) + ? - 1 FROM opening_setup_records "
                                         "WHERE status = 'DRAFT'",
                                         {c.first}));
        // The drafts come from one insert with consecutive ids, so draft 27 lies 24 after draft 3.
        const qint64 secondId = firstId + c.second - c.first;
        // Points the later draft at the item of the earlier one, which addDraft would refuse as
        // opened already.
        database().db().rawUpdate(
            "UPDATE opening_setup_records SET item_id = (SELECT item_id FROM "
            "opening_setup_records WHERE id = ?1) WHERE id = ?2",
            {firstId, secondId});
        // Taken after the change above, so that a difference later can come from the run alone.
        const auto before = test::tableHashes();
        // The item has no stock before the run, so the error must come from the first draft's
        // quantity, and it names the second draft.
        EXPECT_TRUE(test::failsWith<UserError>([&] { opening().postDrafts(admin); },
                                               kItemStockNotZero.arg(QString::number(secondId))));
        EXPECT_EQ(test::tableHashes(), before);
    }
}

// Walks through the phase in order, trying at each stage the calls that are not yet, or no longer,
// allowed.
TEST_F(Opening, ClosingNeedsPostedRecordsAndNoDraftsAndEndsThePhase) {
    // With no records at all, posting and closing each give their own reason.
    EXPECT_TRUE(test::failsWith<UserError>([&] { opening().postDrafts(admin); }, kNoDrafts));
    EXPECT_TRUE(test::failsWith<UserError>([&] { opening().closeSetup(admin); }, kNothingPosted));
    const auto liability = [](const QString& creditor) {
        return draft(kOpeningLiability, 10, [=](OpeningDraft& d) { d.creditorName = creditor; });
    };
    const qint64 first = add(liability("أ"));
    // At this point a draft is waiting and nothing is posted either; the waiting draft is what
    // gets reported.
    EXPECT_TRUE(test::failsWith<UserError>([&] { opening().closeSetup(admin); }, kPostDraftsFirst));
    opening().postDrafts(admin);
    // Drafts may still be added after a run, and the next run posts the new one alone.
    const qint64 second = add(liability("ب"));
    EXPECT_EQ(opening().postDrafts(admin), 1);
    // The first record still has one entry, so the second run did not post it again.
    EXPECT_EQ(entryCount("OPENING_SETUP", first), 1);
    EXPECT_EQ(entryCount("OPENING_SETUP", second), 1);
    // A posted record has an entry behind it and can no longer be deleted as a draft.
    EXPECT_TRUE(test::failsWith<UserError>([&] { opening().deleteDraft(first, admin); },
                                           kDeleteDraftsOnly));

    // No drafts are left and records are posted, so the closed year is the one thing that stops
    // the closing.
    setYear("closed");
    EXPECT_TRUE(
        test::failsWith<UserError>([&] { opening().closeSetup(admin); }, kPostToClosedYear));
    // Put back to open, since closing the setup needs an open year.
    setYear("OPEN");
    opening().closeSetup(admin);
    EXPECT_TRUE(opening().isSetupClosed());
    EXPECT_TRUE(test::failsWith<UserError>([&] { opening().closeSetup(admin); }, kAlreadyClosed));
    EXPECT_TRUE(test::failsWith<UserError>([&] { opening().postDrafts(admin); }, kPostAfterClose));
    EXPECT_TRUE(test::failsWith<UserError>([&] { add(liability("ج")); }, kAddAfterClose));
    // The record is posted, which would be a reason of its own, but the closed setup is reported
    // first.
    EXPECT_TRUE(test::failsWith<UserError>([&] { opening().deleteDraft(second, admin); },
                                           kDeleteAfterClose));
    test::expectInvariantsHold();
}

// The status is compared without regard to case, and a draft belongs to the fiscal year it was
// stored for.
TEST_F(Opening, AClosedYearInAnyCaseBlocksPostingAndDraftsOfOtherYearsStay) {
    const qint64 id =
        add(draft(kOpeningLiability, 10, [](OpeningDraft& d) { d.creditorName = "أ"; }));
    // Closed after the draft was stored, so the posting has to read the status again.
    setYear("closed");
    EXPECT_TRUE(
        test::failsWith<UserError>([&] { opening().postDrafts(admin); }, kPostToClosedYear));
    // Moves the draft to year 2, outside the year the service works in.
    database().db().rawUpdate("UPDATE opening_setup_records SET fiscal_year_id = 2 WHERE id = ?",
                              {id});
    // From year 1 the draft cannot be deleted, and the answer is the same as for a record that is
    // not a draft.
    EXPECT_TRUE(
        test::failsWith<UserError>([&] { opening().deleteDraft(id, admin); }, kDeleteDraftsOnly));
    auth().clearSession();
    EXPECT_THROW(opening().postDrafts(admin), UserError);
}

}  // namespace
}  // namespace wexa
