#pragma once

#include "catalogue/xlsx_reader.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace wexa {

class Transaction;

enum class ItemImportStatus { newItem, matchedExact, needsReview, duplicateInFile, invalid };
enum class ItemImportDecision { pending, create, link, skip };

// One item row of the workbook as the analysis classified it. Mutable: the
// import screen records the user's decision in it.
struct ItemImportPreviewRow {
    int sourceRow = 0;  // 1-based worksheet row
    QString rawName;
    QString normalizedName;
    QString barcode;
    std::optional<double> requestedQuantity;
    ItemImportStatus status = ItemImportStatus::newItem;
    ItemImportDecision decision = ItemImportDecision::pending;
    std::optional<qint64> matchedItemId;
    QString matchedItemName;
    std::optional<qint64> suggestedItemId;
    QString suggestedItemName;
    double score = 0;
    QString note;
    // False for a row that matched two or more existing items: creating it
    // would meet those items again at commit and stop the whole import, so
    // the screen offers only to link or skip it.
    bool canCreate = true;
};

struct ItemImportPreview {
    QString fileName;
    QString fileHash;  // SHA-256 of the bytes, lower-case hexadecimal
    QString sheetName;
    int headerRow = 0;  // 1-based
    QList<ItemImportPreviewRow> rows;
    bool alreadyCommitted = false;
    std::optional<QString> committedAt;

    int newCount() const { return countStatus(ItemImportStatus::newItem); }
    int matchedCount() const { return countStatus(ItemImportStatus::matchedExact); }
    int reviewCount() const { return countStatus(ItemImportStatus::needsReview); }
    int duplicateCount() const { return countStatus(ItemImportStatus::duplicateInFile); }
    // Rows to review whose decision is still pending.
    int unresolvedCount() const;

private:
    int countStatus(ItemImportStatus status) const;
};

struct ItemImportExistingItem {
    qint64 id = 0;
    QString name;
    QString barcode;
    QString normalizedAlias;  // matching identity of the name or alias
    QString localUuid;
};

struct ItemImportStore {
    qint64 id = 0;
    QString name;

    bool operator==(const ItemImportStore&) const = default;
};

// What a commit did, by row: items created, rows linked to an existing item
// (those deduplicated at commit included), rows skipped, and rows meant to
// create an item that met an item of the same identity, barcode or identity
// hash at commit time and were linked to it instead.
struct ItemImportCommitResult {
    int created = 0;
    int linked = 0;
    int skipped = 0;
    int dedupAtCommit = 0;

    bool operator==(const ItemImportCommitResult&) const = default;
};

// The ledger, document and stock totals an import must leave as they were:
// "count:<table>" of six tables and "inventory_quantity_sum".
using AccountingGuardSnapshot = QMap<QString, double>;

// Turns an Excel item catalogue into a preview of item cards for the current
// company: finds the item table, cleans every name into a matching identity
// and classifies each row against the company's items and earlier import
// aliases. Writes nothing but its own tables' schema.
class ItemExcelImportService {
public:
    static ItemExcelImportService& instance();

    // Creates the three import tables and their indexes when missing.
    void ensureSchema() const;

    // Decodes and analyses a workbook. Throws UserError with an Arabic
    // sentence (empty file, unreadable workbook, no item-name column in the
    // first 40 rows of any sheet, no item row after the header).
    ItemImportPreview analyzeBytes(const QByteArray& bytes, const QString& fileName) const;
    // The analysis of an already decoded workbook whose bytes hash to fileHash.
    ItemImportPreview analyzeWorkbook(const XlsxWorkbook& workbook, const QString& fileName,
                                      const QString& fileHash) const;

    // Writes a reviewed preview into the current company in one transaction:
    // creates the new item cards (no stock, no cost, no price), links the other
    // rows, keeps every name as an alias of its item and records the batch with
    // one audit row per preview row. Requires inventory.create of the signed-in
    // user, who must be the acting user and is recorded as the committer.
    // Anything that would move a ledger, document or stock total rolls the
    // whole import back with a StateError; every other refusal is a UserError
    // naming the row, and nothing is left of the import.
    ItemImportCommitResult commit(const ItemImportPreview& preview, qint64 storeId,
                                  qint64 actingUserId) const;

    // Up to 100 items of the current company whose name holds the first
    // token of the query's identity or whose barcode holds the query.
    QList<ItemImportExistingItem> searchExistingItems(const QString& query) const;
    // The current company's stores, by id; a store without a name is "المخزن".
    QList<ItemImportStore> listStores() const;

    // The matching identity of a name or header: lower case, ASCII digits for
    // Arabic-Indic ones, separators and symbols folded into single blanks.
    static QString normalizeIdentity(const QString& text);
    // "itm_" and 32 hexadecimal characters, stable for a company and identity.
    static QString identityHash(qint64 companyId, const QString& identity);
    // Similarity of two identities: 2·|A∩B| / (|A|+|B|) over their distinct tokens.
    static double tokenDice(const QString& a, const QString& b);

    // The guard totals, read inside the commit's transaction; an unreadable
    // total counts as 0.
    static AccountingGuardSnapshot accountingGuardSnapshotTx(Transaction& tx);
    // Same keys, each pair of values within 0.000001.
    static bool sameAccountingGuard(const AccountingGuardSnapshot& before,
                                    const AccountingGuardSnapshot& after);

private:
    ItemExcelImportService() = default;
};

}  // namespace wexa
