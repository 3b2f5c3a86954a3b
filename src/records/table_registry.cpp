#include "records/table_registry.h"

#include "support/errors.h"

#include <utility>

namespace wexa {
namespace {

// One registered table. Each column carries the letters of its roles after a
// colon: g shown in the grid, f edited in the form, r required.
struct TableEntry {
    const char* name;
    const char* title;
    const char* columns;
    // Grid columns when they are not simply those marked g: app_runtime_state
    // shows its id although the id is not among its columns.
    const char* listColumns = nullptr;
};

// Labels shared by every table that has the column.
const std::pair<const char*, const char*> kLabels[] = {
    {"account_due", "آجل"},
    {"account_id", "الحساب"},
    {"alternate_phone", "هاتف آخر"},
    {"asset_number", "رقم الأصل"},
    {"balance", "الرصيد"},
    {"bank", "بنك"},
    {"bank_account", "حساب بنكي"},
    {"bank_account_id", "الحساب البنكي"},
    {"barcode", "الباركود"},
    {"batch_id", "دفعة"},
    {"cash", "نقدي"},
    {"cash_account_id", "صندوق النقدية"},
    {"category", "التصنيف"},
    {"cheque_bank_name", "بنك الشيك"},
    {"cheque_due_date", "استحقاق الشيك"},
    {"cheque_no", "رقم الشيك"},
    {"cheque_status", "حالة الشيك"},
    {"closed_at", "تاريخ الإغلاق"},
    {"closed_by", "أغلق بواسطة"},
    {"code", "الكود"},
    {"company_id", "الشركة"},
    {"cost", "التكلفة"},
    {"created_at", "تاريخ الإنشاء"},
    {"credit", "دائن"},
    {"credit_limit", "حد الدين"},
    {"current_company_id", "الشركة الحالية"},
    {"current_fiscal_year_id", "السنة الحالية"},
    {"current_group_id", "المجموعة الحالية"},
    {"customer_id", "الزبون"},
    {"date", "التاريخ"},
    {"debit", "مدين"},
    {"description", "الوصف"},
    {"discount_amount", "خصم مبلغ"},
    {"discount_percent", "خصم %"},
    {"due_reduction", "تخفيض ذمة"},
    {"email", "البريد"},
    {"end_date", "إلى تاريخ"},
    {"entity_id", "الجهة"},
    {"entity_name", "اسم الجهة"},
    {"entity_type", "نوع الجهة"},
    {"fiscal_year_id", "السنة المالية"},
    {"full_name", "الاسم الكامل"},
    {"group_id", "المجموعة"},
    {"iban", "IBAN"},
    {"id", "#"},
    {"invoice_number", "رقم الفاتورة"},
    {"is_active", "فعال"},
    {"is_posted", "مرحل"},
    {"item_id", "الصنف"},
    {"item_type", "نوع الصنف"},
    {"job_title", "المسمى الوظيفي"},
    {"language", "اللغة"},
    {"last_invoice_date", "آخر فاتورة"},
    {"last_login", "آخر دخول"},
    {"location", "الموقع"},
    {"method", "طريقة الدفع"},
    {"module", "الوحدة"},
    {"must_change_password", "تغيير كلمة المرور"},
    {"name", "الاسم"},
    {"national_id", "رقم الهوية"},
    {"notes", "ملاحظات"},
    {"original_invoice_id", "الفاتورة الأصلية"},
    {"parent_id", "الأب"},
    {"password", "كلمة المرور"},
    {"payment_method", "طريقة الدفع"},
    {"payment_method_id", "طريقة الدفع"},
    {"permission_id", "الصلاحية"},
    {"phone", "الهاتف"},
    {"pieces_per_carton", "عدد القطع/كرتونة"},
    {"posted_at", "تاريخ الترحيل"},
    {"posted_by", "رحله"},
    {"price", "السعر"},
    {"purchase_date", "تاريخ الشراء"},
    {"purchase_price", "سعر الشراء"},
    {"purchase_unit_name", "وحدة الشراء"},
    {"quantity", "الكمية"},
    {"reference", "المرجع"},
    {"refund_bank", "استرداد بنك"},
    {"refund_cash", "استرداد نقدي"},
    {"refund_total", "إجمالي الاسترداد"},
    {"return_number", "رقم المرجع"},
    {"role", "الدور"},
    {"salary", "الراتب"},
    {"sale_price", "سعر البيع"},
    {"salvage_value", "قيمة خردة"},
    {"start_date", "من تاريخ"},
    {"status", "الحالة"},
    {"store_id", "المخزن"},
    {"subtotal", "الإجمالي قبل الخصم"},
    {"supplier_id", "المورد"},
    {"tax", "ضريبة"},
    {"theme", "الثيم"},
    {"total", "الإجمالي"},
    {"type", "النوع"},
    {"updated_at", "آخر تعديل"},
    {"useful_life_months", "العمر بالأشهر"},
    {"user_id", "المستخدم"},
    {"username", "اسم المستخدم"},
    {"voucher_no", "رقم السند النصي"},
    {"voucher_number", "رقم السند"},
    {"voucher_type", "نوع السند"},
    {"wallet_number", "محفظة"},
};

// payments names its ledger account and its amount in its own words.
const std::pair<const char*, const char*> kPaymentsLabels[] = {
    {"account_id", "الحساب المالي"},
    {"amount", "المبلغ"},
};

const TableEntry kTables[] = {
    {"accounts", "شجرة الحسابات", "id:g name:gfr type:gfr parent_id:f code:gf company_id"},
    {"app_runtime_state", "app_runtime_state", "key:gf value:gf", "id key value"},
    {"app_settings", "إعدادات التطبيق",
     "id:g language:gfr theme:gfr updated_at:r current_group_id:f current_company_id:f "
     "current_fiscal_year_id:f"},
    {"asset_depreciation_lines", "سطور الإهلاك",
     "id:g run_id:fr asset_id:fr amount:gfr company_id fiscal_year_id"},
    {"asset_depreciation_runs", "إهلاك الأصول",
     "id:g period:gfr run_date:gfr user_id:gf journal_entry_id:f company_id fiscal_year_id"},
    {"assets", "الأصول",
     "id:g asset_number:gfr name:gfr description:gf purchase_date:gfr cost:gfr tax:gf "
     "supplier_id:gf asset_account_id:fr accum_dep_account_id:f dep_expense_account_id:f "
     "useful_life_months:gf salvage_value:f depreciation_start_date:f cash:f bank:f "
     "account_due:f total:fr user_id company_id fiscal_year_id"},
    {"audit_log", "سجل التدقيق",
     "id:g table_name:gfr record_id:f document_no:gf action_type:gfr old_values:gf "
     "new_values:gf action_by:gf action_at:gfr reason:gf company_id fiscal_year_id"},
    {"companies", "الشركات",
     "id:g group_id:gf name:gfr code:gf tax_number:gf phone:gf address:gf notes:gf "
     "is_active:gfr created_at:r updated_at"},
    {"company_groups", "المجموعات",
     "id:g name:gfr code:gf notes:gf is_active:gfr created_at:r updated_at"},
    {"customers", "الزبائن",
     "id:g name:gfr phone:gfr alternate_phone:gf bank_account:gf wallet_number:gf balance:gf "
     "credit_limit:gf last_invoice_date:gf company_id"},
    {"day_closes", "إقفال اليوم",
     "id:g close_date:gfr batch_id closed_at:gfr closed_by:gf totals_json:gf company_id "
     "fiscal_year_id"},
    {"employees", "الموظفين",
     "id:g name:gfr national_id:f phone:gf job_title:gf salary:gf balance:gf company_id"},
    {"entity_accounts", "entity_accounts",
     "id:g entity_type:gfr entity_id:fr account_id:gfr company_id"},
    {"expense_vouchers", "المصاريف",
     "id:g voucher_number:gfr expense_account_id:fr vendor_name:gf tax:gf cash:gf bank:gf "
     "total:gfr date:gfr description:gf user_id reference_no:f is_posted:r batch_id posted_at "
     "posted_by reversed_from_id reversed_by reversed_at reverse_reason company_id "
     "fiscal_year_id"},
    {"fiscal_years", "السنوات المالية",
     "id:g company_id:r name:gfr start_date:gfr end_date:gfr status:gfr is_active:gfr "
     "closed_at:gf closed_by:gf notes:gf created_at:r updated_at"},
    {"inventory_movements", "حركات المخزون",
     "id:g item_id:gfr store_id:gfr quantity:gfr movement_type:gfr reference_type:gf "
     "reference_id:f date:gfr is_posted:gfr batch_id posted_at posted_by company_id "
     "fiscal_year_id"},
    {"items", "الأدوية والمنتجات",
     "id:g name:gfr category:gf item_type:gfr barcode:gf purchase_price:gfr sale_price:gf "
     "quantity:gr pieces_per_carton:gfr purchase_unit_name:fr store_id:fr "
     "inventory_account_id:f expense_account_id:f revenue_account_id:f is_active:fr notes:f "
     "created_at:r company_id"},
    {"journal_batches", "دفعات القيود",
     "id:g code:gfr close_date:gfr created_at:r closed_at:gf closed_by:gf notes:gf company_id "
     "fiscal_year_id"},
    {"journal_entries", "القيود اليومية",
     "id:g date:gfr description:gf reference_type:gf reference_id:f is_posted:gfr batch_id "
     "posted_at posted_by company_id fiscal_year_id"},
    {"journal_lines", "سطور القيود",
     "id:g journal_entry_id:fr account_id:gfr debit:gf credit:gf company_id fiscal_year_id"},
    {"ledger_entries", "ledger_entries",
     "id:g date:gf ref_type:gf ref_id:f debit_account:gf credit_account:gf amount:gf memo:gf"},
    {"manufacturing_recipes", "manufacturing_recipes",
     "id:g product_item_id:fr raw_item_id:fr quantity:gfr company_id"},
    {"payment_methods", "طرق الدفع",
     "id:g name:gfr details:gf balance:g account_id:gf company_id type:gf is_cashbox:gfr "
     "is_bank:gfr is_wallet:gfr"},
    {"payments", "الدفعات",
     "id:g reference_type:gfr reference_id:fr method:gfr payment_method_id:f account_id:gf "
     "amount:gfr date:gfr is_posted:gfr batch_id posted_at posted_by company_id "
     "fiscal_year_id"},
    {"permissions", "الصلاحيات", "id:g name:gfr description:gf module:gf"},
    {"purchase_invoice_items", "أصناف مشتريات الأدوية",
     "id:g purchase_invoice_id:fr item_id:gfr purchase_unit_qty:gf pieces_added:gf "
     "sale_price:gf quantity:gfr price:gfr line_type:gfr"},
    {"purchase_invoices", "مشتريات الأدوية",
     "id:g invoice_number:gf supplier_id:gfr date:gfr subtotal:gf discount_amount:gf "
     "discount_percent:gf tax:gf cash:gf bank:f cash_account_id:f bank_account_id:f "
     "account_due:f total:f notes:f is_posted:fr batch_id posted_at posted_by "
     "reversed_from_id:f reversed_by:f reversed_at:f reverse_reason:f company_id "
     "fiscal_year_id"},
    {"purchase_return_items", "أصناف مرتجعات الشراء",
     "id:g purchase_return_id:fr item_id:gfr quantity:gfr price:gfr"},
    {"purchase_returns", "مرتجعات الشراء",
     "id:g return_number:gfr supplier_id:gfr original_invoice_id:f date:gfr subtotal:gf "
     "discount_amount:gf discount_percent:gf tax:gf total:gf refund_cash:f refund_bank:f "
     "refund_total:f due_reduction:f notes:f is_posted:fr batch_id posted_at posted_by "
     "reversed_from_id:f reversed_by:f reversed_at:f reverse_reason:f company_id "
     "fiscal_year_id"},
    {"sales_invoice_items", "أصناف نقطة البيع",
     "id:g sales_invoice_id:fr item_id:gfr quantity:gf price:gf"},
    {"sales_invoices", "نقطة البيع",
     "id:g invoice_number:gfr customer_id:gfr date:gfr subtotal:gf discount_amount:gf "
     "discount_percent:gf tax:gf cash:gf bank:f cash_account_id:f bank_account_id:f "
     "account_due:f total:f is_posted:fr batch_id posted_at posted_by reversed_from_id:f "
     "reversed_by:f reversed_at:f reverse_reason:f company_id fiscal_year_id"},
    {"sales_package_items", "أصناف الباقات", "id:g package_id:fr item_id:gfr qty:gfr"},
    {"sales_packages", "الباقات",
     "id:g name:gfr code:gf sale_price:gfr is_active:gfr notes:gf created_at updated_at "
     "company_id"},
    {"sales_return_items", "أصناف مرتجعات البيع",
     "id:g sales_return_id:fr item_id:gfr quantity:gfr price:gfr"},
    {"sales_returns", "مرتجعات البيع",
     "id:g return_number:gfr customer_id:gfr original_invoice_id:f date:gfr subtotal:gf "
     "discount_amount:gf discount_percent:gf tax:gf total:gf notes:f refund_cash:f "
     "refund_bank:f refund_total:f due_reduction:f is_posted:fr batch_id posted_at posted_by "
     "reversed_from_id:f reversed_by:f reversed_at:f reverse_reason:f company_id "
     "fiscal_year_id"},
    {"stores", "المخازن", "id:g name:gfr location:gf company_id"},
    {"suppliers", "الموردين",
     "id:g name:gfr phone:gfr alternate_phone:gf email:gf bank_account:gf iban:gf balance:gf "
     "notes:gf last_invoice_date:f company_id"},
    {"user_permissions", "صلاحيات المستخدمين", "id:g user_id:gfr permission_id:gfr"},
    {"user_settings", "user_settings", "id:g user_id:gfr language:gfr theme:gfr updated_at:r"},
    {"users", "المستخدمون",
     "id:g username:gfr password:gfr full_name:gf role:gf is_active:gf last_login:gf "
     "created_at:r must_change_password:gf"},
    {"vouchers", "السندات",
     "id:g voucher_number:gfr voucher_type:gfr entity_type:gfr entity_id:f account_id:gf "
     "cash:gf bank:gf total:gfr date:gfr description:f user_id:f voucher_no:f entity_name:f "
     "payment_method:f cash_account:f reference:f cheque_no:f cheque_due_date:f "
     "cheque_bank_name:f cheque_status:f cheque_collected_date:f is_posted:fr batch_id "
     "posted_at posted_by reversed_from_id:f reversed_by:f reversed_at:f reverse_reason:f "
     "employee_payment_type:f settlement_discount:f admin_hidden:f admin_action_note:f "
     "admin_action_by:f admin_action_at:f corrected_from_voucher_id:f edit_reason:f "
     "company_id fiscal_year_id"},
};

QString sharedLabel(const QString& table, const QString& column) {
    if (table == QLatin1String("payments")) {
        for (const auto& [name, text] : kPaymentsLabels) {
            if (column == QLatin1String(name)) {
                return QString::fromUtf8(text);
            }
        }
    }
    for (const auto& [name, text] : kLabels) {
        if (column == QLatin1String(name)) {
            return QString::fromUtf8(text);
        }
    }
    return {};
}

TableDefinition buildDefinition(const TableEntry& entry) {
    const QString name = QString::fromUtf8(entry.name);
    QStringList columns, listColumns, formFields, requiredFields;
    ColumnLabels labels;
    const auto tokens =
        QString::fromUtf8(entry.columns).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        const QString column = token.section(QLatin1Char(':'), 0, 0);
        const QString roles = token.section(QLatin1Char(':'), 1);
        columns << column;
        if (roles.contains(QLatin1Char('g'))) {
            listColumns << column;
        }
        if (roles.contains(QLatin1Char('f'))) {
            formFields << column;
        }
        if (roles.contains(QLatin1Char('r'))) {
            requiredFields << column;
        }
        // Every column gets an entry, the unlabelled ones in the fallback form.
        QString text = sharedLabel(name, column);
        if (text.isEmpty()) {
            text = QString(column).replace(QLatin1Char('_'), QLatin1Char(' '));
        }
        labels.append({column, text});
    }
    if (entry.listColumns != nullptr) {
        listColumns = QString::fromUtf8(entry.listColumns).split(QLatin1Char(' '));
    }
    return TableDefinition(name, QString::fromUtf8(entry.title), columns, listColumns, formFields,
                           requiredFields, labels);
}

}  // namespace

const QList<TableDefinition>& TableRegistry::all() {
    static const QList<TableDefinition> definitions = [] {
        QList<TableDefinition> built;
        for (const TableEntry& entry : kTables) {
            built.append(buildDefinition(entry));
        }
        return built;
    }();
    return definitions;
}

const TableDefinition& TableRegistry::byName(const QString& name) {
    for (const TableDefinition& definition : all()) {
        if (definition.name() == name) {
            return definition;
        }
    }
    throw StateError(QStringLiteral("No element"));
}

QList<TableDefinition> TableRegistry::byNames(const QStringList& names) {
    QList<TableDefinition> definitions;
    definitions.reserve(names.size());
    for (const QString& name : names) {
        definitions.append(byName(name));
    }
    return definitions;
}

}  // namespace wexa
