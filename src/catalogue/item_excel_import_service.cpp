/*
 * Turns the bytes of an Excel workbook into a preview that proposes, for each named row, to link
 * it to a known item, create a new one, skip it or have it reviewed. analyzeBytes hashes the file
 * and reads the needed columns; analyzeWorkbook then finds the header, loads the company's items
 * and aliases once and judges the rows in order. Headers, item names and row names are all
 * compared in the form normalizeIdentity gives, so that function decides what counts as equal. The
 * analysis creates its tables when they are missing but writes no items and no import rows.
 */
#include "catalogue/item_excel_import_service.h"

#include "catalogue/catalogue_texts.h"
#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace wexa {

namespace {

// Row indexes count from 0, so a header is looked for in rows 1 to 40 as Excel shows them.
constexpr int kHeaderSearchRows = 40;
constexpr int kSearchLimit = 100;
// The lowest tokenDice score that asks for a review. Five words against four of the same give 8/9,
// about 0.889, and are reviewed; four against three give 6/7, about 0.857, and count as a new
// item.
constexpr double kReviewSimilarity = 0.88;

// An identity has single blanks and none at its ends, so the text before the first blank is a
// whole word. A one-word identity is returned as it is.
QString firstToken(const QString& identity) {
    const qsizetype space = identity.indexOf(QLatin1Char(' '));
    return space < 0 ? identity : identity.left(space);
}

bool inList(const QStringList& headers, const QString& identity) {
    for (const QString& header : headers) {
        // The header texts are folded like the cell, so a cell "Item  Name:" becomes "item name"
        // and matches. An entry can thus be written in its natural spelling.
        if (ItemExcelImportService::normalizeIdentity(header) == identity) {
            return true;
        }
    }
    return false;
}

// Where the table starts and which columns matter. The sheet pointer leads into the workbook that
// was searched and is valid only as long as that workbook lives and its sheets stay in place.
struct DetectedSheet {
    const XlsxSheet* sheet = nullptr;
    int headerRowIndex = 0;
    int nameColumn = 0;
    std::optional<int> barcodeColumn;
    std::optional<int> quantityColumn;
};

// The first row with a name heading is the header. Barcode and quantity headings are optional and
// count only when they stand in that same row.
std::optional<DetectedSheet> detectHeader(const XlsxSheet& sheet) {
    for (const XlsxRow& row : sheet.rows) {
        // Stops at the first row past the limit instead of skipping it, which relies on rows
        // coming in ascending order.
        if (row.index >= kHeaderSearchRows) {
            break;
        }
        std::optional<int> name;
        std::optional<int> barcode;
        std::optional<int> quantity;
        // Cells come by ascending column, so the last match of a set wins.
        for (const XlsxCell& cell : row.cells) {
            const QString identity = ItemExcelImportService::normalizeIdentity(cell.text());
            if (inList(catalogue_text::kNameHeaders, identity)) {
                name = cell.column;
            } else if (inList(catalogue_text::kBarcodeHeaders, identity)) {
                barcode = cell.column;
            } else if (inList(catalogue_text::kQuantityHeaders, identity)) {
                quantity = cell.column;
            }
        }
        // A row with a barcode or quantity heading but no name heading is passed over, and its
        // columns are forgotten.
        if (name) {
            return DetectedSheet{&sheet, row.index, *name, barcode, quantity};
        }
    }
    return std::nullopt;
}

// Sheets are tried in workbook order and the first with a header wins; later sheets are not
// imported even if they hold a table too.
std::optional<DetectedSheet> detectSheet(const XlsxWorkbook& workbook) {
    for (const XlsxSheet& sheet : workbook.sheets) {
        if (std::optional<DetectedSheet> detected = detectHeader(sheet)) {
            return detected;
        }
    }
    return std::nullopt;
}

// Reads only the columns the import uses: the header rows whole, then the
// name, barcode and quantity columns of the first sheet that has a header.
// A wide workbook then costs memory for three columns, not for all of them.
XlsxWorkbook readImportColumns(const QByteArray& bytes) {
    std::optional<DetectedSheet> chosen;
    // The name is kept apart because the sheet passed to the callback need not exist after it
    // returns. For the same reason the pointer inside `chosen` is not followed later.
    QString chosenSheet;
    QSet<QString> filtered;  // the sheets whose later rows were filtered
    XlsxColumnChoice choice;
    choice.wholeRows = kHeaderSearchRows;
    // Gets the first rows of a sheet and answers with the columns to keep from its later rows. The
    // first sheet with a header gets up to three columns; a sheet without one, or any sheet after
    // the chosen one, gets an empty list.
    choice.choose = [&](const XlsxSheet& head) {
        std::vector<int> columns;
        filtered.insert(head.name);
        const std::optional<DetectedSheet> detected = chosen ? std::nullopt : detectHeader(head);
        if (detected) {
            chosen = detected;
            chosenSheet = head.name;
            columns.push_back(detected->nameColumn);
            for (const std::optional<int>& column :
                 {detected->barcodeColumn, detected->quantityColumn}) {
                if (column) {
                    columns.push_back(*column);
                }
            }
        }
        return columns;
    };
    XlsxWorkbook workbook = readXlsx(bytes, choice);
    // A sheet whose rows come out of order can show its header only after the
    // columns were chosen; such a rare file is read again whole.
    const std::optional<DetectedSheet> detected = detectSheet(workbook);
    // The header is searched again in the finished workbook. Only if sheet, row and all three
    // columns agree with the earlier choice were the right columns kept.
    const bool sameColumns = detected && chosen && detected->sheet->name == chosenSheet &&
                             detected->headerRowIndex == chosen->headerRowIndex &&
                             detected->nameColumn == chosen->nameColumn &&
                             detected->barcodeColumn == chosen->barcodeColumn &&
                             detected->quantityColumn == chosen->quantityColumn;
    // A sheet for which the callback never ran lost no columns, so a different result there needs
    // no second reading.
    if (detected && !sameColumns && filtered.contains(detected->sheet->name)) {
        return readXlsx(bytes);
    }
    return workbook;
}

// A quantity kept as text may use the comma as its decimal point. Anything
// that is not a finite number in ASCII digits gives no quantity.
std::optional<double> readQuantity(const QString& text) {
    QString value = text;
    // "2,5" becomes 2.5. "1,234.5" turns into "1.234.5", where the parser stops at the second
    // point, so it gives no quantity.
    value.replace(QLatin1Char(','), QLatin1Char('.'));
    value = value.trimmed();
    if (value.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : value) {
        if (c.unicode() > 0x7f) {
            return std::nullopt;
        }
    }
    // Every character is known to be ASCII here, so the conversion loses nothing. The array must
    // stay alive while the two pointers into it are used.
    QByteArray ascii = value.toLatin1();
    const char* begin = ascii.constData();
    const char* end = begin + ascii.size();
    // from_chars does not accept a leading plus sign, so "+5" would otherwise be refused. The text
    // is not empty here, which makes reading the first character valid.
    if (*begin == '+') {
        ++begin;
    }
    double number = 0;
    const auto [rest, error] = std::from_chars(begin, end, number);
    // The whole text has to be the number: "5 box" leaves a rest and is refused, and a lone "+"
    // leaves nothing to parse. The finite test is needed because from_chars also reads "inf" and
    // "nan".
    if (begin == end || error != std::errc() || rest != end || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

// Expects a query that selects id, name, barcode and local_uuid under these names. The alias
// starts as the folded name; loadKnownItems replaces it for items found through a stored alias.
ItemImportExistingItem existingItem(const Row& row) {
    ItemImportExistingItem item;
    item.id = toInt(row.value("id"));
    item.name = toText(row.value("name")).trimmed();
    item.barcode = toText(row.value("barcode")).trimmed();
    item.normalizedAlias = ItemExcelImportService::normalizeIdentity(item.name);
    item.localUuid = toText(row.value("local_uuid")).trimmed();
    return item;
}

using ItemTable = QHash<QString, QList<ItemImportExistingItem>>;

// A key's list never holds the same item twice.
void addToMap(ItemTable& table, const QString& key, const ItemImportExistingItem& item) {
    // Looking up an unknown key creates its empty list, so the first item needs no special case.
    QList<ItemImportExistingItem>& items = table[key];
    // Items are told apart by id. An item whose stored alias equals its own folded name thus
    // appears once and is not mistaken for two matches.
    for (const ItemImportExistingItem& known : items) {
        if (known.id == item.id) {
            return;
        }
    }
    items.append(item);
}

// A column the header lacks reads as an empty text, the same as a blank cell.
QString cellText(const XlsxRow& row, std::optional<int> column) {
    return column ? row.text(*column).trimmed() : QString();
}

}  // namespace

int ItemImportPreview::countStatus(ItemImportStatus status) const {
    return static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [status](const auto& row) { return row.status == status; }));
}

