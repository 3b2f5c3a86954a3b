/*
 * Ranks, filters and formats item rows for the pickers, and keeps the rows a searching picker
 * shows. The ranked search scores each kept row, sorts, then cuts the list, while the simple
 * filter only tests for the text and keeps the order given. PickerRows passes each load through
 * one NewestLoad, either by hand (begin, then finish or fail with the number begin gave) or
 * through search, and its rows and failure text change only when that object lets an answer
 * through.
 */
#include "screens/invoices/shared/picker_rows.h"

#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "screens/invoices/shared/picker_texts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/values.h"

#include <algorithm>

namespace wexa::pickers {
namespace {

QString lowered(const Row& row, const QString& key) {
    return toText(row.value(key)).toLower();
}

}  // namespace

int scoreItem(const Row& item, const QString& q) {
    // Without this, an item with an empty barcode would equal an empty q and score 0, ahead of the
    // others.
    if (q.isEmpty())
        return 4;
    const QString name = lowered(item, QStringLiteral("name"));
    const QString barcode = lowered(item, QStringLiteral("barcode"));
    if (barcode == q)
        return 0;
    if (name == q)
        return 1;
    // For q "12": barcode "12" scores 0, name "12" 1, barcode "123" 2, name "12 mg" 3, and barcode
    // "512" 4.
    if (barcode.startsWith(q))
        return 2;
    if (name.startsWith(q))
        return 3;
    return 4;
}

Rows rankItems(const Rows& rows, const QString& text) {
    const QString q = text.trimmed().toLower();
    struct Ranked {
        int score;
        QString name;
        // Points into the caller's `rows`, so sorting moves no full row; `rows` must stay
        // unchanged until `out` is filled.
        const Row* row;
    };
    QList<Ranked> kept;
    for (const Row& row : rows) {
        if (toText(row.value(QStringLiteral("is_active"))) == QStringLiteral("0"))
            continue;
        if (!q.isEmpty() && !lowered(row, QStringLiteral("name")).contains(q) &&
            !lowered(row, QStringLiteral("barcode")).contains(q))
            continue;
        kept.append({scoreItem(row, q), toText(row.value(QStringLiteral("name"))), &row});
    }
    // QString's operator< compares UTF-16 code units, case-sensitively.
    std::stable_sort(kept.begin(), kept.end(), [](const Ranked& a, const Ranked& b) {
        return a.score != b.score ? a.score < b.score : a.name < b.name;
    });
    Rows out;
    // The cut comes after the sort, so the 50 best rows stay and not the first 50 met.
    for (qsizetype i = 0; i < kept.size() && i < kRankedLimit; ++i)
        out.append(*kept[i].row);
    return out;
}

QString itemDisplay(const Row& item) {
    namespace t = picker_text;
    QString line = toText(item.value(QStringLiteral("name")));
    const QString barcode = toText(item.value(QStringLiteral("barcode"))).trimmed();
    if (!barcode.isEmpty())
        line += t::kDisplaySeparator + barcode;
    line += t::kDisplayPurchase +
            sales::money(sales::num(item.value(QStringLiteral("purchase_price"))));
    const double sale = sales::num(item.value(QStringLiteral("sale_price")));
    // A sale price of zero or less leaves its part out, while the purchase price is shown even
    // when it is 0.
    if (sale > 0)
        line += t::kDisplaySale + sales::money(sale);
    const QString type = toText(item.value(QStringLiteral("item_type"))).trimmed();
    if (!type.isEmpty())
        line += t::kDisplaySeparator + type;
    return line;
}

Rows filterItems(const Rows& items, const QString& text) {
    const QString q = text.trimmed().toLower();
    if (q.isEmpty())
        return items;
    Rows out;
    for (const Row& row : items)
        if (lowered(row, QStringLiteral("name")).contains(q) ||
            lowered(row, QStringLiteral("barcode")).contains(q))
            out.append(row);
    return out;
}

QString amountCell(const QVariant& value) {
    return sales::money(toDoubleCommaAsPoint(value));
}

QString partyCell(const Row& row, const QString& key) {
    if (key == QStringLiteral("balance"))
        return amountCell(row.value(key));
    return toText(row.value(key));
}

quint64 PickerRows::begin() {
    return _load.begin().serial();
}

bool PickerRows::finish(quint64 generation, const Rows& rows) {
    if (!_load.finish(generation))
        return false;
    _rows = rows;
    _failure.clear();
    return true;
}

bool PickerRows::fail(quint64 generation, const QString& failure) {
    if (!_load.failed(generation, failure))
        return false;
    _failure = failure;
    return true;
}

void PickerRows::search(std::function<Rows()> read, std::function<void()> settled) {
    _load.run(
        std::move(read),
        [this, settled](const Rows& rows) {
            _rows = rows;
            _failure.clear();
            settled();
        },
        [this, settled](const QString& failure) {
            _failure = failure;
            settled();
        });
}

Rows searchParties(const QString& table, const QString& text) {
    ListOptions options;
    options.limit = 200;
    options.orderBy = QStringLiteral("name");
    options.search = text;
    return GenericRepository::instance().list(TableRegistry::byName(table), options);
}

int clampSelection(int index, int count) {
    // An empty list would give std::clamp an upper bound of -1, below its lower one, which is
    // undefined. With 5 rows, index 7 becomes 4 and -1 becomes 0.
    if (count <= 0)
        return 0;
    return std::clamp(index, 0, count - 1);
}

}  // namespace wexa::pickers
