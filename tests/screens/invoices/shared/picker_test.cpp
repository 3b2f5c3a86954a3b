/*
 * Checks how items and parties are ranked, shown and chosen in the pickers. Ranking, filtering and
 * cell texts are tested as plain functions on rows, and the order of search answers on a state
 * object without a window. The dialogs are then driven by keys typed into their search field, and
 * the chosen row is read from picked(), which stays empty when nothing was taken.
 */
#include "screens/invoices/shared/entity_picker_dialog.h"
#include "screens/invoices/shared/item_picker_dialog.h"
#include "screens/invoices/shared/item_search_dialog.h"
#include "screens/invoices/shared/picker_texts.h"
#include "ui/ui_texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <atomic>

namespace wexa::pickers {
namespace {

Row item(qint64 id, const QString& name, const QString& barcode = {},
         const QVariant& active = QVariant()) {
    Row row{{"id", id},        {"name", name}, {"barcode", barcode}, {"purchase_price", 1.5},
            {"sale_price", 2}, {"quantity", 3}};
    // A null flag leaves the column out altogether; ranking treats such an item as active.
    if (!active.isNull())
        row.append("is_active", active);
    return row;
}

QStringList names(const Rows& rows) {
    QStringList out;
    for (const Row& row : rows)
        out << row.value("name").toString();
    return out;
}

TEST(ItemRanking, BestMatchFirstThenByNameAsStored) {
    // For 123 the order is exact barcode, exact name, barcode that starts with it, name that
    // starts with it, name that merely contains it. The row without a match is dropped, and the
    // spaces around the search text do not count.
    const Rows rows = {item(1, "x123y"),
                       item(2, "123abc"),
                       item(3, "other", "12345"),
                       item(4, "123"),
                       item(5, "by barcode", "123"),
                       item(6, "no match")};
    EXPECT_EQ(names(rankItems(rows, " 123 ")),
              (QStringList{"by barcode", "123", "other", "123abc", "x123y"}));

    // An empty search scores the four alike, so the names alone decide, compared by character
    // code: capitals come before small letters. The search itself ignores case, as "A" finds
    // "alpha" and "beta" too.
    const Rows ties = {item(1, "beta"), item(2, "Beta"), item(3, "alpha"), item(4, "Alpha")};
    EXPECT_EQ(names(rankItems(ties, "")), (QStringList{"Alpha", "Beta", "alpha", "beta"}));
    EXPECT_EQ(names(rankItems(ties, "A")), (QStringList{"Alpha", "alpha", "Beta", "beta"}))
        << "prefix before contains, capitals first within a score";
}

TEST(ItemRanking, HidesInactiveItemsAndKeepsTheBestFifty) {
    Rows rows;
    // The number is padded to two digits so that the order by name is also the order by number.
    for (int i = 0; i < 60; ++i)
        rows << item(i, QString("Item %1").arg(i, 2, 10, QChar('0')));
    rows << item(100, "Item inactive", {}, 0) << item(101, "Item inactive text", {}, "0")
         << item(102, "Item active", {}, 1);
    const Rows ranked = rankItems(rows, "item");
    // 61 active items match, the 60 numbered ones and "Item active", so the list is cut to 50
    // after sorting.
    ASSERT_EQ(ranked.size(), 50);
    EXPECT_EQ(ranked.first().value("name").toString(), "Item 00");
    EXPECT_FALSE(names(rankItems(rows, "inactive")).contains("Item inactive"));
    EXPECT_TRUE(rankItems(rows, "inactive").isEmpty());
    // "inactive" contains "active", so the two inactive rows match the text as well; their flag,
    // stored as the number 0 or the text "0", is what removes them.
    EXPECT_EQ(names(rankItems(rows, "active")), QStringList{"Item active"});
    EXPECT_EQ(filterItems(rows, "INACTIVE").size(), 2)
        << "the simple picker shows what it is given";
}

TEST(PickerCells, ShowAmountsLenientlyAndTheSearchLine) {
    // A comma is read as the decimal point, and text that is no number or a missing value shows as
    // zero.
    EXPECT_EQ(partyCell(Row{{"balance", "1,5"}}, "balance"), "1.50");
    EXPECT_EQ(partyCell(Row{{"balance", "abc"}}, "balance"), "0.00");
    EXPECT_EQ(partyCell(Row{}, "balance"), "0.00");
    EXPECT_EQ(partyCell(Row{{"phone", 79}}, "phone"), "79");
    namespace t = picker_text;
    Row row = item(1, "Panadol", " 622 ");
    row.append("item_type", "SALE");
    EXPECT_EQ(itemDisplay(row), "Panadol" + t::kDisplaySeparator + "622" + t::kDisplayPurchase +
                                    "1.50" + t::kDisplaySale + "2.00" + t::kDisplaySeparator +
                                    "SALE");
    // A sale price of zero and an empty barcode disappear together with their labels and
    // separators.
    row.set("sale_price", 0);
    row.set("barcode", "");
    EXPECT_EQ(itemDisplay(row),
              "Panadol" + t::kDisplayPurchase + "1.50" + t::kDisplaySeparator + "SALE");
}

TEST(PickerRowsState, ALateAnswerNeverReplacesANewerOneAndAFailureKeepsTheRows) {
    PickerRows state({item(1, "first")});
    const quint64 older = state.begin();
    const quint64 newer = state.begin();
    // The later ticket is answered first, so the older answer arrives late and must be refused
    // without touching the rows.
    EXPECT_TRUE(state.finish(newer, {item(2, "newer")}));
    EXPECT_FALSE(state.finish(older, {item(3, "older")}));
    EXPECT_EQ(names(state.rows()), QStringList{"newer"});
    EXPECT_FALSE(state.searching());

    const quint64 failing = state.begin();
    EXPECT_TRUE(state.searching());
    EXPECT_TRUE(state.fail(failing, "disk I/O error"));
    EXPECT_EQ(names(state.rows()), QStringList{"newer"});
    EXPECT_EQ(state.failure(), "disk I/O error");
    EXPECT_FALSE(state.searching());
    // A successful search clears the earlier failure even when it finds nothing.
    EXPECT_TRUE(state.finish(state.begin(), {}));
    EXPECT_TRUE(state.failure().isEmpty());
}

// --- the dialogs, driven by keys alone

TEST(EntityPickerKeys, OneSearchPerBurstThenArrowsAndEnter) {
    std::atomic<int> searches = 0;
    QString searched;
    QString failWith;
    const Rows initial = {Row{{"id", 1}, {"name", "Amal"}, {"phone", "079"}, {"balance", "x"}}};
    EntityPickerDialog dialog(
        nullptr, picker_text::kPickCustomer, initial, {"id", "name", "phone", "balance"},
        {"ID", "name", "phone", "balance"}, ui_text::kSupplierPickerHint, [&](const QString& text) {
            ++searches;
            searched = text;
            if (!failWith.isEmpty())
                throw std::runtime_error(failWith.toStdString());
            // Neither name contains the typed text, yet both are listed: the dialog shows what the
            // search returns and does not filter it again.
            return Rows{Row{{"id", 7}, {"name", "Unrelated"}, {"balance", 2}},
                        Row{{"id", 8}, {"name", "Second"}, {"balance", "1,25"}}};
        });
    dialog.show();
    auto* table = dialog.findChild<QTableWidget*>();
    auto* field = dialog.findChild<QLineEdit*>();
    ASSERT_TRUE(table && field);
    EXPECT_EQ(table->item(0, 3)->text(), "0.00");

    QTest::keyClicks(field, " am ");
    QTRY_COMPARE(searches.load(), 1);
    QTRY_COMPARE(table->rowCount(), 2);
    EXPECT_EQ(searched, "am");
    // Waits on after the first answer, so that a second search started late by the same burst of
    // keys would still be counted.
    QTest::qWait(300);
    EXPECT_EQ(searches.load(), 1) << "one search for the whole burst";
    EXPECT_EQ(table->item(1, 3)->text(), "1.25");

    // From here on the search throws, and the dialog must turn the exception into a visible label.
    failWith = "database is locked";
    QTest::keyClick(field, Qt::Key_X);
    QTRY_COMPARE(searches.load(), 2);
    auto* failure = dialog.findChild<QLabel*>(QString(), Qt::FindChildrenRecursively);
    QTRY_VERIFY([&] {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains("database is locked"))
                return true;
        return false;
    }());
    Q_UNUSED(failure);
    EXPECT_EQ(table->rowCount(), 2) << "a failed search keeps the rows";

