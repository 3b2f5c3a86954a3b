/*
 * Pins down the registry of table definitions: its size and order, lookup by exact name, and the
 * column lists, scope flags and labels that each definition answers with. A failed lookup throws
 * StateError instead of yielding an empty definition. The expected values are exact lists and
 * counts, so registering a table or changing the role of a column has to be matched here.
 */
#include "records/table_registry.h"
#include "fixtures/expect_failure.h"
#include "records/records_texts.h"
#include "support/errors.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

TEST(TableRegistry, ListsEveryTableOnceInNameOrder) {
    const QList<TableDefinition>& all = TableRegistry::all();
    ASSERT_EQ(all.size(), 41);
    // Strictly less between neighbours proves the order and that no name occurs twice, as equal
    // names would fail too.
    for (int i = 1; i < all.size(); ++i) {
        EXPECT_LT(all[i - 1].name(), all[i].name());
    }
}

TEST(TableRegistry, ByNameMatchesExactlyAndFailsOtherwise) {
    EXPECT_EQ(TableRegistry::byName("vouchers").title(), "السندات");
    // Near misses in case and number, the empty name, and sync_queue, which is a table of the
    // database but not a registered one.
    for (const QString name : {"Vouchers", "VOUCHERS", "voucher", "", "sync_queue"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(test::failsWith<StateError>([&] { TableRegistry::byName(name); },
                                                records_text::kNoElement));
    }
}

TEST(TableRegistry, ByNamesKeepsTheGivenOrderAndFailsOnAnUnknownName) {
    const QList<TableDefinition> pair = TableRegistry::byNames({"items", "stores"});
    ASSERT_EQ(pair.size(), 2);
    EXPECT_EQ(pair[0].name(), "items");
    EXPECT_EQ(pair[1].name(), "stores");
    EXPECT_TRUE(TableRegistry::byNames({}).isEmpty());
    EXPECT_THROW(TableRegistry::byNames({"items", "Stores"}), StateError);
}

TEST(TableRegistry, RolesOfColumnsBecomeTheThreeLists) {
    const TableDefinition& accounts = TableRegistry::byName("accounts");
    // company_id appears in columns() alone: neither the grid nor the form offers it. parent_id is
    // in the form but not in the grid.
    EXPECT_EQ(accounts.columns(),
              (QStringList{"id", "name", "type", "parent_id", "code", "company_id"}));
    EXPECT_EQ(accounts.listColumns(), (QStringList{"id", "name", "type", "code"}));
    EXPECT_EQ(accounts.formFields(), (QStringList{"name", "type", "parent_id", "code"}));
    EXPECT_EQ(accounts.requiredFields(), (QStringList{"name", "type"}));

    // A required column need not be in the form: stock is kept by the documents.
    const TableDefinition& items = TableRegistry::byName("items");
    EXPECT_TRUE(items.requiredFields().contains("quantity"));
    EXPECT_TRUE(items.listColumns().contains("quantity"));
    EXPECT_FALSE(items.formFields().contains("quantity"));

    // The one grid that shows a column the table does not list.
    const TableDefinition& state = TableRegistry::byName("app_runtime_state");
    EXPECT_EQ(state.columns(), (QStringList{"key", "value"}));
    EXPECT_EQ(state.listColumns(), (QStringList{"id", "key", "value"}));
    EXPECT_EQ(state.formFields(), (QStringList{"key", "value"}));
    EXPECT_TRUE(state.requiredFields().isEmpty());
}

TEST(TableRegistry, CompanyAndFiscalYearFollowTheColumns) {
    struct Case {
        const char* table;
        bool company;
        bool fiscalYear;
    };
    // fiscal_years carries a company but is not itself kept per fiscal year.
    const Case cases[] = {
        {"sales_invoices", true, true}, {"customers", true, false},
        {"users", false, false},        {"permissions", false, false},
        {"app_settings", false, false}, {"fiscal_years", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const TableDefinition& definition = TableRegistry::byName(c.table);
        EXPECT_EQ(definition.hasCompany(), c.company);
        EXPECT_EQ(definition.hasFiscalYear(), c.fiscalYear);
    }
}

TEST(TableRegistry, LabelsComeFromTheTableOrFromTheColumnName) {
    struct Case {
        const char* table;
        const char* column;
        QString label;
    };
    // Without a label of its own a column shows its name with underscores as spaces, even one the
    // table lacks: no_such_column gives "no such column". Labels belong to the table, so
    // account_id reads differently in vouchers and payments, and id is # in accounts but plain id
    // in app_runtime_state.
    const Case cases[] = {
        {"journal_entries", "reference_id", "reference id"},
        {"journal_entries", "reference_type", "reference type"},
        {"suppliers", "iban", "IBAN"},
        {"suppliers", "no_such_column", "no such column"},
        {"accounts", "id", "#"},
        {"app_runtime_state", "id", "id"},
        {"vouchers", "account_id", "الحساب"},
        {"payments", "account_id", "الحساب المالي"},
        {"payments", "amount", "المبلغ"},
        {"asset_depreciation_lines", "amount", "amount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(TableRegistry::byName(c.table).label(c.column), c.label);
    }
}

}  // namespace
}  // namespace wexa
