#include "reports/report_reader.h"

#include "context/app_settings_service.h"
#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "records/table_registry.h"
#include "reports/report_values.h"
#include "reports/reports_texts.h"
#include "support/time_text.h"
#include "support/values.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace wexa::reports {

namespace {

// The columns each builder reads, beside the row's date columns.
const QStringList kInvoiceColumns{"total", "cash", "bank", "account_due"};
const QStringList kReturnColumns{"total", "refund_cash", "refund_bank", "due_reduction"};
const QStringList kMovementReadColumns{"item_id", "quantity", "movement_type"};
const QStringList kDateColumns{"date", "created_at", "action_at"};

// The document table of a movement's reference_type, as the invoicing writes them.
const QList<std::pair<QString, QString>> kMovementDocuments{
    {"SALE", "sales_invoices"},
    {"PURCHASE", "purchase_invoices"},
    {"SALES_RETURN", "sales_returns"},
    {"PURCHASE_RETURN", "purchase_returns"},
};

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The posted state of a movement: its document's flag, else its own; NULL is
// posted. Each document table is joined rather than asked per movement, so
// its cursor stays open over the whole read; the key is NULL for a movement
// of another kind, which SQLite then does not look up at all. Only the
// document of the movement's own kind can be found, so the first flag of the
// four joined tables that is not NULL is its document's, without comparing
// the kind once more per row.
QString movementPostedState() {
    QString flags;
    for (int i = 0; i < kMovementDocuments.size(); ++i) {
        flags += QStringLiteral("d%1.is_posted,").arg(i);
    }
    return QStringLiteral("COALESCE(%1m.is_posted,1)").arg(flags);
}

QString movementDocumentJoins() {
    QString joins;
    for (int i = 0; i < kMovementDocuments.size(); ++i) {
        const auto& [reference, table] = kMovementDocuments[i];
        joins += QStringLiteral(
                     " LEFT JOIN %1 d%2 ON d%2.id=CASE WHEN m.reference_type='%3' THEN "
                     "m.reference_id END")
                     .arg(table)
                     .arg(i)
                     .arg(reference);
    }
    return joins;
}

// A day typed as YYYY-MM-DD in ASCII digits.
bool plainDay(const QString& day) {
    if (day.size() != 10) {
        return false;
    }
    for (int i = 0; i < 10; ++i) {
        const QChar c = day[i];
        if (i == 4 || i == 7 ? c != QLatin1Char('-') : !(c >= u'0' && c <= u'9')) {
            return false;
        }
    }
    return true;
}

// Short texts (a day, a movement's type) compared in line: row after row,
// the call to compare them would cost more than the comparison.
bool sameBytes(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

bool bytesBelow(QByteArrayView a, QByteArrayView b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (a[i] != b[i]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        }
    }
    return a.size() < b.size();
}

// The period's rule on a date column: the day is the column's first ten
// characters with "T" read as a blank, between `from` and `to` (SQLite's
// replace(substr(COALESCE(date,''),1,10),'T',' ') BETWEEN from AND to). That
// expression, or even a guard for a "T" per row, costs a scan of a year more
// than the read itself, so for two typed days the statement keeps only a range
// the rule's rows lie in, and the reader decides each row it hands back from
// the bytes it reads anyway: a text whose first ten characters hold no "T" has
// its day between the two exactly when the text is at least `from` and below
// `to` raised in its last character; a text with a "T" among them, or a blob,
// is judged by the rule itself. Every such text whose day is in the period
// starts with the common start of `from` and `to` and one character no higher
// than the next of `to`, the range the statement reads. Numbers and NULL have
// never been read as days in the period.
class PeriodRule {
public:
    PeriodRule(const QString& from, const QString& to, const QString& pastTo)
        : _from(from.toUtf8()), _to(to.toUtf8()), _pastTo(pastTo.toUtf8()) {}

    // Rows of one day follow each other: a text that repeats the row
    // before's takes its verdict.
    bool holds(const RowCursor& row, int column) {
        const RowCursor::Kind kind = row.kind(column);
        if (kind != RowCursor::Kind::Text && kind != RowCursor::Kind::Blob) {
            return false;
        }
        if (kind == RowCursor::Kind::Blob) {
            // Read as a blob, so that the column keeps its storage class for
            // the reads after this one.
            const QByteArray bytes = row.value(column).toByteArray();
            return dayBetween(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 10)));
        }
        const QByteArrayView bytes = row.utf8(column);
        if (_heldText && sameBytes(bytes, _text)) {
            return _textHolds;
        }
        _text = bytes.toByteArray();
        _heldText = true;
        _textHolds = (bytesBelow(bytes, _pastTo) && !tAmongFirstTen(bytes)) ||
                     dayBetween(firstTenCharacters(bytes));
        return _textHolds;
    }

