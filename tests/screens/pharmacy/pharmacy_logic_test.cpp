/*
 * Checks the logic behind the pharmacy screens without opening a widget: overview, alerts, batches
 * and medicine cards. Tests write cards and batches straight into the database through the shared
 * fixture, then compare what the logic reads back, often down to the exact text. The pharmacy day
 * is fixed, so expiry dates are offsets from it and boundary days stay put. Permission tests
 * change the signed-in user midway, so the order of their statements matters.
 */
#include "access/access_texts.h"
#include "db/sql_executor.h"
#include "screens/pharmacy/batches_logic.h"
#include "screens/pharmacy/medicine_cards_logic.h"
#include "screens/pharmacy/pharmacy_alerts_logic.h"
#include "screens/pharmacy/pharmacy_fixture.h"
#include "screens/pharmacy/pharmacy_overview_logic.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "support/errors.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using namespace pharmacy_text;

class PharmacyOverviewTest : public test::PharmacyFixture {};

// Six of the seven batches hold stock; EMPTY, at quantity 0, counts neither as live nor as
// expired. Near expiry takes TODAY, EDGE and the other branch's batch at day 10, which gives 3,
// and OLD alone is expired. The stock value is (5 x 5 + 4) x 2 = 58.00 at the default cost of 2.
TEST_F(PharmacyOverviewTest, TilesCountEveryBranchWhileSectionsShowTheCurrentOne) {
    const qint64 item = card(addItem("أموكسيل"));
    batch(item, 5, day(0), "TODAY");
    batch(item, 5, day(90), "EDGE");
    batch(item, 5, day(-1), "OLD");
    batch(item, 5, QVariant(), "UNDATED");
    batch(item, 5, "", "BLANKDATE");
    batch(item, 0, day(-3), "EMPTY");
    batch(item, 4, day(10), "   ", "ACTIVE", "other-branch");

    const PharmacyOverviewData data = PharmacyOverviewLogic::load();
    QStringList values;
    for (const PharmacyTile& tile : PharmacyOverviewLogic::tiles(data.summary))
        values << tile.value;
    // Today and day 90 are near expiry, not expired; undated batches only live.
    EXPECT_EQ(values, QStringList({"1", "6", "3", "1", "58.00"}));

    // The other branch's batch at day 10 would stand between TODAY and EDGE if this section read
    // all branches.
    QStringList lots;
    for (const Row& row : data.expiring)
        lots << toText(row.value("lot_number"));
    EXPECT_EQ(lots, QStringList({"OLD", "TODAY", "EDGE"}));
}

TEST_F(PharmacyOverviewTest, SectionsListTheEightNearestAndNameBlankLots) {
    const qint64 item = card(addItem("بنادول"), {{"reorder_point", 10}});
    // Inserted latest first, so rows left in insertion order would fail. Days 0 to 7 are the eight
    // nearest, which makes L7 the last line. The ten units equal the reorder point of 10, and
    // reaching it already counts as a shortage.
    for (int i = 9; i >= 0; --i)
        batch(item, 1, day(i), i == 0 ? "  " : QString("L%1").arg(i));
    const PharmacyOverviewData data = PharmacyOverviewLogic::load();
    const QStringList lines = PharmacyOverviewLogic::expiringLines(data.expiring);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.first(), kExpiringLine.arg("بنادول", kNoLotNumber, day(0), "1.0"));
    EXPECT_TRUE(lines.last().contains("L7"));
    EXPECT_EQ(PharmacyOverviewLogic::shortageLines(data.shortages),
              QStringList({kShortageLine.arg("بنادول", "10.00", "10.00")}));
}

TEST_F(PharmacyOverviewTest, AnEmptyDatabaseShowsZeros) {
    const PharmacyOverviewData data = PharmacyOverviewLogic::load();
    QStringList values;
    for (const PharmacyTile& tile : PharmacyOverviewLogic::tiles(data.summary))
        values << tile.value;
    EXPECT_EQ(values, QStringList({"0", "0", "0", "0", "0.00"}));
    EXPECT_TRUE(data.expiring.isEmpty());
    EXPECT_TRUE(data.shortages.isEmpty());
}

class PharmacyAlertsTest : public test::PharmacyFixture {};

