/*
 * Checks the writing half of the item import, in which a preview, a store and an acting user
 * become a batch, audit rows, aliases and new items. The usual path is to analyse a grid, change
 * decisions in the preview as a user would, and commit it. A preview may be out of date by then,
 * so commit checks it against the database again, and many tests make it stale on purpose.
 * Refusals are judged by their message and by table counts taken before and after, which must be
 * equal.
 */
#include "access/access_texts.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/import_grid.h"
#include "catalogue/item_excel_import_service.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/expect_failure.h"
#include "fixtures/invariant_fixture.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <functional>

namespace wexa {
namespace {

using Status = ItemImportStatus;
using Decision = ItemImportDecision;

// Signs in a clerk who may import and adds a store of company 2. That store serves both as a
// forbidden target for company 1 and as the proper one once the current company is switched.
class ItemImportCommitTest : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        // Signing in matters as much as the id: commit refuses an acting user who is not the one
        // signed in.
        clerk = signIn(addUser("clerk", "inventory_clerk")).id;
        otherStore = database().rawInsert(
            "INSERT INTO stores (name, company_id) VALUES ('Second company store', 2)");
    }

    qint64 addItem(const QString& name, const QString& barcode = {}, qint64 companyId = 1) {
        return database().rawInsert("INSERT INTO items (name, barcode, company_id) VALUES (?,?,?)",
                                    {name, barcode.isEmpty() ? QVariant() : barcode, companyId});
    }

    // One sheet under the standard headers; fileHash stands for the bytes.
    ItemImportPreview analyze(const QList<QStringList>& items,
                              const QString& fileHash = QString(64, QLatin1Char('c'))) {
        // The header is sheet row 1, so the preview row at index 3 is source row 5 in the
        // messages, provided no nameless row was dropped before it.
        QList<QStringList> rows{{"اسم الصنف", "باركود", "الكمية المطلوبة"}};
        rows += items;
        XlsxWorkbook workbook;
        workbook.sheets.push_back(test::grid("Items", rows));
        return service().analyzeWorkbook(workbook, "catalogue.xlsx", fileHash);
    }

    ItemImportCommitResult commit(const ItemImportPreview& preview, qint64 store = 1) {
        return service().commit(preview, store, clerk);
    }

    // Everything an import may write, counted.
    QList<qint64> footprint() {
        // The order of the tables is relied on: index 3 is the item count in the test of skipped
        // rows. Call this after an analysis, since the import tables do not exist in a fresh
        // database.
        QList<qint64> counts;
        for (const char* table : {"item_import_batches", "item_import_rows", "item_import_aliases",
                                  "items", "accounts"}) {
            counts << toInt(database().db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") +
                                                   QLatin1String(table)));
        }
        return counts;
    }

    Rows rowsOf(const QString& sql, const QVariantList& args = {}) {
        return database().rawQuery(sql, args);
    }

    static ItemExcelImportService& service() { return ItemExcelImportService::instance(); }

    qint64 clerk = 0;
    qint64 otherStore = 0;
};

