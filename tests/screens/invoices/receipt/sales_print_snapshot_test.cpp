/*
 * Follows one counter sale from the typed fields to the printed receipt. A snapshot taken before
 * the save is the reference for the amounts, and the row written to the database is the reference
 * for the number and date. The fixture stands in for the save question and collects the invoices
 * sent to print.
 */
#include "screens/invoices/counter/sales_print_snapshot.h"
#include "screens/invoices/counter/counter_extras_fixture.h"
#include "support/shared_texts.h"

namespace wexa::test {
namespace {

TEST_F(CounterExtrasTest, ThePrintedReceiptShowsTheSavedSaleAndWhatWasHandedOver) {
    const qint64 id = stockedItem("Panadol", 10, 40);
    counter().addItem(itemRow(id));
    counter().setTaxPercent("10");
    counter().setCash("50");
    counter().setNotes("  after 5  ");
    // Taken before saving, so it shows the typed values: the notes are already trimmed and the
    // cash is the full 50 handed over.
    const receipt::InvoicePrintSnapshot before = sales::salesPrintSnapshot(counter());
    EXPECT_EQ(before.partyName, shared_text::kWalkInCustomerName);
    EXPECT_EQ(before.pharmacyName, "صيدلية الاختبار") << "the installation's own pharmacy";
    EXPECT_EQ(before.notes, "after 5");
    EXPECT_EQ(before.paidCash, 50) << "as typed, not capped at the total";
    EXPECT_EQ(before.lines.size(), 1);
    EXPECT_DOUBLE_EQ(before.lines[0].total, before.lines[0].quantity * before.lines[0].price);

    // The answer must be set before save(), which acts on it: this choice is what makes the save
    // print as well.
    extras.choice = sales::SaveChoice::SaveAndPrint;
    counter().save();
    ASSERT_EQ(extras.printedInvoices.size(), 1) << counter().lastNotice().toStdString();
    const receipt::InvoicePrintSnapshot printed = extras.printedInvoices[0].snapshot;
    // The table holds this one sale, so its only row gives the number and date the receipt must
    // carry.
    const Rows saved = rows("SELECT invoice_number, date FROM sales_invoices");
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(printed.invoiceNumber, saved[0].value("invoice_number").toString());
    EXPECT_EQ(printed.dateText, saved[0].value("date").toString());
    // Total and change must not shift between the screen before the save and the paper after it.
    EXPECT_DOUBLE_EQ(printed.total, before.total);
    EXPECT_DOUBLE_EQ(printed.change, before.change);
    EXPECT_GT(printed.tax, 0);
}

}  // namespace
}  // namespace wexa::test