TEST_F(PharmacyAlertsTest, ExpiryCardsTakeTheirColourAndWordsFromTheDaysLeft) {
    struct Case {
        int days;
        const char* colour;
        QString trailing;
    };
    // Both sides of the colour limits: past days are red and lose their sign, so -5 reads as 5; 0
    // and 30 are amber; 31 turns blue. The cases stand in expiry order because rows[i] is compared
    // with cases[i] below.
    const Case cases[] = {
        {-5, "#DC2626", kExpiredDays.arg("5")},
        {0, "#D97706", kLeftDays.arg("0")},
        {30, "#D97706", kLeftDays.arg("30")},
        {31, "#2563EB", kLeftDays.arg("31")},
    };
    const qint64 item = card(addItem("دواء"));
    for (const Case& c : cases)
        batch(item, 3, day(c.days), QString::number(c.days));
    const Rows rows = PharmacyAlertsLogic::loadAlerts().expiry;
    ASSERT_EQ(rows.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].days);
        const ExpiryAlertCard alert = PharmacyAlertsLogic::expiryCard(rows[i]);
        EXPECT_EQ(alert.colour, cases[i].colour);
        EXPECT_EQ(alert.trailing, cases[i].trailing);
        EXPECT_EQ(alert.subtitle, kAlertSubtitle.arg(day(cases[i].days), "3.00"));
    }
}

TEST_F(PharmacyAlertsTest, TheReportCountsEveryExpiredBatchAndListsTheFirstEight) {
    const qint64 item = card(addItem("منتهي"));
    // X9 expired first and X1 only yesterday. All nine enter the count, but the list stops after
    // eight, earliest expiry first, so X1 is the one left out.
    for (int i = 1; i <= 9; ++i)
        batch(item, 2, day(-i), QString("X%1").arg(i));
    // Day 30 still belongs to the soon count and day 31 does not, so that count is 1.
    batch(item, 1, day(30), "SOON");
    batch(item, 1, day(31), "LATER");
    batch(item, 1, day(120), "FAR");
    const QString report = PharmacyAlertsLogic::analyze();
    EXPECT_TRUE(report.contains(kReportExpiredCount.arg("9") + "\n"));
    EXPECT_TRUE(report.contains(kReportSoonCount.arg("1") + "\n"));
    // Every placeholder of the expired line's template matches any value.
    QString expiredPattern = QRegularExpression::escape(kReportExpiredLine);
    // Escaping puts a backslash before the percent sign, so the pattern has to match backslash,
    // percent and digit. Each such place becomes .+ while the rest of the template stays literal.
    expiredPattern.replace(QRegularExpression(QStringLiteral("\\\\%\\d")), QStringLiteral(".+"));
    const QRegularExpression expiredLine(QLatin1Char('^') + expiredPattern + QLatin1Char('$'));
    EXPECT_EQ(report.split('\n').filter(expiredLine).size(), 8);
    EXPECT_TRUE(report.contains(kReportExpiredLine.arg("منتهي", "X9", "2.00") + "\n"));
    EXPECT_FALSE(report.contains("X1 "));
    EXPECT_TRUE(report.contains(kReportSoonLine.arg("منتهي", "30", "1.00")));
    // 120 days out: in the alerts tab's 180-day window only.
    EXPECT_EQ(PharmacyAlertsLogic::loadAlerts().expiry.size(), 12);
}

TEST_F(PharmacyAlertsTest, AReportWithoutAlertsHasThreeZerosAndTheClosingNote) {
    const QString end = "\n";
    // Compares the entire text, which fixes the order of the parts, the 44 dashes and the blank
    // line before the closing note. Empty lists add nothing, not even a heading.
    EXPECT_EQ(PharmacyAlertsLogic::analyze(),
              kReportTitle + end + QString(44, '-') + end + kReportExpiredCount.arg("0") + end +
                  kReportSoonCount.arg("0") + end + kReportLowCount.arg("0") + end + end +
                  kReportClosing + end);
}

class BatchesLogicTest : public test::PharmacyFixture {};