// Counts the rows that still wait for a person. As soon as a review row has a decision other than
// pending, it no longer counts, though its status stays the same.
int ItemImportPreview::unresolvedCount() const {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& row) {
        return row.status == ItemImportStatus::needsReview &&
               row.decision == ItemImportDecision::pending;
    }));
}

ItemExcelImportService& ItemExcelImportService::instance() {
    static ItemExcelImportService service;
    return service;
}

// Each statement creates only what does not exist yet, so calling this before every analysis is
// harmless and later queries can rely on the tables. The unique index on company and file hash
// allows one batch per file in a company, while another company may import the same file.
void ItemExcelImportService::ensureSchema() const {
    AppDatabase::instance().db().execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS item_import_batches ("
        "id TEXT PRIMARY KEY, company_id INTEGER NOT NULL, file_hash TEXT NOT NULL, "
        "file_name TEXT NOT NULL, sheet_name TEXT, header_row INTEGER, "
        "total_rows INTEGER NOT NULL DEFAULT 0, created_by INTEGER, "
        "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, committed_at TEXT, "
        "status TEXT NOT NULL DEFAULT 'COMMITTED');"
        "CREATE UNIQUE INDEX IF NOT EXISTS idx_item_import_batches_company_hash "
        "ON item_import_batches(company_id, file_hash);"
        "CREATE TABLE IF NOT EXISTS item_import_rows ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT, batch_id TEXT NOT NULL, "
        "source_row INTEGER NOT NULL, raw_name TEXT NOT NULL, normalized_name TEXT NOT NULL, "
        "barcode TEXT, requested_quantity REAL, decision TEXT NOT NULL, "
        "matched_item_id INTEGER, created_item_id INTEGER, note TEXT, "
        "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, "
        "UNIQUE(batch_id, source_row), "
        "FOREIGN KEY (batch_id) REFERENCES item_import_batches(id) ON DELETE CASCADE);"
        "CREATE INDEX IF NOT EXISTS idx_item_import_rows_name "
        "ON item_import_rows(normalized_name);"
        "CREATE TABLE IF NOT EXISTS item_import_aliases ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT, company_id INTEGER NOT NULL, "
        "item_id INTEGER NOT NULL, alias TEXT NOT NULL, normalized_alias TEXT NOT NULL, "
        "source TEXT NOT NULL DEFAULT 'EXCEL', "
        "created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP, "
        "UNIQUE(company_id, item_id, normalized_alias), "
        "FOREIGN KEY (item_id) REFERENCES items(id) ON DELETE CASCADE);"
        "CREATE INDEX IF NOT EXISTS idx_item_import_aliases_lookup "
        "ON item_import_aliases(company_id, normalized_alias);"));
}

