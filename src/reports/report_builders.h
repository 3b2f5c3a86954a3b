#pragma once

#include "reports/report_reader.h"
#include "reports/report_values.h"
#include "support/freed_memory.h"
#include "support/row.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace wexa::reports {

// The four key figures of a money report.
struct MoneyKpis {
    double net = 0;
    double collected = 0;
    double returns = 0;
    qint64 count = 0;
    bool operator==(const MoneyKpis&) const = default;
};

struct MoneyReport {
    QList<ReportRow> rows;
    MoneyKpis kpis;
};

// The row's date: the first of date, created_at, action_at that is not null,
// cut at its first blank (a time joined by "T" stays on); "" with none.
QString rowDate(const Row& row);

// The bucket of a date under a grouping ("يومي", "أسبوعي", "شهري"): a text
// shorter than ten characters is "بدون تاريخ"; a text that does not read as a
// date stands for `today` under weekly and monthly grouping.
QString periodKey(const QString& date, const QString& grouping, const QDate& today);

// A money report summed as its documents come: every invoice, then every
// return.
class MoneyReportTally {
public:
    MoneyReportTally(const QString& grouping, const QDate& today);
    void addInvoice(const MoneyDocument& invoice);
    void addReturn(const MoneyDocument& ret);
    MoneyReport report() const;

private:
    struct Bucket {
        double count = 0;
        double gross = 0;
        double returns = 0;
        double net = 0;
        double cash = 0;
        double bank = 0;
        double due = 0;
    };
    Bucket& bucketOf(const QString& date);

    QString _grouping;
    QDate _today;
    // A QMap keeps its keys in QString order, which is code-unit order.
    QMap<QString, Bucket> _buckets;
    QString _lastDate;
    Bucket* _last = nullptr;
};

// The inventory report summed as its movements come.
class InventoryTally {
public:
    explicit InventoryTally(const QString& search);
    void add(const StockMovement& movement);
    // A movement whose item id is stored as a whole number.
    void add(qint64 item, double quantity, const QString& type);
    // The report's rows in their order, each row's texts made when it is
    // asked for: a view shows a screenful of thousands of items.
    SharedRows sortedRows() const;

private:
    struct Bucket {
        double in = 0;
        double out = 0;
    };
    int slotOfKey(const QString& key);
    int slotOfNumber(qint64 number);
    void count(int slot, double quantity, const QString& type);
    bool outward(const QString& type);

    QString _needle;
    // Keys by their text; whole-number ids (most rows) are found by value
    // first, and a text id and a number of the same text share one bucket.
    QHash<QString, int> _index;
    QHash<qint64, int> _byNumber;
    // The vectors below hold a year's thousands of items: their buffers live
    // apart from the allocator's arenas (support/freed_memory.h).
    // The slots of small whole-number ids, by id (kNoSlot where not seen yet).
    ApartVector<int> _bySmallNumber;
    // Each bucket's key and sums, by slot.
    ApartVector<QString> _keys;
    ApartVector<Bucket> _sums;
    // Few movement types recur over many rows: each is judged once, and the
    // reads share one text over a run of one type.
    QList<std::pair<QString, bool>> _types;
    QString _lastType;
    bool _lastOutward = false;
    bool _heldType = false;
};

// The sales, purchase and inventory reports of a period.
struct DocumentReports {
    MoneyReport sales;
    MoneyReport purchases;
    SharedRows inventory;
};

// The three reports of ReportReader's read of a period, summed as the read
// goes.
DocumentReports readDocumentReports(const QString& from, const QString& to,
                                    std::optional<int> posted, const QString& grouping,
                                    const QString& search, const QDate& today,
                                    std::shared_ptr<const ReadCancellation> cancellation = {});

}  // namespace wexa::reports