// The batches are inserted in the reverse of the expected order. YESTERDAY has quantity 0 and
// another branch, yet it is listed: unlike the overview, this table filters by neither.
TEST_F(BatchesLogicTest, ListsEveryBranchEarliestFirstWithUndatedLast) {
    const qint64 a = card(addItem("أ"));
    const qint64 b = card(addItem("ب"));
    batch(b, 1, QVariant(), "NODATE");
    batch(b, 1, day(0), "TODAY");
    batch(a, 0, day(-1), "YESTERDAY", "ACTIVE", "other-branch");
    const std::vector<BatchLine> lines = BatchesLogic::lines(BatchesLogic::load("", "ALL"));
    ASSERT_EQ(lines.size(), 3u);
    struct Expect {
        const char* lot;
        QString days;
        bool red;
    };
    // Red starts the day after the expiry date: 0 days left is not expired, -1 is. A batch without
    // a date has no day count and stays uncoloured.
    const Expect expected[] = {
        {"YESTERDAY", "-1", true}, {"TODAY", "0", false}, {"NODATE", kNone, false}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].lot);
        EXPECT_EQ(lines[i].lot, expected[i].lot);
        EXPECT_EQ(lines[i].days, expected[i].days);
        EXPECT_EQ(lines[i].expired, expected[i].red);
    }
    EXPECT_EQ(lines[2].expiry, kNone);
    EXPECT_EQ(BatchesLogic::load("TOD", "ALL").size(), 1);
    EXPECT_EQ(BatchesLogic::load("ب", "ALL").size(), 2);
}

TEST_F(BatchesLogicTest, AnEmptyStatusIsActiveInTheTableAndTheFilter) {
    const qint64 item = card(addItem("دواء"));
    batch(item, 1, day(5), "BLANK", "");
    batch(item, 1, day(6), "ACT", "ACTIVE");
    batch(item, 1, day(7), "Q", "QUARANTINED");
    batch(item, 1, day(8), "q", "quarantined");
    const auto lots = [](const Rows& rows) {
        QStringList result;
        for (const Row& row : rows)
            result << toText(row.value("lot_number"));
        return result;
    };
    // The filter takes the empty status as ACTIVE, just as the table shows it. QUARANTINED is
    // matched with its letter case, so the lower-case row stays out.
    EXPECT_EQ(lots(BatchesLogic::load("", "ACTIVE")), QStringList({"BLANK", "ACT"}));
    EXPECT_EQ(lots(BatchesLogic::load("", "QUARANTINED")), QStringList({"Q"}));
    EXPECT_EQ(BatchesLogic::line(BatchesLogic::load("BLANK", "ALL").value(0)).status, "ACTIVE");
}

TEST_F(BatchesLogicTest, TheStatusChangeGoesThroughTheServiceAndMarksTheRowForSync) {
    const qint64 item = card(addItem("دواء"));
    const qint64 id = batch(item, 1, day(5), " ", "");
    // Start from synced, otherwise the pending seen after the change could be the row's initial
    // value.
    database().db().rawUpdate("UPDATE pharmacy_batches SET sync_status='synced'");
    EXPECT_EQ(BatchesLogic::statusDialogTitle(BatchesLogic::load("", "ALL").value(0)),
              kStatusDialogTitle.arg("#" + QString::number(id)));

    EXPECT_TRUE(BatchesLogic::changeStatus(id, "RECALLED"));
    Row stored = rows("SELECT status, sync_status FROM pharmacy_batches WHERE id=?", {id}).value(0);
    EXPECT_EQ(toText(stored.value("status")), "RECALLED");
    EXPECT_EQ(toText(stored.value("sync_status")), "pending");

    // Choosing the stored status again writes nothing, so a synced row stays synced.
    database().db().rawUpdate("UPDATE pharmacy_batches SET sync_status='synced'");
    EXPECT_FALSE(BatchesLogic::changeStatus(id, "RECALLED"));
    EXPECT_EQ(number("SELECT COUNT(*) FROM pharmacy_batches WHERE sync_status='synced'"), 1);
    // Two kinds of failure: a status word that is not accepted raises ArgumentError, a batch id
    // with no row raises UserError.
    EXPECT_THROW(BatchesLogic::changeStatus(id, "LOST"), ArgumentError);
    EXPECT_THROW(BatchesLogic::changeStatus(id + 100, "ACTIVE"), UserError);

    // The right is checked twice: refusal answers for the screen beforehand, and changeStatus
    // refuses by itself, naming the missing permission. ACTIVE differs from the stored RECALLED,
    // so the unchanged-status path cannot answer in place of the permission check.
    const AppUser viewer = signInHolding("viewer", {"pharmacy.view"});
    EXPECT_EQ(BatchesLogic::refusal(viewer), kNoStatusPermission);
    EXPECT_EQ(refusal([&] { BatchesLogic::changeStatus(id, "ACTIVE"); }),
              access_text::kNoPermission.arg("pharmacy.edit"));
}