private:
    // instr(text,'T') between 1 and 10: instr counts every byte that does
    // not continue a UTF-8 character.
    static bool tAmongFirstTen(QByteArrayView bytes) {
        int characters = 0;
        for (const char c : bytes) {
            if (c == 'T') {
                return true;
            }
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters == 10) {
                return false;
            }
        }
        return false;
    }

    // substr(text,1,10): a character is a byte, with the bytes continuing it
    // when it starts a UTF-8 sequence; a NUL ends the text.
    static QByteArrayView firstTenCharacters(QByteArrayView bytes) {
        qsizetype at = 0;
        for (int characters = 0; characters < 10 && at < bytes.size() && bytes[at] != '\0';
             ++characters) {
            if (static_cast<unsigned char>(bytes[at++]) >= 0xC0) {
                while (at < bytes.size() &&
                       (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80) {
                    ++at;
                }
            }
        }
        return bytes.first(at);
    }

    bool dayBetween(QByteArrayView head) const {
        QByteArray day = head.toByteArray();
        day.replace('T', ' ');
        return QByteArrayView(day) >= QByteArrayView(_from) &&
               QByteArrayView(day) <= QByteArrayView(_to);
    }

    QByteArray _from;
    QByteArray _to;
    QByteArray _pastTo;
    // The last text judged, and its verdict.
    QByteArray _text;
    bool _heldText = false;
    bool _textHolds = false;
};

// The text just above every text that starts with `prefix`: its last
// character raised by one (digits and "-" stay below "T").
QString pastPrefix(const QString& prefix) {
    QString bound = prefix;
    bound.back() = QChar(bound.back().unicode() + 1);
    return bound;
}

// The period's condition on a date column; for two typed days only the range
// the rule's rows lie in, the rule left to the reader (the returned rule).
std::optional<PeriodRule> addPeriod(const QString& column, const QString& from, const QString& to,
                                    QStringList& where, QVariantList& args) {
    if (!plainDay(from) || !plainDay(to)) {
        where.append(
            QStringLiteral("replace(substr(COALESCE(m.%1,''),1,10),'T',' ') BETWEEN ? AND ?")
                .arg(quoted(column)));
        args << from << to;
        return std::nullopt;
    }
    int common = 0;
    while (common < 10 && from[common] == to[common]) {
        ++common;
    }
    const QString wide = pastPrefix(to.left(std::min(common + 1, 10)));
    where.append(QStringLiteral("(m.%1>=? AND m.%1<? OR m.%1>=x'')").arg(quoted(column)));
    args << from << wide;
    return PeriodRule(from, to, pastPrefix(to));
}

// The condition on a scope column: the current id, and on id 1 also rows
// that have none (they belong to the first company or year).
void addScope(const QString& column, qint64 id, QStringList& where, QVariantList& args) {
    where.append(id == 1 ? QStringLiteral("(m.%1=? OR m.%1 IS NULL)").arg(column)
                         : QStringLiteral("m.%1=?").arg(column));
    args << id;
}

// One table's statement, and where each wanted column stands in its rows
// (-1 for a column the table lacks).
struct TableRead {
    QString sql;
    QVariantList args;
    QList<int> at;
    QList<int> dates;
    // The period's rule and the column it reads, when the statement leaves
    // it to the reader.
    std::optional<PeriodRule> period;
    int periodAt = -1;

    // A rule of its own for each pass over the statement's rows.
    bool inPeriod(const RowCursor& row, std::optional<PeriodRule>& rule) const {
        return !rule || rule->holds(row, periodAt);
    }
};

