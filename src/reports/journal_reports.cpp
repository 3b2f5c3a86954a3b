#include "reports/journal_reports.h"

#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "reports/report_builders.h"
#include "reports/reports_texts.h"
#include "support/values.h"

#include <QHash>

namespace wexa::reports {

namespace {

struct Party {
    QString table;
    QString entityType;
};

// The party table and entity type of a scope; none for the ledger accounts.
std::optional<Party> partyOf(const QString& scope) {
    if (scope == reports_text::kScopeCustomers) {
        return Party{QStringLiteral("customers"), QStringLiteral("CUSTOMER")};
    }
    if (scope == reports_text::kScopeSuppliers) {
        return Party{QStringLiteral("suppliers"), QStringLiteral("SUPPLIER")};
    }
    if (scope == reports_text::kScopeEmployees) {
        return Party{QStringLiteral("employees"), QStringLiteral("EMPLOYEE")};
    }
    return std::nullopt;
}

QString scoped(const char* alias, const char* column) {
    return QStringLiteral("(%1.%2=? OR (%1.%2 IS NULL AND ?=1))")
        .arg(QLatin1String(alias), QLatin1String(column));
}

QString lineAndEntryScope() {
    return scoped("jl", "company_id") + QStringLiteral(" AND ") + scoped("jl", "fiscal_year_id") +
           QStringLiteral(" AND ") + scoped("je", "company_id") + QStringLiteral(" AND ") +
           scoped("je", "fiscal_year_id");
}

QString postedCondition(const QString& postedFilter) {
    if (postedFilter == reports_text::kPostedOnly) {
        return QStringLiteral(" AND COALESCE(je.is_posted,1)=1");
    }
    if (postedFilter == reports_text::kUnpostedOnly) {
        return QStringLiteral(" AND COALESCE(je.is_posted,1)=0");
    }
    return {};
}

const QString kLineColumns = QStringLiteral(
    "je.date AS date, COALESCE(je.reference_type,'') AS reference_type, "
    "COALESCE(je.reference_id,0) AS reference_id, COALESCE(je.description,'') AS description, "
    "COALESCE(jl.debit,0) AS debit, COALESCE(jl.credit,0) AS credit");

const QString kPostedSums = QStringLiteral(
    "COALESCE(SUM(CASE WHEN je.id IS NOT NULL AND COALESCE(je.is_posted,1)=1 "
    "THEN COALESCE(jl.debit,0) ELSE 0 END),0) AS debit, "
    "COALESCE(SUM(CASE WHEN je.id IS NOT NULL AND COALESCE(je.is_posted,1)=1 "
    "THEN COALESCE(jl.credit,0) ELSE 0 END),0) AS credit");

struct Statement {
    QString sql;
    QVariantList args;
};

Statement movementStatement(const JournalRequest& request, const CompanyContext& c) {
    const QVariant company = c.companyId;
    const QVariant year = c.fiscalYearId;
    const QString day = QStringLiteral("substr(replace(COALESCE(je.date,''),'T',' '),1,10)");
    const std::optional<Party> party = partyOf(request.scope);
    if (!party) {
        return {
            QStringLiteral("SELECT a.name AS entity_name, a.type AS account_type, %1 "
                           "FROM journal_lines jl "
                           "JOIN journal_entries je ON je.id=jl.journal_entry_id "
                           "JOIN accounts a ON a.id=jl.account_id "
                           "WHERE %2 BETWEEN ? AND ? AND %3%4 "
                           "ORDER BY date(je.date), je.id, jl.id")
                .arg(kLineColumns, day, lineAndEntryScope(), postedCondition(request.postedFilter)),
            {request.from, request.to, company, company, year, year, company, company, year, year}};
    }
    return {QStringLiteral("SELECT e.name AS entity_name, %1 FROM \"%2\" e "
                           "JOIN entity_accounts ea ON ea.entity_type=? AND ea.entity_id=e.id "
                           "AND %3 "
                           "JOIN journal_lines jl ON jl.account_id=ea.account_id "
                           "JOIN journal_entries je ON je.id=jl.journal_entry_id "
                           "WHERE %4 BETWEEN ? AND ? AND %5%6 "
                           "ORDER BY e.name, date(je.date), je.id, jl.id")
                .arg(kLineColumns, party->table, scoped("ea", "company_id"), day,
                     lineAndEntryScope(), postedCondition(request.postedFilter)),
            {party->entityType, company, company, request.from, request.to, company, company, year,
             year, company, company, year, year}};
}

Statement balancesStatement(const JournalRequest& request, const CompanyContext& c) {
    const QVariant company = c.companyId;
    const QVariant year = c.fiscalYearId;
    const QString lineJoin =
        QStringLiteral(
            "LEFT JOIN journal_lines jl ON jl.account_id=%1 AND %2 AND %3 "
            "LEFT JOIN journal_entries je ON je.id=jl.journal_entry_id "
            "AND %4 AND %5 ")
            .arg(QStringLiteral("%1"), scoped("jl", "company_id"), scoped("jl", "fiscal_year_id"),
                 scoped("je", "company_id"), scoped("je", "fiscal_year_id"));
    const std::optional<Party> party = partyOf(request.scope);
    if (!party) {
        return {
            QStringLiteral("SELECT a.id, COALESCE(a.name,'') AS entity_name, "
                           "COALESCE(a.type,'') AS account_type, COALESCE(a.code,'') AS code, "
                           "%1 FROM accounts a %2WHERE %3 "
                           "GROUP BY a.id, a.name, a.type, a.code "
                           "ORDER BY COALESCE(a.code,''), a.name")
                .arg(kPostedSums, lineJoin.arg(QStringLiteral("a.id")), scoped("a", "company_id")),
            {company, company, year, year, company, company, year, year, company, company}};
    }
    return {QStringLiteral("SELECT e.id, e.name AS entity_name, %1 FROM \"%2\" e "
                           "LEFT JOIN entity_accounts ea ON ea.entity_type=? AND "
                           "ea.entity_id=e.id AND %3 %4WHERE %5 "
                           "GROUP BY e.id, e.name ORDER BY e.name")
                .arg(kPostedSums, party->table, scoped("ea", "company_id"),
                     lineJoin.arg(QStringLiteral("ea.account_id")), scoped("e", "company_id")),
            {party->entityType, company, company, company, company, year, year, company, company,
             year, year, company, company}};
}

bool creditNaturalType(const QString& accountType) {
    const QString type = accountType.toUpper();
    return type == QLatin1String("LIABILITY") || type == QLatin1String("EQUITY") ||
           type == QLatin1String("REVENUE");
}

// The rows of a report picked by the search, their cells made when shown or copied.
class PickedRows : public ReportRows {
public:
    PickedRows(std::shared_ptr<const JournalReport> report, std::vector<int> picked)
        : _report(std::move(report)), _picked(std::move(picked)) {}
    int size() const override { return static_cast<int>(_picked.size()); }
    ReportRow row(int index) const override {
        const JournalReport::Entry& e = _report->entries[static_cast<size_t>(_picked[index])];
        const QString& name = _report->names[e.name];
        if (!_report->balances) {
            return {e.date,         e.reference,     e.description,  name,
                    money(e.debit), money(e.credit), money(e.amount)};
        }
        if (_report->accounts) {
            return {name, e.type, e.code, money(e.amount)};
        }
        return {name, money(e.amount)};
    }

private:
    std::shared_ptr<const JournalReport> _report;
    std::vector<int> _picked;
};

}  // namespace

bool creditNatural(const QString& scope, const QString& accountType) {
    if (scope == reports_text::kScopeSuppliers) {
        return true;
    }
    if (partyOf(scope)) {
        return false;
    }
    return creditNaturalType(accountType);
}

QStringList journalHeaders(const QString& scope, const QString& mode) {
    using namespace reports_text;
    if (mode != kModeBalances) {
        return {kHeadDate,  kHeadReference, kHeadDescription, kHeadAccountOrParty,
                kHeadDebit, kHeadCredit,    kHeadNetMovement};
    }
    if (partyOf(scope)) {
        return {kHeadName, kHeadLedgerBalance};
    }
    return {kHeadAccount, kHeadType, kHeadCode, kHeadBalance};
}

SharedRows journalRows(const SharedJournal& report, const QString& search) {
    const QStringList& lowerNames = report->lowerNames;
    const auto& entries = report->entries;
    const QString needle = search.trimmed().toLower();
    std::vector<int> picked;
    picked.reserve(entries.size());
    // A name is searched once, however many lines it has.
    std::vector<char> nameMatches(static_cast<size_t>(lowerNames.size()), 1);
    if (!needle.isEmpty()) {
        for (int i = 0; i < lowerNames.size(); ++i) {
            nameMatches[static_cast<size_t>(i)] = lowerNames[i].contains(needle) ? 1 : 0;
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (nameMatches[static_cast<size_t>(entries[i].name)]) {
            picked.push_back(static_cast<int>(i));
        }
    }
    return std::make_shared<PickedRows>(report, std::move(picked));
}

SharedJournal JournalReportService::load(const JournalRequest& request,
                                         std::shared_ptr<const ReadCancellation> cancellation) {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    auto report = std::make_shared<JournalReport>();
    report->balances = request.mode == reports_text::kModeBalances;
    report->accounts = !partyOf(request.scope).has_value();
    report->headers = journalHeaders(request.scope, request.mode);
    const Statement statement = report->balances ? balancesStatement(request, context)
                                                 : movementStatement(request, context);
    DatabaseHandle db = AppDatabase::instance().db();
    if (cancellation) {
        db = db.withCancellation(std::move(cancellation));
    }
    const Rows rows = db.readSnapshot(
        [&](ReadSnapshot& snapshot) { return snapshot.rawQuery(statement.sql, statement.args); });

    QHash<QString, int> nameIndex;
    report->entries.reserve(static_cast<size_t>(rows.size()));
    for (const Row& row : rows) {
        JournalReport::Entry entry;
        const QString name = fmt(row.value(QStringLiteral("entity_name")));
        auto found = nameIndex.constFind(name);
        if (found == nameIndex.constEnd()) {
            found = nameIndex.insert(name, static_cast<int>(report->names.size()));
            report->names.append(name);
            report->lowerNames.append(name.toLower());
        }
        entry.name = *found;
        entry.debit = num(row.value(QStringLiteral("debit")));
        entry.credit = num(row.value(QStringLiteral("credit")));
        const QString type = fmt(row.value(QStringLiteral("account_type")));
        entry.amount = creditNatural(request.scope, type) ? entry.credit - entry.debit
                                                          : entry.debit - entry.credit;
        if (report->balances) {
            entry.type = type.toUpper();
            entry.code = fmt(row.value(QStringLiteral("code")));
        } else {
            entry.date = rowDate(row);
            entry.reference = fmt(row.value(QStringLiteral("reference_type"))) +
                              QStringLiteral(" #") + fmt(row.value(QStringLiteral("reference_id")));
            entry.description = fmt(row.value(QStringLiteral("description")));
        }
        report->entries.push_back(std::move(entry));
    }
    return report;
}

}  // namespace wexa::reports
