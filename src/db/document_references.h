#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace wexa {

class SqlExecutor;

// A column of a document table that names a row of a party or item table.
struct DocumentReference {
    QString documentTable;
    QString column;
    // Non-empty: only document rows whose entity_type is this (vouchers name
    // customers, suppliers and employees through one column).
    QString entityType;
};

// The document columns that name rows of `table`: customers, suppliers,
// employees and items; empty for every other table. Documents and their
// lines keep these ids, so such a row must outlive every document naming it.
const QList<DocumentReference>& documentReferencesTo(const QString& table);

// The SQL condition, on a document row aliased `d`, that it names a row of
// the reference's table bound as ?1; empty when the database lacks the
// document table or its columns.
QString referenceCondition(const SqlExecutor& db, const DocumentReference& reference);

// The first document table with a row naming that row of `table`, or an
// empty text when none does.
QString referringDocument(const SqlExecutor& db, const QString& table, const QVariant& id);

}  // namespace wexa
