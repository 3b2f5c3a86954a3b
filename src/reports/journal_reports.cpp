#include "reports/journal_reports.h"

#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "reports/reports_texts.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <deque>

namespace wexa::reports {

namespace {

struct Party {
    QString table;
    QString entityType;
};

// The party table and entity type of a scope; none for the ledger accounts.
std::optional<Party> partyOf(const QString& scope) {
    if (scope == shared_text::kCustomers) {
        return Party{QStringLiteral("customers"), QStringLiteral("CUSTOMER")};
    }
    if (scope == shared_text::kSuppliers) {
        return Party{QStringLiteral("suppliers"), QStringLiteral("SUPPLIER")};
    }
    if (scope == shared_text::kEmployees) {
        return Party{QStringLiteral("employees"), QStringLiteral("EMPLOYEE")};
    }
    return std::nullopt;
}

QString scoped(const char* alias, const char* column) {
    return QStringLiteral("(%1.%2=? OR (%1.%2 IS NULL AND ?=1))")
        .arg(QLatin1String(alias), QLatin1String(column));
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

const QString kPostedSums = QStringLiteral(
    "COALESCE(SUM(CASE WHEN je.id IS NOT NULL AND COALESCE(je.is_posted,1)=1 "
    "THEN COALESCE(jl.debit,0) ELSE 0 END),0) AS debit, "
    "COALESCE(SUM(CASE WHEN je.id IS NOT NULL AND COALESCE(je.is_posted,1)=1 "
    "THEN COALESCE(jl.credit,0) ELSE 0 END),0) AS credit");

struct Statement {
    QString sql;
    QVariantList args;
};

// The columns of a movement statement, in this order.
enum MovementColumn {
    kWhoId,
    kWhoName,
    kAccountType,
    kEntryId,
    kLineId,
    kDate,
    kDay,
    kReferenceType,
    kReferenceId,
    kDescription,
    kDebit,
    kCredit,
};

const QString kMovementColumns = QStringLiteral(
    "je.id, jl.id, je.date, date(je.date), COALESCE(je.reference_type,''), "
    "COALESCE(je.reference_id,0), COALESCE(je.description,''), COALESCE(jl.debit,0), "
    "COALESCE(jl.credit,0)");

// A company or fiscal year condition: a row without one belongs to the first.
QString inScope(const char* alias, const char* column, qint64 value, QVariantList& args) {
    args.append(value);
    const QString pattern =
        value == 1 ? QStringLiteral("(%1.%2=? OR %1.%2 IS NULL)") : QStringLiteral("%1.%2=?");
    return pattern.arg(QLatin1String(alias), QLatin1String(column));
}

// The entries of a company and fiscal year: one plain pair of equalities per
// combination that can match (an entry without a company or year belongs to
// the first), so each is a search of the scope-and-date index.
QString entryScope(qint64 company, qint64 year, QVariantList& args) {
    QStringList pairs;
    for (const bool noCompany : {false, true}) {
        if (noCompany && company != 1) {
            continue;
        }
        for (const bool noYear : {false, true}) {
            if (noYear && year != 1) {
                continue;
            }
            QString pair = noCompany ? QStringLiteral("je.company_id IS NULL")
                                     : QStringLiteral("je.company_id=?");
            if (!noCompany) {
                args.append(company);
            }
            pair += noYear ? QStringLiteral(" AND je.fiscal_year_id IS NULL")
                           : QStringLiteral(" AND je.fiscal_year_id=?");
            if (!noYear) {
                args.append(year);
            }
            pairs.append(pair);
        }
    }
    return pairs.size() == 1
               ? pairs.first()
               : QStringLiteral("((") + pairs.join(QStringLiteral(") OR (")) + QStringLiteral("))");
}

// The lines of the period, in no particular order (the caller orders them by
// name for parties, then by day, entry and line). A line's day is the first
// ten characters of its entry's date with "T" read as a blank; the raw date
// is at least its day, so `je.date >= from` only narrows the read to an index
// range and the day decides.
Statement movementStatement(const JournalRequest& request, const CompanyContext& c) {
    const std::optional<Party> party = partyOf(request.scope);
    Statement statement;
    QVariantList& args = statement.args;
    QString from;
    if (party) {
        args.append(party->entityType);
        from = QStringLiteral(
                   "FROM \"%1\" e JOIN entity_accounts ea ON ea.entity_type=? AND "
                   "ea.entity_id=e.id AND %2 "
                   "JOIN journal_lines jl ON jl.account_id=ea.account_id "
                   "JOIN journal_entries je ON je.id=jl.journal_entry_id ")
                   .arg(party->table, inScope("ea", "company_id", c.companyId, args));
    } else {
        from = QStringLiteral(
            "FROM journal_entries je JOIN journal_lines jl ON jl.journal_entry_id=je.id "
            "JOIN accounts a ON a.id=jl.account_id ");
    }
    QString where = QStringLiteral("WHERE ");
    if (!request.from.isEmpty()) {
        where += QStringLiteral("je.date >= ? AND ");
        args.append(request.from);
    }
    where += QStringLiteral("substr(replace(COALESCE(je.date,''),'T',' '),1,10) BETWEEN ? AND ?");
    args.append(request.from);
    args.append(request.to);
    where += QStringLiteral(" AND ") + entryScope(c.companyId, c.fiscalYearId, args);
    where += QStringLiteral(" AND ") + inScope("jl", "company_id", c.companyId, args);
    where += QStringLiteral(" AND ") + inScope("jl", "fiscal_year_id", c.fiscalYearId, args);
    where += postedCondition(request.postedFilter);
    const QString who =
        party ? QStringLiteral("e.id, e.name, NULL") : QStringLiteral("a.id, a.name, a.type");
    statement.sql = QStringLiteral("SELECT %1, %2 %3%4").arg(who, kMovementColumns, from, where);
    return statement;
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
        const JournalReport::Detail& d = _report->details[static_cast<size_t>(e.detail)];
        const QString& name = _report->names[e.name];
        if (!_report->balances) {
            return {d.date,         d.reference,     d.description,  name,
                    money(e.debit), money(e.credit), money(e.amount)};
        }
        if (_report->accounts) {
            return {name, d.type, d.code, money(e.amount)};
        }
        return {name, money(e.amount)};
    }

private:
    std::shared_ptr<const JournalReport> _report;
    std::vector<int> _picked;
};

}  // namespace

bool creditNatural(const QString& scope, const QString& accountType) {
    if (scope == shared_text::kSuppliers) {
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
        return {shared_text::kDate,
                shared_text::kReference,
                shared_text::kParticulars,
                reports_text::kColumnAccountOrParty,
                shared_text::kDebit,
                shared_text::kCredit,
                reports_text::kColumnNetMovement};
    }
    if (partyOf(scope)) {
        return {shared_text::kName, reports_text::kColumnLedgerBalance};
    }
    return {shared_text::kAccount, shared_text::kType, shared_text::kCode, shared_text::kBalance};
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

namespace {

// A day as date() writes it: "YYYY-MM-DD" kept as the number YYYYMMDD (the
// same order), any other text kept as it is; no day sorts first.
struct DayKey {
    qint64 number = -1;
    QString other;
    bool isOther = false;

    static DayKey of(const RowCursor& row, int column) {
        DayKey key;
        switch (row.kind(column)) {
            case RowCursor::Kind::Null:
                return key;
            case RowCursor::Kind::Text:
                break;
            case RowCursor::Kind::Integer:
            case RowCursor::Kind::Real:
            case RowCursor::Kind::Blob:
                key.isOther = true;
                key.other = row.text(column);
                return key;
        }
        const QByteArrayView text = row.utf8(column);
        if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
            qint64 number = 0;
            bool digits = true;
            for (int i = 0; i < 10 && digits; ++i) {
                if (i == 4 || i == 7) {
                    continue;
                }
                const char c = text[i];
                digits = c >= '0' && c <= '9';
                number = number * 10 + (c - '0');
            }
            if (digits) {
                key.number = number;
                return key;
            }
        }
        key.isOther = true;
        key.other = QString::fromUtf8(text);
        return key;
    }

    QString text() const {
        if (isOther) {
            return other;
        }
        return QStringLiteral("%1-%2-%3")
            .arg(number / 10000, 4, 10, QLatin1Char('0'))
            .arg(number / 100 % 100, 2, 10, QLatin1Char('0'))
            .arg(number % 100, 2, 10, QLatin1Char('0'));
    }

    // Below zero, zero or above, as SQLite orders the texts (no day first).
    static int compare(const DayKey& a, const DayKey& b) {
        if (!a.isOther && !b.isOther) {
            return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        }
        const bool aNull = !a.isOther && a.number < 0;
        const bool bNull = !b.isOther && b.number < 0;
        if (aNull || bNull) {
            return aNull == bNull ? 0 : (aNull ? -1 : 1);
        }
        const QByteArray x = a.text().toUtf8();
        const QByteArray y = b.text().toUtf8();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
};

// The texts of one column as the report keeps them. Entries one after another
// mostly repeat a text (a day's date, a description), so the text made last
// is handed out again, shared, while the column holds the same bytes.
class RepeatedText {
public:
    // "" for null, a text as it is, any other value in its text form.
    const QString& of(const RowCursor& row, int column) {
        if (row.kind(column) != RowCursor::Kind::Text) {
            _known = false;
            _text = fmt(row.value(column));
            return _text;
        }
        return of(row.utf8(column));
    }
    // The day a line shows: the column's text without its time.
    const QString& dateOf(const RowCursor& row, int column) {
        if (row.kind(column) != RowCursor::Kind::Text) {
            _known = false;
            const QVariant value = row.value(column);
            if (value.isNull()) {
                _text.clear();
                return _text;
            }
            _text = dateText(toText(value));
            return _text;
        }
        const QByteArrayView text = row.utf8(column).trimmed();
        return of(text.first(dateTextLength(text)));
    }

private:
    const QString& of(QByteArrayView bytes) {
        if (!_known || bytes != QByteArrayView(_bytes)) {
            _bytes = bytes.toByteArray();
            _text = QString::fromUtf8(bytes);
            _known = true;
        }
        return _text;
    }

    QByteArray _bytes;
    QString _text;
    bool _known = false;
};

// A stored amount as num() reads it, without a QVariant for the usual numbers.
double amountOf(const RowCursor& row, int column) {
    switch (row.kind(column)) {
        case RowCursor::Kind::Integer:
            return static_cast<double>(row.integer(column));
        case RowCursor::Kind::Real: {
            const double number = row.real(column);
            return std::isfinite(number) ? number : 0;
        }
        case RowCursor::Kind::Null:
            return 0;
        case RowCursor::Kind::Text:
        case RowCursor::Kind::Blob:
            break;
    }
    return num(row.value(column));
}

// Gives each distinct name one index in the report. A missing name (NULL)
// shows as an empty one but has an index of its own: parties without a name
// come first, before those named "".
class NameTable {
public:
    explicit NameTable(JournalReport& report) : _report(report) {}
    int indexOf(const QString& name) {
        auto found = _index.constFind(name);
        if (found == _index.constEnd()) {
            found = _index.insert(name, add(name));
        }
        return *found;
    }
    int indexOfMissing() {
        if (_missing < 0) {
            _missing = add(QString());
        }
        return _missing;
    }
    int missing() const { return _missing; }

private:
    int add(const QString& name) {
        _report.names.append(name);
        _report.lowerNames.append(name.toLower());
        return static_cast<int>(_report.names.size()) - 1;
    }

    JournalReport& _report;
    QHash<QString, int> _index;
    int _missing = -1;
};

// An account or party as its lines need it, looked up once.
struct LineOwner {
    int name = 0;
    bool creditNatural = false;
};

// The owners of the lines by id: ids up to a bound straight in a vector (the
// accounts and parties of one tenant), any other id in a hash.
class Owners {
public:
    // The owner of the row's id, or null when it is not known yet.
    const LineOwner* find(qint64 id) const {
        if (id >= 0 && id < kDense) {
            const auto at = static_cast<size_t>(id);
            return at < _dense.size() && _dense[at] >= 0 ? &_owners[static_cast<size_t>(_dense[at])]
                                                         : nullptr;
        }
        const auto found = _sparse.constFind(id);
        return found == _sparse.constEnd() ? nullptr : &_owners[static_cast<size_t>(*found)];
    }
    const LineOwner* add(qint64 id, const LineOwner& owner) {
        const int index = static_cast<int>(_owners.size());
        _owners.push_back(owner);
        if (id >= 0 && id < kDense) {
            const auto at = static_cast<size_t>(id);
            if (at >= _dense.size()) {
                _dense.resize(std::max(at + 1, _dense.size() * 2), -1);
            }
            _dense[at] = index;
        } else {
            _sparse.insert(id, index);
        }
        return &_owners.back();
    }

private:
    static constexpr qint64 kDense = qint64{1} << 20;
    std::deque<LineOwner> _owners;  // addresses stay put as owners are added
    std::vector<int> _dense;
    QHash<qint64, int> _sparse;
};

// Where a line goes in the report's order.
struct LineOrder {
    int name;  // parties: the name's place (no name first); accounts: 0
    int detail;
    qint64 entry;
    qint64 line;
    int position;
};

// How many entries and lines the movement of the ledger accounts may hold:
// the period's entries, counted on the scope-and-date index, and as many lines
// per entry as the two tables' largest ids suggest. Only a reservation: none
// when unknown.
struct Expected {
    size_t entries = 0;
    size_t lines = 0;
};
Expected expectedRows(const ReadSnapshot& snapshot, const JournalRequest& request,
                      const CompanyContext& c) {
    if (request.to.isEmpty()) {
        return {};  // no day is at most ""
    }
    QVariantList args;
    QString where = entryScope(c.companyId, c.fiscalYearId, args);
    if (!request.from.isEmpty()) {
        where += QStringLiteral(" AND je.date >= ?");
        args.append(request.from);
    }
    // A day's entries may carry a time after the day: "~" sorts after any of them.
    where += QStringLiteral(" AND je.date < ?");
    args.append(request.to + QLatin1Char('~'));
    const qint64 entries = toInt(snapshot.scalar(
        QStringLiteral("SELECT COUNT(*) FROM journal_entries je WHERE ") + where, args));
    const qint64 lastLine =
        toInt(snapshot.scalar(QStringLiteral("SELECT MAX(id) FROM journal_lines")));
    const qint64 lastEntry =
        toInt(snapshot.scalar(QStringLiteral("SELECT MAX(id) FROM journal_entries")));
    if (entries <= 0 || lastLine <= 0 || lastEntry <= 0) {
        return {};
    }
    const double perEntry = std::clamp(static_cast<double>(lastLine) / lastEntry, 1.0, 64.0);
    return {static_cast<size_t>(entries),
            static_cast<size_t>(
                std::min(static_cast<double>(lastLine), static_cast<double>(entries) * perEntry))};
}

void readMovement(const ReadSnapshot& snapshot, const Statement& statement,
                  const JournalRequest& request, const CompanyContext& context,
                  JournalReport& report) {
    NameTable names(report);
    Owners owners;
    // Per detail: the entry's day and id; per line: its id. The lines of one
    // entry arrive together, so a line joins the detail of the line before it
    // or starts a new one. An entry whose lines came apart has a detail for
    // each part, with the same texts.
    std::vector<DayKey> days;
    std::vector<qint64> entryIds;
    std::vector<qint64> lineIds;
    if (report.accounts) {
        const Expected expected = expectedRows(snapshot, request, context);
        report.details.reserve(expected.entries);
        days.reserve(expected.entries);
        entryIds.reserve(expected.entries);
        report.entries.reserve(expected.lines);
        lineIds.reserve(expected.lines);
    }
    RepeatedText dates;
    RepeatedText referenceTypes;
    RepeatedText descriptions;
    qint64 lastOwnerId = 0;
    const LineOwner* owner = nullptr;
    qint64 lastEntry = 0;
    int lastDetail = -1;
    snapshot.forEachRow(statement.sql, statement.args, [&](const RowCursor& row) {
        const qint64 ownerId = row.integer(kWhoId);
        if (owner == nullptr || ownerId != lastOwnerId) {
            owner = owners.find(ownerId);
            if (owner == nullptr) {
                LineOwner made;
                made.name = row.isNull(kWhoName) ? names.indexOfMissing()
                                                 : names.indexOf(fmt(row.value(kWhoName)));
                made.creditNatural = creditNatural(request.scope, fmt(row.value(kAccountType)));
                owner = owners.add(ownerId, made);
            }
            lastOwnerId = ownerId;
        }
        const qint64 entryId = row.integer(kEntryId);
        if (lastDetail < 0 || entryId != lastEntry) {
            JournalReport::Detail detail;
            detail.date = dates.dateOf(row, kDate);
            detail.reference = referenceTypes.of(row, kReferenceType) + QStringLiteral(" #") +
                               (row.kind(kReferenceId) == RowCursor::Kind::Integer
                                    ? QString::number(row.integer(kReferenceId))
                                    : fmt(row.value(kReferenceId)));
            detail.description = descriptions.of(row, kDescription);
            report.details.push_back(std::move(detail));
            days.push_back(DayKey::of(row, kDay));
            entryIds.push_back(entryId);
            lastEntry = entryId;
            lastDetail = static_cast<int>(report.details.size()) - 1;
        }
        JournalReport::Entry entry;
        entry.name = owner->name;
        entry.detail = lastDetail;
        entry.debit = amountOf(row, kDebit);
        entry.credit = amountOf(row, kCredit);
        entry.amount =
            owner->creditNatural ? entry.credit - entry.debit : entry.debit - entry.credit;
        report.entries.push_back(entry);
        lineIds.push_back(row.integer(kLineId));
    });

    // A line's place by name: parties by name as SQLite orders texts (their
    // UTF-8 bytes), no name first; the accounts' lines all in one place.
    std::vector<int> place(static_cast<size_t>(report.names.size()), 0);
    if (!report.accounts) {
        std::vector<int> byName(place.size());
        std::vector<QByteArray> bytes;
        bytes.reserve(byName.size());
        for (size_t i = 0; i < byName.size(); ++i) {
            byName[i] = static_cast<int>(i);
            bytes.push_back(report.names[static_cast<int>(i)].toUtf8());
        }
        const int missing = names.missing();
        std::sort(byName.begin(), byName.end(), [&](int a, int b) {
            if ((a == missing) != (b == missing)) {
                return a == missing;
            }
            return bytes[static_cast<size_t>(a)] < bytes[static_cast<size_t>(b)];
        });
        for (size_t i = 0; i < byName.size(); ++i) {
            place[static_cast<size_t>(byName[i])] = static_cast<int>(i);
        }
    }
    const auto orderOf = [&](size_t line) {
        const JournalReport::Entry& e = report.entries[line];
        return LineOrder{place[static_cast<size_t>(e.name)], e.detail,
                         entryIds[static_cast<size_t>(e.detail)], lineIds[line],
                         static_cast<int>(line)};
    };
    const auto before = [&](const LineOrder& a, const LineOrder& b) {
        if (a.name != b.name) {
            return a.name < b.name;
        }
        if (a.detail != b.detail) {
            const int day = DayKey::compare(days[static_cast<size_t>(a.detail)],
                                            days[static_cast<size_t>(b.detail)]);
            if (day != 0) {
                return day < 0;
            }
        }
        if (a.entry != b.entry) {
            return a.entry < b.entry;
        }
        return a.line < b.line;
    };
    const size_t count = report.entries.size();
    size_t sortedUpTo = 1;
    while (sortedUpTo < count && !before(orderOf(sortedUpTo), orderOf(sortedUpTo - 1))) {
        ++sortedUpTo;
    }
    if (sortedUpTo >= count) {
        return;
    }
    std::vector<LineOrder> order;
    order.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        order.push_back(orderOf(i));
    }
    std::stable_sort(order.begin(), order.end(), before);
    std::vector<JournalReport::Entry> sorted;
    sorted.reserve(count);
    for (const LineOrder& line : order) {
        sorted.push_back(report.entries[static_cast<size_t>(line.position)]);
    }
    report.entries = std::move(sorted);
}

// Balance statement columns: id, name, then (accounts) type and code, then debit and credit.
void readBalances(const ReadSnapshot& snapshot, const Statement& statement,
                  const JournalRequest& request, JournalReport& report) {
    NameTable names(report);
    const int sums = report.accounts ? 4 : 2;
    if (!report.accounts) {
        report.details.emplace_back();
    }
    snapshot.forEachRow(statement.sql, statement.args, [&](const RowCursor& row) {
        JournalReport::Entry entry;
        entry.name = names.indexOf(fmt(row.value(1)));
        entry.debit = num(row.value(sums));
        entry.credit = num(row.value(sums + 1));
        QString type;
        if (report.accounts) {
            type = fmt(row.value(2));
            JournalReport::Detail detail;
            detail.type = type.toUpper();
            detail.code = fmt(row.value(3));
            report.details.push_back(std::move(detail));
            entry.detail = static_cast<int>(report.details.size()) - 1;
        }
        entry.amount = creditNatural(request.scope, type) ? entry.credit - entry.debit
                                                          : entry.debit - entry.credit;
        report.entries.push_back(entry);
    });
}

}  // namespace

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
    db.readSnapshot([&](ReadSnapshot& snapshot) {
        if (report->balances) {
            readBalances(snapshot, statement, request, *report);
        } else {
            readMovement(snapshot, statement, request, context, *report);
        }
    });
    return report;
}

}  // namespace wexa::reports
