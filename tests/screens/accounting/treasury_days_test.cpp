// A voucher's movement is stored with the time it was saved; the treasury's
// table shows its day as every day reads, and the search still finds the
// stored text.
#include "screens/accounting/treasury_movements_model.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

TEST(TreasuryDaysTest, TheDateColumnShowsTheDayAlone) {
    const std::pair<const char*, const char*> cases[] = {
        {"2025-01-03T10:15:00", "2025-01-03"},
        {"2025-01-04 09:00:00", "2025-01-04"},
        {"2025-01-05", "2025-01-05"},
    };
    QList<TreasuryMovement> movements;
    for (const auto& [stored, shown] : cases) {
        TreasuryMovement movement;
        movement.date = QString::fromLatin1(stored);
        movement.debit = 1;
        movements.append(movement);
    }
    TreasuryMovementsModel model;
    model.setMovements(movements);
    ASSERT_EQ(model.rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(cases[row].first);
        EXPECT_EQ(model.index(row, TreasuryMovementsModel::kDateCol).data().toString(),
                  QString::fromLatin1(cases[row].second));
    }
}

}  // namespace
}  // namespace wexa
