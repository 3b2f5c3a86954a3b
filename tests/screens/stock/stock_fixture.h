#pragma once

#include "catalogue/test_workbooks.h"
#include "fixtures/access_fixture.h"
#include "screens/stock/item_import_logic.h"
#include "support/values.h"

#include <QTest>

namespace wexa::test {

// A started tenant, an inventory clerk signed in, and a catalogue whose rows
// are one of each kind: new, matched, to review (one close item, and one that
// matched two items), duplicate and invalid.
class StockFixture : public AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        clerk = signIn(addUser("clerk", "inventory_clerk"));
        brufen = addItem("Brufen 400");
        cough = addItem("Cough Syrup 100ml");
        // Two items with one identity: a row of that name matched both.
        twinA = addItem("Zinc 50");
        twinB = addItem("zinc-50");
    }

    qint64 addItem(const QString& name) {
        return database().rawInsert("INSERT INTO items (name, company_id) VALUES (?, 1)", {name});
    }
    qint64 count(const QString& table) {
        return toInt(database().db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table));
    }

    // Written by libxlsxwriter, as a supplier's spreadsheet program would.
    static QByteArray catalogue() {
        return writeXlsx([](lxw_workbook* book) {
            lxw_worksheet* sheet = workbook_add_worksheet(book, "Items");
            const char* rows[][2] = {{"اسم الصنف", "الكمية المطلوبة"},
                                     {"Panadol 500", "12.5"},
                                     {"brufen-400", ""},
                                     {"cough 100ml syrup", ""},
                                     {"Zinc 50", ""},
                                     {"Panadol 500", ""},
                                     {"***", ""}};
            for (int r = 0; r < 7; ++r) {
                worksheet_write_string(sheet, r, 0, rows[r][0], nullptr);
                if (r > 0 && rows[r][1][0] != '\0')
                    worksheet_write_number(sheet, r, 1, 12.5, nullptr);
                else if (r == 0)
                    worksheet_write_string(sheet, r, 1, rows[r][1], nullptr);
            }
        });
    }

    static bool settled(const ItemImportLogic& logic) {
        return QTest::qWaitFor([&] { return !logic.busy(); }, 20000);
    }

    AppUser clerk;
    qint64 brufen = 0;
    qint64 cough = 0;
    qint64 twinA = 0;
    qint64 twinB = 0;
};

}  // namespace wexa::test
