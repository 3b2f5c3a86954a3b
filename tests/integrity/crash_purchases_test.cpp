#include "integrity/crash_fixture.h"

#include <sqlite3.h>

namespace wexa::test {
namespace {

// Purchase invoices of items with lots and without, killed at seeded moments.
TEST_F(Crash, NoKillLosesAnAcknowledgedPurchaseOrBreaksAnInvariant) {
    killRepeatedly(QStringLiteral("purchases"), killsPerFlow());
}

// One purchase of every kind of line, stopped after each of its statements.
TEST_F(Crash, EveryStatementOfOnePurchaseIsASafePlaceToStop) {
    EXPECT_GT(stepThroughStatements(QStringLiteral("purchase-of-every-kind")), 5);
}

// The new medicines (named "دواء جديد ...") of the database that have no card.
QStringList medicinesWithoutCard(const QString& path) {
    sqlite3* db = nullptr;
    QStringList found;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("database not opened")};
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT i.id FROM items i LEFT JOIN pharmacy_drug_profiles p "
                       "ON p.item_id = i.id WHERE i.name LIKE 'دواء جديد %' AND p.item_id IS NULL",
                       -1, &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        found << QStringLiteral("item %1 has no medicine card")
                     .arg(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return found;
}

// A new medicine and its card, killed at seeded moments and stopped after each
// statement: never an item without its card.
TEST_F(Crash, NoStopLeavesANewMedicineWithoutItsCard) {
    flowCheck = [this](const QStringList&) { return medicinesWithoutCard(path); };
    killRepeatedly(QStringLiteral("new-medicine"), killsPerFlow());
    EXPECT_GT(stepThroughStatements(QStringLiteral("new-medicine")), 2);
}

TEST_F(PowerCuts, NoCutLosesAnAcknowledgedPurchase) {
    cutRepeatedly(QStringLiteral("purchases"), cutsPerFlow(), true);
}

TEST_F(PowerCuts, NoCutLosesANewMedicineOrLeavesItWithoutItsCard) {
    flowCheck = [this](const QStringList&) { return medicinesWithoutCard(path); };
    cutRepeatedly(QStringLiteral("new-medicine"), cutsPerFlow(), true);
}

// The quick edit of an item: an acknowledged correction (its purchase price
// read back) survives any cut, and every statement of it is a safe stop.
TEST_F(PowerCuts, NoCutLosesAnAcknowledgedItemCorrection) {
    cutRepeatedly(QStringLiteral("item-quick-edit"), cutsPerFlow(), true);
    EXPECT_GT(stepThroughStatements(QStringLiteral("item-quick-edit")), 1);
}

// A batch's status change: an acknowledged status survives any kill or cut,
// and every statement of the change is a safe stop.
TEST_F(Crash, NoKillLosesAnAcknowledgedBatchStatus) {
    killRepeatedly(QStringLiteral("batch-status"), killsPerFlow());
    EXPECT_GT(stepThroughStatements(QStringLiteral("batch-status")), 1);
}

TEST_F(PowerCuts, NoCutLosesAnAcknowledgedBatchStatus) {
    cutRepeatedly(QStringLiteral("batch-status"), cutsPerFlow(), true);
}

}  // namespace
}  // namespace wexa::test
