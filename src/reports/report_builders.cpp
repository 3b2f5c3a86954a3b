#include "reports/report_builders.h"

#include "reports/reports_texts.h"
#include "support/values.h"

#include <QDateTime>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <cmath>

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

// A whole number, or nothing: "12" and " 12 " read, "12.5" and "abc" do not.
std::optional<qint64> wholeNumber(const QString& key) {
    bool ok = false;
    const qint64 value = key.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

QString rowDate(const Row& row) {
    for (const char* column : {"date", "created_at", "action_at"}) {
        const QVariant value = row.value(QLatin1String(column));
        if (value.isNull()) {
            continue;
        }
        const QString text = toText(value);
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        return blank < 0 ? text : text.left(blank);
    }
    return {};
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

MoneyReport buildMoneyReport(const Rows& invoices, const Rows& returns, const QString& grouping,
                             const QDate& today) {
    // A QMap keeps its keys in QString order, which is code-unit order.
    QMap<QString, MoneyBucket> buckets;
    for (const Row& row : invoices) {
        MoneyBucket& bucket = buckets[periodKey(rowDate(row), grouping, today)];
        const double total = num(row.value(QStringLiteral("total")));
        bucket.count += 1;
        bucket.gross += total;
        bucket.net += total;
        bucket.cash += num(row.value(QStringLiteral("cash")));
        bucket.bank += num(row.value(QStringLiteral("bank")));
        bucket.due += num(row.value(QStringLiteral("account_due")));
    }
    for (const Row& row : returns) {
        MoneyBucket& bucket = buckets[periodKey(rowDate(row), grouping, today)];
        const double total = num(row.value(QStringLiteral("total")));
        bucket.returns += total;
        bucket.net -= total;
        bucket.cash -= num(row.value(QStringLiteral("refund_cash")));
        bucket.bank -= num(row.value(QStringLiteral("refund_bank")));
        bucket.due -= num(row.value(QStringLiteral("due_reduction")));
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

QList<ReportRow> buildInventoryReport(const Rows& movements, const QString& search) {
    const QString needle = search.trimmed().toLower();
    QHash<QString, int> index;
    QList<std::pair<QString, StockBucket>> buckets;
    for (const Row& row : movements) {
        const QString key = fmt(row.value(QStringLiteral("item_id")));
        if (!needle.isEmpty() && !key.toLower().contains(needle)) {
            continue;
        }
        auto found = index.constFind(key);
        if (found == index.constEnd()) {
            found = index.insert(key, static_cast<int>(buckets.size()));
            buckets.append({key, StockBucket{}});
        }
        StockBucket& bucket = buckets[*found].second;
        const double quantity = num(row.value(QStringLiteral("quantity")));
        const QString kind = fmt(row.value(QStringLiteral("movement_type"))).toLower();
        const bool out = kind.contains(QLatin1String("out")) ||
                         kind.contains(QLatin1String("sale")) ||
                         kind.contains(reports_text::kOutWordArabic) || quantity < 0;
        (out ? bucket.out : bucket.in) += std::abs(quantity);
    }
    // The rank of a key: a missing item, then whole numbers, then other texts.
    const auto rank = [](const QString& key) {
        if (key.isEmpty()) {
            return 0;
        }
        return wholeNumber(key) ? 1 : 2;
    };
    std::stable_sort(buckets.begin(), buckets.end(), [&](const auto& a, const auto& b) {
        const int ra = rank(a.first);
        const int rb = rank(b.first);
        if (ra != rb) {
            return ra < rb;
        }
        if (ra == 1) {
            return *wholeNumber(a.first) < *wholeNumber(b.first);
        }
        return a.first < b.first;
    });
    QList<ReportRow> rows;
    rows.reserve(buckets.size());
    for (const auto& [key, bucket] : buckets) {
        rows.append({reports_text::kItemPrefix + key, money(bucket.in), money(bucket.out),
                     money(bucket.in - bucket.out)});
    }
    return rows;
}

}  // namespace wexa::reports
