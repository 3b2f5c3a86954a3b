// Amounts and days read in one form on every list: two decimals for money,
// the day alone (year first) for a date, whatever the row holds.
#include "fixtures/access_fixture.h"
#include "fixtures/add_customer.h"
#include "screens/entities/entity_rows_model.h"
#include "screens/entities/official_entity_crud_page.h"
#include "screens/shell/composed_shell.h"
#include "support/values.h"
#include "ui/latin_island.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using test::waitUntil;

class ShownFormatsTest : public test::TillShellTest {};

INSTANTIATE_TEST_SUITE_P(TillSizes, ShownFormatsTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

// The customers list as a person opens it: the credit limit is an amount as
// every amount is shown, the last invoice day reads as every day does.
TEST_P(ShownFormatsTest, TheCustomersListShowsAmountsAndDaysInTheirOneForm) {
    const qint64 id = test::addCustomer(
        QStringLiteral("نهى"),
        {{"credit_limit", 62.5}, {"balance", 10.0 / 3.0}, {"last_invoice_date", "2026-12-18"}});
    test::addCustomer(QStringLiteral("سامي"),
                      {{"credit_limit", 500.0}, {"last_invoice_date", "2026-12-17T09:15:00"}});
    composeShell(GetParam(), signInAsAdmin());
    QWidget* opened = openWithSideButton(QStringLiteral("customers"));
    ASSERT_NE(opened, nullptr);
    auto* page = qobject_cast<OfficialEntityCrudPage*>(opened);
    if (page == nullptr)
        page = opened->findChild<OfficialEntityCrudPage*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !page->logic().loading(); }));
    const QStringList columns = page->logic().gridColumns();
    const QAbstractItemModel* model = page->table()->model();
    const auto shown = [&](qint64 customer, const char* column) {
        for (int r = 0; r < model->rowCount(); ++r) {
            if (entity_fields::rowId(page->logic().rows().at(r)) == customer)
                return model->index(r, static_cast<int>(columns.indexOf(column))).data().toString();
        }
        return QStringLiteral("(no row)");
    };
    EXPECT_EQ(shown(id, "credit_limit"), latinIsland("62.50"));
    EXPECT_EQ(shown(id, "balance"), latinIsland("3.33"));
    EXPECT_EQ(shown(id, "last_invoice_date"), "2026-12-18");
    EXPECT_EQ(shown(id + 1, "credit_limit"), latinIsland("500.00"));
    EXPECT_EQ(shown(id + 1, "last_invoice_date"), "2026-12-17");
}

}  // namespace
}  // namespace wexa
