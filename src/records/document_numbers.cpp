/*
 * Builds the SQL that finds the next number of a document and the SQL that tests whether a number
 * is taken, without running either. Both builders pass the scope to one helper, which splits it
 * into separate WHERE clauses, then join one SELECT per clause with UNION ALL and return the text
 * with its arguments. Placeholders are positional, so the argument list has to follow the order in
 * which the clauses and their terms are written.
 */
#include "records/document_numbers.h"

#include "support/identifiers.h"

#include <QStringList>

namespace wexa {
namespace {

// One SELECT per accepted combination of company and year, each with its
// arguments; `extra` (already quoted) ends every WHERE.
struct Arms {
    // An entry is empty when the scope has no term at all.
    QStringList wheres;
    // One flat list for all the clauses, in the order of their placeholders.
    QVariantList args;
};

Arms scopeArms(const NumberScope& scope, const QString& extra, const QVariantList& extraArgs) {
    QStringList base;
    QVariantList baseArgs;
    for (const NumberScope::Equal& term : scope.equal) {
        base.append(quoteIdentifier(term.column) +
                    (term.nullMatches ? QStringLiteral(" IS ?") : QStringLiteral("=?")));
        baseArgs.append(term.value);
    }
    const auto choices = [](bool scoped, qint64 id) {
        QList<QVariant> values;
        if (scoped) {
            values.append(id);
            // Company 1 with year 1 gives 2 x 2 = 4 arms, while company 2 with year 3 gives one.
            if (id == 1) {
                values.append(QVariant());  // none: the first
            }
        }
        return values;
    };
    const QList<QVariant> companies = choices(scope.byCompany, scope.companyId);
    const QList<QVariant> years = choices(scope.byFiscalYear, scope.fiscalYearId);
    // An unscoped key still needs one entry, or the loops below would build no arm; `add` then
    // skips it.
    const QList<QVariant> oneCompany =
        companies.isEmpty() ? QList<QVariant>{QVariant()} : companies;
    const QList<QVariant> oneYear = years.isEmpty() ? QList<QVariant>{QVariant()} : years;

    Arms arms;
    for (const QVariant& company : oneCompany) {
        for (const QVariant& year : oneYear) {
            QStringList terms = base;
            QVariantList args = baseArgs;
            const auto add = [&](bool scoped, const char* column, const QVariant& value) {
                if (!scoped) {
                    return;
                }
                if (value.isNull()) {
                    terms.append(QLatin1String(column) + QStringLiteral(" IS NULL"));
                } else {
                    terms.append(QLatin1String(column) + QStringLiteral("=?"));
                    args.append(value);
                }
            };
            add(scope.byCompany, "company_id", company);
            add(scope.byFiscalYear, "fiscal_year_id", year);
            if (!extra.isEmpty()) {
                terms.append(extra);
                args += extraArgs;
            }
            arms.wheres.append(terms.isEmpty() ? QString()
                                               : QStringLiteral(" WHERE ") +
                                                     terms.join(QStringLiteral(" AND ")));
            arms.args += args;
        }
    }
    return arms;
}

}  // namespace

NumberStatement highestNumberStatement(const NumberScope& scope, const QString& outer) {
    const QString table = quoteIdentifier(scope.table);
    const QString column = quoteIdentifier(scope.column);
    const Arms arms = scopeArms(scope, {}, {});
    QStringList selects;
    // An arm without rows yields NULL, which an outer MAX passes over.
    for (const QString& where : arms.wheres) {
        selects.append(QStringLiteral("SELECT MAX(%1) AS n FROM %2%3").arg(column, table, where));
    }
    return {QStringLiteral("SELECT %1 AS n FROM (%2)")
                .arg(outer, selects.join(QStringLiteral(" UNION ALL "))),
            arms.args};
}

NumberStatement takenNumberStatement(const NumberScope& scope, const QVariant& number) {
    const QString table = quoteIdentifier(scope.table);
    const Arms arms =
        scopeArms(scope, quoteIdentifier(scope.column) + QStringLiteral("=?"), {number});
    QStringList selects;
    for (const QString& where : arms.wheres) {
        selects.append(QStringLiteral("SELECT 1 FROM %1%2").arg(table, where));
    }
    // The LIMIT ends the whole compound, so at most one row comes back.
    return {selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" LIMIT 1"), arms.args};
}

}  // namespace wexa