// Reduces a text to lower-case words with single blanks between them: "Panadol-Extra ٥٠٠ mg"
// becomes "panadol extra 500 mg". Stored aliases and the ids made by identityHash depend on this
// form, so a changed rule would no longer match data saved under the old one.
QString ItemExcelImportService::normalizeIdentity(const QString& text) {
    const QString lower = text.trimmed().toLower();
    QString out;
    out.reserve(lower.size());
    bool pendingSpace = false;
    for (const QChar c : lower) {
        char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669) {
            // Arabic-Indic digits become ASCII digits by their distance from zero: U+0665 is 5
            // places after U+0660 and gives '5'.
            u = static_cast<char16_t>(u'0' + (u - 0x0660));
        } else if (u == 0x00D7) {
            u = u'x';
        } else if (u == 0x066A) {
            u = u'%';
        }
        // The point, percent and plus signs are kept, so "2.5%" and "25" remain different names.
        // Letters outside a to z and the Arabic block count as separators.
        const bool kept = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
                          (u >= 0x0600 && u <= 0x06FF) || u == u'.' || u == u'%' || u == u'+';
        if (!kept) {
            // Separators, symbols and blanks all fold into one blank.
            pendingSpace = true;
            continue;
        }
        // The blank is written only when another kept character follows, so the result has no
        // blank at either end and no two in a row.
        if (pendingSpace && !out.isEmpty()) {
            out.append(QLatin1Char(' '));
        }
        pendingSpace = false;
        out.append(QChar(u));
    }
    return out;
}

