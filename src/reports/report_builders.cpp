#include "reports/report_builders.h"

#include "reports/reports_texts.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDateTime>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <vector>

namespace wexa::reports {

namespace {

std::optional<QDate> parseDate(const QString& text) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid()) {
        return date;
    }
    const QDateTime stamp = QDateTime::fromString(text, Qt::ISODate);
    if (stamp.isValid()) {
        return stamp.date();
    }
    return std::nullopt;
}

// One column of the rows of a read, found by name in the first row and then
// at the same place in every later row that has it there: rows of one
// statement share their columns, so the name is not searched again per row.
class Column {
public:
    explicit Column(QLatin1String name) : _name(name) {}
    const QVariant& operator()(const Row& row) {
        if (_index >= 0 && _index < row.size() && row.columnAt(_index) == _name) {
            return row.valueAt(_index);
        }
        _index = row.indexOf(_name);
        return _index >= 0 ? row.valueAt(_index) : _null;
    }

private:
    QLatin1String _name;
    int _index = -1;
    QVariant _null;
};

// Whether a movement of this type takes stock out (the sign of its quantity aside).
bool outwardType(const QString& type) {
    const QString kind = type.toLower();
    return kind.contains(QLatin1String("out")) || kind.contains(QLatin1String("sale")) ||
           kind.contains(shared_text::kPayOut);
}

// A whole number, or nothing: "12" and " 12 " read, "12.5" and "abc" do not.
std::optional<qint64> wholeNumber(const QString& key) {
    bool ok = false;
    const qint64 value = key.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Whether `key` is the very text QString::number gives `number`.
bool isNumberText(const QString& key, qint64 number) {
    char text[24];
    const auto written = std::to_chars(std::begin(text), std::end(text), number);
    return key == QLatin1StringView(text, written.ptr - text);
}

}  // namespace

namespace {

// rowDate over the date columns found once per read.
class RowDate {
public:
    QString operator()(const Row& row) {
        for (Column& column : _columns) {
            const QVariant& value = column(row);
            if (value.isNull()) {
                continue;
            }
            return dateText(toText(value));
        }
        return {};
    }

private:
    Column _columns[3]{Column(QLatin1String("date")), Column(QLatin1String("created_at")),
                       Column(QLatin1String("action_at"))};
};

}  // namespace

QString rowDate(const Row& row) {
    return RowDate()(row);
}

QString periodKey(const QString& date, const QString& grouping, const QDate& today) {
    if (date.size() < 10) {
        return reports_text::kNoDate;
    }
    if (grouping != reports_text::kMonthly && grouping != reports_text::kWeekly) {
        return date;
    }
    const QDate day = parseDate(date).value_or(today);
    if (grouping == reports_text::kMonthly) {
        return day.toString(QStringLiteral("yyyy-MM"));
    }
    const QDate monday = day.addDays(-(day.dayOfWeek() - 1));
    return dateText(monday) + QStringLiteral(" → ") + dateText(monday.addDays(6));
}

MoneyReportTally::MoneyReportTally(const QString& grouping, const QDate& today)
    : _grouping(grouping), _today(today) {}

// A run of documents of one day (the reads come in id order, which mostly
// follows the date) finds its bucket once; the reader shares one text over
// such a run, so the day is mostly the very text of the run.
MoneyReportTally::Bucket& MoneyReportTally::bucketOf(const QString& date) {
    const bool sameText =
        date.constData() == _lastDate.constData() && date.size() == _lastDate.size();
    if (_last == nullptr || (!sameText && date != _lastDate)) {
        _last = &_buckets[periodKey(date, _grouping, _today)];
        _lastDate = date;
    }
    return *_last;
}

void MoneyReportTally::addInvoice(const MoneyDocument& invoice) {
    Bucket& bucket = bucketOf(invoice.date);
    bucket.count += 1;
    bucket.gross += invoice.total;
    bucket.net += invoice.total;
    bucket.cash += invoice.cash;
    bucket.bank += invoice.bank;
    bucket.due += invoice.due;
}