    // The kept rows can still be chosen after the failure: Down moves from the first row to the
    // second, id 8.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(dialog.picked());
    EXPECT_EQ(dialog.picked()->value("id").toInt(), 8);
}

TEST(ItemPickerKeys, FiltersAsOneTypesAndEnterOnNothingStays) {
    const Rows items = {item(1, "Panadol", "622"), item(2, "Aspirin", "500"),
                        item(3, "Panadol Night", "623")};
    ItemPickerDialog dialog(nullptr, ui_text::kPickItemTitle, items, "sale_price");
    dialog.show();
    auto* field = dialog.findChild<QLineEdit*>();
    auto* table = dialog.findChild<QTableWidget*>();
    EXPECT_EQ(table->item(0, 2)->text(), "2.00");
    QTest::keyClicks(field, "zzz");
    EXPECT_EQ(table->rowCount(), 0);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.picked());
    field->clear();
    // 62 matches the barcodes 622 and 623 but not 500, so Down reaches the second Panadol, id 3.
    // Key_Enter is the keypad's key, distinct from the Key_Return used above.
    QTest::keyClicks(field, "62");
    EXPECT_EQ(table->rowCount(), 2);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Enter);
    ASSERT_TRUE(dialog.picked());
    EXPECT_EQ(dialog.picked()->value("id").toInt(), 3);
}

