#pragma once

#include "catalogue/xlsx_reader.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace wexa::test {

// A sheet built in code: each row's cells from column A; empty texts stay absent.
inline XlsxSheet grid(const QString& name, const QList<QStringList>& rows) {
    XlsxSheet sheet;
    sheet.name = name;
    for (int r = 0; r < rows.size(); ++r) {
        XlsxRow row;
        row.index = r;
        for (int c = 0; c < rows[r].size(); ++c) {
            if (!rows[r][c].isEmpty()) {
                row.cells.push_back(XlsxCell{.string = rows[r][c], .column = c});
            }
        }
        if (!row.cells.empty()) {
            sheet.rows.push_back(row);
        }
    }
    return sheet;
}

}  // namespace wexa::test