class MedicineCardsLogicTest : public test::PharmacyFixture {
protected:
    // Reads the card back through an unfiltered load, so tests see the row as the list supplies
    // it. An item without a card gives an empty row.
    Row cardRow(qint64 item) {
        const Rows found = MedicineCardsLogic::load("");
        for (const Row& row : found)
            if (toInt(row.value("item_id")) == item)
                return row;
        return {};
    }
};

// Units per strip come from the card, then from the carton size, then 1: 10 wins over 12, and 12
// stands in when the card has none. A NULL box flag means allowed and a NULL strip flag not
// allowed, while a stored 0 does switch the box off. The sale unit is upper-cased, and a missing
// or unknown one such as PACK becomes BOX.
TEST_F(MedicineCardsLogicTest, TheEditorStartsFromTheCardOrTheItem) {
    struct Case {
        const char* name;
        Row row;
        QString unitsPerStrip;
        bool boxSale;
        bool stripSale;
        QString saleUnit;
    };
    // A card read from an older table may hold NULL where today's has a default.
    const Case cases[] = {
        {"carton size stands in",
         {{"pieces_per_carton", 12},
          {"allow_box_sale", QVariant()},
          {"allow_strip_sale", QVariant()}},
         "12.00",
         true,
         false,
         "BOX"},
        {"nothing gives one", {{"default_sale_unit", "strip"}}, "1.00", true, false, "STRIP"},
        {"the card wins; a box stored as 0",
         {{"pieces_per_carton", 12},
          {"units_per_strip", 10},
          {"allow_box_sale", 0},
          {"allow_strip_sale", 1},
          {"default_sale_unit", "PACK"}},
         "10.00",
         false,
         true,
         "BOX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row row = c.row;
        // The rows carry no box price of their own, so the editor has to take 7.50 from the
        // general sale price.
        row.set("sale_price", 7.5);
        const CardEditorState state = CardEditorState::fromRow(row, false);
        EXPECT_EQ(state.field("units_per_strip"), c.unitsPerStrip);
        EXPECT_EQ(state.boxSale, c.boxSale);
        EXPECT_EQ(state.stripSale, c.stripSale);
        EXPECT_EQ(state.saleUnit, c.saleUnit);
        EXPECT_EQ(state.field("sale_price_box"), "7.50");
        EXPECT_EQ(state.field("base_unit_name"), "حبة");
        EXPECT_EQ(state.field("reorder_point"), "0.00");
    }
    // A new card allows every level whatever the row says.
    const CardEditorState fresh = CardEditorState::fromRow({{"allow_box_sale", 0}}, true);
    EXPECT_TRUE(fresh.boxSale && fresh.stripSale && fresh.baseSale);
}

TEST_F(MedicineCardsLogicTest, SavesTypedValuesWithADecimalComma) {
    const qint64 item = addItem("سيتال", 25);
    CardEditorState state = CardEditorState::fromRow(
        MedicineCardsLogic::newCardRow(rows("SELECT * FROM items WHERE id=?", {item}).value(0)),
        true);
    EXPECT_EQ(state.title(), kCardTitle.arg(kAddTitle, "سيتال"));
    // Fields hold text as typed and are converted on saving: 12,5 becomes 12.5, a blank units per
    // strip becomes 1, letters become 0, and the strength is trimmed and stored as concentration.
    state.fields["sale_price_box"] = "12,5";
    state.fields["strips_per_box"] = "2";
    state.fields["units_per_strip"] = "";
    state.fields["reorder_point"] = "abc";
    state.fields["strength"] = " 500mg ";
    EXPECT_EQ(state.stockLine(), kStockLine.arg("علبة", "2.00", "حبة"));
    MedicineCardsLogic::save(state);

    const Row saved = cardRow(item);
    EXPECT_DOUBLE_EQ(toDouble(saved.value("sale_price_box")), 12.5);
    EXPECT_DOUBLE_EQ(toDouble(saved.value("sale_price")), 12.5);
    EXPECT_DOUBLE_EQ(toDouble(saved.value("units_per_strip")), 1);
    EXPECT_DOUBLE_EQ(toDouble(saved.value("reorder_point")), 0);
    EXPECT_EQ(toText(saved.value("concentration")), "500mg");
    const CardLine line = MedicineCardsLogic::line(saved);
    EXPECT_EQ(line.packing, kPacking.arg("2.00", "شريط", "1.00", "حبة"));
    // 25 units at 2 x 1 to the box are 12 full boxes and 1 unit over.
    EXPECT_EQ(line.stock, "12 علبة + 1 حبة");
}

TEST_F(MedicineCardsLogicTest, ThePickerSearchesEveryItemWithoutACard) {
    database().db().transaction([&](Transaction& tx) {
        for (int i = 0; i < 520; ++i)
            tx.rawInsert("INSERT INTO items (name, company_id) VALUES (?, 1)",
                         {QString("A%1").arg(i, 4, 10, QChar('0'))});
    });
    // This item falls behind the 500 rows of the unfiltered list, so finding it proves that the
    // search runs over the whole table and not over the rows already listed.
    const qint64 far = addItem("zz xab");
    // Searched below as AB, so this covers both the barcode match and the disregard of letter
    // case.
    database().db().rawUpdate("UPDATE items SET barcode='629ab1' WHERE name='A0003'");
    card(addItem("zz xab card"));
    EXPECT_EQ(MedicineCardsLogic::itemsWithoutCard("").size(), 500);
    QStringList names;
    for (const Row& row : MedicineCardsLogic::itemsWithoutCard("AB"))
        names << toText(row.value("name"));
    EXPECT_EQ(names, QStringList({"A0003", "zz xab"}));
    EXPECT_EQ(toInt(MedicineCardsLogic::itemsWithoutCard("xab").value(0).value("id")), far);
}

TEST_F(MedicineCardsLogicTest, ANewCardNeedsCreateAndAChangeNeedsEdit) {
    const qint64 item = addItem("جديد");
    const qint64 existing = card(addItem("قائم"));
    const AppUser creator = signInHolding("creator", {"pharmacy.view", "pharmacy.create"});
    // An empty refusal means allowed. The flag tells a new card from a stored one, and the right
    // needed changes with it: create for the first, edit for the second.
    EXPECT_EQ(MedicineCardsLogic::addRefusal(creator), "");
    EXPECT_EQ(MedicineCardsLogic::editRefusal(creator, true), "");
    EXPECT_EQ(MedicineCardsLogic::editRefusal(creator, false), ui_text::kNoEditRight);
    CardEditorState fresh = CardEditorState::fromRow({{"item_id", item}, {"name", "جديد"}}, true);
    MedicineCardsLogic::save(fresh);
    EXPECT_EQ(number("SELECT COUNT(*) FROM pharmacy_drug_profiles WHERE item_id=?", {item}), 1);
    // Refused here for the creator and saved by the editor on the last line, so the permission
    // makes the difference.
    CardEditorState change = CardEditorState::fromRow({{"item_id", existing}}, false);
    EXPECT_EQ(refusal([&] { MedicineCardsLogic::save(change); }),
              access_text::kNoPermission.arg("pharmacy.edit"));

    const AppUser editor = signInHolding("editor", {"pharmacy.view", "pharmacy.edit"});
    EXPECT_EQ(MedicineCardsLogic::addRefusal(editor), kNoAddPermission);
    EXPECT_EQ(MedicineCardsLogic::editRefusal(editor, true), ui_text::kNoEditRight);
    const qint64 other = addItem("آخر");
    EXPECT_EQ(refusal([&] {
                  MedicineCardsLogic::save(CardEditorState::fromRow({{"item_id", other}}, true));
              }),
              access_text::kNoPermission.arg("pharmacy.create"));
    MedicineCardsLogic::save(change);
}

TEST_F(MedicineCardsLogicTest, SearchFindsACardByItsBarcode) {
    const qint64 item = card(addItem("بروفين"));
    database().db().rawUpdate("UPDATE items SET barcode='6221234' WHERE id=?", {item});
    card(addItem("أسبرين"));
    EXPECT_EQ(MedicineCardsLogic::load("").size(), 2);
    // Outer blanks are trimmed and the rest may match inside the barcode, so 1234 finds 6221234.
    const Rows found = MedicineCardsLogic::load(" 1234 ");
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(toText(found[0].value("item_barcode")), "6221234");
}

}  // namespace
}  // namespace wexa
