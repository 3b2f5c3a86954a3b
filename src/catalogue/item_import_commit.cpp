// The commit of a reviewed item catalogue and its accounting guard.

#include "access/authorization_guard.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/item_excel_import_service.h"
#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "db/table_facts.h"
#include "ledger/accounting_service.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QCryptographicHash>
#include <QHash>

#include <cmath>
#include <optional>

namespace wexa {

namespace {

const QString kInventoryCreate = QStringLiteral("inventory.create");
// These four texts are stored in the decision column of the audit rows, so a changed spelling
// would no longer match the rows already written. They record what the commit did, which can
// differ from the decision held in the preview.
const QString kDecisionSkip = QStringLiteral("SKIP");
const QString kDecisionLink = QStringLiteral("LINK");
const QString kDecisionDedup = QStringLiteral("LINK_DEDUP_AT_COMMIT");
const QString kDecisionCreate = QStringLiteral("CREATE");

// Tables whose row count an item import must never change, in guard order.
constexpr double kGuardTolerance = kJournalLineTolerance;

// Hashes the company id, a bar and the file hash, then keeps the first 24 hexadecimal characters.
// Company 7 with file hash "ab12" hashes "7|ab12", so a file keeps one batch id within a company
// and gets another id in a different one.
QString batchIdOf(qint64 companyId, const QString& fileHash) {
    const QByteArray source = QByteArray::number(companyId) + '|' + fileHash.toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(source, QCryptographicHash::Sha256).toHex().left(24));
}

// Keeps the ids in the order they were first seen. The commit decides by the size of such a list,
// so an item found by two routes must count once.
void addDistinct(QList<qint64>& ids, qint64 id) {
    if (!ids.contains(id)) {
        ids.append(id);
    }
}

// The company's items and aliases as the commit sees them, grown by the items
// it creates so that later rows of the same workbook find them.
struct CommitTables {
    // A list, because several items may share one identity through their names or aliases; such a
    // tie has to stay visible to the commit.
    QHash<QString, QList<qint64>> byIdentity;
    QHash<QString, QList<qint64>> byBarcode;
    // Holds one id per identity hash; a later item with the same hash replaces the earlier one.
    QHash<QString, qint64> byUuid;

    // An empty barcode or hash means the item has none and is not indexed. Otherwise all items
    // without a barcode would gather under one key.
    void add(qint64 id, const QString& identity, const QString& barcode, const QString& uuid) {
        addDistinct(byIdentity[identity], id);
        if (!barcode.isEmpty()) {
            addDistinct(byBarcode[barcode], id);
        }
        if (!uuid.isEmpty()) {
            byUuid.insert(uuid, id);
        }
    }

