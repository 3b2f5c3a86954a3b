/*
 * Holds the finished result of an audit and turns it into JSON or into a readable text. The
 * overall status and the counts are not stored but worked out from the findings on each call, so
 * both outputs agree with the list. Values inside findings, metadata and partner rows travel as
 * QVariant; auditRows and auditRow wrap tables and single rows, and auditValueJson recognises
 * those wrappers and unfolds them. Nothing here changes the report.
 */
#include "ledger/accounting_audit_report.h"

#include "ledger/audit_texts.h"
#include "support/money.h"

namespace wexa {

using namespace ledger_text;

// The words are part of the JSON output, and toArabicText prints them in upper case. A new
// severity needs its own case, or it falls through to the empty string at the end.
QString severityName(AccountingAuditSeverity severity) {
    switch (severity) {
        case AccountingAuditSeverity::pass:
            return QStringLiteral("pass");
        case AccountingAuditSeverity::info:
            return QStringLiteral("info");
        case AccountingAuditSeverity::warning:
            return QStringLiteral("warning");
        case AccountingAuditSeverity::failure:
            return QStringLiteral("failure");
    }
    return {};
}

// Stores the list under its exact type, which is what auditValueJson tests for. A list wrapped as
// some other type would not be recognised as rows.
QVariant auditRows(const Rows& rows) {
    return QVariant::fromValue(rows);
}

QVariant auditRow(const Row& row) {
    return QVariant::fromValue(row);
}

namespace {

// Each cell goes back through auditValueJson, so a cell that itself holds rows becomes a nested
// array.
Json rowJson(const Row& row) {
    Json object = Json::object();
    for (const auto& [column, value] : row) {
        object[toStd(column)] = auditValueJson(value);
    }
    return object;
}

}  // namespace

// Rows become an array of objects, a single row becomes one object, and everything else is
// converted as a plain value. The two types are compared exactly, without trying a conversion.
Json auditValueJson(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Rows>()) {
        Json array = Json::array();
        for (const Row& row : value.value<Rows>()) {
            array.push_back(rowJson(row));
        }
        return array;
    }
    if (value.metaType() == QMetaType::fromType<Row>()) {
        return rowJson(value.value<Row>());
    }
    return toJson(value);
}

AccountingAuditFinding::AccountingAuditFinding(QString code, QString title, QString details,
                                               AccountingAuditSeverity severity, QVariant expected,
                                               QVariant actual)
    : _code(std::move(code)),
      _title(std::move(title)),
      _details(std::move(details)),
      _severity(severity),
      _expected(std::move(expected)),
      _actual(std::move(actual)) {}

Json AccountingAuditFinding::toJson() const {
    Json object = Json::object();
    object["code"] = toStd(_code);
    object["title"] = toStd(_title);
    object["details"] = toStd(_details);
    object["severity"] = toStd(severityName(_severity));
    // Expected and actual may hold a number, a text or a sample of rows, depending on the check,
    // so both need the conversion that knows about rows.
    object["expected"] = auditValueJson(_expected);
    object["actual"] = auditValueJson(_actual);
    return object;
}

// Returns the first amount with this label. An unknown label gives 0, which the caller can't tell
// from a real zero; the audit of a sole proprietorship, for example, leaves out some of the
// partner totals.
double AccountingAuditReport::total(const QString& label) const {
    for (const auto& [name, amount] : _fields.totals) {
        if (name == label) {
            return amount;
        }
    }
    return 0;
}

int AccountingAuditReport::count(AccountingAuditSeverity severity) const {
    int found = 0;
    for (const AccountingAuditFinding& finding : _fields.findings) {
        found += finding.severity() == severity ? 1 : 0;
    }
    return found;
}

// The worst finding decides: one failure outweighs any number of warnings. Information does not
// count, so a report with only passes and information has passed, as has one without findings.
AccountingAuditReport::Status AccountingAuditReport::status() const {
    if (failureCount() > 0) {
        return Status::failed;
    }
    return warningCount() > 0 ? Status::warning : Status::passed;
}

// A QDateTime carries milliseconds only, so the three digits of microseconds
// that the stamp adds when they are not zero never appear.
QString AccountingAuditReport::generatedText() const {
    return _fields.generatedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

Json AccountingAuditReport::toJson() const {
    Json report = Json::object();
    report["generated_at"] = toStd(generatedText());
    report["company_id"] = _fields.companyId;
    report["fiscal_year_id"] = _fields.fiscalYearId;
    report["context_label"] = toStd(_fields.contextLabel);
    const Status overall = status();
    report["status"] = overall == Status::failed    ? "FAILED"
                       : overall == Status::warning ? "WARNING"
                                                    : "PASSED";
    // Information findings are not part of the summary, so its three numbers can add up to less
    // than the length of the findings list.
    Json summary = Json::object();
    summary["passed_checks"] = passCount();
    summary["warnings"] = warningCount();
    summary["failures"] = failureCount();
    report["summary"] = summary;
    // The labels become keys, so two totals with the same label would leave only the later one
    // here, while the text output prints both.
    Json totals = Json::object();
    for (const auto& [label, amount] : _fields.totals) {
        totals[toStd(label)] = amount;
    }
    report["totals"] = totals;
    // Metadata is a single row and becomes an object, while the partners are a list and become an
    // array, which is empty when the business has no owners' tables.
    report["metadata"] = auditValueJson(auditRow(_fields.metadata));
    report["partners"] = auditValueJson(auditRows(_fields.partners));
    Json findings = Json::array();
    for (const AccountingAuditFinding& finding : _fields.findings) {
        findings.push_back(finding.toJson());
    }
    report["findings"] = findings;
    return report;
}

QString AccountingAuditReport::toPrettyJson() const {
    return jsonText(toJson(), 2);
}

// Follows the JSON report in its status and counts, but leaves out the metadata, the partner rows
// and the expected and actual values.
QString AccountingAuditReport::toArabicText() const {
    const Status overall = status();
    QString text = kReportHeading + '\n';
    text += kReportContext.arg(_fields.contextLabel) + '\n';
    text += kReportDate.arg(generatedText()) + '\n';
    text += kReportResult.arg(overall == Status::failed    ? kReportFailed
                              : overall == Status::warning ? kReportWarning
                                                           : kReportPassed) +
            '\n';
    text += kReportCounts.arg(QString::number(passCount()), QString::number(warningCount()),
                              QString::number(failureCount())) +
            '\n';
    text += '\n';
    // Amounts are formatted as money here, whereas the JSON carries the plain numbers.
    for (const auto& [label, amount] : _fields.totals) {
        text += label + QStringLiteral(": ") + moneyText(amount) + '\n';
    }
    text += '\n';
    // One line per finding in the order they were added, in the form "[WARNING] title: details".
    // Information findings appear here although the counts above do not include them.
    for (const AccountingAuditFinding& finding : _fields.findings) {
        text += '[' + severityName(finding.severity()).toUpper() + QStringLiteral("] ") +
                finding.title() + QStringLiteral(": ") + finding.details() + '\n';
    }
    return text;
}

}  // namespace wexa