void MoneyReportTally::addReturn(const MoneyDocument& ret) {
    Bucket& bucket = bucketOf(ret.date);
    bucket.returns += ret.total;
    bucket.net -= ret.total;
    bucket.cash -= ret.cash;
    bucket.bank -= ret.bank;
    bucket.due -= ret.due;
}

MoneyReport MoneyReportTally::report() const {
    MoneyReport report;
    double count = 0;
    for (auto it = _buckets.cbegin(); it != _buckets.cend(); ++it) {
        const Bucket& b = it.value();
        report.rows.append({it.key(), QString::number(static_cast<qint64>(b.count)), money(b.gross),
                            money(b.returns), money(b.net), money(b.cash), money(b.bank),
                            money(b.due)});
        report.kpis.net += b.net;
        report.kpis.collected += b.cash + b.bank;
        report.kpis.returns += b.returns;
        count += b.count;
    }
    report.kpis.count = static_cast<qint64>(count);
    return report;
}

namespace {

constexpr int kNoSlot = -2;
constexpr int kSkippedSlot = -1;
// Item ids below this are looked up in a plain table by id (4 bytes an id
// at most); larger ones in the hash.
constexpr qint64 kSmallItemIds = qint64{1} << 20;
constexpr qsizetype kTypesKept = 16;

}  // namespace

InventoryTally::InventoryTally(const QString& search) : _needle(search.trimmed().toLower()) {}

int InventoryTally::slotOfKey(const QString& key) {
    if (!_needle.isEmpty() && !key.toLower().contains(_needle)) {
        return kSkippedSlot;
    }
    auto found = _index.constFind(key);
    if (found == _index.constEnd()) {
        found = _index.insert(key, static_cast<int>(_keys.size()));
        _keys.push_back(key);
        _sums.emplace_back();
    }
    return *found;
}

int InventoryTally::slotOfNumber(qint64 number) {
    if (number >= 0 && number < kSmallItemIds) {
        const auto at = static_cast<std::size_t>(number);
        if (at >= _bySmallNumber.size()) {
            _bySmallNumber.resize(std::max(at + 1, _bySmallNumber.size() * 2), kNoSlot);
        }
        int& slot = _bySmallNumber[at];
        if (slot == kNoSlot) {
            slot = slotOfKey(fmt(QVariant(number)));
        }
        return slot;
    }
    auto found = _byNumber.constFind(number);
    if (found == _byNumber.constEnd()) {
        found = _byNumber.insert(number, slotOfKey(fmt(QVariant(number))));
    }
    return *found;
}

// The texts are mostly the very text of the movement before, or one already
// judged at the same place.
bool InventoryTally::outward(const QString& type) {
    if (_heldType && type.constData() == _lastType.constData() && type.size() == _lastType.size()) {
        return _lastOutward;
    }
    const auto known = std::find_if(_types.cbegin(), _types.cend(), [&](const auto& seen) {
        return (seen.first.constData() == type.constData() && seen.first.size() == type.size()) ||
               seen.first == type;
    });
    bool out = false;
    if (known != _types.cend()) {
        out = known->second;
    } else {
        out = outwardType(type);
        if (_types.size() < kTypesKept) {
            _types.append({type, out});
        }
    }
    _lastType = type;
    _lastOutward = out;
    _heldType = true;
    return out;
}

void InventoryTally::count(int slot, double quantity, const QString& type) {
    if (slot == kSkippedSlot) {
        return;
    }
    Bucket& bucket = _sums[static_cast<std::size_t>(slot)];
    const bool out = outward(type) || quantity < 0;
    (out ? bucket.out : bucket.in) += std::abs(quantity);
}

void InventoryTally::add(const StockMovement& movement) {
    const QVariant& id = movement.item;
    const int idType = id.typeId();
    const int slot = idType == QMetaType::LongLong || idType == QMetaType::Int
                         ? slotOfNumber(id.toLongLong())
                         : slotOfKey(fmt(id));
    count(slot, movement.quantity, movement.type);
}

void InventoryTally::add(qint64 item, double quantity, const QString& type) {
    count(slotOfNumber(item), quantity, type);
}