    // Joins the matches by identity, barcode and hash into one list without repeats. If the name
    // and the barcode both lead to item 5, the result is [5]; if the name leads to 5 and the
    // barcode to 9, it is [5, 9], which the commit refuses as ambiguous.
    QList<qint64> candidates(const QString& identity, const QString& barcode,
                             const QString& uuid) const {
        QList<qint64> ids;
        for (qint64 id : byIdentity.value(identity)) {
            addDistinct(ids, id);
        }
        if (!barcode.isEmpty()) {
            for (qint64 id : byBarcode.value(barcode)) {
                addDistinct(ids, id);
            }
        }
        const auto uuidMatch = byUuid.constFind(uuid);
        if (uuidMatch != byUuid.constEnd()) {
            addDistinct(ids, *uuidMatch);
        }
        return ids;
    }
};

// Reads within the commit's transaction, so items added since the preview was analysed are found
// too. Rows without a company count as company 1's: the second placeholder also receives the
// company id, and the NULL branch holds only when that id is 1.
CommitTables loadCommitTables(Transaction& tx, qint64 companyId) {
    CommitTables tables;
    const Rows items = tx.rawQuery(
        "SELECT id, name, COALESCE(barcode,'') AS barcode, COALESCE(local_uuid,'') AS local_uuid "
        "FROM items WHERE company_id=? OR (company_id IS NULL AND ?=1)",
        {companyId, companyId});
    for (const Row& item : items) {
        const qint64 id = toInt(item.value("id"));
        const QString identity =
            ItemExcelImportService::normalizeIdentity(toText(item.value("name")));
        // An item whose name normalizes to nothing is left out entirely, its barcode and hash
        // included.
        if (id < 1 || identity.isEmpty()) {
            continue;
        }
        tables.add(id, identity, toText(item.value("barcode")).trimmed(),
                   toText(item.value("local_uuid")).trimmed());
    }
    const Rows aliases =
        tx.rawQuery("SELECT normalized_alias, item_id FROM item_import_aliases WHERE company_id=?",
                    {companyId});
    for (const Row& alias : aliases) {
        const QString identity = toText(alias.value("normalized_alias")).trimmed();
        const qint64 id = toInt(alias.value("item_id"));
        if (!identity.isEmpty() && id > 0) {
            // An alias brings neither barcode nor hash, so it only extends the identity index. It
            // often repeats the item's own name, hence the distinct add.
            addDistinct(tables.byIdentity[identity], id);
        }
    }
    return tables;
}

// An empty text becomes a null QVariant, so the column receives NULL instead of an empty string.
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The caller passes a matched id for a linked row, a created id for a new item and neither for a
// skipped row. The row belongs to the commit's transaction and disappears with it on a rollback.
void insertAuditRow(Transaction& tx, const QString& batchId, const QString& decision,
                    const ItemImportPreviewRow& row, std::optional<qint64> matchedItemId,
                    std::optional<qint64> createdItemId) {
    tx.rawInsert(
        "INSERT INTO item_import_rows (batch_id, source_row, raw_name, normalized_name, barcode, "
        "requested_quantity, decision, matched_item_id, created_item_id, note) "
        "VALUES (?,?,?,?,?,?,?,?,?,?)",
        {batchId, row.sourceRow, row.rawName, row.normalizedName, textOrNull(row.barcode),
         row.requestedQuantity ? QVariant(*row.requestedQuantity) : QVariant(), decision,
         matchedItemId ? QVariant(*matchedItemId) : QVariant(),
         createdItemId ? QVariant(*createdItemId) : QVariant(), row.note});
}

QString rowFailure(int sourceRow, const QString& message) {
    return message.arg(QString::number(sourceRow));
}

}  // namespace

// The totals cover the whole database, not just the current company, so a change to another
// company's rows shows up as well. Table names cannot be bound as parameters, which is why they
// are joined into the SQL text.
AccountingGuardSnapshot ItemExcelImportService::accountingGuardSnapshotTx(Transaction& tx) {
    AccountingGuardSnapshot snapshot;
    for (const QString& name : importGuardedTables()) {
        // A table this database never had holds no rows.
        const bool exists = tx.tableExists(name);
        const double count =
            exists ? toDouble(tx.scalar(QStringLiteral("SELECT COUNT(*) AS c FROM ") + name)) : 0;
        snapshot.insert(QStringLiteral("count:") + name, count);
    }
    snapshot.insert(QStringLiteral("inventory_quantity_sum"),
                    toDouble(tx.scalar("SELECT COALESCE(SUM(quantity),0) AS q FROM items")));
    return snapshot;
}

bool ItemExcelImportService::sameAccountingGuard(const AccountingGuardSnapshot& before,
                                                 const AccountingGuardSnapshot& after) {
    // With equal sizes, finding every key of the first snapshot in the second is enough to prove
    // that the key sets are the same.
    if (before.size() != after.size()) {
        return false;
    }
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        const auto other = after.constFind(it.key());
        // The comparison is negated so that a NaN difference counts as a change; a plain "greater
        // than" test would let it pass. A count going from 12 to 13 differs by 1 and fails, while
        // floating-point noise in the quantity sum stays within the tolerance.
        if (other == after.constEnd() || !(std::fabs(*other - it.value()) <= kGuardTolerance)) {
            return false;
        }
    }
    return true;
}