// The company id is part of the hashed text, so the same name gets a different id in each company.
// matchToKnownItems compares the result with stored local_uuid values, which fixes the prefix, the
// separators and the length.
QString ItemExcelImportService::identityHash(qint64 companyId, const QString& identity) {
    const QByteArray source =
        "wexa-item|" + QByteArray::number(companyId) + "|" + identity.toUtf8();
    // The first 32 hex digits keep 128 of the 256 bits; with the prefix the id is 36 characters
    // long.
    const QByteArray digest =
        QCryptographicHash::hash(source, QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("itm_") + QString::fromLatin1(digest);
}

// Twice the number of shared words divided by the sum of both word counts. "panadol extra 500 mg"
// and "panadol 500 mg" share 3 words, so the score is 6/7, about 0.857. Words are held in sets, so
// their order and repetition do not matter, and equal sets give 1.
double ItemExcelImportService::tokenDice(const QString& a, const QString& b) {
    const auto tokens = [](const QString& identity) {
        QSet<QString> set;
        for (const QString& token : identity.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            set.insert(token);
        }
        return set;
    };
    const QSet<QString> first = tokens(a);
    const QSet<QString> second = tokens(b);
    // An empty side scores 0, which also rules out a division by zero.
    if (first.isEmpty() || second.isEmpty()) {
        return 0;
    }
    qsizetype shared = 0;
    for (const QString& token : first) {
        shared += second.contains(token) ? 1 : 0;
    }
    return 2.0 * static_cast<double>(shared) / static_cast<double>(first.size() + second.size());
}

ItemImportPreview ItemExcelImportService::analyzeBytes(const QByteArray& bytes,
                                                       const QString& fileName) const {
    if (bytes.isEmpty()) {
        throw UserError(catalogue_text::kEmptyWorkbook);
    }
    // Taken over the raw bytes, so a file saved again with other bytes counts as a different file
    // even when its table is the same.
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    return analyzeWorkbook(readImportColumns(bytes), fileName, hash);
}

namespace {

// Marks a preview of a file whose import was already committed.
void markIfCommitted(ItemImportPreview& preview, qint64 companyId) {
    // Only marks the preview; the rows are still analysed, so the user can look at a file that was
    // imported before.
    const Rows committed = AppDatabase::instance().rawQuery(
        "SELECT committed_at FROM item_import_batches WHERE company_id=? AND file_hash=? "
        "AND status='COMMITTED' LIMIT 1",
        {companyId, preview.fileHash});
    if (!committed.isEmpty()) {
        preview.alreadyCommitted = true;
        preview.committedAt = toText(committed.first().value("committed_at"));
    }
}

// The company's items and aliases by the keys a row is matched on.
struct KnownItems {
    // The first three tables hold lists because several items may share a name, a barcode or a
    // first word. Finding more than one is what sends a row to review.
    ItemTable byIdentity;
    ItemTable byBarcode;
    ItemTable byFirstToken;
    QHash<QString, ItemImportExistingItem> byUuid;
};

KnownItems loadKnownItems(qint64 companyId) {
    KnownItems known;
    // Items without a company belong to company 1, which is why the company id is bound twice. The
    // order by name also settles which of several matches is suggested first and which wins an
    // equal score.
    const Rows items = AppDatabase::instance().rawQuery(
        "SELECT id, name, COALESCE(barcode,'') AS barcode, COALESCE(local_uuid,'') AS local_uuid "
        "FROM items WHERE company_id=? OR (company_id IS NULL AND ?=1) ORDER BY name",
        {companyId, companyId});
    for (const Row& row : items) {
        const ItemImportExistingItem item = existingItem(row);
        // A name made of symbols alone folds to nothing and gives no identity to match on, so such
        // an item is left out of every table, the barcode table included.
        if (item.id < 1 || item.normalizedAlias.isEmpty()) {
            continue;
        }
        addToMap(known.byIdentity, item.normalizedAlias, item);
        if (!item.barcode.isEmpty()) {
            addToMap(known.byBarcode, item.barcode, item);
        }
        addToMap(known.byFirstToken, firstToken(item.normalizedAlias), item);
        if (!item.localUuid.isEmpty()) {
            known.byUuid.insert(item.localUuid, item);
        }
    }
    // Aliases are names an item was given in addition to its own. They go into the identity table
    // only, so an alias can give an exact match but takes no part in the similarity search.
    const Rows aliases = AppDatabase::instance().rawQuery(
        "SELECT a.normalized_alias, i.id, i.name, COALESCE(i.barcode,'') AS barcode, "
        "COALESCE(i.local_uuid,'') AS local_uuid FROM item_import_aliases a "
        "JOIN items i ON i.id=a.item_id WHERE a.company_id=?",
        {companyId});
    for (const Row& row : aliases) {
        const QString alias = toText(row.value("normalized_alias")).trimmed();
        if (alias.isEmpty()) {
            continue;
        }
        ItemImportExistingItem item = existingItem(row);
        item.normalizedAlias = alias;
        addToMap(known.byIdentity, alias, item);
    }
    return known;
}

// Links a row to the one item it names, asks for a review of several or of a
// similar one, or proposes a new item.
void matchToKnownItems(ItemImportPreviewRow& row, const KnownItems& known, qint64 companyId) {
    const QString& identity = row.normalizedName;
    // Gathers the different items that barcode, name and derived id lead to, and their number
    // decides the outcome. A barcode and a name that both lead to item 7 make one candidate and a
    // link; a barcode for item 7 with the name of item 9 makes two and a review.
    QList<ItemImportExistingItem> candidates;
    const auto addCandidate = [&candidates](const ItemImportExistingItem& item) {
        for (const ItemImportExistingItem& seen : candidates) {
            if (seen.id == item.id) {
                return;
            }
        }
        candidates.append(item);
    };
    if (!row.barcode.isEmpty()) {
        for (const ItemImportExistingItem& item : known.byBarcode.value(row.barcode)) {
            addCandidate(item);
        }
    }
    for (const ItemImportExistingItem& item : known.byIdentity.value(identity)) {
        addCandidate(item);
    }
    // Finds an item whose local_uuid was derived from this identity, even when its present name is
    // a different one.
    const auto uuidMatch =
        known.byUuid.constFind(ItemExcelImportService::identityHash(companyId, identity));
    if (uuidMatch != known.byUuid.constEnd()) {
        addCandidate(*uuidMatch);
    }

    if (candidates.size() == 1) {
        row.status = ItemImportStatus::matchedExact;
        row.decision = ItemImportDecision::link;
        row.matchedItemId = candidates.first().id;
        row.matchedItemName = candidates.first().name;
    } else if (candidates.size() > 1) {
        row.status = ItemImportStatus::needsReview;
        row.decision = ItemImportDecision::pending;
        // Barcode matches were added first, so when there are any, the suggestion is one of them.
        row.suggestedItemId = candidates.first().id;
        row.suggestedItemName = candidates.first().name;
        row.score = 1;
        row.note = catalogue_text::kSeveralMatchesNote;
        // Several items already answer to this row, so a further one must not be offered as a way
        // out.
        row.canCreate = false;
    } else {
        const ItemImportExistingItem* best = nullptr;
        double bestScore = 0;
        // Only items with the same first word are compared, which spares a pass over the whole
        // catalogue for each row. A similar name that begins with another word is therefore
        // proposed as a new item.
        const auto similar = known.byFirstToken.constFind(firstToken(identity));
        if (similar != known.byFirstToken.constEnd()) {
            for (const ItemImportExistingItem& item : *similar) {
                const double score =
                    ItemExcelImportService::tokenDice(identity, item.normalizedAlias);
                // The strict comparison keeps the earlier item on an equal score and leaves `best`
                // null when no item scores above 0. The pointer stays valid because the tables are
                // not changed during the search.
                if (score > bestScore) {
                    best = &item;
                    bestScore = score;
                }
            }
        }
        if (best != nullptr && bestScore >= kReviewSimilarity) {
            row.status = ItemImportStatus::needsReview;
            row.decision = ItemImportDecision::pending;
            row.suggestedItemId = best->id;
            row.suggestedItemName = best->name;
            row.score = bestScore;
            row.note = catalogue_text::kSimilarItemNote;
        } else {
            row.status = ItemImportStatus::newItem;
            row.decision = ItemImportDecision::create;
        }
    }
}

// The preview of one sheet row: nothing for a row without a name, else the
// row marked invalid, repeated (`firstRowOfKey` holds the rows seen so far) or matched.
std::optional<ItemImportPreviewRow> previewRow(const XlsxRow& sheetRow,
                                               const DetectedSheet& detected,
                                               QHash<QString, int>& firstRowOfKey,
                                               const KnownItems& known, qint64 companyId) {
    ItemImportPreviewRow row;
    // Stored as Excel numbers its rows: index 0 is row 1.
    row.sourceRow = sheetRow.index + 1;
    row.rawName = sheetRow.text(detected.nameColumn).trimmed();
    // Empty rows and rows with only a barcode or a quantity leave no trace in the preview, whereas
    // a name that folds to nothing is shown as invalid.
    if (row.rawName.isEmpty()) {
        return std::nullopt;
    }
    const QString identity = ItemExcelImportService::normalizeIdentity(row.rawName);
    if (identity.isEmpty()) {
        row.status = ItemImportStatus::invalid;
        row.decision = ItemImportDecision::skip;
        row.note = catalogue_text::kInvalidNameNote;
        return row;
    }
    row.normalizedName = identity;
    row.barcode = cellText(sheetRow, detected.barcodeColumn);
    if (detected.quantityColumn) {
        row.requestedQuantity = readQuantity(cellText(sheetRow, detected.quantityColumn));
    }

    // A row with a barcode is compared by it alone, so one name under two barcodes gives two valid
    // rows. The prefixes keep a barcode "123" apart from a product named "123".
    const QString key = row.barcode.isEmpty() ? QStringLiteral("N:") + identity
                                              : QStringLiteral("B:") + row.barcode;
    const auto earlier = firstRowOfKey.constFind(key);
    if (earlier != firstRowOfKey.constEnd()) {
        row.status = ItemImportStatus::duplicateInFile;
        row.decision = ItemImportDecision::skip;
        row.note = catalogue_text::kDuplicateNote.arg(QString::number(*earlier));
        return row;
    }
    // Only a first occurrence is recorded, so a third row with the same key is also reported as a
    // repeat of the first, not of the second.
    firstRowOfKey.insert(key, row.sourceRow);

    matchToKnownItems(row, known, companyId);
    return row;
}

}  // namespace

ItemImportPreview ItemExcelImportService::analyzeWorkbook(const XlsxWorkbook& workbook,
                                                          const QString& fileName,
                                                          const QString& fileHash) const {
    // Must come before the committed check and the loading of aliases, since both query tables
    // made here.
    ensureSchema();
    const qint64 companyId = AppSettingsService::instance().getCurrentContext().companyId;

    ItemImportPreview preview;
    preview.fileName = fileName;
    preview.fileHash = fileHash;
    markIfCommitted(preview, companyId);

    const std::optional<DetectedSheet> detected = detectSheet(workbook);
    if (!detected) {
        // Thrown before the items are loaded, so a file without a table costs no catalogue query.
        throw UserError(catalogue_text::kNoNameColumn);
    }

    // Every item and alias of the company is loaded once; rows are matched in memory.
    const KnownItems known = loadKnownItems(companyId);

    const XlsxSheet& sheet = *detected->sheet;
    QHash<QString, int> firstRowOfKey;
    // Finds the first row whose index is greater than the header's, by binary search, which needs
    // rows in ascending order. With rows 0, 1, 2 and 5 and the header at 2, the data begins at row
    // 5.
    const auto firstDataRow =
        std::upper_bound(sheet.rows.begin(), sheet.rows.end(), detected->headerRowIndex,
                         [](int index, const XlsxRow& row) { return index < row.index; });
    // Room for every data row at once: growing a list of rows this size step by
    // step moves each row again and again and touches fresh memory each time.
    preview.rows.reserve(static_cast<qsizetype>(std::distance(firstDataRow, sheet.rows.end())));
    // Rows are judged from top to bottom, which makes the uppermost of several equal rows the one
    // that is kept.
    for (auto it = firstDataRow; it != sheet.rows.end(); ++it) {
        if (std::optional<ItemImportPreviewRow> row =
                previewRow(*it, *detected, firstRowOfKey, known, companyId)) {
            preview.rows.append(std::move(*row));
        }
    }

    // Reached when every row below the header lacks a name. Invalid and repeated rows do count, so
    // a file made only of those still gives a preview.
    if (preview.rows.isEmpty()) {
        throw UserError(catalogue_text::kNoReadableRows);
    }
    preview.sheetName = sheet.name;
    preview.headerRow = detected->headerRowIndex + 1;
    return preview;
}

QList<ItemImportExistingItem> ItemExcelImportService::searchExistingItems(
    const QString& query) const {
    const qint64 companyId = AppSettingsService::instance().getCurrentContext().companyId;
    const QString trimmed = query.trimmed();
    // Only the first word is searched for in names: "Panadol Extra" looks for "panadol" and also
    // lists its other forms. LIKE ignores the case of ASCII letters in SQLite, so the lower-case
    // word finds upper-case names.
    const QString token = firstToken(normalizeIdentity(trimmed));
    // An empty query matches every name and so lists the first items by name, up to the limit.
    const QString namePattern =
        token.isEmpty() ? QStringLiteral("%") : QLatin1Char('%') + token + QLatin1Char('%');
    // Uses the text as typed, without folding, because barcodes are stored and matched unfolded.
    const QString barcodePattern = QLatin1Char('%') + trimmed + QLatin1Char('%');
    const Rows rows = AppDatabase::instance().rawQuery(
        "SELECT id, name, COALESCE(barcode,'') AS barcode, COALESCE(local_uuid,'') AS local_uuid "
        "FROM items WHERE (company_id=? OR (company_id IS NULL AND ?=1)) "
        "AND (name LIKE ? OR COALESCE(barcode,'') LIKE ?) ORDER BY name LIMIT ?",
        {companyId, companyId, namePattern, barcodePattern, kSearchLimit});
    QList<ItemImportExistingItem> items;
    for (const Row& row : rows) {
        ItemImportExistingItem item = existingItem(row);
        if (item.id >= 1) {
            items.append(item);
        }
    }
    return items;
}

QList<ItemImportStore> ItemExcelImportService::listStores() const {
    const qint64 companyId = AppSettingsService::instance().getCurrentContext().companyId;
    // Follows the same rule as items: stores without a company are listed for company 1.
    const Rows rows = AppDatabase::instance().rawQuery(
        "SELECT id, name FROM stores WHERE company_id=? OR (company_id IS NULL AND ?=1) "
        "ORDER BY id",
        {companyId, companyId});
    QList<ItemImportStore> stores;
    for (const Row& row : rows) {
        const qint64 id = toInt(row.value("id"));
        if (id < 1) {
            continue;
        }
        const QVariant name = row.value("name");
        // A store whose name is NULL is shown under the general word for a store, so the user
        // still has something to pick.
        stores.append({id, name.isNull() ? shared_text::kStore : toText(name).trimmed()});
    }
    return stores;
}

}  // namespace wexa
