#include "reports/report_builders.h"

#include "reports/reports_texts.h"
#include "support/values.h"

#include <QDateTime>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wexa::reports {

namespace {

struct MoneyBucket {
    double count = 0;
    double gross = 0;
    double returns = 0;
    double net = 0;
    double cash = 0;
    double bank = 0;
    double due = 0;
};

struct StockBucket {
    double in = 0;
    double out = 0;
};

QString dayText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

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
           kind.contains(reports_text::kOutWordArabic);
}

// A whole number, or nothing: "12" and " 12 " read, "12.5" and "abc" do not.
std::optional<qint64> wholeNumber(const QString& key) {
    bool ok = false;
    const qint64 value = key.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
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
            const QString text = toText(value);
            const qsizetype blank = text.indexOf(QLatin1Char(' '));
            return blank < 0 ? text : text.left(blank);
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
    return dayText(monday) + QStringLiteral(" → ") + dayText(monday.addDays(6));
}

MoneyReport buildMoneyReport(const MoneyDocuments& invoices, const MoneyDocuments& returns,
                             const QString& grouping, const QDate& today) {
    // A QMap keeps its keys in QString order, which is code-unit order.
    QMap<QString, MoneyBucket> buckets;
    // A run of documents of one day (the reads come in id order, which mostly
    // follows the date) finds its bucket once.
    QString lastDate;
    MoneyBucket* last = nullptr;
    const auto bucketOf = [&](const MoneyDocument& document) -> MoneyBucket& {
        if (last == nullptr || document.date != lastDate) {
            last = &buckets[periodKey(document.date, grouping, today)];
            lastDate = document.date;
        }
        return *last;
    };
    for (const MoneyDocument& invoice : invoices) {
        MoneyBucket& bucket = bucketOf(invoice);
        bucket.count += 1;
        bucket.gross += invoice.total;
        bucket.net += invoice.total;
        bucket.cash += invoice.cash;
        bucket.bank += invoice.bank;
        bucket.due += invoice.due;
    }
    for (const MoneyDocument& ret : returns) {
        MoneyBucket& bucket = bucketOf(ret);
        bucket.returns += ret.total;
        bucket.net -= ret.total;
        bucket.cash -= ret.cash;
        bucket.bank -= ret.bank;
        bucket.due -= ret.due;
    }
    MoneyReport report;
    double count = 0;
    for (auto it = buckets.cbegin(); it != buckets.cend(); ++it) {
        const MoneyBucket& b = it.value();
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

QList<ReportRow> buildInventoryReport(const StockMovements& movements, const QString& search) {
    const QString needle = search.trimmed().toLower();
    // Keys by their text; whole-number ids (most rows) are found by value
    // first, and a text id and a number of the same text share one bucket.
    QHash<QString, int> index;
    QHash<qint64, int> byNumber;
    QList<std::pair<QString, StockBucket>> buckets;
    // Few movement types recur over many rows: each is judged once.
    QList<std::pair<QString, bool>> types;
    constexpr qsizetype kTypesKept = 16;
    constexpr int kSkipped = -1;
    const auto bucketOfKey = [&](const QString& key) {
        if (!needle.isEmpty() && !key.toLower().contains(needle)) {
            return kSkipped;
        }
        auto found = index.constFind(key);
        if (found == index.constEnd()) {
            found = index.insert(key, static_cast<int>(buckets.size()));
            buckets.append({key, StockBucket{}});
        }
        return *found;
    };
    for (const StockMovement& movement : movements) {
        const QVariant& id = movement.item;
        int slot = kSkipped;
        const int idType = id.typeId();
        if (idType == QMetaType::LongLong || idType == QMetaType::Int) {
            const qint64 number = id.toLongLong();
            auto found = byNumber.constFind(number);
            if (found == byNumber.constEnd()) {
                found = byNumber.insert(number, bucketOfKey(fmt(id)));
            }
            slot = *found;
        } else {
            slot = bucketOfKey(fmt(id));
        }
        if (slot == kSkipped) {
            continue;
        }
        StockBucket& bucket = buckets[slot].second;
        const double quantity = movement.quantity;
        const QString& typeText = movement.type;
        // The reads share one text between the movements of a type, so the
        // same characters are mostly found at the same place.
        const auto known = std::find_if(types.cbegin(), types.cend(), [&](const auto& seen) {
            return (seen.first.constData() == typeText.constData() &&
                    seen.first.size() == typeText.size()) ||
                   seen.first == typeText;
        });
        bool outward = false;
        if (known != types.cend()) {
            outward = known->second;
        } else {
            outward = outwardType(typeText);
            if (types.size() < kTypesKept) {
                types.append({typeText, outward});
            }
        }
        const bool out = outward || quantity < 0;
        (out ? bucket.out : bucket.in) += std::abs(quantity);
    }
    // The rank of a key: a missing item, then whole numbers, then other texts.
    // Each key is ranked and read as a number once, not at every comparison.
    struct SortKey {
        int rank = 0;
        qint64 number = 0;
        int slot = 0;
    };
    std::vector<SortKey> keys;
    keys.reserve(static_cast<std::size_t>(buckets.size()));
    for (int slot = 0; slot < buckets.size(); ++slot) {
        const QString& key = buckets[slot].first;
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
        return buckets[a.slot].first < buckets[b.slot].first;
    });
    QList<ReportRow> rows;
    rows.reserve(buckets.size());
    for (const SortKey& sorted : keys) {
        const auto& [key, bucket] = buckets[sorted.slot];
        rows.append({reports_text::kItemPrefix + key, money(bucket.in), money(bucket.out),
                     money(bucket.in - bucket.out)});
    }
    return rows;
}

}  // namespace wexa::reports