// Checks the user and the preview first, then does the import in one transaction: guard totals,
// batch row, one pass over the rows, guard totals again. On success created, linked and skipped
// add up to the number of preview rows; dedupAtCommit is a part of linked.
ItemImportCommitResult ItemExcelImportService::commit(const ItemImportPreview& preview,
                                                      qint64 storeId, qint64 actingUserId) const {
    // Checked before anything is written, the import tables' schema included.
    // The committer recorded is the signed-in user, never an id handed in.
    const AppUser user = AuthorizationGuard::require(kInventoryCreate, actingUserId);
    // The queries below need the import tables. This runs before the transaction opens, so a
    // refused import does not take the schema with it.
    ensureSchema();
    if (preview.alreadyCommitted) {
        throw UserError(catalogue_text::kAlreadyCommitted);
    }
    // Counts only rows marked for review. A pending row of another status gets past this and is
    // refused in the loop below.
    if (const int unresolved = preview.unresolvedCount(); unresolved > 0) {
        throw UserError(catalogue_text::kUnresolved.arg(QString::number(unresolved)));
    }
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const qint64 companyId = context.companyId;
    const QString batchId = batchIdOf(companyId, preview.fileHash);

    return AppDatabase::instance().db().transaction([&](Transaction& tx) {
        // The preview's own flag dates from its analysis; this query catches a commit of the same
        // file made since then.
        if (!tx.rawQuery("SELECT id FROM item_import_batches WHERE company_id=? AND file_hash=? "
                         "AND status='COMMITTED' LIMIT 1",
                         {companyId, preview.fileHash})
                 .isEmpty()) {
            throw UserError(catalogue_text::kCommittedMeanwhile);
        }
        if (tx.rawQuery("SELECT id FROM stores WHERE id=? AND (company_id=? OR (company_id IS NULL "
                        "AND ?=1)) LIMIT 1",
                        {storeId, companyId, companyId})
                .isEmpty()) {
            throw UserError(catalogue_text::kStoreNotInCompany);
        }
        // Must come before the first write of the transaction, the default accounts included, so
        // that the final comparison covers everything done here.
        const AccountingGuardSnapshot before = accountingGuardSnapshotTx(tx);
        const DefaultAccounts accounts =
            AccountingService::instance().ensureDefaultAccountsTx(tx, context);
        const qint64 inventoryAccount = accounts[QStringLiteral("inventory")];
        const qint64 cogsAccount = accounts[QStringLiteral("cogs")];
        const qint64 revenueAccount = accounts[QStringLiteral("sales_rev")];

        // One stamp serves the batch, its items and its aliases, so the whole import carries the
        // same time.
        const QString now = nowStamp();
        // The status is COMMITTED from the start because the row lasts only if the transaction
        // succeeds. After a failure it is gone, and the same file can be imported again.
        tx.rawInsert(
            "INSERT INTO item_import_batches (id, company_id, file_hash, file_name, sheet_name, "
            "header_row, total_rows, created_by, created_at, committed_at, status) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,'COMMITTED')",
            {batchId, companyId, preview.fileHash, preview.fileName, preview.sheetName,
             preview.headerRow, static_cast<int>(preview.rows.size()), user.id, now, now});

        CommitTables tables = loadCommitTables(tx, companyId);
        ItemImportCommitResult result;
        // Row order matters, since an item created by one row is a candidate for the rows after
        // it. If rows 5 and 8 both create the same new identity, row 5 inserts the item and row 8
        // links to it: created 1, linked 1, dedupAtCommit 1.
        for (const ItemImportPreviewRow& row : preview.rows) {
            const int n = row.sourceRow;
            // The preview's reader keeps quantities finite; a preview built
            // elsewhere, or a slip of a barcode into the quantity column, is
            // refused here before its audit row holds it.
            if (row.requestedQuantity && !isSaneQuantity(*row.requestedQuantity)) {
                // Skipped rows are held to this bound too, as their audit row also stores the
                // quantity. The quantity goes nowhere else; new items start at zero.
                throw UserError(catalogue_text::kRowBeyondBound.arg(
                    QString::number(n), support_text::kQuantityBeyondBound));
            }
            qint64 itemId = 0;
            QString decision;
            switch (row.decision) {
                case ItemImportDecision::pending:
                    throw UserError(rowFailure(n, catalogue_text::kRowPending));
                case ItemImportDecision::skip:
                    // The continue below bypasses the alias insert, so a skipped name is not
                    // remembered for any item.
                    insertAuditRow(tx, batchId, kDecisionSkip, row, std::nullopt, std::nullopt);
                    ++result.skipped;
                    continue;
                case ItemImportDecision::link: {
                    // A firm match takes precedence over a suggestion. With neither, the id is 0
                    // and the row is refused.
                    itemId =
                        row.matchedItemId ? *row.matchedItemId : row.suggestedItemId.value_or(0);
                    if (itemId < 1) {
                        throw UserError(rowFailure(n, catalogue_text::kRowNoLink));
                    }
                    // The item may have been removed since the analysis, or the preview may name
                    // one of another company, so the id is looked up again.
                    if (tx.rawQuery("SELECT id FROM items WHERE id=? AND (company_id=? OR "
                                    "(company_id IS NULL AND ?=1)) LIMIT 1",
                                    {itemId, companyId, companyId})
                            .isEmpty()) {
                        throw UserError(rowFailure(n, catalogue_text::kRowLinkGone));
                    }
                    decision = kDecisionLink;
                    ++result.linked;
                    break;
                }
                case ItemImportDecision::create: {
                    // The hash is stored as the new item's local_uuid. A later import of the same
                    // identity can therefore find the item even after it has been renamed.
                    const QString uuid = identityHash(companyId, row.normalizedName);
                    const QList<qint64> candidates =
                        tables.candidates(row.normalizedName, row.barcode, uuid);
                    // Choosing one of several items would be a guess, so the whole import stops
                    // and names the row.
                    if (candidates.size() > 1) {
                        throw UserError(rowFailure(n, catalogue_text::kRowSeveralMatches));
                    }
                    if (candidates.size() == 1) {
                        itemId = candidates.first();
                        decision = kDecisionDedup;
                        ++result.linked;
                        ++result.dedupAtCommit;
                        break;
                    }
                    // Prices and quantity are written as zero, which leaves the guarded quantity
                    // sum unchanged. The cost of goods account goes into expense_account_id, and
                    // the notes keep the file name and worksheet row.
                    itemId = tx.rawInsert(
                        "INSERT INTO items (name, category, item_type, barcode, purchase_price, "
                        "sale_price, quantity, pieces_per_carton, purchase_unit_name, store_id, "
                        "inventory_account_id, expense_account_id, revenue_account_id, is_active, "
                        "notes, company_id, local_uuid, server_id, sync_status, sync_error, "
                        "updated_at) VALUES (?,?,'SALE',?,0.0,0.0,0.0,1,?,?,?,?,?,1,?,?,?,NULL,"
                        "'pending',NULL,?)",
                        {row.rawName.trimmed(), catalogue_text::kImportedCategory,
                         textOrNull(row.barcode), shared_text::kPieceUnit, storeId,
                         inventoryAccount, cogsAccount, revenueAccount,
                         catalogue_text::kImportedNotes.arg(preview.fileName, QString::number(n)),
                         companyId, uuid, now});
                    if (itemId < 1) {
                        throw UserError(catalogue_text::kCreateFailed.arg(QString::number(n)));
                    }
                    // Without this, a later row with the same identity or barcode would create a
                    // second item.
                    tables.add(itemId, row.normalizedName, row.barcode, uuid);
                    decision = kDecisionCreate;
                    ++result.created;
                    break;
                }
            }
            if (itemId < 1) {
                throw UserError(catalogue_text::kNoItemForRow.arg(QString::number(n)));
            }
            // OR IGNORE lets a name that already has an alias entry under a uniqueness rule pass
            // without an error, leaving the existing entry as it was.
            tx.rawInsert(
                "INSERT OR IGNORE INTO item_import_aliases (company_id, item_id, alias, "
                "normalized_alias, source, created_at) "
                "VALUES (?,?,?,?,'EXCEL_ITEM_CATALOG',?)",
                {companyId, itemId, row.rawName, row.normalizedName, now});
            // A row deduplicated at commit is not a creation, so its item id goes into the matched
            // column.
            const bool created = decision == kDecisionCreate;
            insertAuditRow(tx, batchId, decision, row,
                           created ? std::nullopt : std::optional<qint64>(itemId),
                           created ? std::optional<qint64>(itemId) : std::nullopt);
        }

        // Compared after the last write and inside the transaction, so throwing here still undoes
        // the batch, items, aliases and audit rows together.
        if (!sameAccountingGuard(before, accountingGuardSnapshotTx(tx))) {
            throw StateError(catalogue_text::kGuardTripped);
        }
        return result;
    });
}

}  // namespace wexa
