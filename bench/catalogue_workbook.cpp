/*
 * Generates a large spreadsheet of made-up medicine rows for the benchmarks, mixing Arabic and
 * Latin text. Every cell value comes from short word lists, the row number or one seeded
 * generator, so the same build writes the same values each time. The workbook is built through
 * libxlsxwriter and reaches the disk when it is closed.
 */
#include "catalogue_workbook.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <xlsxwriter.h>

#include <string>

namespace wexa::bench {

void writeCatalogue(const QString& path) {
    static const char* const kForms[] = {"Tab",   "Syrup", "Caps",    "Drops",
                                         "أقراص", "شراب",  "كبسولات", "نقط"};
    static const char* const kNames[] = {"Panadol", "Brufen", "Amoxil",    "Augmentin", "فولتارين",
                                         "كونكور",  "نكسيوم", "زيثروماكس", "Cataflam",  "Ventolin"};
    static const char* const kMakers[] = {"شركة الدواء", "Pharma Co", "الحكمة", "Novo Labs"};
    // All random cells draw from this one sequence, so adding, removing or moving a draw changes
    // every value after it.
    QRandomGenerator random(20260101);
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Catalogue");
    worksheet_write_string(sheet, 0, 0, "اسم الصنف", nullptr);
    worksheet_write_string(sheet, 0, 1, "باركود", nullptr);
    worksheet_write_string(sheet, 0, 2, "الكمية المطلوبة", nullptr);
    worksheet_write_string(sheet, 0, 3, "السعر", nullptr);
    worksheet_write_string(sheet, 0, 4, "الشركة", nullptr);
    worksheet_write_string(sheet, 0, 5, "ملاحظات", nullptr);
    worksheet_write_string(sheet, 0, 6, "الاسم العلمي", nullptr);
    // Row 0 holds the headings, so the data runs from row 1 to kCatalogueRows inclusive.
    for (int row = 1; row <= kCatalogueRows; ++row) {
        // The row number at the end keeps names distinct even when the other draws repeat, as in
        // "Brufen Tab 200 mg 17".
        const std::string name =
            std::string(kNames[random.bounded(10)]) + " " + kForms[random.bounded(8)] + " " +
            std::to_string(random.bounded(1, 1000)) + " mg " + std::to_string(row);
        worksheet_write_string(sheet, row, 0, name.c_str(), nullptr);
        // A double holds whole numbers exactly up to 2^53, about 9.0e15, so these 13-digit codes
        // lose nothing. They run from 6220000000000 to 6220009999998, as the upper bound is
        // exclusive.
        worksheet_write_number(sheet, row, 1, 6220000000000.0 + random.bounded(9999999), nullptr);
        worksheet_write_number(sheet, row, 2, random.bounded(1, 500), nullptr);
        // Draws 100 to 99999 hundredths, giving prices from 1.00 to 999.99.
        worksheet_write_number(sheet, row, 3, random.bounded(100, 100000) / 100.0, nullptr);
        worksheet_write_string(sheet, row, 4, kMakers[random.bounded(4)], nullptr);
        static const char* const kIngredients[] = {
            "paracetamol", "ibuprofen",    "amoxicillin",  "clavulanic acid", "diclofenac",
            "bisoprolol",  "esomeprazole", "azithromycin", "salbutamol",      "metformin"};
        // The two 64-bit numbers in base 36 make this text practically unique per row, while the
        // two ingredients may be the same.
        const std::string generic = std::string(kIngredients[random.bounded(10)]) + " + " +
                                    kIngredients[random.bounded(10)] + " lot " +
                                    QByteArray::number(random.generate64(), 36).toStdString() +
                                    " ref " +
                                    QByteArray::number(random.generate64(), 36).toStdString();
        worksheet_write_string(sheet, row, 6, generic.c_str(), nullptr);
        if (row % 3 == 0) {
            worksheet_write_string(sheet, row, 5, "عرض سعر ساري حتى نهاية الشهر", nullptr);
        }
    }
    // Writes the file and frees the book with its sheet, so neither pointer may be used
    // afterwards.
    workbook_close(book);
}

}  // namespace wexa::bench