TableRead tableRead(const QString& table, const QStringList& wanted, bool withDates,
                    const QString& from, const QString& to, std::optional<int> posted,
                    const CompanyContext& context, const QString& branchId) {
    const TableDefinition& definition = TableRegistry::byName(table);
    const QStringList& columns = definition.columns();
    TableRead read;
    QStringList selected;
    for (const QString& column : wanted) {
        if (columns.contains(column)) {
            read.at.append(static_cast<int>(selected.size()));
            selected.append(QStringLiteral("m.") + quoted(column));
        } else {
            read.at.append(-1);
        }
    }
    // The day of a row is its first date column that is not null, and the
    // period's condition below leaves only rows whose first date column holds
    // a day: the later ones are read only when an empty start lets a row
    // without one through.
    for (const QString& column : kDateColumns) {
        if (withDates && columns.contains(column)) {
            read.dates.append(static_cast<int>(selected.size()));
            selected.append(QStringLiteral("m.") + quoted(column));
            if (!from.isEmpty()) {
                break;
            }
        }
    }
    QStringList where;
    if (definition.hasCompany()) {
        addScope(QStringLiteral("company_id"), context.companyId, where, read.args);
    }
    if (definition.hasFiscalYear()) {
        addScope(QStringLiteral("fiscal_year_id"), context.fiscalYearId, where, read.args);
    }
    if (BranchContextService::branchScopedTables().contains(table)) {
        where.append(QStringLiteral("m.branch_id=?"));
        read.args << branchId;
    }
    for (const QString& column : kDateColumns) {
        if (columns.contains(column)) {
            read.period = addPeriod(column, from, to, where, read.args);
            if (read.period) {
                const QString selectedColumn = QStringLiteral("m.") + quoted(column);
                read.periodAt = static_cast<int>(selected.indexOf(selectedColumn));
                if (read.periodAt < 0) {
                    read.periodAt = static_cast<int>(selected.size());
                    selected.append(selectedColumn);
                }
                ++read.periodAt;  // after the id
            }
            break;
        }
    }
    QString joins;
    if (posted && columns.contains(QStringLiteral("is_posted"))) {
        const bool movements = table == QLatin1String("inventory_movements");
        where.append(
            (movements ? movementPostedState() : QStringLiteral("COALESCE(m.is_posted,1)")) +
            QStringLiteral("=?"));
        read.args << *posted;
        if (movements) {
            joins = movementDocumentJoins();
        }
    }
    read.sql =
        QStringLiteral("SELECT m.id,%1 FROM %2 m%3%4 ORDER BY m.id DESC")
            .arg(selected.join(QLatin1Char(',')), quoted(table), joins,
                 where.isEmpty() ? QString()
                                 : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")));
    // The id comes first.
    for (int& index : read.at) {
        index += index >= 0 ? 1 : 0;
    }
    for (int& index : read.dates) {
        ++index;
    }
    return read;
}

// num() of a wanted column, 0 where the table lacks it. A stored number is
// taken as it is, without the value num() would be handed.
double amountAt(const RowCursor& row, int index) {
    if (index < 0) {
        return 0;
    }
    switch (row.kind(index)) {
        case RowCursor::Kind::Null:
            return 0;
        case RowCursor::Kind::Integer:
            return static_cast<double>(row.integer(index));
        case RowCursor::Kind::Real: {
            const double number = row.real(index);
            return std::isfinite(number) ? number : 0;
        }
        case RowCursor::Kind::Text:
        case RowCursor::Kind::Blob:
            break;
    }
    return num(row.value(index));
}

// A text column whose rows mostly repeat the text of the row before (a day
// over the documents of one day, a movement's type over many movements): the
// text is made only when the column's bytes change, and the rows in between
// share it, so most rows make no text of their own.
class RecurringText {
public:
    // fmt() of a column, or, when `asDay`, the day it holds as dateText
    // gives it (a blank or a "T" in UTF-8 is never part of another character).
    const QString& at(const RowCursor& row, int column, bool asDay) {
        const RowCursor::Kind kind = row.kind(column);
        if (kind != RowCursor::Kind::Text) {
            _heldBytes = false;
            _text = asDay ? dateText(fmt(row.value(column))) : fmt(row.value(column));
            return _text;
        }
        QByteArrayView bytes = row.utf8(column);
        if (asDay) {
            bytes = bytes.trimmed();
            bytes = bytes.first(dateTextLength(bytes));
        }
        if (!_heldBytes || !sameBytes(bytes, _bytes)) {
            _bytes = bytes.toByteArray();
            _text = QString::fromUtf8(bytes);
            _heldBytes = true;
        }
        return _text;
    }

private:
    QByteArray _bytes;
    bool _heldBytes = false;
    QString _text;
};

// The day of the first date column that is not null.
QString dayAt(const RowCursor& row, const QList<int>& dates, RecurringText& days) {
    for (const int index : dates) {
        if (!row.isNull(index)) {
            return days.at(row, index, true);
        }
    }
    return {};
}

template <typename Take>
void readMoney(ReadSnapshot& snapshot, const TableRead& read, const Take& take) {
    RecurringText days;
    std::optional<PeriodRule> period = read.period;
    snapshot.forEachRow(read.sql, read.args, [&](const RowCursor& row) {
        if (!read.inPeriod(row, period)) {
            return;
        }
        take(MoneyDocument{row.integer(0), dayAt(row, read.dates, days), amountAt(row, read.at[0]),
                           amountAt(row, read.at[1]), amountAt(row, read.at[2]),
                           amountAt(row, read.at[3])});
    });
}

// Each movement goes to `numbered` when its item id is stored as a whole
// number (nearly all), else to `other` with the id as stored; both get the
// row too, for its id.
template <typename Numbered, typename Other>
void readMovements(ReadSnapshot& snapshot, const TableRead& read, const Numbered& numbered,
                   const Other& other) {
    RecurringText types;
    const QString noType;
    std::optional<PeriodRule> period = read.period;
    snapshot.forEachRow(read.sql, read.args, [&](const RowCursor& row) {
        if (!read.inPeriod(row, period)) {
            return;
        }
        const double quantity = amountAt(row, read.at[1]);
        const QString& type = read.at[2] < 0 ? noType : types.at(row, read.at[2], false);
        if (read.at[0] >= 0 && row.kind(read.at[0]) == RowCursor::Kind::Integer) {
            numbered(row, row.integer(read.at[0]), quantity, type);
        } else {
            other(row, read.at[0] < 0 ? QVariant() : row.value(read.at[0]), quantity, type);
        }
    });
}

// The five statements of a period's read.
struct PeriodReads {
    TableRead salesInvoices;
    TableRead salesReturns;
    TableRead purchaseInvoices;
    TableRead purchaseReturns;
    TableRead movements;
};

PeriodReads periodReads(const QString& from, const QString& to, std::optional<int> posted) {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const QString branchId = BranchContextService::instance().currentBranchId();
    const auto money = [&](const char* table, const QStringList& columns) {
        return tableRead(QLatin1String(table), columns, true, from, to, posted, context, branchId);
    };
    // The inventory report has no use for a movement's day.
    return {money("sales_invoices", kInvoiceColumns), money("sales_returns", kReturnColumns),
            money("purchase_invoices", kInvoiceColumns), money("purchase_returns", kReturnColumns),
            tableRead(QStringLiteral("inventory_movements"), kMovementReadColumns, false, from, to,
                      posted, context, branchId)};
}

DatabaseHandle readerDatabase(std::shared_ptr<const ReadCancellation> cancellation) {
    DatabaseHandle db = AppDatabase::instance().db();
    if (cancellation) {
        db = db.withCancellation(std::move(cancellation));
    }
    return db;
}

}  // namespace

