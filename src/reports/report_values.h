#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace wexa::reports {

// The converters every report cell goes through.
// "" for null, else the value's text form.
QString fmt(const QVariant& value);
// The text form (null counts as 0) with every "," read as ".", parsed as a
// decimal number; 0 when it does not parse ("1,234.50" has two points).
double num(const QVariant& value);
// num() written with exactly two decimals.
QString money(const QVariant& value);
QString money(double value);
// The text form (null counts as 0) parsed as a whole number; 0 otherwise.
qint64 integer(const QVariant& value);

// One row of a report table: its cell texts in column order. A row may be
// shorter than the header list; the missing cells read as empty text.
using ReportRow = QStringList;

// The rows of one report, read by index. A large report (the journal's lines)
// makes its cells only when they are asked for, so a million lines are never
// held twice.
class ReportRows {
public:
    virtual ~ReportRows() = default;
    virtual int size() const = 0;
    virtual ReportRow row(int index) const = 0;
    // The cell at a column, empty text past the row's end.
    QString cell(int index, int column) const { return row(index).value(column); }
};

// Rows made once, kept as they are.
class ListedRows : public ReportRows {
public:
    ListedRows() = default;
    explicit ListedRows(QList<ReportRow> rows) : _rows(std::move(rows)) {}
    int size() const override { return static_cast<int>(_rows.size()); }
    ReportRow row(int index) const override { return _rows.value(index); }
    const QList<ReportRow>& rows() const { return _rows; }

private:
    QList<ReportRow> _rows;
};

using SharedRows = std::shared_ptr<const ReportRows>;

inline SharedRows listedRows(QList<ReportRow> rows = {}) {
    return std::make_shared<ListedRows>(std::move(rows));
}

}  // namespace wexa::reports
