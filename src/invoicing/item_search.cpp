#include "invoicing/item_search.h"

#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "db/sql_executor.h"
#include "support/shared_texts.h"

#include <QChar>

#include <algorithm>
#include <optional>

namespace wexa {

namespace {

// The item row's columns: every column of items, then the card's unit columns.
// The unit names a card leaves empty are bound, in the order of unitNameArgs().
const QString kItemColumns = QStringLiteral(
    "i.*, COALESCE(p.is_medicine,0) AS ph_is_medicine, p.generic_name AS ph_generic_name, "
    "p.active_ingredient AS ph_active_ingredient, "
    "CASE WHEN COALESCE(p.base_unit_name,'')<>'' THEN p.base_unit_name "
    "WHEN COALESCE(p.is_medicine,0)=1 THEN ? "
    "WHEN COALESCE(i.purchase_unit_name,'')<>'' THEN i.purchase_unit_name ELSE ? END "
    "AS ph_base_unit_name, "
    "CASE WHEN COALESCE(p.strip_unit_name,'')<>'' THEN p.strip_unit_name ELSE ? END "
    "AS ph_strip_unit_name, "
    "CASE WHEN COALESCE(p.box_unit_name,'')<>'' THEN p.box_unit_name "
    "WHEN COALESCE(i.purchase_unit_name,'')<>'' THEN i.purchase_unit_name ELSE ? END "
    "AS ph_box_unit_name, "
    "CASE WHEN COALESCE(p.units_per_strip,0)<>0 THEN p.units_per_strip ELSE 1 END "
    "AS ph_units_per_strip, "
    "CASE WHEN COALESCE(p.strips_per_box,0)<>0 THEN p.strips_per_box ELSE 1 END "
    "AS ph_strips_per_box, "
    "COALESCE(p.allow_base_sale,0) AS ph_allow_base_sale, "
    "COALESCE(p.allow_strip_sale,0) AS ph_allow_strip_sale, "
    "COALESCE(p.allow_box_sale,1) AS ph_allow_box_sale, "
    "p.sale_price_base AS ph_sale_price_base, p.sale_price_strip AS ph_sale_price_strip, "
    "p.sale_price_box AS ph_sale_price_box, "
    "CASE WHEN COALESCE(p.default_sale_unit,'')<>'' THEN p.default_sale_unit ELSE 'BOX' END "
    "AS ph_default_sale_unit, "
    "CASE WHEN COALESCE(p.purchase_unit_code,'')<>'' THEN p.purchase_unit_code ELSE 'BOX' END "
    "AS ph_purchase_unit_code");

// The values of kItemColumns' placeholders, before those of the query's conditions.
QVariantList unitNameArgs() {
    return {shared_text::kPillUnit, shared_text::kPieceUnit, shared_text::kStripUnit,
            shared_text::kBoxUnit};
}

// The scope and flag conditions every item query shares, with their values.
QString scopeWhere(const ItemQuery& query, QVariantList& args) {
    const qint64 company = AppSettingsService::instance().getCurrentContext().companyId;
    QStringList where{QStringLiteral("(i.is_active IS NULL OR i.is_active=1)"),
                      QStringLiteral("(i.company_id=? OR (i.company_id IS NULL AND ?=1))")};
    args << company << company;
    if (query.saleTypesOnly)
        where << QStringLiteral(
            "(i.item_type IS NULL OR i.item_type IN ('SALE','BOTH','SALES','بيع','مبيعات'))");
    if (query.inStockOnly)
        where << QStringLiteral("COALESCE(i.quantity,0) > 0");
    return where.join(QStringLiteral(" AND "));
}

// The handle the item queries read through, stopped by the query's token.
DatabaseHandle itemDatabase(const ItemQuery& query) {
    const DatabaseHandle db = AppDatabase::instance().db();
    return query.cancellation ? db.withCancellation(query.cancellation) : db;
}

Rows runItemQuery(const ItemQuery& query, const QString& where, QVariantList args) {
    args << query.limit;
    args = unitNameArgs() + args;
    return itemDatabase(query).rawQuery(
        QStringLiteral("SELECT ") + kItemColumns +
            QStringLiteral(" FROM items i LEFT JOIN pharmacy_drug_profiles p ON p.item_id=i.id "
                           "WHERE ") +
            where + QStringLiteral(" ORDER BY i.name COLLATE NOCASE LIMIT ?"),
        args);
}

}  // namespace

Rows listItemsLiteral(const ItemQuery& query) {
    QVariantList args;
    QString where = scopeWhere(query, args);
    const QString text = query.filter.trimmed();
    if (!text.isEmpty()) {
        where += QStringLiteral(
            " AND (i.name LIKE ? OR i.barcode LIKE ? OR i.category LIKE ? OR "
            "COALESCE(p.generic_name,'') LIKE ? OR COALESCE(p.active_ingredient,'') LIKE ?)");
        const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
        for (int i = 0; i < 5; ++i)
            args << pattern;
    }
    return runItemQuery(query, where, args);
}

namespace {

// The filter condition of the item list, with its five values.
QString filterWhere(const QString& text, QVariantList& args) {
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    for (int i = 0; i < 5; ++i)
        args << pattern;
    return QStringLiteral(
        " AND (i.name LIKE ? OR i.barcode LIKE ? OR i.category LIKE ? OR "
        "COALESCE(p.generic_name,'') LIKE ? OR COALESCE(p.active_ingredient,'') LIKE ?)");
}

// The trigram index finds a pattern only through a run of three characters
// that are not wildcards; a shorter pattern must not go through it (SQLite
// 3.40 answered a two-letter Arabic pattern with no rows at all).
bool hasTrigramRun(const QString& text) {
    int run = 0;
    for (const QChar c : text) {
        run = (c == QLatin1Char('%') || c == QLatin1Char('_')) ? 0 : run + 1;
        if (run >= 3)
            return true;
    }
    return false;
}

Rows runFilteredQuery(const DatabaseHandle& db, const QString& from, const QString& where,
                      QVariantList args, int limit,
                      const QString& nameOrder = QStringLiteral("i.name COLLATE NOCASE")) {
    args << limit;
    args = unitNameArgs() + args;
    return db.rawQuery(QStringLiteral("SELECT ") + kItemColumns + QStringLiteral(" FROM ") + from +
                           QStringLiteral(" LEFT JOIN pharmacy_drug_profiles p ON p.item_id=i.id "
                                          "WHERE ") +
                           where + QStringLiteral(" ORDER BY ") + nameOrder +
                           QStringLiteral(", i.company_id IS NULL, i.name, i.id LIMIT ?"),
                       args);
}

// Beyond this many candidates sorting them all costs more than the walk.
constexpr int kFewCandidates = 2000;

// The text just above every text that begins with `text` (its last character
// raised by one), or an empty text when there is none to raise.
QString prefixEnd(const QString& text) {
    if (text.isEmpty())
        return {};
    const QChar last = text.back();
    if (last.isSurrogate() || last.unicode() == 0xFFFF)
        return {};
    QString end = text;
    end.back() = QChar(static_cast<char16_t>(last.unicode() + 1));
    return end;
}

// The case folding of LIKE and NOCASE: ASCII letters only.
QString asciiLower(const QString& text) {
    QString lower = text;
    for (QChar& c : lower) {
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(static_cast<char16_t>(c.unicode() + 32));
    }
    return lower;
}

// Whether many items hold the term at the start of their barcode or name, read
// from those two indexes alone. Such a term is common, so the walk finds its
// rows soon, and the trigram index, slow for a term whose trigrams every
// barcode shares, need not be asked. A barcode or name that the term matches
// under LIKE at its start is one of its rows, so these items are a part of
// them. The index range is that of the term's text before its first wildcard;
// a term with wildcards is then matched there at the start, over a bounded
// number of entries, so that a short text before them costs little.
bool commonAtStart(const DatabaseHandle& db, const QString& text) {
    qsizetype head = 0;
    while (head < text.size() && text[head] != QLatin1Char('%') && text[head] != QLatin1Char('_'))
        ++head;
    const QString prefix = text.left(head);
    const QString lower = asciiLower(prefix);
    const QString barcodeEnd = prefixEnd(prefix);
    const QString nameEnd = prefixEnd(lower);
    if (barcodeEnd.isEmpty() || nameEnd.isEmpty())
        return false;
    if (head == text.size())
        return db.scalar(QStringLiteral("SELECT (SELECT count(*) FROM (SELECT 1 FROM items "
                                        "INDEXED BY idx_items_barcode WHERE barcode>=?1 AND "
                                        "barcode<?2 LIMIT ?5)) >= ?5 OR (SELECT count(*) FROM "
                                        "(SELECT 1 FROM items INDEXED BY idx_items_name_nocase "
                                        "WHERE name COLLATE NOCASE>=?3 AND name COLLATE NOCASE<?4 "
                                        "LIMIT ?5)) >= ?5"),
                         {prefix, barcodeEnd, lower, nameEnd, kFewCandidates})
                   .toLongLong() != 0;
    return db.scalar(QStringLiteral(
                         "SELECT (SELECT count(*) FROM (SELECT 1 FROM (SELECT barcode FROM items "
                         "INDEXED BY idx_items_barcode WHERE barcode>=?1 AND barcode<?2 LIMIT ?6) "
                         "WHERE barcode LIKE ?7 LIMIT ?5)) >= ?5 OR (SELECT count(*) FROM "
                         "(SELECT 1 FROM (SELECT name FROM items INDEXED BY idx_items_name_nocase "
                         "WHERE name COLLATE NOCASE>=?3 AND name COLLATE NOCASE<?4 LIMIT ?6) "
                         "WHERE name LIKE ?7 LIMIT ?5)) >= ?5"),
                     {prefix, barcodeEnd, lower, nameEnd, kFewCandidates, 4 * kFewCandidates,
                      text + QLatin1Char('%')})
               .toLongLong() != 0;
}

// The longest runs of the term between its wildcards (three at most, which is
// plenty to drop the items that cannot match): every text the term matches
// holds each of them, in any case of the ASCII letters.
QStringList literalRuns(const QString& text) {
    QStringList runs;
    QString run;
    for (const QChar c : text + QLatin1Char('%')) {
        if (c != QLatin1Char('%') && c != QLatin1Char('_')) {
            run += c;
            continue;
        }
        if (!run.isEmpty() && !runs.contains(run))
            runs << run;
        run.clear();
    }
    std::stable_sort(runs.begin(), runs.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return runs.mid(0, 3);
}

// Beyond this many items holding a trigram, gathering them costs more than
// the walk saves.
constexpr int kFewTrigramItems = 20000;

// The trigram index's phrase for the last three characters of the longest
// run, or an empty text when the term has no such run. Every item the term
// matches holds each of its runs, so each of their trigrams (the index folds
// case at least as widely as LIKE does): the items holding it are a superset
// of the term's. The last three, because a term whose first characters many
// barcodes share (a manufacturer's digits) mostly ends in rarer ones.
QString trigramPhrase(const QStringList& runs) {
    if (runs.isEmpty() || runs.first().size() < 3)
        return {};
    const QString trigram = runs.first().right(3);
    if (std::any_of(trigram.begin(), trigram.end(), [](QChar c) { return c.isSurrogate(); }))
        return {};
    return QLatin1Char('"') + QString(trigram).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The items holding the phrase as a condition on the walked item `n` with its
// value, when they are few enough to gather; an empty text otherwise. It
// spares the walk reading the search text of the thousands of names it
// passes before it has a page.
QString heldTrigram(const DatabaseHandle& db, const QString& phrase, QVariantList& args) {
    if (phrase.isEmpty())
        return {};
    // Whether there is a holder beyond the bound: the index is stepped
    // through without counting each item it passes.
    if (!db.scalar(QStringLiteral("SELECT rowid FROM item_search WHERE item_search MATCH ? "
                                  "LIMIT 1 OFFSET ?"),
                   {phrase, kFewTrigramItems - 1})
             .isNull())
        return {};
    args << phrase;
    return QStringLiteral("n.id IN (SELECT rowid FROM item_search WHERE item_search MATCH ?)");
}

}  // namespace

// The literal query's rows, found faster. Names that compare equal without
// case come as the literal query gives them: its plan reads the company's
// items by name and id, then the items of no company, hence the order's tail.
// A term with three letters in a row whose last three the trigram index finds
// in few items, or that it finds in few items as a whole, is looked up there
// once and checked against the literal conditions;
// any other term walks the names in order and stops at the limit, which is
// soon for a common term. Only a short term that few items hold walks them all
// (and a term of wildcards alone, which nearly every item matches).
Rows listItems(const ItemQuery& query) {
    const QString text = query.filter.trimmed();
    if (query.limit <= 0)
        return listItemsLiteral(query);
    QVariantList args;
    QString where = scopeWhere(query, args);
    const DatabaseHandle db = itemDatabase(query);
    const QString byName = QStringLiteral("items i INDEXED BY idx_items_name_nocase");
    if (text.isEmpty())
        return runFilteredQuery(db, byName, where, args, query.limit);
    where += filterWhere(text, args);
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    const QStringList runs = literalRuns(text);
    const QString phrase = trigramPhrase(runs);
    if (hasTrigramRun(text) && !commonAtStart(db, text)) {
        // The candidates are read once, as a list of ids, and only when they
        // are few does the item query look them up. The items holding the
        // term's last trigram come first: one list of the index, read without
        // the items' texts, where the LIKE of the whole term reads the list
        // of every trigram of it and then the text of each item found.
        const auto fewCandidates = [&](const QString& sql,
                                       const QString& value) -> std::optional<Rows> {
            const Rows probe = db.rawQuery(sql, {value, kFewCandidates});
            const Row& found = probe.first();
            if (found.value(QStringLiteral("n")).toLongLong() >= kFewCandidates)
                return std::nullopt;
            QVariantList searchArgs = args;
            searchArgs << found.value(QStringLiteral("ids"));
            return runFilteredQuery(
                db, QStringLiteral("items i NOT INDEXED"),
                where + QStringLiteral(" AND i.id IN (SELECT value FROM json_each(?))"), searchArgs,
                query.limit);
        };
        if (!phrase.isEmpty()) {
            if (auto rows = fewCandidates(
                    QStringLiteral("SELECT count(*) AS n, json_group_array(rowid) AS ids FROM "
                                   "(SELECT rowid FROM item_search WHERE item_search MATCH ? "
                                   "LIMIT ?)"),
                    phrase))
                return *rows;
        }
        if (auto rows = fewCandidates(
                QStringLiteral("SELECT count(*) AS n, json_group_array(rowid) AS ids FROM "
                               "(SELECT rowid FROM item_search WHERE body LIKE ? LIMIT ?)"),
                pattern))
            return *rows;
    }
    if (runs.isEmpty())
        return runFilteredQuery(db, byName, where, args, query.limit);
    // The walk reads the names from their index alone and the item's search
    // text (every field the filter looks in, in one short row) before the
    // item and its card: most items it passes are dropped by that one read.
    // A term with ASCII letters is matched there as LIKE matches it, in one
    // pass over the text (folding a copy of the text for each of its runs
    // cost more than the whole pattern); the text joins the five fields, so
    // every item the filter keeps is kept here. A term without them (barcode
    // digits, most Arabic) is searched for its runs as they stand, a plain
    // search being several times cheaper than LIKE over such text.
    QStringList holdsRuns;
    QVariantList walkArgs;
    const QString held = heldTrigram(db, phrase, walkArgs);
    if (!held.isEmpty())
        holdsRuns << held;
    const bool folds = std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 'A' && c.unicode() <= 'Z') ||
               (c.unicode() >= 'a' && c.unicode() <= 'z');
    });
    if (folds) {
        holdsRuns << QStringLiteral("s.c0 LIKE ?");
        walkArgs << pattern;
    } else {
        for (const QString& run : runs) {
            holdsRuns << QStringLiteral("instr(s.c0, ?) > 0");
            walkArgs << run;
        }
    }
    walkArgs << args;
    return runFilteredQuery(
        db,
        QStringLiteral("items n INDEXED BY idx_items_name_nocase CROSS JOIN item_search_content s "
                       "ON s.id=n.id CROSS JOIN items i ON i.id=n.id"),
        holdsRuns.join(QStringLiteral(" AND ")) + QStringLiteral(" AND ") + where, walkArgs,
        query.limit, QStringLiteral("n.name COLLATE NOCASE"));
}

Rows itemsWithBarcode(const ItemQuery& query, const QString& code) {
    QVariantList args;
    QString where = scopeWhere(query, args);
    where += QStringLiteral(" AND i.barcode=?");
    args << code.trimmed();
    return runItemQuery(query, where, args);
}

Rows itemsWithTrimmedBarcode(const ItemQuery& query, const QString& code) {
    QVariantList args;
    QString where = scopeWhere(query, args);
    // A barcode typed into a card with blanks around it is still the code
    // scanned. Unlike the counter's exact look-up this reads every item of
    // the scope once, which a purchase line can afford.
    where +=
        QStringLiteral(" AND (i.barcode=? OR TRIM(i.barcode, ' '||char(9)||char(10)||char(13))=?)");
    args << code.trimmed() << code.trimmed();
    return runItemQuery(query, where, args);
}

}  // namespace wexa