namespace {

// An item's sums, and its row's texts made on demand.
class InventoryRows final : public ReportRows {
public:
    // An item whose key is a whole number's own text keeps the number and
    // makes the text with its row: a year's thousands of items then hold no
    // text of their own between two refreshes.
    struct Item {
        QString key;
        qint64 number = 0;
        bool numbered = false;
        double in = 0;
        double out = 0;
    };
    explicit InventoryRows(ApartVector<Item> items) : _items(std::move(items)) {}
    int size() const override { return static_cast<int>(_items.size()); }
    ReportRow row(int index) const override {
        if (index < 0 || index >= size()) {
            return {};
        }
        const Item& item = _items[static_cast<std::size_t>(index)];
        return {
            reports_text::kItemPrefix + (item.numbered ? QString::number(item.number) : item.key),
            money(item.in), money(item.out), money(item.in - item.out)};
    }

private:
    ApartVector<Item> _items;
};

}  // namespace

SharedRows InventoryTally::sortedRows() const {
    // The rank of a key: a missing item, then whole numbers, then other texts.
    // Each key is ranked and read as a number once, not at every comparison.
    struct SortKey {
        int rank = 0;
        qint64 number = 0;
        int slot = 0;
    };
    ApartVector<SortKey> keys;
    keys.reserve(_sums.size());
    for (int slot = 0; slot < static_cast<int>(_keys.size()); ++slot) {
        const QString& key = _keys[static_cast<std::size_t>(slot)];
        const std::optional<qint64> number = key.isEmpty() ? std::nullopt : wholeNumber(key);
        keys.push_back({key.isEmpty() ? 0 : (number ? 1 : 2), number.value_or(0), slot});
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        if (a.rank == 1) {
            return a.number < b.number;
        }
        return _keys[static_cast<std::size_t>(a.slot)] < _keys[static_cast<std::size_t>(b.slot)];
    });
    ApartVector<InventoryRows::Item> items;
    items.reserve(keys.size());
    for (const SortKey& sorted : keys) {
        const Bucket& bucket = _sums[static_cast<std::size_t>(sorted.slot)];
        const QString& key = _keys[static_cast<std::size_t>(sorted.slot)];
        if (sorted.rank == 1 && isNumberText(key, sorted.number)) {
            items.push_back({QString(), sorted.number, true, bucket.in, bucket.out});
        } else {
            items.push_back({key, 0, false, bucket.in, bucket.out});
        }
    }
    return std::make_shared<InventoryRows>(std::move(items));
}

namespace {

// Each document and movement of a read summed into its report as it comes.
class ReportTallies final : public ReportDocumentSink {
public:
    ReportTallies(const QString& grouping, const QString& search, const QDate& today)
        : sales(grouping, today), purchases(grouping, today), inventory(search) {}
    void salesInvoice(const MoneyDocument& document) override { sales.addInvoice(document); }
    void salesReturn(const MoneyDocument& document) override { sales.addReturn(document); }
    void purchaseInvoice(const MoneyDocument& document) override { purchases.addInvoice(document); }
    void purchaseReturn(const MoneyDocument& document) override { purchases.addReturn(document); }
    void numberedMovement(qint64 item, double quantity, const QString& type) override {
        inventory.add(item, quantity, type);
    }
    void movement(const QVariant& item, double quantity, const QString& type) override {
        inventory.add(StockMovement{0, item, quantity, type});
    }

    MoneyReportTally sales;
    MoneyReportTally purchases;
    InventoryTally inventory;
};

}  // namespace

DocumentReports readDocumentReports(const QString& from, const QString& to,
                                    std::optional<int> posted, const QString& grouping,
                                    const QString& search, const QDate& today,
                                    std::shared_ptr<const ReadCancellation> cancellation) {
    ReportTallies tallies(grouping, search, today);
    ReportReader::read(from, to, posted, tallies, std::move(cancellation));
    return {tallies.sales.report(), tallies.purchases.report(), tallies.inventory.sortedRows()};
}

}  // namespace wexa::reports