TEST_F(ItemImportCommitTest, CreatesLinksAndSkipsInOneBatchAndLeavesTheLedgerAlone) {
    const qint64 existing = addItem("Brufen 400", "622");
    const qint64 similar = addItem("Cough Syrup 100ml");
    // The first and third rows have different barcodes, so the analysis sees two new items. At
    // commit the first has already created an item with that identity, and the third is linked to
    // it instead of creating a second one.
    ItemImportPreview preview = analyze({
        {"Panadol 500", "111", "12,5"},  // new
        {"brufen-400", "", "3"},         // matched by name
        {"Panadol-500", "112"},          // same identity, other barcode: linked at commit
        {"Panadol 500", "111"},          // duplicate in the file
        {"***"},                         // invalid
        {"cough 100ml syrup"},           // to review
    });
    ASSERT_EQ(preview.unresolvedCount(), 1);
    // A link needs both the decision and the item id; the decision alone is refused.
    preview.rows[5].decision = Decision::link;
    preview.rows[5].matchedItemId = similar;

    const ItemImportCommitResult result = commit(preview);
    // One row is created, three are linked (source rows 3, 4 and 7) and two are skipped (5 and 6).
    EXPECT_EQ(result, (ItemImportCommitResult{1, 3, 2, 1}));
    test::expectInvariantsHold();

    const Rows created = rowsOf("SELECT * FROM items WHERE name = 'Panadol 500'");
    ASSERT_EQ(created.size(), 1);
    const Row& item = created[0];
    const qint64 createdId = toInt(item.value("id"));
    EXPECT_EQ(toText(item.value("category")), catalogue_text::kImportedCategory);
    EXPECT_EQ(toText(item.value("item_type")), "SALE");
    EXPECT_EQ(toText(item.value("barcode")), "111");
    // The requested 12,5 is not stock. The new item starts at zero, and the figure is kept only in
    // the audit row.
    EXPECT_EQ(toDouble(item.value("quantity")), 0.0);
    EXPECT_EQ(toDouble(item.value("sale_price")), 0.0);
    EXPECT_EQ(toInt(item.value("store_id")), 1);
    EXPECT_GT(toInt(item.value("inventory_account_id")), 0);
    EXPECT_GT(toInt(item.value("expense_account_id")), 0);
    EXPECT_GT(toInt(item.value("revenue_account_id")), 0);
    // The hash of company and normalised name is kept on the item, so a later analysis can find it
    // even under another name.
    EXPECT_EQ(toText(item.value("local_uuid")),
              ItemExcelImportService::identityHash(1, "panadol 500"));
    EXPECT_EQ(toText(item.value("sync_status")), "pending");
    EXPECT_EQ(toText(item.value("notes")),
              catalogue_text::kImportedNotes.arg("catalogue.xlsx", "2"));

    const Rows batch = rowsOf("SELECT * FROM item_import_batches");
    ASSERT_EQ(batch.size(), 1);
    EXPECT_EQ(toInt(batch[0].value("created_by")), clerk);
    // Skipped rows count towards the total as well.
    EXPECT_EQ(toInt(batch[0].value("total_rows")), 6);
    EXPECT_EQ(toText(batch[0].value("status")), "COMMITTED");
    // The batch and its items must carry one and the same time.
    EXPECT_EQ(toText(batch[0].value("committed_at")), toText(item.value("updated_at")));

    const Rows audit = rowsOf(
        "SELECT source_row, decision, matched_item_id, created_item_id, requested_quantity "
        "FROM item_import_rows ORDER BY source_row");
    // Each source row leaves one audit row, skipped ones included. Created and matched ids exclude
    // each other: the row linked at commit names the item that row 2 has just created as its
    // match, not as its own creation.
    const struct {
        int sourceRow;
        const char* decision;
        QVariant matched;
        QVariant created;
    } expected[] = {{2, "CREATE", {}, createdId},
                    {3, "LINK", existing, {}},
                    {4, "LINK_DEDUP_AT_COMMIT", createdId, {}},
                    {5, "SKIP", {}, {}},
                    {6, "SKIP", {}, {}},
                    {7, "LINK", similar, {}}};
    ASSERT_EQ(audit.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(toInt(audit[i].value("source_row")), expected[i].sourceRow);
        EXPECT_EQ(toText(audit[i].value("decision")), expected[i].decision);
        EXPECT_EQ(audit[i].value("matched_item_id").isNull(), expected[i].matched.isNull());
        EXPECT_EQ(toInt(audit[i].value("matched_item_id")), toInt(expected[i].matched));
        EXPECT_EQ(toInt(audit[i].value("created_item_id")), toInt(expected[i].created));
    }
    EXPECT_EQ(toDouble(audit[0].value("requested_quantity")), 12.5);

    // Each linked or created name is kept once as an alias of its item (the
    // row linked at commit adds nothing: its identity is known for that item)
    // and matches at the next analysis.
    EXPECT_EQ(toInt(database().db().scalar(
                  "SELECT COUNT(*) FROM item_import_aliases WHERE source='EXCEL_ITEM_CATALOG'")),
              3);
    // Another hash makes this a different file. The name needed a review the first time and now
    // matches exactly, through the alias stored by the commit.
    const ItemImportPreview again = analyze({{"cough 100ml syrup"}}, QString(64, 'd'));
    EXPECT_EQ(again.rows[0].status, Status::matchedExact);
    EXPECT_EQ(again.rows[0].matchedItemId, similar);
}

