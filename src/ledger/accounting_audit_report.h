#pragma once

#include "support/json.h"
#include "support/row.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace wexa {

// In rank order: a screen that shows the most severe first puts failure first.
enum class AccountingAuditSeverity { pass, info, warning, failure };

// The severity's lower-case word: "pass", "info", "warning" or "failure".
QString severityName(AccountingAuditSeverity severity);

// A finding's expected and actual values and the metadata's values are
// QVariants: null (nothing), a whole number, a real, a flag, a text, a Row (a
// nested object) or Rows (a sample of at most 20 offending rows).
QVariant auditRows(const Rows& rows);
QVariant auditRow(const Row& row);
// The value as JSON: a Row as an object and Rows as an array of objects, each
// with its columns in their order; scalars as support/json.h writes them.
Json auditValueJson(const QVariant& value);

// One check's outcome. Immutable once made.
class AccountingAuditFinding {
public:
    AccountingAuditFinding(QString code, QString title, QString details,
                           AccountingAuditSeverity severity, QVariant expected = {},
                           QVariant actual = {});

    const QString& code() const { return _code; }
    const QString& title() const { return _title; }
    const QString& details() const { return _details; }
    AccountingAuditSeverity severity() const { return _severity; }
    const QVariant& expected() const { return _expected; }
    const QVariant& actual() const { return _actual; }

    // code, title, details, severity, expected, actual; a missing value is null.
    Json toJson() const;

private:
    QString _code;
    QString _title;
    QString _details;
    AccountingAuditSeverity _severity;
    QVariant _expected;
    QVariant _actual;
};

// Labelled amounts in the order they were written (the report's order).
using AuditTotals = QList<std::pair<QString, double>>;

// The result of one audit run. It keeps copies of what it was given and hands
// out only read access, so nothing can change a report once it is made.
class AccountingAuditReport {
public:
    enum class Status { passed, warning, failed };

    struct Fields {
        QDateTime generatedAt;
        qint64 companyId = 0;
        qint64 fiscalYearId = 0;
        QString contextLabel;
        AuditTotals totals;
        Row metadata;
        QList<AccountingAuditFinding> findings;
        Rows partners;
    };
    explicit AccountingAuditReport(Fields fields) : _fields(std::move(fields)) {}

    const QDateTime& generatedAt() const { return _fields.generatedAt; }
    qint64 companyId() const { return _fields.companyId; }
    qint64 fiscalYearId() const { return _fields.fiscalYearId; }
    const QString& contextLabel() const { return _fields.contextLabel; }
    const AuditTotals& totals() const { return _fields.totals; }
    // The total of that label; 0 when the report has none.
    double total(const QString& label) const;
    const Row& metadata() const { return _fields.metadata; }
    const QList<AccountingAuditFinding>& findings() const { return _fields.findings; }
    const Rows& partners() const { return _fields.partners; }

    // Findings of severity info are counted by none of these.
    int passCount() const { return count(AccountingAuditSeverity::pass); }
    int warningCount() const { return count(AccountingAuditSeverity::warning); }
    int failureCount() const { return count(AccountingAuditSeverity::failure); }
    Status status() const;

    Json toJson() const;
    // Two-space indented JSON; non-ASCII text as it is, reals always with a
    // fraction or exponent (0.0, 1500.0), integers without.
    QString toPrettyJson() const;
    // The plain Arabic text copied by the audit screen; every line ends in "\n".
    QString toArabicText() const;

private:
    int count(AccountingAuditSeverity severity) const;
    QString generatedText() const;

    Fields _fields;
};

}  // namespace wexa
