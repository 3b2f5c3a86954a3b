// The crash driver's flow over the item catalogue import: each step writes a
// workbook of a few hundred rows (new items, names and barcodes of items
// already kept, duplicates, variants to review, invalid names), analyses its
// bytes and commits the preview through the real import service.
#include "catalogue/item_excel_import_service.h"
#include "catalogue/test_workbooks.h"
#include "db/app_database.h"
#include "integrity/crash_driver.h"
#include "support/errors.h"
#include "support/values.h"

namespace wexa::crash {
namespace {

// The items kept before any import, by name and barcode.
constexpr int kKeptItems = 30;
const QString kKeptCategory = QStringLiteral("قائمة سابقة");

QString keptName(int index) {
    return QStringLiteral("دواء محفوظ %1").arg(index);
}
QString keptBarcode(int index) {
    return QStringLiteral("KEPT%1").arg(index);
}

qint64 gStore = 0;

void prepareImport(DriverContext&) {
    auto& db = AppDatabase::instance();
    const bool kept = !db.rawQuery(QStringLiteral("SELECT 1 FROM items WHERE category = ? LIMIT 1"),
                                   {kKeptCategory})
                           .isEmpty();
    if (!kept) {
        db.db().transaction([&](Transaction& tx) {
            for (int index = 1; index <= kKeptItems; ++index) {
                tx.insert(QStringLiteral("items"), Row{{"name", keptName(index)},
                                                       {"barcode", keptBarcode(index)},
                                                       {"category", kKeptCategory},
                                                       {"quantity", 0},
                                                       {"company_id", 1}});
            }
        });
    }
    const QList<ItemImportStore> stores = ItemExcelImportService::instance().listStores();
    if (stores.isEmpty()) {
        throw StateError(QStringLiteral("no store for the imported items"));
    }
    gStore = stores.first().id;
}

struct CatalogueRow {
    QString name;
    QString barcode;
    QString quantity;
};

// The rows of one workbook; the token makes its new names and its bytes its own.
QList<CatalogueRow> catalogueRows(DriverContext& context, const QString& token) {
    QList<CatalogueRow> rows;
    QList<int> fresh;  // rows holding a new item, for duplicates of them
    const int count = context.pick(60, 100);
    for (int index = 0; index < count; ++index) {
        const int kind = context.pick(0, 99);
        const int kept = context.pick(1, kKeptItems);
        const QString quantity =
            context.pick(0, 2) == 0 ? QStringLiteral("12,5") : QString::number(context.pick(0, 40));
        if (kind < 40 || fresh.isEmpty()) {
            fresh.append(static_cast<int>(rows.size()));
            rows.append({QStringLiteral("صنف %1 %2").arg(token).arg(index),
                         context.pick(0, 1) == 0 ? QString() : token + QString::number(index),
                         quantity});
        } else if (kind < 60) {
            // A kept item under the same identity: linked.
            rows.append({QStringLiteral("دواء-محفوظ-%1").arg(kept), QString(), quantity});
        } else if (kind < 70) {
            // A kept item's barcode under a new name: linked by the barcode.
            rows.append(
                {QStringLiteral("بديل %1 %2").arg(token).arg(index), keptBarcode(kept), quantity});
        } else if (kind < 80) {
            // The same row again: a duplicate in the file, skipped.
            const CatalogueRow again =
                rows.at(fresh.at(context.pick(0, static_cast<int>(fresh.size()) - 1)));
            rows.append(again);
        } else if (kind < 88) {
            // A new item's name spelt otherwise with another barcode: the
            // commit links it to the item the earlier row creates.
            const CatalogueRow& earlier =
                rows.at(fresh.at(context.pick(0, static_cast<int>(fresh.size()) - 1)));
            rows.append({QString(earlier.name).replace(' ', '-'),
                         token + QStringLiteral("X") + QString::number(index), quantity});
        } else if (kind < 97) {
            // A kept item's name with a form added: to review, and once linked
            // an alias that later workbooks match exactly.
            rows.append({keptName(kept) + QStringLiteral(" شراب"), QString(), quantity});
        } else {
            rows.append({QStringLiteral("***"), QString(), quantity});
        }
    }
    return rows;
}

QByteArray workbookBytes(const QList<CatalogueRow>& rows) {
    return test::writeXlsx([&](lxw_workbook* book) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, "الأصناف");
        worksheet_write_string(sheet, 0, 0, "اسم الصنف", nullptr);
        worksheet_write_string(sheet, 0, 1, "باركود", nullptr);
        worksheet_write_string(sheet, 0, 2, "الكمية المطلوبة", nullptr);
        for (int index = 0; index < rows.size(); ++index) {
            const auto row = static_cast<lxw_row_t>(index + 1);
            const CatalogueRow& item = rows.at(index);
            worksheet_write_string(sheet, row, 0, item.name.toUtf8().constData(), nullptr);
            if (!item.barcode.isEmpty()) {
                worksheet_write_string(sheet, row, 1, item.barcode.toUtf8().constData(), nullptr);
            }
            worksheet_write_string(sheet, row, 2, item.quantity.toUtf8().constData(), nullptr);
        }
    });
}

void importStep(DriverContext& context) {
    const QString token =
        QStringLiteral("k%1").arg(context.pick(1, 2000000000), 6, 36, QLatin1Char('0'));
    const QString fileName = QStringLiteral("catalogue-%1.xlsx").arg(token);
    auto& service = ItemExcelImportService::instance();
    ItemImportPreview preview =
        service.analyzeBytes(workbookBytes(catalogueRows(context, token)), fileName);
    // What a reviewer does with the rows left to review: mostly accepts the
    // suggestion, sometimes skips the row.
    for (ItemImportPreviewRow& row : preview.rows) {
        if (row.decision != ItemImportDecision::pending) {
            continue;
        }
        if (row.suggestedItemId && context.pick(0, 3) != 0) {
            row.decision = ItemImportDecision::link;
            row.matchedItemId = row.suggestedItemId;
        } else {
            row.decision = ItemImportDecision::skip;
        }
    }
    say(QStringLiteral("IMPORTING %1 %2 %3 %4")
            .arg(preview.fileHash, fileName, token)
            .arg(preview.rows.size()));
    const ItemImportCommitResult result = service.commit(preview, gStore, context.userId);
    say(QStringLiteral("IMPORTED %1 %2 %3 %4 %5 %6")
            .arg(preview.fileHash)
            .arg(preview.rows.size())
            .arg(result.created)
            .arg(result.linked)
            .arg(result.skipped)
            .arg(result.dedupAtCommit));
}

const FlowRegistration registered[] = {
    FlowRegistration({QStringLiteral("import"), prepareImport, importStep}),
};

}  // namespace
}  // namespace wexa::crash
