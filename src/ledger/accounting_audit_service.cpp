/*
 * Recomputes a company's books for one fiscal year inside a single read snapshot and hands the
 * outcome over as a report. The run method drives an AuditRun: it builds the ledger scope first,
 * then the numbered totals, then the record checks and the partners. The totals, findings,
 * metadata and partner rows gather on that object and are moved into the report at the end. The
 * shared operations probe the schema, write the scope conditions and sum posted lines, so the
 * ledger sums here depend on the scope having been built.
 */
#include "ledger/accounting_audit_service.h"

#include "ledger/accounting_audit_run.h"
#include "ledger/audit_texts.h"
#include "ledger/ledger_texts.h"
#include "ledger/opening_assets.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <algorithm>

namespace wexa {

namespace audit {

using namespace ledger_text;

// Thousands separators go before the conversion: "1,250.50" is read as "1250.50". Values that are
// not text skip that step.
double auditNumber(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        return toDouble(value.toString().remove(QLatin1Char(',')).trimmed());
    }
    return toDouble(value);
}

qint64 auditInt(const QVariant& value) {
    return toInt(value);
}

// A negative answer is cached as well, so a missing table is also probed once per run.
bool AuditRun::tableExists(const QString& table) {
    const auto found = _tables.constFind(table);
    if (found != _tables.constEnd()) {
        return *found;
    }
    const bool exists = _db.tableExists(table);
    _tables.insert(table, exists);
    return exists;
}

// The reference points into _columns, and a later call for another table may insert there and move
// it. Use it up before asking for a second table.
const QSet<QString>& AuditRun::columns(const QString& table) {
    auto found = _columns.find(table);
    if (found == _columns.end()) {
        const QStringList names = _db.columnsOf(table);
        found = _columns.insert(table, QSet<QString>(names.begin(), names.end()));
    }
    return *found;
}

// Names are compared with their case, and an empty list of names gives true.
bool AuditRun::hasColumns(const QString& table, const QStringList& names) {
    const QSet<QString>& present = columns(table);
    return std::all_of(names.begin(), names.end(),
                       [&](const QString& name) { return present.contains(name); });
}

// Rows without a company or year belong to number 1: for company 1 a NULL company_id matches, for
// company 2 it does not. The caller must place the clause in its statement where the appended
// values fall in the order of the question marks.
QString AuditRun::scopeClause(const QString& table, const QString& alias, QVariantList& args,
                              bool includeFiscalYear) {
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList parts;
    const QSet<QString>& present = columns(table);
    if (present.contains(QStringLiteral("company_id"))) {
        parts.append(
            QStringLiteral("(%1company_id=? OR (%1company_id IS NULL AND ?=1))").arg(prefix));
        // The id is bound twice, once for each question mark of the condition.
        args << _companyId << _companyId;
    }
    if (includeFiscalYear && present.contains(QStringLiteral("fiscal_year_id"))) {
        parts.append(QStringLiteral("(%1fiscal_year_id=? OR (%1fiscal_year_id IS NULL AND ?=1))")
                         .arg(prefix));
        args << _fiscalYearId << _fiscalYearId;
    }
    // The "1=1" lets callers add " AND ..." after the clause without testing whether it is empty.
    return parts.isEmpty() ? QStringLiteral("1=1") : parts.join(QStringLiteral(" AND "));
}

// The difference is actual minus expected, so its sign tells the direction: expected 100 and
// actual 97.50 give -2.50. Amounts that match always yield pass, whatever mismatchSeverity says.
AccountingAuditFinding AuditRun::moneyFinding(const QString& code, const QString& description,
                                              const QString& title, double actual, double expected,
                                              AccountingAuditSeverity mismatchSeverity) {
    const bool matches = !differsByMoreThanCent(expected, actual);
    const QString details = matches
                                ? kAuditMatches.arg(description)
                                : kAuditDifference.arg(description, moneyText(actual - expected));
    return {code,     title, details, matches ? AccountingAuditSeverity::pass : mismatchSeverity,
            expected, actual};
}

void AuditRun::countFinding(const QString& code, const QString& title, const QString& metadataKey,
                            AccountingAuditSeverity severity, const QString& none,
                            const QString& counted, const Sample& found) {
    // A count of zero is recorded too, so the key is there whenever a name for it was given.
    if (!metadataKey.isEmpty()) {
        metadata.append(metadataKey, found.count);
    }
    const bool clean = found.count == 0;
    // The actual value holds the sampled rows, not the count; the count stands in the details, and
    // in the metadata when it has a key.
    addFinding({code, title, clean ? none : counted.arg(QString::number(found.count)),
                clean ? AccountingAuditSeverity::pass : severity, QVariant(),
                auditRows(found.rows)});
}

// The statement must carry no LIMIT of its own, since one is added behind it, and it must also
// work as a subquery. With 20 rows found the count is 20 and no second query runs; with 57, the
// first query brings 21, 20 are kept and the second query gives 57.
Sample AuditRun::sample(const QString& sql, const QVariantList& args) {
    // One row more than the sample says whether counting them all is needed;
    // a sound ledger has none, so the count costs nothing then.
    QVariantList limited = args;
    limited.append(kSampleSize + 1);
    Sample found;
    found.rows = _db.rawQuery(sql + QStringLiteral(" LIMIT ?"), limited);
    found.count = found.rows.size();
    if (found.rows.size() > kSampleSize) {
        found.rows.resize(kSampleSize);
        // Binds args and not limited, because the counted statement has no question mark for the
        // limit.
        found.count = auditInt(scalar(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(sql), args));
    }
    return found;
}

QVariant AuditRun::scalar(const QString& sql, const QVariantList& args) {
    return _db.scalar(sql, args);
}

double AuditRun::number(const QString& sql, const QVariantList& args) {
    return auditNumber(scalar(sql, args));
}

// Call it before any ledger sum; without it the WHERE would have no condition to start from. Both
// the line and its entry must fit the company and year, and an entry with a NULL is_posted counts
// as posted.
void AuditRun::buildLedgerScope() {
    // Emptied first, so that building the scope again does not bind its values twice.
    _ledgerArgs.clear();
    const QString lines =
        scopeClause(QStringLiteral("journal_lines"), QStringLiteral("jl"), _ledgerArgs);
    const QString entries =
        scopeClause(QStringLiteral("journal_entries"), QStringLiteral("je"), _ledgerArgs);
    _ledgerScope = lines + QStringLiteral(" AND ") + entries +
                   QStringLiteral(" AND COALESCE(je.is_posted,1)=1");
}

// The join stands ahead of the scope in the text while the scope's values are bound first, so join
// must hold no question marks. Lines without an entry drop out through the inner join, and no
// matching lines give zeros.
AccountTotals AuditRun::ledgerSums(const QString& join, const QString& where,
                                   const QVariantList& args) {
    const QString sql =
        QStringLiteral(
            "SELECT COALESCE(SUM(COALESCE(jl.debit,0)),0), COALESCE(SUM(COALESCE(jl.credit,0)),0) "
            "FROM journal_lines jl JOIN journal_entries je ON je.id=jl.journal_entry_id %1 "
            "WHERE %2%3")
            .arg(join, _ledgerScope, where.isEmpty() ? QString() : QStringLiteral(" AND ") + where);
    const Rows found = _db.rawQuery(sql, _ledgerArgs + args);
    if (found.isEmpty()) {
        return {};
    }
    return {auditNumber(found.first().valueAt(0)), auditNumber(found.first().valueAt(1))};
}

namespace {

// A count of 3 gives "?,?,?". Callers turn back on an empty list first, so no empty IN list is
// written.
QString marks(qsizetype count) {
    QStringList list;
    list.fill(QStringLiteral("?"), count);
    return list.join(QLatin1Char(','));
}

}  // namespace

AccountTotals AuditRun::accountTotalsByNames(const QStringList& names) {
    if (names.isEmpty()) {
        return {};
    }
    QVariantList args;
    // Accounts are picked by company alone; the year is limited on the lines and entries by the
    // ledger scope.
    const QString scope = scopeClause(QStringLiteral("accounts"), QStringLiteral("a"), args, false);
    for (const QString& name : names) {
        args.append(name);
    }
    return ledgerSums(QStringLiteral("JOIN accounts a ON a.id=jl.account_id"),
                      scope + QStringLiteral(" AND a.name IN (%1)").arg(marks(names.size())), args);
}

// Ids of zero or less and repeats are dropped: {5, 0, 5, 7} becomes {5, 7}. If none is left the
// totals are zero.
AccountTotals AuditRun::accountTotalsByIds(const QList<qint64>& ids) {
    QList<qint64> kept;
    for (const qint64 id : ids) {
        if (id > 0 && !kept.contains(id)) {
            kept.append(id);
        }
    }
    if (kept.isEmpty()) {
        return {};
    }
    QVariantList args;
    const QString scope = scopeClause(QStringLiteral("accounts"), QStringLiteral("a"), args, false);
    for (const qint64 id : kept) {
        args.append(id);
    }
    return ledgerSums(QStringLiteral("JOIN accounts a ON a.id=jl.account_id"),
                      scope + QStringLiteral(" AND a.id IN (%1)").arg(marks(kept.size())), args);
}

// Callers must test for the empty text, as a bare "id NOT IN" is not valid SQL.
QString AuditRun::openingAssetsExclusion() {
    if (!tableExists(QStringLiteral("opening_setup_records"))) {
        return {};
    }
    return QString::fromLatin1(opening_assets::kIdsSql);
}

}  // namespace audit