std::optional<int> postedArgument(const QString& postedFilter) {
    if (postedFilter == reports_text::kPostedOnly) {
        return 1;
    }
    if (postedFilter == reports_text::kUnpostedOnly) {
        return 0;
    }
    return std::nullopt;
}

ReportDocuments ReportReader::read(const QString& from, const QString& to,
                                   std::optional<int> posted,
                                   std::shared_ptr<const ReadCancellation> cancellation) {
    const PeriodReads reads = periodReads(from, to, posted);
    return readerDatabase(std::move(cancellation)).readSnapshot([&](ReadSnapshot& snapshot) {
        ReportDocuments documents;
        const auto keep = [](MoneyDocuments& into) {
            return [&into](const MoneyDocument& document) { into.push_back(document); };
        };
        readMoney(snapshot, reads.salesInvoices, keep(documents.salesInvoices));
        readMoney(snapshot, reads.salesReturns, keep(documents.salesReturns));
        readMoney(snapshot, reads.purchaseInvoices, keep(documents.purchaseInvoices));
        readMoney(snapshot, reads.purchaseReturns, keep(documents.purchaseReturns));
        readMovements(
            snapshot, reads.movements,
            [&](const RowCursor& row, qint64 item, double quantity, const QString& type) {
                documents.movements.push_back(
                    StockMovement{row.integer(0), QVariant(item), quantity, type});
            },
            [&](const RowCursor& row, const QVariant& item, double quantity, const QString& type) {
                documents.movements.push_back(StockMovement{row.integer(0), item, quantity, type});
            });
        return documents;
    });
}

void ReportReader::read(const QString& from, const QString& to, std::optional<int> posted,
                        ReportDocumentSink& sink,
                        std::shared_ptr<const ReadCancellation> cancellation) {
    const PeriodReads reads = periodReads(from, to, posted);
    readerDatabase(std::move(cancellation)).readSnapshot([&](ReadSnapshot& snapshot) {
        readMoney(snapshot, reads.salesInvoices,
                  [&](const MoneyDocument& d) { sink.salesInvoice(d); });
        readMoney(snapshot, reads.salesReturns,
                  [&](const MoneyDocument& d) { sink.salesReturn(d); });
        readMoney(snapshot, reads.purchaseInvoices,
                  [&](const MoneyDocument& d) { sink.purchaseInvoice(d); });
        readMoney(snapshot, reads.purchaseReturns,
                  [&](const MoneyDocument& d) { sink.purchaseReturn(d); });
        readMovements(
            snapshot, reads.movements,
            [&](const RowCursor&, qint64 item, double quantity, const QString& type) {
                sink.numberedMovement(item, quantity, type);
            },
            [&](const RowCursor&, const QVariant& item, double quantity, const QString& type) {
                sink.movement(item, quantity, type);
            });
    });
}

}  // namespace wexa::reports
