// The record checks of an audit run: journal integrity, documents, the fiscal
// year, document numbers, negative stock and payment records.
#include "ledger/accounting_audit_run.h"
#include "ledger/audit_texts.h"
#include "support/shared_texts.h"
#include "support/values.h"

namespace wexa::audit {

using namespace ledger_text;

namespace {

// Ties a document table to the reference type its journal entries carry and to the column that
// holds its printed number, so the checks below can share one loop over the tables.
struct DocumentTable {
    QString table;
    QString referenceType;
    QString numberColumn;
};

// The order is part of the contract: valuedDocumentTables takes the first four entries and
// paymentRecords the first two. A new table belongs at the end unless those checks should cover it
// as well.
const QList<DocumentTable>& documentTables() {
    static const QList<DocumentTable> tables{
        {"sales_invoices", "SALE", "invoice_number"},
        {"purchase_invoices", "PURCHASE", "invoice_number"},
        {"sales_returns", "SALES_RETURN", "return_number"},
        {"purchase_returns", "PURCHASE_RETURN", "return_number"},
        {"vouchers", "VOUCHER", "voucher_number"},
        {"expense_vouchers", "EXPENSE_VOUCHER", "voucher_number"},
        {"assets", "ASSET", "asset_number"},
    };
    return tables;
}

// The main entry of these documents is written even when every line is zero,
// so a document of no value has an entry without lines.
const QList<DocumentTable>& valuedDocumentTables() {
    // Takes the sales and purchase invoices and their returns. Vouchers, expense vouchers and
    // assets stay outside, so an entry of theirs without lines is reported.
    static const QList<DocumentTable> tables{documentTables().mid(0, 4)};
    return tables;
}

}  // namespace

// Runs four separate checks, each in its own block with a fresh args list. The placeholders are
// bound by position, so values left over from one query would shift those of the next.
void AuditRun::journalIntegrity() {
    {
        QVariantList args;
        const QString scope =
            scopeClause(QStringLiteral("journal_entries"), QStringLiteral("je"), args);
        // The bound follows the scope values because its placeholder stands in HAVING, after
        // WHERE, and before the placeholders of the exemption that the loop adds.
        args.append(kSqlMoreThanCent);
        QStringList zeroValue;
        // A table that is absent or has no total column is left out, since naming it in the
        // subquery would make the whole statement fail.
        for (const DocumentTable& document : valuedDocumentTables()) {
            if (tableExists(document.table) &&
                columns(document.table).contains(QStringLiteral("total"))) {
                zeroValue.append(QStringLiteral("(je.reference_type=? AND EXISTS (SELECT 1 FROM "
                                                "%1 d WHERE d.id=je.reference_id AND "
                                                "ABS(COALESCE(d.total,0))<=?))")
                                     .arg(document.table));
                // Two values per table, in the order of its two placeholders. Skipping a table
                // skips both its text and its values, which keeps them in step.
                args << document.referenceType << kZeroLineBound;
            }
        }
        // The exemption needs both conditions: no lines at all and a document worth zero. An entry
        // with a single line is still reported even when its document is worth zero. With no table
        // to exempt the text stays empty, because an empty pair of brackets is not valid SQL.
        const QString exempt =
            zeroValue.isEmpty()
                ? QString()
                : QStringLiteral(" AND NOT (COUNT(jl.id)=0 AND (%1))").arg(zeroValue.join(" OR "));
        // An entry is reported when it has fewer than two lines or when its debit and credit sums
        // differ by the bound or more. The LEFT JOIN keeps entries without lines, which then count
        // 0. Lines of 100 debit and 100 credit pass, while a lone line of 100 debit is reported.
        // The brackets around the OR make the exemption apply to the whole test.
        countFinding(
            QStringLiteral("JOURNAL_ENTRY_BALANCE"), kEntryBalanceTitle,
            QStringLiteral("invalid_journal_entries"), AccountingAuditSeverity::failure,
            kEntryBalanceNone, kEntryBalanceFound,
            sample(QStringLiteral(
                       "SELECT je.id, COUNT(jl.id) AS line_count, "
                       "COALESCE(SUM(COALESCE(jl.debit,0)),0) AS debit, "
                       "COALESCE(SUM(COALESCE(jl.credit,0)),0) AS credit FROM journal_entries je "
                       "LEFT JOIN journal_lines jl ON jl.journal_entry_id=je.id WHERE %1 "
                       "GROUP BY je.id HAVING (COUNT(jl.id)<2 OR ABS(COALESCE(SUM(COALESCE("
                       "jl.debit,0)),0)-COALESCE(SUM(COALESCE(jl.credit,0)),0))>=?)%2 "
                       "ORDER BY je.id")
                       .arg(scope, exempt),
                   args));
    }
    {
        // A valid line has one positive side and nothing on the other, with null read as 0. So 50
        // debit and 0 credit passes, 50 on both sides is reported, and so is a negative amount or
        // a line with both sides within kZeroLineBound of zero.
        QVariantList args;
        const QString scope =
            scopeClause(QStringLiteral("journal_lines"), QStringLiteral("jl"), args);
        // The bound is given twice, once for the debit and once for the credit placeholder, both
        // of which come after the scope.
        args << kZeroLineBound << kZeroLineBound;
        countFinding(
            QStringLiteral("JOURNAL_LINES_VALID"), kLinesValidTitle,
            QStringLiteral("invalid_journal_lines"), AccountingAuditSeverity::failure,
            kLinesValidNone, kLinesValidFound,
            sample(QStringLiteral("SELECT jl.id, jl.journal_entry_id, jl.debit, jl.credit "
                                  "FROM journal_lines jl WHERE %1 AND (COALESCE(jl.debit,0)<0 OR "
                                  "COALESCE(jl.credit,0)<0 OR (COALESCE(jl.debit,0)>0 AND "
                                  "COALESCE(jl.credit,0)>0) OR (ABS(COALESCE(jl.debit,0))<=? AND "
                                  "ABS(COALESCE(jl.credit,0))<=?)) ORDER BY jl.id")
                       .arg(scope),
                   args));
    }
    {
        // Looks for lines whose entry or account no longer exists: the LEFT JOINs leave a null id
        // where the parent is gone. A line that lacks both is counted once.
        QVariantList args;
        const QString scope =
            scopeClause(QStringLiteral("journal_lines"), QStringLiteral("jl"), args);
        const qint64 orphans = auditInt(
            scalar(QStringLiteral("SELECT COUNT(*) FROM journal_lines jl LEFT JOIN "
                                  "journal_entries je ON je.id=jl.journal_entry_id LEFT JOIN "
                                  "accounts a ON a.id=jl.account_id WHERE %1 AND (je.id IS NULL "
                                  "OR a.id IS NULL)")
                       .arg(scope),
                   args));
        metadata.append(QStringLiteral("orphan_journal_lines"), orphans);
        // This check has a count and no sample rows, so the finding is put together here and
        // carries the number itself as its actual value.
        addFinding(
            {QStringLiteral("NO_ORPHAN_LINES"), kOrphanLinesTitle,
             orphans == 0 ? kOrphanLinesNone : kOrphanLinesFound.arg(QString::number(orphans)),
             orphans == 0 ? AccountingAuditSeverity::pass : AccountingAuditSeverity::failure,
             QVariant(), orphans});
    }
    {
        // Groups the entries by the document they refer to and reports documents with more than
        // one. Three entries for the same SALE document give one row with a total of 3. Entries
        // without a type or a positive id are left out, because they would fall into common groups
        // and look like duplicates.
        QVariantList args;
        const QString scope =
            scopeClause(QStringLiteral("journal_entries"), QStringLiteral("je"), args);
        countFinding(QStringLiteral("NO_DUPLICATE_POSTING"), kDuplicatePostingTitle,
                     QStringLiteral("duplicate_postings"), AccountingAuditSeverity::failure,
                     kDuplicatePostingNone, kDuplicatePostingFound,
                     sample(QStringLiteral("SELECT je.reference_type, je.reference_id, COUNT(*) AS "
                                           "total FROM journal_entries je WHERE %1 AND "
                                           "COALESCE(je.reference_type,'')<>'' AND "
                                           "COALESCE(je.reference_id,0)>0 GROUP BY "
                                           "je.reference_type, je.reference_id HAVING COUNT(*)>1 "
                                           "ORDER BY je.reference_type, je.reference_id")
                                .arg(scope),
                            args));
    }
}

// Goes through the document tables once and runs up to three checks on each, depending on the
// columns it has. Mismatches of amounts become a finding per table, added inside the loop and only
// when there are any. Missing entries and unposted documents are gathered over all tables and
// reported after it.
void AuditRun::documents() {
    Rows missing;
    // Counts every missing entry, while the list above stops at kSampleSize, so the message must
    // use this number and not the size of the list.
    qint64 missingCount = 0;
    qint64 unposted = 0;
    // Fetched once, before the loop. The text is put into the queries without adding values to
    // args, so it must not contain placeholders of its own.
    const QString openingAssets = openingAssetsExclusion();
    for (const DocumentTable& document : documentTables()) {
        const QString& table = document.table;
        if (!tableExists(table)) {
            continue;
        }
        // Assets the opening setup posted carry an opening entry of their own
        // and no amounts paid: they are neither unposted nor short of payment.
        const QString skipOpening = table == QLatin1String("assets") && !openingAssets.isEmpty()
                                        ? QStringLiteral(" AND d.id NOT IN (%1)").arg(openingAssets)
                                        : QString();
        if (columns(table).contains(QStringLiteral("is_posted"))) {
            // The values are collected in the order of the statement: the scope of the document,
            // the reference type inside the subquery, then the scope of the journal entries.
            QVariantList args;
            const QString scope = scopeClause(table, QStringLiteral("d"), args);
            args.append(document.referenceType);
            const QString entries =
                scopeClause(QStringLiteral("journal_entries"), QStringLiteral("je"), args);
            // The local variable hides the method of the same name, so the call needs this. The
            // query returns every document without a matching entry, posted or not, and the loop
            // below separates the two.
            const Rows rows =
                this->rows(QStringLiteral("SELECT d.id, d.is_posted FROM %1 d WHERE %2%3 AND NOT "
                                          "EXISTS (SELECT 1 FROM journal_entries je WHERE "
                                          "je.reference_type=? AND je.reference_id=d.id AND %4) "
                                          "ORDER BY d.id")
                               .arg(table, scope, skipOpening, entries),
                           args);
            for (const Row& row : rows) {
                // A document without an entry is an error only once it is marked as posted. Any
                // other value of is_posted makes it unposted, which leads to a warning. An
                // unposted document that does have an entry is not returned by the query and is
                // not counted.
                if (auditInt(row.value("is_posted")) != 1) {
                    ++unposted;
                    continue;
                }
                ++missingCount;
                if (missing.size() < kSampleSize) {
                    missing.append(Row{{"table", table},
                                       {"id", row.value("id")},
                                       {"reference_type", document.referenceType}});
                }
            }
        }
        // The due amount must equal the total less cash and bank, but not less than 0. A total of
        // 100 with 30 cash and 20 bank needs a due of 50, and one with 70 cash and 50 bank needs
        // 0. The calculated_due column shows the difference before that limit, here -20.
        if (hasColumns(table, {"total", "cash", "bank", "account_due"})) {
            QVariantList args;
            const QString scope = scopeClause(table, QStringLiteral("d"), args);
            args.append(kSqlMoreThanCent);
            const Sample found = sample(
                QStringLiteral(
                    "SELECT d.id, d.total, d.cash, d.bank, d.account_due, "
                    "COALESCE(d.total,0)-COALESCE(d.cash,0)-COALESCE(d.bank,0) AS calculated_due "
                    "FROM %1 d WHERE %2%3 AND ABS(MAX(COALESCE(d.total,0)-COALESCE(d.cash,0)-"
                    "COALESCE(d.bank,0),0)-COALESCE(d.account_due,0))>=? ORDER BY d.id")
                    .arg(table, scope, skipOpening),
                args);
            // Tables in order add nothing, so there is no passing finding for this check. The
            // table name is part of the code, which keeps the findings of different tables apart.
            if (found.count > 0) {
                addFinding({QStringLiteral("DUE_MISMATCH_") + table.toUpper(),
                            kDueMismatchTitle.arg(table),
                            kDueMismatchFound.arg(QString::number(found.count)),
                            AccountingAuditSeverity::failure, QVariant(), auditRows(found.rows)});
            }
        }
        const bool isReturn =
            table == QLatin1String("sales_returns") || table == QLatin1String("purchase_returns");
        // A return must be settled in full by its parts: 100 is covered by 40 in cash, 10 by bank
        // and 50 taken off the due. There is no lower limit here, so refunding more than the total
        // is reported as well.
        if (isReturn && hasColumns(table, {"total", "refund_cash", "refund_bank"})) {
            // The column is optional. Without it the query neither selects nor subtracts it, and
            // the refunds alone have to cover the total.
            const bool reduces = columns(table).contains(QStringLiteral("due_reduction"));
            QVariantList args;
            const QString scope = scopeClause(table, QStringLiteral("d"), args);
            args.append(kSqlMoreThanCent);
            const Sample found = sample(
                QStringLiteral("SELECT d.id, d.total, d.refund_cash, d.refund_bank%1 FROM %2 d "
                               "WHERE %3 AND ABS(COALESCE(d.total,0)-COALESCE(d.refund_cash,0)-"
                               "COALESCE(d.refund_bank,0)%4)>=? ORDER BY d.id")
                    .arg(reduces ? QStringLiteral(", d.due_reduction") : QString(), table, scope,
                         reduces ? QStringLiteral("-COALESCE(d.due_reduction,0)") : QString()),
                args);
            if (found.count > 0) {
                addFinding({QStringLiteral("RETURN_SETTLEMENT_MISMATCH_") + table.toUpper(),
                            kSettlementMismatchTitle.arg(table),
                            kSettlementMismatchFound.arg(QString::number(found.count)),
                            AccountingAuditSeverity::failure, QVariant(), auditRows(found.rows)});
            }
        }
    }
    // Both counts are written even when they are 0, and also when no document table exists.
    metadata.append(QStringLiteral("posted_documents_missing_entries"), missingCount);
    metadata.append(QStringLiteral("unposted_documents"), unposted);
    addFinding(
        {QStringLiteral("POSTED_DOCUMENTS_HAVE_ENTRIES"), kPostedDocumentsTitle,
         missingCount == 0 ? kPostedDocumentsNone
                           : kPostedDocumentsFound.arg(QString::number(missingCount)),
         missingCount == 0 ? AccountingAuditSeverity::pass : AccountingAuditSeverity::failure,
         QVariant(), auditRows(missing)});
    if (unposted > 0) {
        addFinding({QStringLiteral("UNPOSTED_DOCUMENTS"), kUnpostedDocumentsTitle,
                    kUnpostedDocumentsFound.arg(QString::number(unposted)),
                    AccountingAuditSeverity::warning, QVariant(), unposted});
    }
}

// Looks up the audited year, reports its status and then checks that the posted entries fall
// within its dates. Each early return leaves out the later checks, because they need what the
// earlier step was to supply.
void AuditRun::fiscalYear() {
    if (!tableExists(QStringLiteral("fiscal_years"))) {
        return;
    }
    // Both the year and the company must match, so a year that belongs to another company counts
    // as not found.
    const Rows found = rows(
        "SELECT id, name, start_date, end_date, status, is_active FROM fiscal_years "
        "WHERE id=? AND company_id=? LIMIT 1",
        {_fiscalYearId, _companyId});
    if (found.isEmpty()) {
        addFinding(
            {QStringLiteral("FISCAL_YEAR_NOT_FOUND"), kFiscalYearNotFoundTitle,
             kFiscalYearNotFound.arg(QString::number(_fiscalYearId), QString::number(_companyId)),
             AccountingAuditSeverity::failure});
        return;
    }
    const Row& year = found.first();
    metadata.append(QStringLiteral("fiscal_year"), auditRow(year));
    const QString start = toText(year.value("start_date")).trimmed();
    const QString end = toText(year.value("end_date")).trimmed();
    // The status is upper-cased before it is compared, so a stored "open" passes too. Any status
    // other than OPEN is reported as information and does not affect the overall result.
    const QString status = toText(year.value("status")).toUpper();
    const QVariant name = year.value("name");
    // A null name is replaced by the id of the year, so the message still says which year is
    // meant.
    const QString shownName = name.isNull() ? QString::number(_fiscalYearId) : toText(name);
    addFinding({QStringLiteral("FISCAL_YEAR_STATUS"), kFiscalYearStatusTitle,
                kFiscalYearStatus.arg(shownName, status, start, end),
                status == QLatin1String("OPEN") ? AccountingAuditSeverity::pass
                                                : AccountingAuditSeverity::info,
                QVariant(), status});
    // Without both dates there is no range to compare with, so the check of the entries is given
    // up. The status finding has already been added by then.
    if (start.isEmpty() || end.isEmpty()) {
        addFinding({QStringLiteral("FISCAL_YEAR_DATES_MISSING"), kFiscalYearDatesMissingTitle,
                    kFiscalYearDatesMissingDetails, AccountingAuditSeverity::failure});
        return;
    }
    QVariantList args;
    const QString scope =
        scopeClause(QStringLiteral("journal_entries"), QStringLiteral("je"), args);
    // The start is bound before the end, and both after the scope values, as they stand in the
    // statement.
    args << start << end;
    // Both end days belong to the year. date() drops the time, so an entry made late on the last
    // day is still inside. An entry with a null is_posted is treated as posted, and one marked as
    // unposted is ignored.
    countFinding(QStringLiteral("ENTRIES_INSIDE_FISCAL_YEAR"), kEntriesInsideYearTitle, {},
                 AccountingAuditSeverity::failure, kEntriesInsideYearNone, kEntriesInsideYearFound,
                 sample(QStringLiteral("SELECT je.id, je.date, je.reference_type, je.reference_id "
                                       "FROM journal_entries je WHERE %1 AND "
                                       "COALESCE(je.is_posted,1)=1 AND (date(je.date)<date(?) OR "
                                       "date(je.date)>date(?)) ORDER BY je.date, je.id")
                            .arg(scope),
                        args));
}

// Collects the repeated numbers of all document tables into one sample and reports them as a
// single finding. What is counted are repeated numbers and not documents: a number used by three
// invoices adds 1, and its row shows a total of 3.
void AuditRun::duplicateNumbers() {
    Sample all;
    for (const DocumentTable& document : documentTables()) {
        const QString& table = document.table;
        if (!tableExists(table) || !columns(table).contains(document.numberColumn)) {
            continue;
        }
        // Each branch numbers its own documents, so a number repeats only
        // within one branch.
        const bool byBranch = columns(table).contains(QStringLiteral("branch_id"));
        // The table name is the first value because its placeholder opens the SELECT. It comes
        // back as a column, so the rows of different tables can be told apart in the joint sample.
        QVariantList args{table};
        const QString scope = scopeClause(table, {}, args);
        // The branch prefix goes into the selection, the grouping and the order alike, so the
        // three agree with or without that column. Null numbers are excluded, since grouping would
        // treat all documents without a number as copies of one.
        const Rows found = rows(
            QStringLiteral("SELECT ? AS \"table\", %1%2 AS document_number, COUNT(*) AS total "
                           "FROM %3 WHERE %4 AND %2 IS NOT NULL GROUP BY %1%2 HAVING COUNT(*)>1 "
                           "ORDER BY %1%2")
                .arg(byBranch ? QStringLiteral("branch_id, ") : QString(), document.numberColumn,
                     table, scope),
            args);
        // The count takes in all groups found, while the rows stop at kSampleSize across all
        // tables together. Tables early in the list therefore fill the sample first.
        all.count += found.size();
        for (const Row& row : found) {
            if (all.rows.size() < kSampleSize) {
                all.rows.append(row);
            }
        }
    }
    countFinding(QStringLiteral("UNIQUE_DOCUMENT_NUMBERS"), kUniqueNumbersTitle,
                 QStringLiteral("duplicate_document_numbers"), AccountingAuditSeverity::failure,
                 kUniqueNumbersNone, kUniqueNumbersFound, all);
}

// Adds no finding at all when there is no items table or it has no quantity column, so the absence
// of this check in a report is not a pass.
void AuditRun::inventoryControls() {
    if (!tableExists(QStringLiteral("items")) ||
        !columns(QStringLiteral("items")).contains(QStringLiteral("quantity"))) {
        return;
    }
    QVariantList args;
    const QString scope = scopeClause(QStringLiteral("items"), {}, args, false);
    // The limit is a constant and not a plain zero in the SQL. An item counts as negative only
    // when its quantity is below that limit, and a null quantity does not match.
    args.append(kAuditNegativeQuantity);
    // Sorting by quantity puts the largest shortages at the head of the list, with the id deciding
    // between equal ones.
    countFinding(QStringLiteral("NO_NEGATIVE_INVENTORY"), kNegativeInventoryTitle,
                 QStringLiteral("negative_inventory_items"), AccountingAuditSeverity::warning,
                 kNegativeInventoryNone, kNegativeInventoryFound,
                 sample(QStringLiteral("SELECT id, name, quantity FROM items WHERE %1 AND "
                                       "quantity<? ORDER BY quantity, id")
                            .arg(scope),
                        args));
}

// Compares the cash and bank amounts written on each sales and purchase invoice with the payments
// recorded for it. It needs all four payment columns, and without them the check is left out and
// no finding is added.
void AuditRun::paymentRecords() {
    const QString payments = QStringLiteral("payments");
    if (!tableExists(payments) ||
        !hasColumns(payments, {"reference_type", "reference_id", "method", "amount"})) {
        return;
    }
    // Builds one placeholder per word, so three words give "?,?,?". The number of values appended
    // below must match it, which holds because both come from the same word lists.
    const auto wordMarks = [](const QStringList& words) {
        QStringList list;
        list.fill(QStringLiteral("?"), words.size());
        return list.join(QLatin1Char(','));
    };
    Sample all;
    // Relies on the first two entries of the list being the sales and purchase invoices.
    for (const DocumentTable& document : documentTables().mid(0, 2)) {
        const QString& table = document.table;
        if (!tableExists(table) || !hasColumns(table, {"cash", "bank"})) {
            continue;
        }
        // Nothing but the order ties these values to the statement: table name, cash words, bank
        // words, reference type, payment scope, document scope and the bound twice. A change to
        // the SQL has to be repeated here.
        QVariantList args{table};
        for (const QString& word : kCashMethodWords) {
            args.append(word);
        }
        for (const QString& word : kBankMethodWords) {
            args.append(word);
        }
        args.append(document.referenceType);
        const QString paymentScope = scopeClause(payments, QStringLiteral("p"), args);
        const QString scope = scopeClause(table, QStringLiteral("d"), args);
        args << kSqlMoreThanCent << kSqlMoreThanCent;
        // The payments are summed per document first, so the documents are
        // met once each instead of every payment being searched per document.
        const Rows found = rows(
            QStringLiteral(
                "SELECT ? AS \"table\", d.id, d.cash AS document_cash, d.bank AS document_bank, "
                "COALESCE(pay.cash,0) AS payment_cash, COALESCE(pay.bank,0) AS payment_bank "
                "FROM %1 d LEFT JOIN (SELECT p.reference_id AS document_id, "
                "SUM(CASE WHEN LOWER(COALESCE(p.method,'')) IN (%2) THEN COALESCE(p.amount,0) "
                "ELSE 0 END) AS cash, "
                "SUM(CASE WHEN LOWER(COALESCE(p.method,'')) IN (%3) THEN COALESCE(p.amount,0) "
                "ELSE 0 END) AS bank FROM payments p "
                "WHERE UPPER(COALESCE(p.reference_type,''))=? AND %4 GROUP BY p.reference_id) pay "
                "ON pay.document_id=d.id WHERE %5 AND (ABS(COALESCE(d.cash,0)-"
                "COALESCE(pay.cash,0))>=? OR ABS(COALESCE(d.bank,0)-COALESCE(pay.bank,0))>=?) "
                "ORDER BY d.id")
                .arg(table, wordMarks(kCashMethodWords), wordMarks(kBankMethodWords), paymentScope,
                     scope),
            args);
        // An invoice that differs in both cash and bank is one row and adds 1.
        all.count += found.size();
        for (const Row& row : found) {
            if (all.rows.size() < kSampleSize) {
                all.rows.append(row);
            }
        }
    }
    countFinding(QStringLiteral("PAYMENT_RECORDS_MATCH"), kPaymentRecordsTitle,
                 QStringLiteral("payment_record_mismatches"), AccountingAuditSeverity::warning,
                 kPaymentRecordsNone, kPaymentRecordsFound, all);
}

}  // namespace wexa::audit