AccountingAuditReport AccountingAuditService::run(
    qint64 companyId, const QString& contextLabel, qint64 fiscalYearId,
    const std::function<void(const AuditProgress&)>& progress) {
    // Steps 3 to 10 of the ledger totals, the six record checks, the owners.
    constexpr int kSteps = 15;
    // The ledger totals report eight steps, the loop below six and the partners one, which makes
    // 15. A step added or removed must change kSteps too, or the last call will not say done
    // equals total.
    int done = 0;
    const auto stepDone = [&] {
        ++done;
        if (progress) {
            progress({done, kSteps});
        }
    };
    // The run keeps the snapshot by reference, so it lives and ends inside this function. Progress
    // calls happen in here as well, so a slow callback holds the snapshot open longer.
    return _db.readSnapshot([&](ReadSnapshot& snapshot) {
        audit::AuditRun run(snapshot, companyId, fiscalYearId);
        AccountingAuditReport::Fields fields;
        fields.companyId = companyId;
        fields.fiscalYearId = fiscalYearId;
        fields.contextLabel = contextLabel;
        const bool core = run.tableExists(QStringLiteral("accounts")) &&
                          run.tableExists(QStringLiteral("journal_entries")) &&
                          run.tableExists(QStringLiteral("journal_lines"));
        // Without the core tables the report has this one failure and no totals or metadata, and
        // progress jumps straight to 15 of 15.
        if (!core) {
            fields.findings.append(
                {QStringLiteral("CORE_TABLES_MISSING"), ledger_text::kCoreTablesMissingTitle,
                 ledger_text::kCoreTablesMissingDetails, AccountingAuditSeverity::failure});
            fields.generatedAt = QDateTime::currentDateTime();
            if (progress) {
                progress({kSteps, kSteps});
            }
            return AccountingAuditReport(std::move(fields));
        }
        run.buildLedgerScope();
        run.ledgerTotals(stepDone);
        // Index 8 is total 9, revenue less expenses. Read it before the totals are moved out
        // below.
        const double periodResult = run.totals.at(8).second;
        // The order here is the order of the findings in the report. The partners check takes an
        // argument, so it cannot join this list.
        for (const auto& check :
             {&audit::AuditRun::journalIntegrity, &audit::AuditRun::documents,
              &audit::AuditRun::fiscalYear, &audit::AuditRun::duplicateNumbers,
              &audit::AuditRun::inventoryControls, &audit::AuditRun::paymentRecords}) {
            (run.*check)();
            stepDone();
        }
        run.partners(periodResult);
        stepDone();
        run.metadata.append(QStringLiteral("accounting_tables_present"), true);
        run.metadata.append(QStringLiteral("company_id"), companyId);
        run.metadata.append(QStringLiteral("fiscal_year_id"), fiscalYearId);
        run.metadata.append(QStringLiteral("tolerance"), kCent);
        // From here on the run's lists are moved from and must not be read again.
        fields.totals = std::move(run.totals);
        fields.metadata = std::move(run.metadata);
        fields.findings = std::move(run.findings);
        fields.partners = std::move(run.partnerRows);
        fields.generatedAt = QDateTime::currentDateTime();
        return AccountingAuditReport(std::move(fields));
    });
}

}  // namespace wexa
