/*
 * Turns a compact constant array of business tables into TableDefinition values and looks them up
 * by name. Each row of kTables packs a table's columns and their roles into one string;
 * buildDefinition unpacks it into the column, grid, form and required lists and pairs each column
 * with a text from sharedLabel or, failing that, with its own name. The result is built on the
 * first call of TableRegistry::all and kept, so byName and byNames search the same list. No
 * database is consulted, so a column added to the schema stays unknown here until its string names
 * it.
 */
#include "records/table_registry.h"

#include "records/records_texts.h"
#include "support/errors.h"
#include "support/shared_texts.h"

#include <utility>

namespace wexa {
namespace {

// One registered table. Each column carries the letters of its roles after a
// colon: g shown in the grid, f edited in the form, r required.
struct TableEntry {
    // Matched with exact case by TableRegistry::byName. It becomes TableDefinition::name, which
    // goes unquoted into statements, so it must be a plain SQL identifier.
    const char* name;
    // A reference, so the constant array holds no copy of a text defined in another source file
    // and does not depend on whose globals are constructed first. The text is copied when
    // buildDefinition runs.
    const QString& title;
    // Tokens are separated by blanks. The role letters may stand in any order, and a letter other
    // than g, f and r is ignored without an error. A name with no colon, such as company_id in
    // accounts, is a known column without a role.
    const char* columns;
    // Grid columns when they are not simply those marked g: app_runtime_state
    // shows its id although the id is not among its columns.
    const char* listColumns = nullptr;
};

// Pairs a column name with its text for sharedLabel, which walks an array of these from the top:
// the first entry for a name wins and a second one would never be reached.
struct Label {
    // Compared with exact case, so it must be spelt just as in the column strings of kTables.
    const char* column;
    const QString& text;
};

// Labels shared by every table that has the column.
const Label kLabels[] = {
    {"account_due", records_text::kLabelAccountDue},
    {"account_id", shared_text::kAccount},
    {"alternate_phone", records_text::kLabelAlternatePhone},
    {"asset_number", records_text::kLabelAssetNumber},
    {"balance", shared_text::kBalance},
    {"bank", shared_text::kBankShort},
    {"bank_account", shared_text::kBankAccountWord},
    {"bank_account_id", shared_text::kBankAccount},
    {"barcode", shared_text::kBarcode},
    {"batch_id", records_text::kLabelBatchId},
    {"cash", shared_text::kCashMethod},
    {"cash_account_id", shared_text::kCashFundName},
    {"category", records_text::kLabelCategory},
    {"cheque_bank_name", records_text::kLabelChequeBankName},
    {"cheque_due_date", records_text::kLabelChequeDueDate},
    {"cheque_no", records_text::kLabelChequeNo},
    {"cheque_status", records_text::kLabelChequeStatus},
    {"closed_at", records_text::kLabelClosedAt},
    {"closed_by", records_text::kLabelClosedBy},
    {"code", shared_text::kCode},
    {"company_id", records_text::kLabelCompanyId},
    {"cost", shared_text::kCost},
    {"created_at", records_text::kLabelCreatedAt},
    {"credit", shared_text::kCredit},
    {"credit_limit", records_text::kLabelCreditLimit},
    {"current_company_id", shared_text::kCurrentCompany},
    {"current_fiscal_year_id", records_text::kLabelCurrentFiscalYearId},
    {"current_group_id", shared_text::kCurrentGroup},
    {"customer_id", shared_text::kCustomer},
    {"date", shared_text::kDate},
    {"debit", shared_text::kDebit},
    {"description", shared_text::kDescription},
    {"discount_amount", shared_text::kDiscountAmount},
    {"discount_percent", shared_text::kDiscountPercent},
    {"due_reduction", records_text::kLabelDueReduction},
    {"email", records_text::kLabelEmail},
    {"end_date", records_text::kLabelEndDate},
    {"entity_id", shared_text::kParty},
    {"entity_name", records_text::kLabelEntityName},
    {"entity_type", shared_text::kPartyType},
    {"fiscal_year_id", records_text::kLabelFiscalYearId},
    {"full_name", shared_text::kFullName},
    {"group_id", records_text::kLabelGroupId},
    {"iban", records_text::kLabelIban},
    {"id", records_text::kLabelId},
    {"invoice_number", shared_text::kInvoiceNumber},
    {"is_active", records_text::kLabelIsActive},
    {"is_posted", shared_text::kPosted},
    {"item_id", shared_text::kItem},
    {"item_type", records_text::kLabelItemType},
    {"job_title", records_text::kLabelJobTitle},
    {"language", shared_text::kLanguage},
    {"last_invoice_date", records_text::kLabelLastInvoiceDate},
    {"last_login", shared_text::kLastLogin},
    {"location", records_text::kLabelLocation},
    {"method", shared_text::kPaymentMethod},
    {"module", shared_text::kUnit},
    {"must_change_password", shared_text::kChangePassword},
    {"name", shared_text::kName},
    {"national_id", shared_text::kNationalId},
    {"notes", shared_text::kNotes},
    {"original_invoice_id", records_text::kLabelOriginalInvoiceId},
    {"parent_id", records_text::kLabelParentId},
    {"password", shared_text::kPassword},
    {"payment_method", shared_text::kPaymentMethod},
    {"payment_method_id", shared_text::kPaymentMethod},
    {"permission_id", shared_text::kPermission},
    {"phone", shared_text::kPhone},
    {"pieces_per_carton", records_text::kLabelPiecesPerCarton},
    {"posted_at", records_text::kLabelPostedAt},
    {"posted_by", records_text::kLabelPostedBy},
    {"price", shared_text::kPrice},
    {"purchase_date", records_text::kLabelPurchaseDate},
    {"purchase_price", shared_text::kPurchasePrice},
    {"purchase_unit_name", shared_text::kPurchaseUnit},
    {"quantity", shared_text::kQuantity},
    {"reference", shared_text::kReference},
    {"refund_bank", records_text::kLabelRefundBank},
    {"refund_cash", records_text::kLabelRefundCash},
    {"refund_total", records_text::kLabelRefundTotal},
    {"return_number", shared_text::kReferenceNumber},
    {"role", shared_text::kRole},
    {"salary", records_text::kLabelSalary},
    {"sale_price", shared_text::kSalePrice},
    {"salvage_value", records_text::kLabelSalvageValue},
    {"start_date", records_text::kLabelStartDate},
    {"status", shared_text::kStatus},
    {"store_id", shared_text::kStore},
    {"subtotal", records_text::kLabelSubtotal},
    {"supplier_id", shared_text::kSupplier},
    {"tax", shared_text::kTax},
    {"theme", shared_text::kTheme},
    {"total", shared_text::kTotal},
    {"type", shared_text::kType},
    {"updated_at", records_text::kLabelUpdatedAt},
    {"useful_life_months", records_text::kLabelUsefulLifeMonths},
    {"user_id", records_text::kLabelUserId},
    {"username", shared_text::kUsername},
    {"voucher_no", records_text::kLabelVoucherNo},
    {"voucher_number", records_text::kLabelVoucherNumber},
    {"voucher_type", shared_text::kVoucherType},
    {"wallet_number", records_text::kLabelWalletNumber},
};

// payments names its ledger account and its amount in its own words.
const Label kPaymentsLabels[] = {
    {"account_id", records_text::kPaymentsLabelAccountId},
    {"amount", shared_text::kAmount},
};

// The order of the rows is the order of TableRegistry::all, and the order inside a string is the
// order of the lists made from it. Adjacent string pieces are joined without a separator, so each
// piece but the last has to end in a blank; otherwise company_id and fiscal_year_id would merge
// into one unknown column. These two names matter even without role letters, since hasCompany and
// hasFiscalYear look for them among the columns.
const TableEntry kTables[] = {
    {"accounts", shared_text::kChartOfAccounts,
     "id:g name:gfr type:gfr parent_id:f code:gf company_id"},
    {"app_runtime_state", records_text::kTitleAppRuntimeState, "key:gf value:gf", "id key value"},
    {"app_settings", records_text::kTitleAppSettings,
     "id:g language:gfr theme:gfr updated_at:r current_group_id:f current_company_id:f "
     "current_fiscal_year_id:f"},
    {"asset_depreciation_lines", shared_text::kDepreciationLines,
     "id:g run_id:fr asset_id:fr amount:gfr company_id fiscal_year_id"},
    {"asset_depreciation_runs", records_text::kTitleAssetDepreciationRuns,
     "id:g period:gfr run_date:gfr user_id:gf journal_entry_id:f company_id fiscal_year_id"},
    {"assets", shared_text::kAssets,
     "id:g asset_number:gfr name:gfr description:gf purchase_date:gfr cost:gfr tax:gf "
     "supplier_id:gf asset_account_id:fr accum_dep_account_id:f dep_expense_account_id:f "
     "useful_life_months:gf salvage_value:f depreciation_start_date:f cash:f bank:f "
     "account_due:f total:fr user_id company_id fiscal_year_id"},
    {"audit_log", records_text::kTitleAuditLog,
     "id:g table_name:gfr record_id:f document_no:gf action_type:gfr old_values:gf "
     "new_values:gf action_by:gf action_at:gfr reason:gf company_id fiscal_year_id"},
    {"companies", records_text::kTitleCompanies,
     "id:g group_id:gf name:gfr code:gf tax_number:gf phone:gf address:gf notes:gf "
     "is_active:gfr created_at:r updated_at"},
    {"company_groups", records_text::kTitleCompanyGroups,
     "id:g name:gfr code:gf notes:gf is_active:gfr created_at:r updated_at"},
    {"customers", shared_text::kCustomers,
     "id:g name:gfr phone:gfr alternate_phone:gf bank_account:gf wallet_number:gf balance:gf "
     "credit_limit:gf last_invoice_date:gf company_id"},
    {"day_closes", shared_text::kDayClose,
     "id:g close_date:gfr batch_id closed_at:gfr closed_by:gf totals_json:gf company_id "
     "fiscal_year_id"},
    {"employees", shared_text::kEmployees,
     "id:g name:gfr national_id:f phone:gf job_title:gf salary:gf balance:gf company_id"},
    {"entity_accounts", records_text::kTitleEntityAccounts,
     "id:g entity_type:gfr entity_id:fr account_id:gfr company_id"},
    {"expense_vouchers", shared_text::kExpenses,
     "id:g voucher_number:gfr expense_account_id:fr vendor_name:gf tax:gf cash:gf bank:gf "
     "total:gfr date:gfr description:gf user_id reference_no:f is_posted:r batch_id posted_at "
     "posted_by reversed_from_id reversed_by reversed_at reverse_reason company_id "
     "fiscal_year_id"},
    {"fiscal_years", records_text::kTitleFiscalYears,
     "id:g company_id:r name:gfr start_date:gfr end_date:gfr status:gfr is_active:gfr "
     "closed_at:gf closed_by:gf notes:gf created_at:r updated_at"},
    {"inventory_movements", shared_text::kInventoryMovements,
     "id:g item_id:gfr store_id:gfr quantity:gfr movement_type:gfr reference_type:gf "
     "reference_id:f date:gfr is_posted:gfr batch_id posted_at posted_by company_id "
     "fiscal_year_id"},
    {"items", shared_text::kMedicinesAndProducts,
     "id:g name:gfr category:gf item_type:gfr barcode:gf purchase_price:gfr sale_price:gf "
     "quantity:gr pieces_per_carton:gfr purchase_unit_name:fr store_id:fr "
     "inventory_account_id:f expense_account_id:f revenue_account_id:f is_active:fr notes:f "
     "created_at:r company_id"},
    {"journal_batches", shared_text::kJournalBatches,
     "id:g code:gfr close_date:gfr created_at:r closed_at:gf closed_by:gf notes:gf company_id "
     "fiscal_year_id"},
    {"journal_entries", records_text::kTitleJournalEntries,
     "id:g date:gfr description:gf reference_type:gf reference_id:f is_posted:gfr batch_id "
     "posted_at posted_by company_id fiscal_year_id"},
    {"journal_lines", records_text::kTitleJournalLines,
     "id:g journal_entry_id:fr account_id:gfr debit:gf credit:gf company_id fiscal_year_id"},
    {"ledger_entries", records_text::kTitleLedgerEntries,
     "id:g date:gf ref_type:gf ref_id:f debit_account:gf credit_account:gf amount:gf memo:gf"},
    {"manufacturing_recipes", records_text::kTitleManufacturingRecipes,
     "id:g product_item_id:fr raw_item_id:fr quantity:gfr company_id"},
    {"payment_methods", records_text::kTitlePaymentMethods,
     "id:g name:gfr details:gf balance:g account_id:gf company_id type:gf is_cashbox:gfr "
     "is_bank:gfr is_wallet:gfr"},
    {"payments", records_text::kTitlePayments,
     "id:g reference_type:gfr reference_id:fr method:gfr payment_method_id:f account_id:gf "
     "amount:gfr date:gfr is_posted:gfr batch_id posted_at posted_by company_id "
     "fiscal_year_id"},
    {"permissions", records_text::kTitlePermissions, "id:g name:gfr description:gf module:gf"},
    {"purchase_invoice_items", records_text::kTitlePurchaseInvoiceItems,
     "id:g purchase_invoice_id:fr item_id:gfr purchase_unit_qty:gf pieces_added:gf "
     "sale_price:gf quantity:gfr price:gfr line_type:gfr"},
    {"purchase_invoices", shared_text::kMedicinePurchases,
     "id:g invoice_number:gf supplier_id:gfr date:gfr subtotal:gf discount_amount:gf "
     "discount_percent:gf tax:gf cash:gf bank:f cash_account_id:f bank_account_id:f "
     "account_due:f total:f notes:f is_posted:fr batch_id posted_at posted_by "
     "reversed_from_id:f reversed_by:f reversed_at:f reverse_reason:f company_id "
     "fiscal_year_id"},
    {"purchase_return_items", records_text::kTitlePurchaseReturnItems,
     "id:g purchase_return_id:fr item_id:gfr quantity:gfr price:gfr"},
    {"purchase_returns", records_text::kTitlePurchaseReturns,
     "id:g return_number:gfr supplier_id:gfr original_invoice_id:f date:gfr subtotal:gf "
     "discount_amount:gf discount_percent:gf tax:gf total:gf refund_cash:f refund_bank:f "
     "refund_total:f due_reduction:f notes:f is_posted:fr batch_id posted_at posted_by "
     "reversed_from_id:f reversed_by:f reversed_at:f reverse_reason:f company_id "
     "fiscal_year_id"},
    {"sales_invoice_items", records_text::kTitleSalesInvoiceItems,
     "id:g sales_invoice_id:fr item_id:gfr quantity:gf price:gf"},
    {"sales_invoices", shared_text::kPointOfSale,
     "id:g invoice_number:gfr customer_id:gfr date:gfr subtotal:gf discount_amount:gf "
     "discount_percent:gf tax:gf cash:gf bank:f cash_account_id:f bank_account_id:f "
     "account_due:f total:f is_posted:fr batch_id posted_at posted_by reversed_from_id:f "
     "reversed_by:f reversed_at:f reverse_reason:f company_id fiscal_year_id"},
    {"sales_package_items", records_text::kTitleSalesPackageItems,
     "id:g package_id:fr item_id:gfr qty:gfr"},
    {"sales_packages", shared_text::kPackages,
     "id:g name:gfr code:gf sale_price:gfr is_active:gfr notes:gf created_at updated_at "
     "company_id"},
    {"sales_return_items", records_text::kTitleSalesReturnItems,
     "id:g sales_return_id:fr item_id:gfr quantity:gfr price:gfr"},
    {"sales_returns", records_text::kTitleSalesReturns,
     "id:g return_number:gfr customer_id:gfr original_invoice_id:f date:gfr subtotal:gf "
     "discount_amount:gf discount_percent:gf tax:gf total:gf notes:f refund_cash:f "
     "refund_bank:f refund_total:f due_reduction:f is_posted:fr batch_id posted_at posted_by "
     "reversed_from_id:f reversed_by:f reversed_at:f reverse_reason:f company_id "
     "fiscal_year_id"},
    {"stores", shared_text::kStores, "id:g name:gfr location:gf company_id"},
    {"suppliers", shared_text::kSuppliers,
     "id:g name:gfr phone:gfr alternate_phone:gf email:gf bank_account:gf iban:gf balance:gf "
     "notes:gf last_invoice_date:f company_id"},
    {"user_permissions", records_text::kTitleUserPermissions, "id:g user_id:gfr permission_id:gfr"},
    {"user_settings", records_text::kTitleUserSettings,
     "id:g user_id:gfr language:gfr theme:gfr updated_at:r"},
    {"users", records_text::kTitleUsers,
     "id:g username:gfr password:gfr full_name:gf role:gf is_active:gf last_login:gf "
     "created_at:r must_change_password:gf"},
    {"vouchers", shared_text::kVouchers,
     "id:g voucher_number:gfr voucher_type:gfr entity_type:gfr entity_id:f account_id:gf "
     "cash:gf bank:gf total:gfr date:gfr description:f user_id:f voucher_no:f entity_name:f "
     "payment_method:f cash_account:f reference:f cheque_no:f cheque_due_date:f "
     "cheque_bank_name:f cheque_status:f cheque_collected_date:f is_posted:fr batch_id "
     "posted_at posted_by reversed_from_id:f reversed_by:f reversed_at:f reverse_reason:f "
     "employee_payment_type:f settlement_discount:f admin_hidden:f admin_action_note:f "
     "admin_action_by:f admin_action_at:f corrected_from_voucher_id:f edit_reason:f "
     "company_id fiscal_year_id"},
};

// Finds the display text of a column. An empty result means that no list names the column, which
// buildDefinition takes as the sign to fall back on the column name.
QString sharedLabel(const QString& table, const QString& column) {
    // This list has to be searched first, because account_id stands in both and would otherwise
    // get the shared text. A payments column missing from it, such as method, goes on to the
    // shared list.
    if (table == QLatin1String("payments")) {
        for (const Label& label : kPaymentsLabels) {
            if (column == QLatin1String(label.column)) {
                return label.text;
            }
        }
    }
    // amount is not in this list, so in ledger_entries and asset_depreciation_lines it ends up
    // under its bare column name, while payments has a text for it.
    for (const Label& label : kLabels) {
        if (column == QLatin1String(label.column)) {
            return label.text;
        }
    }
    return {};
}

// Unpacks one row into a definition. For stores, the string gives the columns id, name, location
// and company_id, the grid list id, name and location, the form list name and location, and the
// required list name alone; hasCompany is then true and hasFiscalYear false.
TableDefinition buildDefinition(const TableEntry& entry) {
    const QString name = QString::fromUtf8(entry.name);
    QStringList columns, listColumns, formFields, requiredFields;
    ColumnLabels labels;
    const auto tokens =
        QString::fromUtf8(entry.columns).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A single pass in string order fills the lists, so they share one relative order. A column
    // named twice would be listed twice, as nothing here removes duplicates.
    for (const QString& token : tokens) {
        const QString column = token.section(QLatin1Char(':'), 0, 0);
        // Everything after the first colon. A token without a colon gives an empty string, so none
        // of the role tests below matches and the column lands in columns and labels alone.
        const QString roles = token.section(QLatin1Char(':'), 1);
        columns << column;
        if (roles.contains(QLatin1Char('g'))) {
            listColumns << column;
        }
        if (roles.contains(QLatin1Char('f'))) {
            formFields << column;
        }
        // Required does not imply editable: in items, created_at:r and quantity:gr are required
        // but not in the form list. A form built from formFields alone therefore does not supply
        // every required column.
        if (roles.contains(QLatin1Char('r'))) {
            requiredFields << column;
        }
        // Every column gets an entry, the unlabelled ones in the fallback form.
        QString text = sharedLabel(name, column);
        // The test is for empty text, so a label constant that is itself empty would fall back
        // too. tax_number in companies has no label and becomes tax number.
        if (text.isEmpty()) {
            text = QString(column).replace(QLatin1Char('_'), QLatin1Char(' '));
        }
        // Appended once per token, so labels runs parallel to columns: the entry at an index
        // describes the column at that index.
        labels.append({column, text});
    }
    // An explicit list replaces the one gathered from the g marks instead of adding to it. For
    // app_runtime_state the grid becomes id, key and value while columns and labels hold just key
    // and value, so label finds no entry for id and answers with the bare name.
    if (entry.listColumns != nullptr) {
        // Unlike the column string, this one is split without skipping empty parts, so its names
        // must be parted by exactly one blank, or an empty column name would enter the grid.
        listColumns = QString::fromUtf8(entry.listColumns).split(QLatin1Char(' '));
    }
    return TableDefinition(name, entry.title, columns, listColumns, formFields, requiredFields,
                           labels);
}

}  // namespace

// The first call reads title and label texts that live in other source files, so it must not come
// from the initialiser of another global, which could run before those texts are constructed.
// After that the list never changes, and references into it stay valid until static objects are
// destroyed at exit.
const QList<TableDefinition>& TableRegistry::all() {
    // The lambda runs once, on the first call, and the language makes other threads that arrive
    // meanwhile wait for it. If building throws, nothing is kept and the next call starts again.
    static const QList<TableDefinition> definitions = [] {
        QList<TableDefinition> built;
        for (const TableEntry& entry : kTables) {
            built.append(buildDefinition(entry));
        }
        return built;
    }();
    return definitions;
}

// Returns a reference into the static list, not a copy. An unregistered name throws StateError
// instead of giving an empty definition, so a caller that is not sure of the name has to be ready
// for it.
const TableDefinition& TableRegistry::byName(const QString& name) {
    // A linear scan with exact case: Users does not find users. If two rows had the same name, the
    // first would be returned.
    for (const TableDefinition& definition : all()) {
        if (definition.name() == name) {
            return definition;
        }
    }
    throw StateError(records_text::kNoElement);
}

// Copies the definitions in the order of the given names, not in registry order. A repeated name
// is repeated in the result, and an empty list gives an empty result.
QList<TableDefinition> TableRegistry::byNames(const QStringList& names) {
    QList<TableDefinition> definitions;
    definitions.reserve(names.size());
    for (const QString& name : names) {
        // One unknown name makes byName throw and ends the whole call, so a partial list is never
        // returned.
        definitions.append(byName(name));
    }
    return definitions;
}

}  // namespace wexa
