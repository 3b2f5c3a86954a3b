#pragma once

#include "db/newest_load.h"
#include "support/row.h"

#include <QString>

#include <functional>

namespace wexa::pickers {

// --- the ranked item search

// 0 barcode equals q, 1 name equals q, 2 barcode begins with q, 3 name begins
// with q, 4 anything else or an empty q. `q` is already lower-cased.
int scoreItem(const Row& item, const QString& q);
constexpr int kRankedLimit = 50;
// Active rows (is_active written as "0" is inactive) whose name or barcode
// contains the trimmed, lower-cased text, best score first, then by name as
// stored by code unit (capitals before small letters), at most 50.
Rows rankItems(const Rows& rows, const QString& text);
// One result line: name | barcode | purchase price | sale price | type.
QString itemDisplay(const Row& item);

// --- the simple item picker: filters the given list at every keystroke,
// keeping its order; it does not look at is_active.
Rows filterItems(const Rows& items, const QString& text);

// --- the party picker: the cell of a column; `balance` read leniently
// ("," as ".") and shown with two decimals.
QString partyCell(const Row& row, const QString& key);
// An amount cell of the item picker, read leniently with two decimals.
QString amountCell(const QVariant& value);

// The rows a searching picker shows. Only the newest search counts: an
// answer of an older one is dropped, so a late reply never replaces a newer
// list, and a failure keeps the rows shown and says why.
class PickerRows {
public:
    explicit PickerRows(Rows initial = {}) : _rows(std::move(initial)) {}

    quint64 begin();
    // False when the answer is stale and was dropped.
    bool finish(quint64 generation, const Rows& rows);
    bool fail(quint64 generation, const QString& failure);
    // Runs `read` on a worker (it throws on failure); `settled` runs once the
    // newest answer is taken, rows or failure.
    void search(std::function<Rows()> read, std::function<void()> settled);

    const Rows& rows() const { return _rows; }
    bool searching() const { return _load.busy(); }
    // Empty unless the last search failed.
    QString failure() const { return _failure; }

private:
    Rows _rows;
    QString _failure;
    NewestLoad _load{QStringLiteral("picker search")};
};

// The party pickers' search: rows of `customers` or `suppliers` matching the
// text, at most 200, ordered by name. Safe on a worker (a reader connection).
Rows searchParties(const QString& table, const QString& text);

// The selection of the ranked item search, kept within the list.
int clampSelection(int index, int count);

}  // namespace wexa::pickers
