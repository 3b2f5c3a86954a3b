#pragma once

#include <functional>

#include "context/app_settings_service.h"
#include "records/document_numbers.h"
#include "records/table_definition.h"
#include "support/row.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>

namespace wexa {

class Transaction;

// Paging, order and search of a list.
struct ListOptions {
    int limit = 500;
    int offset = 0;
    // A list of columns, each optionally followed by ASC or DESC; empty gives
    // "id DESC" when the table has an id, else its first column.
    QString orderBy;
    QString search;
};

// Table-driven reads and writes of the registered tables, within the current
// company, fiscal year and branch. Every write is guarded (generated
// accounting tables, the vendor's company tables, the users' own tables, the
// table's module permission, rows of another branch, posted documents,
// accounts still in use), takes caller keys only when they are columns of the
// table, sets the system-controlled fields itself, and is queued for
// synchronisation after it committed. Holds no state but a cache of table
// columns; inserted documents are posted through the installed posting hook.
class GenericRepository {
public:
    static GenericRepository& instance();

    Rows list(const TableDefinition& definition, const ListOptions& options = {}) const;
    // At most 1000 rows from the offset, newest first, whose day (the first of
    // date, created_at, action_at; dates and date-times alike) lies between the
    // two YYYY-MM-DD days, both included; posted 0 or 1 filters on is_posted.
    Rows listByDateRange(const TableDefinition& definition, const QString& from, const QString& to,
                         int offset = 0, std::optional<int> posted = std::nullopt) const;
    // The new row's id. An inserted voucher, expense voucher or asset is posted
    // through the hook in the same transaction. Its document number is settled
    // inside that transaction: a missing one, or one another row of the same
    // type and scope already holds (another window or process saved first),
    // becomes the next free number, and `storedNumber` receives the number
    // stored, for the caller to show.
    qint64 insert(const TableDefinition& definition, const Row& values,
                  qint64* storedNumber = nullptr) const;
    // The same, with `alongside` run in the insert's transaction with the new
    // id, so the row and what belongs to it are committed together or not at all.
    qint64 insert(const TableDefinition& definition, const Row& values,
                  const std::function<void(Transaction&, qint64)>& alongside) const;
    // The insert's checks (table, create permission, columns, company, year,
    // parties, dates, system fields, branch, document number) and the row
    // itself, in the caller's transaction and the context it read: for a
    // service that writes a document beside others and posts and queues it
    // itself. Nothing is posted or queued here. `row` becomes what was stored.
    qint64 insertTx(Transaction& tx, const TableDefinition& definition, Row& row,
                    const CompanyContext& context) const;
    // The number of rows changed, 0 or 1. A row of another company or fiscal
    // year (or branch) is refused as update and remove refuse it.
    int update(const TableDefinition& definition, qint64 id, const Row& values) const;
    // The number of rows deleted, 0 or 1 (`delete` is a C++ keyword).
    int remove(const TableDefinition& definition, qint64 id) const;

    // MAX(column)+1 within the current scope of a registered table; at least 1.
    qint64 nextNumber(const QString& table, const QString& column) const;
    // The same, read inside the writer's transaction that stores the number,
    // so two saves can never take the same one.
    qint64 nextNumberTx(Transaction& tx, const QString& table, const QString& column,
                        const CompanyContext& context) const;
    // The next voucher_number of that voucher type (RECEIPT or PAYMENT).
    qint64 nextVoucherNumber(const QString& voucherType) const;

private:
    GenericRepository() = default;

    struct Scope {
        QStringList conditions;
        QVariantList args;
    };
    Scope scope(const TableDefinition& definition, const CompanyContext& context) const;
    // With the branch given, for a caller inside a transaction.
    Scope scope(const TableDefinition& definition, const CompanyContext& context,
                const QString& branchId) const;
    // Where `column` of the table counts: its branch, company and year.
    NumberScope numberScope(const TableDefinition& definition, const QString& column,
                            const CompanyContext& context, const QString& branchId) const;
    // The table's real columns.
    QStringList tableColumns(const QString& table) const;
    // The caller's values with each key spelt as its column; refuses keys that
    // are not columns of the table, and repeated keys.
    Row checkedValues(const QString& table, const Row& values) const;
    // Refuses a stored row outside the current company or fiscal year.
    void checkRowInContext(const TableDefinition& definition, qint64 id) const;
    // The insert's checks and system fields; the branch is asked for only
    // after the checks, and only for a branch-scoped table.
    Row preparedInsert(const TableDefinition& definition, const Row& values,
                       const CompanyContext& context,
                       const std::function<QString()>& branchId) const;
    void checkExistingRow(const TableDefinition& definition, qint64 id, const Row* newValues,
                          bool deleting) const;
    qint64 insertRow(const TableDefinition& definition, const Row& values, qint64* storedNumber,
                     const std::function<void(Transaction&, qint64)>& alongside) const;
    // Settles the document number of a numbered table's new row (see insert).
    void settleNumberTx(Transaction& tx, const TableDefinition& definition,
                        const CompanyContext& context, Row& row) const;
    void stampSystemFields(const TableDefinition& definition, Row& values, bool inserting) const;
};

}  // namespace wexa