TEST_F(ItemImportCommitTest, TheSameBytesAreImportedOncePerCompany) {
    const ItemImportPreview first = analyze({{"Zinc 50"}});
    // Taken before the commit, so this preview still says the file is not committed. Its refusal
    // below can only come from a fresh look at the database, hence the different message from that
    // of the preview analysed afterwards.
    const ItemImportPreview analysedTwice = analyze({{"Zinc 50"}});
    commit(first);
    const QList<qint64> after = footprint();

    const ItemImportPreview reanalysed = analyze({{"Zinc 50"}});
    EXPECT_TRUE(reanalysed.alreadyCommitted);
    EXPECT_TRUE(
        test::failsWith<UserError>([&] { commit(reanalysed); }, catalogue_text::kAlreadyCommitted));
    EXPECT_TRUE(test::failsWith<UserError>([&] { commit(analysedTwice); },
                                           catalogue_text::kCommittedMeanwhile));
    EXPECT_EQ(footprint(), after);

    // Switches the current company while the file hash stays the same, so that only the company
    // tells the two imports apart.
    database().rawUpdate("UPDATE app_settings SET current_company_id = 2 WHERE id = 1");
    const ItemImportPreview otherCompany = analyze({{"Zinc 50"}});
    EXPECT_FALSE(otherCompany.alreadyCommitted);
    EXPECT_EQ(otherCompany.rows[0].status, Status::newItem);  // company 1's item is not seen
    EXPECT_EQ(service().commit(otherCompany, otherStore, clerk).created, 1);
    test::expectInvariantsHold();
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(DISTINCT id) FROM item_import_batches")),
              2);
}

// Every refusal inside the transaction comes after rows were written, and
// leaves no batch, item, alias, audit row or default account behind.
TEST_F(ItemImportCommitTest, AnyFailureLeavesNothingOfTheImport) {
    // The row named Twice meets the item of that name and, by barcode 777, the item Other. Such a
    // row cannot be created, as commit would find both items again.
    addItem("Existing One");
    addItem("Twice");
    addItem("Other", "777");
    // Gives each case a fresh preview that would commit as it is: the row with two matches is set
    // to skip, so the case's own change is the only cause of refusal. Fresh Item comes first and
    // is written before the faulty row is reached, which makes the unchanged counts prove a
    // rollback.
    const auto base = [&] {
        ItemImportPreview preview = analyze({
            {"Fresh Item", "100"},
            {"Existing One"},
            {"Twice", "777"},  // matches two items
            {"Last Row"},
        });
        EXPECT_FALSE(preview.rows[2].canCreate);
        preview.rows[2].decision = Decision::skip;
        return preview;
    };
    struct Case {
        const char* name;
        std::function<void(ItemImportPreview&)> change;
        QString message;
        qint64 store = 1;
    };
    // Index 3 is source row 5 and index 2 is source row 4, as the messages say. The pending row
    // still has the status of a new item, so it is not reported as an unresolved review but
    // refused when its own row is reached.
    const QList<Case> cases = {
        {"a pending row", [](auto& p) { p.rows[3].decision = Decision::pending; },
         catalogue_text::kRowPending.arg("5")},
        {"a link without its item",
         [](auto& p) {
             p.rows[3].decision = Decision::link;
             p.rows[3].matchedItemId.reset();
         },
         catalogue_text::kRowNoLink.arg("5")},
        {"a link to an item deleted after the analysis",
         [&](auto& p) {
             // The item is added and deleted after the counts were taken. The two cancel out, so
             // the comparison still holds.
             const qint64 gone = addItem("Gone Later");
             p.rows[3].decision = Decision::link;
             p.rows[3].matchedItemId = gone;
             database().db().rawDelete("DELETE FROM items WHERE id = ?", {gone});
         },
         catalogue_text::kRowLinkGone.arg("5")},
        {"a row of two matches created anyway",
         [](auto& p) { p.rows[2].decision = Decision::create; },
         catalogue_text::kRowSeveralMatches.arg("4")},
        {"a store of another company", [](auto&) {}, catalogue_text::kStoreNotInCompany,
         otherStore},
        // A barcode that landed in the quantity column.
        {"a quantity beyond the bound", [](auto& p) { p.rows[3].requestedQuantity = 6.2e12; },
         catalogue_text::kRowBeyondBound.arg("5", support_text::kQuantityBeyondBound)},
    };
    // All cases use the same file hash. If one of them did commit, the later ones would be refused
    // as already imported, with the wrong message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemImportPreview preview = base();
        const QList<qint64> before = footprint();
        c.change(preview);
        EXPECT_TRUE(test::failsWith<UserError>([&] { commit(preview, c.store); }, c.message));
        EXPECT_EQ(footprint(), before);
        test::expectInvariantsHold();
    }
}

