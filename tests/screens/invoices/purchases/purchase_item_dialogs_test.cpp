/*
 * Checks the purchase screen's item dialogs, from the values computed out of typed text to the
 * rows that reach the database. The logic classes are first tested alone, with the suggestion's
 * timer and lookup answered by hand. The fixture tests then put a prepared answer into
 * purchaseDialogs, which must happen before the screen call that asks for it, drive screen(), and
 * check the notice, the purchase line and the tables. The supplier picker and the ingredient field
 * are tested on real widgets. Most refusal tests also check that the tables or the item count
 * stayed as they were.
 */
#include "access/access_texts.h"
#include "fixtures/invariant_fixture.h"
#include "fixtures/widget_driving.h"
#include "invoicing/item_quick_edit_service.h"
#include "records/records_texts.h"
#include "screens/invoices/purchases/add_medicine_dialog.h"
#include "screens/invoices/purchases/add_medicine_logic.h"
#include "screens/invoices/purchases/item_quick_edit_logic.h"
#include "screens/invoices/purchases/purchase_fixture.h"
#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/purchases/widget_purchase_dialogs.h"
#include "screens/invoices/shared/picker_texts.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <limits>

#include <gtest/gtest.h>

namespace wexa {
namespace {

namespace text = purchase_text;
using purchase::AddMedicineLogic;
using purchase::IngredientMark;
using purchase::IngredientSuggestion;
using purchase::ItemQuickEditLogic;

// The card's fields travel as a Row nested in the item's Row. If the key were missing,
// value<Row>() would give an empty Row, so a lost profile shows up as wrong values in the
// expectations and not as a crash.
Row profileOf(const Row& result) {
    return result.value("_pharmacy_profile").value<Row>();
}

// The typed price is for the chosen unit and is divided down to one piece: a box at 12 with 3
// strips of 10 gives 12 / 30 = 0.4, a strip at 5 gives 5 / 10 = 0.5, and a piece price is kept as
// it is. Blank or zero counts act as 1, so the division never meets a zero. A comma is accepted as
// the decimal sign.
TEST(AddMedicineLogic, DerivesThePerUnitPriceAndTheCartonSize) {
    struct Case {
        const char* name;
        QString unit;
        QString perStrip;
        QString strips;
        QString price;
        double basePrice;
        qint64 pieces;
        double storedPerStrip;
    };
    // In the half-piece row 2.5 x 3 = 7.5 pieces: the price is divided by the exact 7.5 (15 / 7.5
    // = 2), while the carton size is rounded to 8 and the profile keeps 2.5. In the capped row
    // 100000 x 100000 = 10000000000 is cut to 2147483647, the largest 32-bit signed integer.
    const Case cases[] = {
        {"box of the defaults", "BOX", "10", "3", "12", 0.4, 30, 10},
        {"by the strip", "STRIP", "10", "3", "5", 0.5, 30, 10},
        {"by the piece", "BASE", "10", "3", "7,5", 7.5, 30, 10},
        {"blank count is one", "BOX", "", "3", "6", 2, 3, 1},
        {"zero count is one", "BOX", "0", "0", "6", 6, 1, 1},
        {"half pieces round up", "BOX", "2.5", "3", "15", 2, 8, 2.5},
        {"capped carton", "BASE", "100000", "100000", "1", 1, 2147483647, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddMedicineLogic form;
        // The padding checks that the name is trimmed before it is stored.
        form.name = "  دواء  ";
        form.purchaseUnit = c.unit;
        form.unitsPerStrip = c.perStrip;
        form.stripsPerBox = c.strips;
        form.purchasePrice = c.price;
        const Row row = form.result(false, {});
        EXPECT_EQ(row.value("name").toString(), "دواء");
        // The price comes from a division, and a value such as 0.4 has no exact binary form, hence
        // the tolerance.
        EXPECT_NEAR(row.value("purchase_price").toDouble(), c.basePrice, 1e-9);
        EXPECT_EQ(row.value("pieces_per_carton").toLongLong(), c.pieces);
        EXPECT_EQ(profileOf(row).value("units_per_strip").toDouble(), c.storedPerStrip);
    }
}

// Several values are stored under two keys from a single input: the box price on the item and on
// its card, the strength also as concentration, and the alert level also as reorder point. A
// change to one key of a pair has to keep the other in step.
TEST(AddMedicineLogic, OneTypedValueFillsBothOfItsPlaces) {
    AddMedicineLogic form;
    form.strength = " 500 mg ";
    form.alertLevel = "4";
    form.boxSalePrice = "33";
    form.lotNumber = " L9 ";
    form.quantity = "6";
    // Neither count was set on this form, so the 30.00 comes from the defaults, 10 units per strip
    // times 3 strips per box.
    EXPECT_TRUE(form.conversionLine().endsWith("1 " + text::kBoxUnit + " = 30.00 " +
                                               shared_text::kPillUnit));
    const Row row = form.result(true, "باراسيتامول");
    const Row profile = profileOf(row);
    EXPECT_EQ(row.value("sale_price").toDouble(), 33);
    EXPECT_EQ(profile.value("sale_price_box").toDouble(), 33);
    EXPECT_EQ(profile.value("strength").toString(), "500 mg");
    EXPECT_EQ(profile.value("concentration").toString(), "500 mg");
    EXPECT_EQ(profile.value("min_stock").toDouble(), 4);
    EXPECT_EQ(profile.value("reorder_point").toDouble(), 4);
    EXPECT_EQ(profile.value("ai_manual_override").toBool(), true);
    // Lot and quantity describe the delivery and not the medicine, so they travel in a separate
    // nested Row that the purchase line is filled from.
    const Row batch = row.value("_purchase_batch_defaults").value<Row>();
    EXPECT_EQ(batch.value("lot_number").toString(), "L9");
    EXPECT_EQ(batch.value("quantity").toDouble(), 6);
}

// A timer and a suggestion service the test answers by hand.
struct SuggestionRig {
    // Becomes true only when the requested delay is exactly 750 ms. With another delay type()
    // would never fire the timer, and the tests that expect a lookup would fail.
    bool timerRunning = false;
    QStringList looked;
    QList<IngredientSuggestion::Answer> answers;
    QString ingredientField;
    // Declared last, so the members its callbacks write to are built before it and destroyed after
    // it. The callbacks capture this, so a rig must stay where it was created and not be copied.
    IngredientSuggestion suggestion{
        [this](const QString& name, IngredientSuggestion::Answer answer) {
            looked << name;
            answers << std::move(answer);
        },
        [this](int ms) { timerRunning = ms == 750; }, [this] { timerRunning = false; }};
    SuggestionRig() {
        suggestion.onIngredient = [this](const QString& value) { ingredientField = value; };
    }
    // Plays a pause after typing: the name arms the timer, which then fires at once without real
    // waiting. The flag is cleared first, as a single-shot timer is no longer running when its
    // handler is called. If the name armed nothing, no lookup happens.
    void type(const QString& name) {
        suggestion.nameChanged(name);
        if (timerRunning) {
            timerRunning = false;
            suggestion.timerFired();
        }
    }
};

TEST(IngredientSuggestion, ShowsTheAnswerWithItsConfidence) {
    SuggestionRig rig;
    rig.suggestion.nameChanged("ب");
    EXPECT_FALSE(rig.timerRunning) << "one character never looks up";
    EXPECT_EQ(rig.suggestion.status(), text::kAiTypeMore);
    rig.type("بنادول");
    ASSERT_EQ(rig.looked, QStringList{"بنادول"});
    EXPECT_TRUE(rig.suggestion.running());
    EXPECT_EQ(rig.suggestion.mark(), IngredientMark::Progress);
    // The confidence 0.875 is shown as a whole percentage, 87.5 rounded up to 88. The second
    // argument tells whether the lookup failed.
    rig.answers.last()(LocalMedicineSuggestion{"باراسيتامول", 0.875, "بنادول اكسترا"}, false);
    EXPECT_EQ(rig.suggestion.mark(), IngredientMark::Suggested);
    EXPECT_EQ(rig.ingredientField, "باراسيتامول");
    EXPECT_EQ(rig.suggestion.status(), text::kAiSuggested.arg("بنادول اكسترا", "88"));
    EXPECT_FALSE(rig.suggestion.manualOverride());

    // A failed lookup must also clear the confidence left by the earlier answer, or the old figure
    // would stand beside the failure text.
    rig.type("بنادو");
    rig.answers.last()(std::nullopt, true);
    EXPECT_EQ(rig.suggestion.status(), text::kAiFailed);
    EXPECT_FALSE(rig.suggestion.confidence().has_value());
}

TEST(IngredientSuggestion, DropsLateAndOverriddenAnswers) {
    SuggestionRig rig;
    // Both lookups are left unanswered, so the first answer can arrive after the name has moved
    // on. Dropping it must not end the running state, because the second lookup is still open.
    rig.type("أمو");
    rig.type("أموكسيل");
    ASSERT_EQ(rig.answers.size(), 2);
    rig.answers[0](LocalMedicineSuggestion{"قديم", 0.9, "أمو"}, false);
    EXPECT_EQ(rig.ingredientField, "") << "an answer for an older name is dropped";
    EXPECT_TRUE(rig.suggestion.running());

    // From here the user's entry has priority. The open lookup still has to be answered to end the
    // running state, but its value is not written to the field and the mark changes from Progress
    // to Edited.
    rig.suggestion.ingredientEdited();
    EXPECT_EQ(rig.suggestion.mark(), IngredientMark::Progress) << "the lookup still runs";
    rig.answers[1](LocalMedicineSuggestion{"أموكسيسيلين", 0.9, "أموكسيل"}, false);
    EXPECT_EQ(rig.ingredientField, "") << "the user's own entry stays";
    EXPECT_FALSE(rig.suggestion.running());
    EXPECT_EQ(rig.suggestion.mark(), IngredientMark::Edited);
    // While the manual entry stands, a new name starts no lookup, so the number of answers stays
    // at 2.
    rig.type("أموكسيل 500");
    EXPECT_EQ(rig.suggestion.status(), text::kAiManualKept);
    EXPECT_EQ(rig.answers.size(), 2);

    // Giving up the manual entry arms the timer again for the current name, without the name
    // having to be typed anew.
    rig.suggestion.allowAgain();
    EXPECT_TRUE(rig.timerRunning);
    EXPECT_EQ(rig.suggestion.mark(), IngredientMark::Suggested);
    rig.suggestion.close();
    // The timer is fired by hand after close(), as a timeout that was already on its way would do.
    // The handler itself has to check for the closed state; stopping the timer is not enough.
    rig.suggestion.timerFired();
    EXPECT_EQ(rig.answers.size(), 2) << "nothing is looked up once the dialog closed";
}

TEST(ItemQuickEdit, ReadsTheStoredRowAndGivesWholePieces) {
    // The row holds awkward stored values: a unit name that is shown as the box unit, a flag
    // stored as text, and a null carton size that becomes "1". A null is_active, checked below,
    // counts as active.
    ItemQuickEditLogic stored(Row{{"id", 5},
                                  {"name", "شاش"},
                                  {"purchase_unit_name", "رزمة"},
                                  {"is_active", "0"},
                                  {"pieces_per_carton", QVariant()}});
    EXPECT_EQ(stored.title(), text::kQeTitle + "5");
    EXPECT_EQ(stored.shownUnit(), text::kBoxUnit);
    EXPECT_FALSE(stored.active);
    EXPECT_EQ(stored.piecesPerCarton, "1");
    EXPECT_TRUE(ItemQuickEditLogic(Row{{"is_active", QVariant()}}).active);
    // The column is REAL: a stored 12.0 saved untouched stays 12.
    const ItemQuickEditLogic real(Row{{"name", "قطن"}, {"pieces_per_carton", 12.0}});
    EXPECT_EQ(real.piecesPerCarton, "12");
    EXPECT_EQ(real.result(nullptr)->value("pieces_per_carton").toLongLong(), 12);

    // Text that is not a whole number of at least 1 falls back to 1; 2.5 is neither rounded nor
    // cut to 2. Too large a number is capped at 2147483647. The unit name must come back as
    // stored, although the dialog shows another, or saving an untouched form would change it.
    for (const auto& [typed, pieces] : std::initializer_list<std::pair<QString, qint64>>{
             {"2.5", 1}, {"0", 1}, {"-3", 1}, {"", 1}, {"12", 12}, {"99999999999", 2147483647}}) {
        SCOPED_TRACE(typed.toStdString());
        stored.piecesPerCarton = typed;
        const Row result = *stored.result(nullptr);
        EXPECT_EQ(result.value("pieces_per_carton").toLongLong(), pieces);
        EXPECT_EQ(result.value("purchase_unit_name").toString(), "رزمة");
    }
    stored.name = "  ";
    // The caller may pass a null pointer when it does not need the reason, as above. Here the
    // reason is wanted: a name of only spaces gives no Row and sets the text.
    QString refusal;
    EXPECT_FALSE(stored.result(&refusal).has_value());
    EXPECT_EQ(refusal, text::kQeNameRequired);
}

// The supplier picker shows what is owed to each supplier, as the customer
// picker shows what each customer owes.
TEST(SupplierPicker, ShowsEachSuppliersBalance) {
    WidgetPurchaseDialogs dialogs(nullptr);
    QStringList headings;
    QString balance;
    // The callback has to be registered before pickSupplier, which gives back its choice only
    // after the dialog has closed. It reads the table while the dialog is open and then presses
    // Escape, which makes the result empty.
    test::whenShown<QWidget>([&](QWidget* dialog) {
        auto* table = dialog->findChild<QTableWidget*>();
        if (table != nullptr) {
            for (int c = 0; c < table->columnCount(); ++c)
                headings << table->horizontalHeaderItem(c)->text();
            // The column check keeps a table without a balance column from being read out of
            // range; the heading and balance expectations then report the difference. The balance
            // given as "1250,5" must be shown as "1250.50".
            if (table->rowCount() > 0 && table->columnCount() > 3)
                balance = table->item(0, 3)->text();
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    const std::optional<Row> picked = dialogs.pickSupplier(
        {Row{{"id", 4}, {"name", "مستودع"}, {"phone", "079"}, {"balance", "1250,5"}}});
    EXPECT_FALSE(picked.has_value());
    EXPECT_EQ(headings, (QStringList{picker_text::kColumnId, shared_text::kName,
                                     shared_text::kPhone, shared_text::kBalance}));
    EXPECT_EQ(balance, "1250.50");
}

class PurchaseItemFlowTest : public test::PurchaseFixture {
protected:
    // A complete and valid edit, so a test that spoils one value knows that this value caused the
    // refusal.
    Row quickEditOf(const QString& name, const QString& barcode) {
        return Row{{"name", name},    {"barcode", barcode},      {"purchase_price", 2},
                   {"sale_price", 3}, {"pieces_per_carton", 12}, {"purchase_unit_name", "علبة"},
                   {"is_active", 1}};
    }
};

TEST_F(PurchaseItemFlowTest, QuickEditRefusesABarcodeOfAnyOtherItem) {
    const qint64 own = stockedItem("شاش", 0, 5, "111");
    // Another company's inactive item still holds its barcode.
    const qint64 foreign = addItem("قطن", 0, 1, 1, 2);
    // The barcode is stored with spaces around it and the item is made inactive. The typed "222"
    // must still be found as a duplicate, so neither the padding nor the inactive state may hide
    // it.
    database().db().rawUpdate("UPDATE items SET barcode=' 222 ', is_active=0 WHERE id=?",
                              {foreign});
    screen().applyItemToRow(0, purchaseRow(own));
    purchaseDialogs.quickEdit = quickEditOf("شاش طبي", "222");
    // The hashes cover the tables' content, so comparing them after the call shows that the
    // refused edit left no partial write.
    const auto before = test::tableHashes();
    screen().editItem(0);
    EXPECT_EQ(screen().lastNotice(), text::kBarcodeUsed.arg("قطن"));
    EXPECT_EQ(purchaseDialogs.quickEditRefusedColumn, "barcode");
    EXPECT_EQ(test::tableHashes(), before);

    // Its own barcode, and an empty one, are no duplicates.
    for (const QString& barcode : {QStringLiteral("111"), QString()}) {
        purchaseDialogs.quickEdit = quickEditOf("شاش طبي", barcode);
        screen().editItem(0);
        EXPECT_EQ(screen().lastNotice(), text::kItemUpdated);
    }
    // Read after both passes, so it shows the second one: the empty barcode has replaced "111".
    // The edit also marks the item as pending for sync and refreshes the name and price on the
    // open line.
    const Rows row =
        rows("SELECT name, barcode, pieces_per_carton, sync_status FROM items WHERE id=?", {own});
    EXPECT_EQ(row[0].value("name").toString(), "شاش طبي");
    EXPECT_EQ(row[0].value("barcode").toString(), "");
    EXPECT_EQ(row[0].value("pieces_per_carton").toDouble(), 12);
    EXPECT_EQ(row[0].value("sync_status").toString(), "pending");
    EXPECT_EQ(screen().lines()[0].itemName, "شاش طبي");
    EXPECT_EQ(screen().lines()[0].priceText, "2.00");
}

// The dialog lets any text through as a price; the card must never hold a
// negative or absurd one (a negative sale price stops the counter's sale),
// and an item of another company is not the current one's to correct.
TEST_F(PurchaseItemFlowTest, QuickEditRefusesBadPricesAndAnotherCompanysItem) {
    const qint64 own = stockedItem("شاش", 0, 5);
    const qint64 foreign = addItem("قطن", 0, 1, 1, 2);
    database().db().rawUpdate("UPDATE items SET company_id=2 WHERE id=?", {foreign});
    // The bad prices come as an integer, a text, a huge double and infinity, since a Row can carry
    // any of these. The two cases with a foreign or unknown item use a valid price, so only the
    // item itself can be the reason for the refusal.
    const struct {
        const char* name;
        qint64 item;
        const char* column;
        QVariant value;
        QString notice;
    } cases[] = {
        {"negative sale price", own, "sale_price", -5, support_text::kPriceNegative},
        {"negative purchase price", own, "purchase_price", "-0.5", support_text::kPriceNegative},
        {"sale price beyond bound", own, "sale_price", 1e20, support_text::kPriceBeyondBound},
        {"infinite purchase price", own, "purchase_price", std::numeric_limits<double>::infinity(),
         support_text::kPriceBeyondBound},
        {"another company's item", foreign, "sale_price", 3, records_text::kOtherCompanyRow},
        {"an item that does not exist", 999999, "sale_price", 3, records_text::kRecordNotFound},
        {"a blank name", own, "name", "   ", support_text::kNameRequired},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = test::tableHashes();
        Row edit = quickEditOf("اسم آخر", "");
        edit.set(c.column, c.value);
        // Calls the service directly, without the screen, so the rules are shown to hold for
        // callers that do not go through the dialog.
        EXPECT_EQ(refusal([&] { ItemQuickEditService::instance().updateItem(c.item, edit); }),
                  c.notice);
        EXPECT_EQ(test::tableHashes(), before);
    }
    // Through the screen the refusal is the notice and the line keeps its item.
    screen().applyItemToRow(0, purchaseRow(own));
    Row negative = quickEditOf("شاش طبي", "");
    negative.set("sale_price", -5);
    purchaseDialogs.quickEdit = negative;
    screen().editItem(0);
    EXPECT_EQ(screen().lastNotice(), support_text::kPriceNegative);
    EXPECT_EQ(screen().lines()[0].itemName, "شاش");
}

TEST_F(PurchaseItemFlowTest, QuickEditSkipsAColumnTheTableLacks) {
    const qint64 id = stockedItem("شاش", 0, 5);
    // The edit below still carries pieces_per_carton. The update has to leave out a column that
    // the table does not have and still save the rest, here the name.
    database().db().execute("ALTER TABLE items DROP COLUMN pieces_per_carton");
    screen().applyItemToRow(0, purchaseRow(id));
    purchaseDialogs.quickEdit = quickEditOf("شاش معقم", "");
    screen().editItem(0);
    EXPECT_EQ(screen().lastNotice(), text::kItemUpdated);
    EXPECT_EQ(rows("SELECT name FROM items WHERE id=?", {id})[0].value("name").toString(),
              "شاش معقم");
}

TEST_F(PurchaseItemFlowTest, QuickEditNeedsInventoryEdit) {
    const qint64 id = stockedItem("شاش", 0, 5);
    AppUser buyer = admin();
    buyer.role = "buyer";
    buyer.permissions = {"purchase.create", "inventory.view"};
    // The screen is set up again for this user, who may create purchases and view the inventory
    // but lacks inventory.edit.
    resetScreen(buyer);
    screen().applyItemToRow(0, purchaseRow(id));
    purchaseDialogs.quickEdit = quickEditOf("غيره", "");
    EXPECT_FALSE(screen().mayEditItems());
    screen().editItem(0);
    // The permission is checked before the dialog is asked, so no edit is recorded even though an
    // answer was prepared.
    EXPECT_TRUE(purchaseDialogs.quickEdited.isEmpty());
    EXPECT_EQ(screen().lastNotice(), access_text::kNoPermission.arg("inventory.edit"));
}

class NewMedicineTest : public test::PurchaseFixture {
protected:
    // The prepared answer is built by the real form logic, so these tests also cover the keys
    // passed between the form and the screen. The counts are left at their defaults, which makes
    // the box 30 pieces. The base SetUp has to run first, as it prepares the fixture that is
    // changed here.
    void SetUp() override {
        PurchaseFixture::SetUp();
        AddMedicineLogic form;
        form.name = "أموكسيل 500";
        form.activeIngredient = "أموكسيسيلين";
        form.purchasePrice = "12";
        form.quantity = "4";
        form.lotNumber = "A1";
        form.expiryDate = "2027-01-31";
        purchaseDialogs.medicine = form.result(true, {});
        purchaseDialogs.pressAddNew = true;
    }
};

TEST_F(NewMedicineTest, LandsOnTheLineWithItsBatchDefaultsAndCard) {
    screen().openItemDialogForRow(0);
    const auto& line = screen().lines()[0];
    // Stops the test here if no item was added, and prints the notice as the reason; the queries
    // below need a real id.
    ASSERT_GT(line.itemId, 0) << screen().lastNotice().toStdString();
    EXPECT_EQ(line.qtyText, "4.00");
    EXPECT_EQ(line.lotText, "A1");
    EXPECT_EQ(line.expiryText, "2027-01-31");
    EXPECT_EQ(line.unitCode, "BOX");
    // The line shows the price per box as typed, not the 12 / 30 = 0.4 per piece that the form
    // derives for the item.
    EXPECT_EQ(line.priceText, "12.00");
    EXPECT_TRUE(line.isTracked);
    EXPECT_EQ(number("SELECT COUNT(*) FROM pharmacy_drug_profiles WHERE item_id=?", {line.itemId}),
              1);
    EXPECT_EQ(number("SELECT pieces_per_carton FROM items WHERE id=?", {line.itemId}), 30);
    // The typed quantity of 4 goes to the purchase line only. Adding the item must not change the
    // stock, which stays at 0.
    EXPECT_EQ(number("SELECT quantity FROM items WHERE id=?", {line.itemId}), 0);
    EXPECT_EQ(purchaseDialogs.confirmations, QStringList{text::kConfirmAddTitle});
    test::expectInvariantsHold();
}

TEST_F(NewMedicineTest, IsRefusedBeforeTheFormWithoutBothPermissions) {
    for (const char* missing : {"inventory.create", "pharmacy.edit"}) {
        SCOPED_TRACE(missing);
        AppUser buyer = admin();
        buyer.role = "buyer";
        buyer.permissions = {"purchase.create", "inventory.create", "pharmacy.edit"};
        // Each pass takes away one of the two permissions and keeps the other, so having just one
        // is never enough and the notice must name the one that is missing.
        buyer.permissions.removeAll(missing);
        resetScreen(buyer);
        EXPECT_FALSE(screen().addNewItem().has_value());
        EXPECT_EQ(purchaseDialogs.medicineForms, 0);
        EXPECT_EQ(screen().lastNotice(), access_text::kNoPermission.arg(missing));
    }
}

TEST_F(NewMedicineTest, AFailedCardLeavesNoItemBehind) {
    // The trigger makes the insert of the card fail in the database. Item and card have to be
    // stored together or not at all, so the item count must be unchanged and the line must stay
    // without an item.
    database().db().execute(
        "CREATE TRIGGER no_cards BEFORE INSERT ON pharmacy_drug_profiles "
        "BEGIN SELECT RAISE(ABORT, 'card refused'); END");
    const double items = number("SELECT COUNT(*) FROM items");
    EXPECT_FALSE(screen().addNewItem().has_value());
    EXPECT_EQ(number("SELECT COUNT(*) FROM items"), items);
    EXPECT_FALSE(screen().lastNotice().isEmpty());
    EXPECT_EQ(screen().lines()[0].itemId, 0);
}

// A price of 309 digits is still a number a double holds; neither it nor a
// barcode typed as a count may reach the item or its card.
TEST_F(NewMedicineTest, ValuesBeyondTheBoundsAddNoItem) {
    // The first price is 1 followed by 308 zeros, or 1e308, just below the double limit of about
    // 1.8e308. It therefore parses as a finite number, and a check for infinity alone would let it
    // through.
    const struct {
        const char* name;
        std::function<void(AddMedicineLogic&)> change;
        QString notice;
    } cases[] = {
        {"box price of 309 digits", [](auto& f) { f.boxSalePrice = "1" + QString(308, '0'); },
         support_text::kPriceBeyondBound},
        {"purchase price 1e14 a box", [](auto& f) { f.purchasePrice = "100000000000000"; },
         support_text::kPriceBeyondBound},
        {"a barcode as strips per box", [](auto& f) { f.stripsPerBox = "6221234567890"; },
         support_text::kQuantityBeyondBound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddMedicineLogic form;
        form.name = "أموكسيل 500";
        form.purchasePrice = "12";
        form.quantity = "4";
        c.change(form);
        // The form does not refuse these values itself: result() still gives a Row, and the
        // refusal comes from addNewItem().
        purchaseDialogs.medicine = form.result(true, {});
        const double items = number("SELECT COUNT(*) FROM items");
        EXPECT_FALSE(screen().addNewItem().has_value());
        EXPECT_EQ(number("SELECT COUNT(*) FROM items"), items);
        EXPECT_EQ(screen().lastNotice(), c.notice);
    }
}

// The end of the ingredient field as the dialog shows it while a name is typed.
TEST_F(NewMedicineTest, TheIngredientFieldShowsASpinnerThenItsMark) {
    QList<IngredientSuggestion::Answer> answers;
    // The lookup only stores its callback, so the test decides when the answer arrives and can
    // look at the field while the search is still open.
    AddMedicineDialog dialog(nullptr, [&](const QString&, IngredientSuggestion::Answer answer) {
        answers << std::move(answer);
    });
    ASSERT_TRUE(test::showActive(dialog, dialog.sizeHint()));
    QLineEdit* ingredient = dialog.field("ingredient");
    QWidget* spinner = dialog.ingredientSpinner();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->parentWidget()->parentWidget(), ingredient) << "inside the field";
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_EQ(dialog.ingredientMark()->data().toString(), "auto_awesome");

    dialog.field("name")->setFocus();
    test::type("بنادول");
    // The dialog runs on its own timer here, so the lookup starts some time after the last key.
    // The wait ends as soon as the callback arrives, and 5000 ms is only the upper limit.
    ASSERT_TRUE(test::waitUntil([&] { return !answers.isEmpty(); }, 5000));
    EXPECT_TRUE(spinner->isVisible());
    // The answer changes the field's text from code. That must not count as an edit by the user,
    // so the mark stays at the suggestion icon; only the keys typed below turn it into the edit
    // icon.
    answers.last()(LocalMedicineSuggestion{"باراسيتامول", 0.9, "بنادول"}, false);
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_EQ(ingredient->text(), "باراسيتامول");
    EXPECT_EQ(dialog.ingredientMark()->data().toString(), "auto_awesome");

    ingredient->setFocus();
    test::type(" 500");
    EXPECT_EQ(dialog.ingredientMark()->data().toString(), "edit");
    EXPECT_FALSE(spinner->isVisible());
}

}  // namespace
}  // namespace wexa