TEST(ItemSearchKeys, EnterTakesTheBestArrowsMoveEscapeCloses) {
    std::atomic<int> searches = 0;
    const Rows rows = {item(1, "Cetal 500"), item(2, "Cetamol", "500"),
                       item(3, "Hidden", "500", 0)};
    const auto search = [&](const QString&) {
        ++searches;
        return rows;
    };
    {
        // Opens with 500 already as the search text: one item has it in its name, the other as its
        // whole barcode, which ranks higher.
        ItemSearchDialog dialog(nullptr, rows, "500", {}, search);
        dialog.show();
        auto* list = dialog.findChild<QListWidget*>();
        EXPECT_EQ(list->count(), 2) << "inactive items are never listed";
        QTest::keyClick(dialog.findChild<QLineEdit*>(), Qt::Key_Return);
        ASSERT_TRUE(dialog.picked());
        EXPECT_EQ(dialog.picked()->value("id").toInt(), 2) << "the exact barcode first";
    }
    {
        ItemSearchDialog dialog(nullptr, rows, "", {}, search);
        dialog.show();
        auto* field = dialog.findChild<QLineEdit*>();
        // Two rows are listed, so the third Down has nowhere to go and the index stays at 1;
        // likewise the second Up stays at 0.
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Down);
        EXPECT_EQ(dialog.selectedIndex(), 1) << "kept within the list";
        QTest::keyClick(field, Qt::Key_Up);
        QTest::keyClick(field, Qt::Key_Up);
        EXPECT_EQ(dialog.selectedIndex(), 0);
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(dialog.picked());
        EXPECT_EQ(dialog.picked()->value("id").toInt(), 2);
    }
    {
        // This dialog can also create an item. Enter on the empty list must not take the created
        // row as a choice, so picked() is still empty after Escape.
        ItemSearchDialog dialog(
            nullptr, rows, "", [] { return std::optional<Row>(item(9, "New")); }, search);
        dialog.show();
        auto* field = dialog.findChild<QLineEdit*>();
        QTest::keyClicks(field, "nothing like it");
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "Enter on an empty list does nothing";
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.picked());
    }
}

}  // namespace
}  // namespace wexa::pickers
