// The main path: two installations of one tenant exchange their rows through
// one business API, each pointing the other's references at its own rows.
#include "cloud_fixture.h"

#include "cloud/cloud_texts.h"
#include "cloud/full_tenant_sync_service.h"
#include "db/app_database.h"
#include "fixtures/invariant_fixture.h"
#include "support/values.h"

namespace wexa {
namespace {

// Both helpers work on whichever installation is active, so the order of the test decides whose
// database is read: A's at first, B's once it is constructed, and A's again after activate().
class TwoInstallationsTest : public test::CloudFixture {
protected:
    SyncResult transfer() {
        return FullTenantSyncService::instance().synchronize([](const FullTenantSyncProgress&) {});
    }
    // Table and column are spliced into the SQL text and only the value is bound, so pass literal
    // names here. The tests take a result above zero as proof that the row exists.
    qint64 idOf(const QString& table, const QString& column, const QVariant& value) {
        return toInt(
            scalar(QStringLiteral("SELECT id FROM %1 WHERE %2 = ?").arg(table, column), {value}));
    }
};

TEST_F(TwoInstallationsTest, RowsWrittenOnOneReachTheOtherWithTheirParentsRemapped) {
    test::Installation& a = *installation;
    // A's ids run ahead of B's, so a copied id would point at the wrong row.
    for (int i = 0; i < 3; ++i) {
        insertRow("customers", Row{{"name", QString("filler %1").arg(i)}, {"company_id", 1}});
    }
    const qint64 customer = insertRow("customers", Row{{"name", "زبون أ"}, {"company_id", 1}});
    const qint64 account =
        insertRow("accounts", Row{{"name", "صندوق"}, {"code", "1101"}, {"company_id", 1}});
    const qint64 revenue =
        insertRow("accounts", Row{{"name", "مبيعات"}, {"code", "4101"}, {"company_id", 1}});
    const qint64 item = insertRow(
        "items",
        Row{{"name", "Panadol"}, {"barcode", "622"}, {"quantity", 40.0}, {"company_id", 1}});
    // The movement brings in the same 40 that the item row carries, so the cached figure and the
    // sum of movements agree on A before anything is sent.
    insertRow("inventory_movements", Row{{"item_id", item},
                                         {"store_id", 1},
                                         {"quantity", 40.0},
                                         {"movement_type", "IN"},
                                         {"date", "2026-05-01"},
                                         {"company_id", 1},
                                         {"fiscal_year_id", 1}});
    const qint64 invoice = insertRow("sales_invoices", Row{{"invoice_number", 7},
                                                           {"customer_id", customer},
                                                           {"date", "2026-05-01"},
                                                           {"total", 25.0},
                                                           {"company_id", 1},
                                                           {"fiscal_year_id", 1}});
    insertRow(
        "sales_invoice_items",
        Row{{"sales_invoice_id", invoice}, {"item_id", item}, {"quantity", 2.0}, {"price", 12.5}});
    // reference_id has no fixed parent table: reference_type tells which table it means. Its
    // remapping therefore has to go by the type, unlike customer_id or item_id.
    const qint64 entry = insertRow("journal_entries", Row{{"date", "2026-05-01"},
                                                          {"reference_type", "SALE"},
                                                          {"reference_id", invoice},
                                                          {"company_id", 1},
                                                          {"fiscal_year_id", 1}});
    // The two lines balance at 25 debit and 25 credit, which is also the invoice total of 2 ×
    // 12.5.
    insertRow("journal_lines", Row{{"journal_entry_id", entry},
                                   {"account_id", account},
                                   {"debit", 25.0},
                                   {"credit", 0.0}});
    insertRow("journal_lines", Row{{"journal_entry_id", entry},
                                   {"account_id", revenue},
                                   {"debit", 0.0},
                                   {"credit", 25.0}});

    const SyncResult first = transfer();
    test::expectInvariantsHold();
    EXPECT_EQ(first.failed, 0);
    EXPECT_EQ(first.remaining, 0);
    EXPECT_EQ(first.message, cloud_text::kCompleteRebuild);
    // The test itself wrote 13 rows: four customers, two accounts, two journal lines and one each
    // of item, movement, invoice, invoice line and entry. More than 7 is a loose lower bound that
    // doesn't depend on what else is sent.
    EXPECT_GT(first.sent, 7);

    test::Installation b;
    // Kept for the last part, where A must still show B's device at the start of the supplier's
    // local_uuid.
    const QString bDevice = b.deviceUuid();
    // B writes its own rows before its first transfer, so the rebuild has to keep local rows and
    // bring in A's in the same run.
    insertRow("customers", Row{{"name", "زبون ب"}, {"company_id", 1}});
    insertRow("suppliers", Row{{"name", "مورد ب"}, {"company_id", 1}});
    const SyncResult second = transfer();
    test::expectInvariantsHold();
    EXPECT_EQ(second.message, cloud_text::kCompleteRebuild);
    EXPECT_EQ(second.conflicts, 0);
    EXPECT_GT(second.applied, 7);

    const qint64 bCustomer = idOf("customers", "name", "زبون أ");
    const qint64 bInvoice = idOf("sales_invoices", "invoice_number", 7);
    const qint64 bItem = idOf("items", "barcode", "622");
    ASSERT_GT(bInvoice, 0);
    // Guards the checks that follow: if both installations had given the customer the same id, a
    // reference copied without remapping would pass unnoticed.
    EXPECT_NE(bCustomer, customer);
    EXPECT_EQ(toInt(scalar("SELECT customer_id FROM sales_invoices WHERE id = ?", {bInvoice})),
              bCustomer);
    EXPECT_EQ(toInt(scalar("SELECT item_id FROM sales_invoice_items WHERE sales_invoice_id = ?",
                           {bInvoice})),
              bItem);
    // The entry points at B's copy of the invoice, so B's catch-up posting
    // finds the invoice posted.
    EXPECT_EQ(toInt(scalar("SELECT reference_id FROM journal_entries WHERE reference_type = "
                           "'SALE'")),
              bInvoice);
    // Only one line in the exchanged entry has a debit, so the query needs no id to find it. The
    // account is looked up by its code, which is the same on both sides.
    EXPECT_EQ(toInt(scalar("SELECT account_id FROM journal_lines WHERE debit > 0")),
              idOf("accounts", "code", "1101"));
    // The figure is B's own cache of the branch's stock, which the pulled
    // movement fed; A's item column is never taken.
    EXPECT_DOUBLE_EQ(toDouble(scalar("SELECT quantity FROM items WHERE id = ?", {bItem})), 40.0);
    // The quantity was worked out locally, yet the pulled item must end as synced and not as a
    // local change waiting to be sent.
    EXPECT_EQ(toText(scalar("SELECT sync_status FROM items WHERE id = ?", {bItem})), "synced");

    // From here the helpers read A's database again, and this transfer is the one that brings B's
    // customer and supplier to A.
    a.activate();
    const SyncResult third = transfer();
    test::expectInvariantsHold();
    // A has already been through its complete rebuild, so its second run only exchanges what
    // changed.
    EXPECT_EQ(third.message, cloud_text::kCompleteIncremental);
    EXPECT_TRUE(toText(scalar("SELECT local_uuid FROM suppliers WHERE name = 'مورد ب'"))
                    .startsWith(bDevice + ":suppliers:"));
    EXPECT_GT(idOf("customers", "name", "زبون ب"), 0);
    // Nothing came back twice, and A's own rows stayed A's.
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM customers WHERE name = 'زبون أ'")), 1);
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM sales_invoices")), 1);
    // If A's own movement came back and were counted again, this would read 80 instead of 40.
    EXPECT_DOUBLE_EQ(toDouble(scalar("SELECT quantity FROM items WHERE id = ?", {item})), 40.0);
}

}  // namespace
}  // namespace wexa
