#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace wexa {

// The rows a document number counts among: those whose `equal` columns match
// their values, in the company and fiscal year given when the table is scoped
// by them (a row without a company or year belongs to the first).
struct NumberScope {
    struct Equal {
        QString column;
        QVariant value;
        bool nullMatches = false;  // compared with IS, so a NULL value finds NULLs
    };
    QString table;
    QString column;  // the number
    QList<Equal> equal;
    bool byCompany = false;
    qint64 companyId = 0;
    bool byFiscalYear = false;
    qint64 fiscalYearId = 0;
};

struct NumberStatement {
    QString sql;
    QVariantList args;
};

// The highest number of the scope, wrapped in `outer` (an expression of
// MAX(n), such as "COALESCE(MAX(n),0)+1"). Each combination of company and
// year the scope accepts is read on its own, every term an equality, so an
// index on the equal columns, company, year and the number answers the read
// with one search instead of visiting every row of the branch or company.
NumberStatement highestNumberStatement(
    const NumberScope& scope, const QString& outer = QStringLiteral("COALESCE(MAX(n),0)+1"));

// One row when `number` is already taken within the scope, else none.
NumberStatement takenNumberStatement(const NumberScope& scope, const QVariant& number);

}  // namespace wexa