// The guard compares accounting figures from before and after the import's writes. Triggers on the
// alias table stand in for a faulty import, as they fire inside its transaction. The error is a
// StateError because the user's input is not to blame.
TEST_F(ItemImportCommitTest, TheGuardStopsAnImportThatMovesStockOrTheLedger) {
    const char* triggers[] = {
        "UPDATE items SET quantity = COALESCE(quantity, 0) + 1 WHERE id = NEW.item_id;",
        "INSERT INTO journal_entries (description) VALUES ('moved');",
    };
    for (const char* body : triggers) {
        SCOPED_TRACE(body);
        const ItemImportPreview preview = analyze({{"Guarded Item"}, {"Second Item"}});
        const QList<qint64> before = footprint();
        // Created outside the import's transaction, the trigger survives the rollback and must be
        // dropped before the next pass creates it under the same name.
        database().db().execute(
            QStringLiteral("CREATE TRIGGER test_moves AFTER INSERT ON item_import_aliases BEGIN ") +
            QLatin1String(body) + QStringLiteral(" END"));
        EXPECT_TRUE(
            test::failsWith<StateError>([&] { commit(preview); }, catalogue_text::kGuardTripped));
        database().db().execute("DROP TRIGGER test_moves");
        EXPECT_EQ(footprint(), before);
        // The footprint does not cover the ledger, so the rolled back entry is checked separately.
        EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM journal_entries")), 0);
    }

    // Values may differ by rounding: 0.0000005 passes and 0.001 does not. The keys must be the
    // same on both sides, so a renamed or missing figure fails even when the other values agree.
    AccountingGuardSnapshot snapshot{{"count:payments", 2}, {"inventory_quantity_sum", 1.5}};
    EXPECT_TRUE(ItemExcelImportService::sameAccountingGuard(
        snapshot, {{"count:payments", 2}, {"inventory_quantity_sum", 1.5000005}}));
    EXPECT_FALSE(ItemExcelImportService::sameAccountingGuard(
        snapshot, {{"count:payments", 2}, {"inventory_quantity_sum", 1.501}}));
    EXPECT_FALSE(ItemExcelImportService::sameAccountingGuard(
        snapshot, {{"count:payments", 2}, {"inventory_sum", 1.5}}));
    EXPECT_FALSE(ItemExcelImportService::sameAccountingGuard(snapshot, {{"count:payments", 2}}));
}

TEST_F(ItemImportCommitTest, RefusalsBeforeTheTransactionWriteNothing) {
    // Without the permission not even the import tables are created.
    const qint64 cashier = signIn(addUser("cashier1", "cashier")).id;
    // Filled in by hand because an analysis would create the import tables, and their absence is
    // what is checked here.
    ItemImportPreview preview;
    preview.fileHash = QString(64, 'e');
    preview.rows.append(ItemImportPreviewRow{});
    const auto importTables = [&] {
        return toInt(database().db().scalar(
            "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'item_import_%'"));
    };
    EXPECT_TRUE(test::failsWith<UserError>([&] { service().commit(preview, 1, cashier); },
                                           access_text::kNoPermission.arg("inventory.create")));
    EXPECT_EQ(importTables(), 0);

    // An acting id that is not the signed-in user is refused too.
    signIn(clerk);
    EXPECT_TRUE(test::failsWith<UserError>([&] { service().commit(preview, 1, cashier); },
                                           access_text::kActorMismatch));
    // With nobody signed in, even the id of a user who has the permission is refused.
    auth().clearSession();
    EXPECT_TRUE(test::failsWith<UserError>([&] { service().commit(preview, 1, clerk); },
                                           access_text::kSignInRequired));
    EXPECT_EQ(importTables(), 0);

    signIn(clerk);
    addItem("cough syrup 100ml");
    // The first row has the words of the stored item in another order, so it waits for a review;
    // Zinc is new. The message therefore counts one unresolved row.
    const ItemImportPreview toReview = analyze({{"Cough 100ml Syrup"}, {"Zinc"}});
    const QList<qint64> before = footprint();
    EXPECT_TRUE(test::failsWith<UserError>([&] { commit(toReview); },
                                           catalogue_text::kUnresolved.arg("1")));
    EXPECT_EQ(footprint(), before);
}

// The second row is a duplicate of the first and the third has an invalid name, so both are
// skipped already and only the first needs changing. The batch is recorded even though no item
// results from it.
TEST_F(ItemImportCommitTest, AWorkbookOfOnlySkippedRowsRecordsItsBatch) {
    ItemImportPreview preview = analyze({{"Zinc"}, {"zinc"}, {"***"}});
    preview.rows[0].decision = Decision::skip;
    const qint64 items = footprint()[3];
    EXPECT_EQ(commit(preview), (ItemImportCommitResult{0, 0, 3, 0}));
    test::expectInvariantsHold();
    EXPECT_EQ(footprint()[3], items);
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM item_import_batches")), 1);
    EXPECT_EQ(toInt(database().db().scalar(
                  "SELECT COUNT(*) FROM item_import_rows WHERE decision = 'SKIP'")),
              3);
}

}  // namespace
}  // namespace wexa
