#pragma once

#include "catalogue/test_workbooks.h"
#include "screens/stock/import_file_picker.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace wexa::test {

// A workbook of two new items, nothing to review, given in place of the
// file dialog.
class TwoNewItems : public ImportFilePicker {
public:
    std::optional<PickedFile> pick(QWidget*) override {
        const QByteArray bytes = test::writeXlsx([](lxw_workbook* book) {
            lxw_worksheet* sheet = workbook_add_worksheet(book, "الأصناف");
            worksheet_write_string(sheet, 0, 0, "اسم الصنف", nullptr);
            worksheet_write_string(sheet, 1, 0, "Panadol Extra 24", nullptr);
            worksheet_write_string(sheet, 2, 0, "Vitamin C 1000", nullptr);
        });
        return PickedFile{QStringLiteral("/tmp/items.xlsx"), QStringLiteral("items.xlsx"), bytes};
    }
};

}  // namespace wexa::test
