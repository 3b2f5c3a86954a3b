// The checker over what the opening posting and the catalogue import write:
// sound as the services leave it, and each check caught on a copy broken by
// hand for it.
#include "broken_copy.h"
#include "catalogue/import_grid.h"
#include "catalogue/item_excel_import_service.h"
#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/invariant_fixture.h"
#include "integrity/invariant_checker.h"
#include "ledger/opening_setup_service.h"
#include "support/time_text.h"
#include "support/values.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

using namespace opening_record;

// Leaves the database as the services write it: two opening records posted, one for a fixed asset
// and one for stock, and a three-row workbook imported. The tests add no rows of their own; they
// check this state or break copies of it, so the cases below depend on the amounts, names and row
// count chosen here.
class OpeningImportInvariants : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
        const AppUser admin = signInAsAdmin();
        const auto db = database().db();
        itemId =
            db.insert("items", Row{{"name", "دواء افتتاحي"}, {"quantity", 0}, {"company_id", 1}});
        // Must exist before the import: the workbook's "brufen-400" row is meant to resolve to
        // this item instead of creating one, and the last broken case needs the alias which that
        // leaves on this id.
        keptId = db.insert("items", Row{{"name", "Brufen 400"}, {"company_id", 1}});

        auto& opening = OpeningSetupService::instance();
        OpeningDraft asset;
        asset.recordType = kFixedAsset;
        asset.date = todayText();
        asset.description = "ثلاجة";
        asset.amount = 900;
        asset.fundingSource = "OWNER";
        asset.assetName = "ثلاجة أدوية";
        assetRecord = opening.addDraft(asset, admin);
        // The figures agree with one another: 10 units at a cost of 5 make the amount of 50. The
        // item starts at quantity 0, so its opening stock comes from the posting alone.
        OpeningDraft stock;
        stock.recordType = kOpeningInventory;
        stock.date = todayText();
        stock.description = "مخزون";
        stock.amount = 50;
        stock.itemId = itemId;
        stock.quantity = 10;
        stock.unitCost = 5;
        stockRecord = opening.addDraft(stock, admin);
        // One call posts both drafts. It has to follow both addDraft calls, since the cases below
        // expect the two records to be posted, with their entry, asset row and stock movement.
        opening.postDrafts(admin);

        // Below the heading, the three rows take three paths: "Panadol 500" is created,
        // "brufen-400" goes to the kept item, and "***", which has no letter or digit to match on,
        // is skipped.
        XlsxWorkbook workbook;
        workbook.sheets.push_back(test::grid(
            "Items", {{"اسم الصنف", "باركود"}, {"Panadol 500", "111"}, {"brufen-400"}, {"***"}}));
        auto& importer = ItemExcelImportService::instance();
        importer.commit(importer.analyzeWorkbook(workbook, "catalogue.xlsx", QString(64, 'c')), 1,
                        admin.id);
    }

    qint64 itemId = 0;
    qint64 keptId = 0;
    // Ids of rows in opening_setup_records, not of the asset or the item; the SQL and the expected
    // messages are built from them.
    qint64 assetRecord = 0;
    qint64 stockRecord = 0;
};

// The baseline for the next test: if the untouched database already gave findings, a match there
// would not prove that the damage caused it.
TEST_F(OpeningImportInvariants, WhatThePostingAndTheImportWriteHolds) {
    test::expectInvariantsHold();
}

TEST_F(OpeningImportInvariants, EachCheckCatchesTheDatabaseBrokenForIt) {
    const QString asset = QString::number(assetRecord);
    const QString stock = QString::number(stockRecord);
    // A subquery rather than an id, looked up when the statement runs. The first case can use it
    // twice because deleting journal lines and entries leaves the opening record, and so its
    // journal_entry_id, in place.
    const QString assetEntry =
        "(SELECT journal_entry_id FROM opening_setup_records WHERE id = " + asset + ")";
    // The expected text may stop short of an id the test does not hold, as in "has entry". The
    // first two cases share a message: an amount of 901 against an entry posted for 900 counts as
    // having no entry. In the amount case, 9e999 is too large for a double, so SQLite stores
    // infinity, reported as Inf.
    const struct {
        const char* name;
        QString sql;
        QString expected;
    } cases[] = {
        {"a posted record without its entry",
         "DELETE FROM journal_lines WHERE journal_entry_id = " + assetEntry +
             "; DELETE FROM journal_entries WHERE id = " + assetEntry,
         "opening record " + asset + " (FIXED_ASSET) is posted without its OPENING_SETUP entry"},
        {"an entry for another amount",
         "UPDATE opening_setup_records SET amount = 901 WHERE id = " + asset,
         "opening record " + asset + " (FIXED_ASSET) is posted without its OPENING_SETUP entry"},
        {"a draft with an entry",
         "UPDATE opening_setup_records SET status = 'DRAFT' WHERE id = " + asset,
         "opening record " + asset + " (status DRAFT) has entry"},
        {"an entry of a missing record", "DELETE FROM opening_setup_records WHERE id = " + asset,
         "points at missing opening record " + asset},
        {"a posted asset without its asset row", "DELETE FROM assets",
         "opening record " + asset + " (FIXED_ASSET) is posted without its asset row"},
        {"opening stock that moved nothing",
         "DELETE FROM inventory_movements WHERE reference_type = 'OPENING_SETUP'",
         "opening record " + stock + " (OPENING_INVENTORY) is posted without moving item"},
        {"an opening movement of no posted record",
         "UPDATE opening_setup_records SET linked_id = NULL WHERE id = " + stock,
         "(OPENING_SETUP) belongs to no posted opening record " + stock},
        {"a record beyond any amount",
         "UPDATE opening_setup_records SET amount = 9e999 WHERE id = " + stock,
         "opening_setup_records row " + stock + " has amount Inf, beyond any amount"},
        {"a batch missing audit rows", "DELETE FROM item_import_rows WHERE decision = 'SKIP'",
         "audit rows of its 3 rows"},
        {"a created item without its alias",
         "DELETE FROM item_import_aliases WHERE normalized_alias = 'panadol 500'",
         "(CREATE) of batch"},
        {"an alias without its item",
         "UPDATE item_import_aliases SET item_id = 99999 WHERE item_id = " +
             QString::number(keptId),
         "foreign key: item_import_aliases"},
    };
    // Raised before use, so the copies are named "1", "2" and so on, and no case meets the damage
    // of an earlier one.
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT, so one missed finding does not keep the remaining cases from
        // running; the trace above names the case that failed.
        EXPECT_TRUE(test::reports(checkTenantInvariants(test::brokenCopy(
                                      folders.root(), QString::number(++index), c.sql)),
                                  c.expected));
    }
}

}  // namespace
}  // namespace wexa
