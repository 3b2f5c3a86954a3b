/*
 * Checks the analysis half of the item import, in which a workbook becomes a preview whose rows
 * carry a status, a decision and a matched or suggested item. Workbooks come either as bytes from
 * the sample set or as grids built in code, which skip the file reader. Tests that need known
 * items, aliases or earlier batches insert them by SQL first, because the analysis compares the
 * sheet with what the database holds when it is called. Expected row numbers are those of the
 * sheet, counted from 1 with the header included, while indexes into the preview's rows start at
 * 0.
 */
#include "catalogue/item_excel_import_service.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/import_grid.h"
#include "catalogue/test_workbooks.h"
#include "context/tenant_database.h"
#include "db/app_database.h"
#include "fixtures/expect_failure.h"
#include "fixtures/test_folders.h"
#include "support/errors.h"
#include "support/shared_texts.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

namespace wexa {
namespace {

using Status = ItemImportStatus;
using Decision = ItemImportDecision;

using test::grid;

// Opens a tenant database before each test. The expectations rely on company 1 being the current
// one: items of company 2 must stay unseen, and items without a company count as its own.
class ItemImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        folders.bindTenant();
        openTenantDatabase();
    }

    // Empty barcodes and uuids are stored as NULL, not as empty text. The company is a QVariant so
    // that a test can pass a null one and get an item that belongs to no company.
    qint64 addItem(const QString& name, const QString& barcode = {}, QVariant companyId = 1,
                   const QString& localUuid = {}) {
        return AppDatabase::instance().rawInsert(
            "INSERT INTO items (name, barcode, company_id, local_uuid) VALUES (?,?,?,?)",
            {name, barcode.isEmpty() ? QVariant() : barcode, companyId,
             localUuid.isEmpty() ? QVariant() : localUuid});
    }

    // Analyses one sheet under the standard three headers.
    ItemImportPreview analyze(const QList<QStringList>& items) {
        // The header takes sheet row 1, so the first row passed in is reported as source row 2.
        QList<QStringList> rows{{"اسم الصنف", "باركود", "الكمية المطلوبة"}};
        rows += items;
        XlsxWorkbook workbook;
        workbook.sheets.push_back(grid("Items", rows));
        // There are no bytes to hash here, so a fixed text as long as a SHA-256 in hex stands for
        // them. Each call passes the same one, and the test of earlier commits stores exactly this
        // text in its batches.
        return service().analyzeWorkbook(workbook, "items.xlsx", QString(64, QLatin1Char('a')));
    }

    // Compares the name as it stands in the sheet, not its normalised form. The result points into
    // the preview, which must outlive it.
    static const ItemImportPreviewRow& rowNamed(const ItemImportPreview& preview,
                                                const QString& rawName) {
        for (const ItemImportPreviewRow& row : preview.rows) {
            if (row.rawName == rawName) {
                return row;
            }
        }
        // GoogleTest's ASSERT macros need a function returning void, so a missing row is reported
        // by an exception, which fails the test.
        throw std::runtime_error("no row " + rawName.toStdString());
    }

    static ItemExcelImportService& service() { return ItemExcelImportService::instance(); }

    test::TestFolders folders;
};

// The hashes are pinned as literals because imported items keep them in local_uuid and later
// analyses match on them. A change to the normalising or the hashing would cut stored items off
// from their names.
TEST(ItemImportIdentity, NormalisesNamesAndHashesThemStably) {
    // Hyphens, underscores, slashes, semicolons, brackets and tabs act as blanks, and runs of
    // blanks shrink to one. Dots, plus and percent signs stay. Arabic digits and the Arabic
    // percent sign become ASCII, and the multiplication sign becomes x. A name of asterisks alone
    // ends up empty, which the import treats as invalid.
    const std::pair<const char*, const char*> cases[] = {
        {" Cough-Syrup (100ML)×2 ", "cough syrup 100ml x2"},
        {"بانادول ٥٠٠", "بانادول 500"},
        {"Vit_C/1000;mg\t[tab]", "vit c 1000 mg tab"},
        {"Zinc 50٪ + B6", "zinc 50% + b6"},
        {"Requested_Qty", "requested qty"},
        {"A.B  C", "a.b c"},
        {"أإآ ة", "أإآ ة"},  // letter variants are not folded
        {"***", ""},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(ItemExcelImportService::normalizeIdentity(QString::fromUtf8(input)),
                  QString::fromUtf8(expected));
    }
    EXPECT_EQ(ItemExcelImportService::identityHash(1, "cough syrup 100ml x2"),
              "itm_9a9db1cd7ead7175d44adffa844633f4");
    EXPECT_EQ(ItemExcelImportService::identityHash(7, "بانادول 500"),
              "itm_7ec5a60f901bf27c4949f2241417af6a");
}

TEST_F(ItemImportTest, FindsTheHeaderWhereverTheFirst40RowsHoldIt) {
    const auto bytesOf = [](const QString& name) {
        for (const auto& [fileName, bytes] : test::sampleWorkbooks()) {
            if (fileName == name) {
                return bytes;
            }
        }
        // A misspelt sample name gives empty bytes, which the service refuses as an empty
        // workbook, so the mistake shows up as a failing test.
        return QByteArray();
    };
    // libxlsxwriter stamps the time of writing: the same bytes are analysed and hashed.
    const QByteArray titledBytes = bytesOf("title_row3.xlsx");
    const ItemImportPreview titled = service().analyzeBytes(titledBytes, "q.xlsx");
    EXPECT_EQ(titled.sheetName, "Quotation");
    // Both the header row and the source rows count from 1: a header in row 3 puts the first item
    // in row 4.
    EXPECT_EQ(titled.headerRow, 3);
    ASSERT_EQ(titled.rows.size(), 2);
    EXPECT_EQ(titled.rows[0].sourceRow, 4);
    EXPECT_EQ(titled.rows[0].barcode, "111");
    EXPECT_EQ(titled.rows[0].requestedQuantity, 4.0);
    EXPECT_EQ(titled.rows[1].sourceRow, 6);  // the empty row 5 still counts
    EXPECT_EQ(titled.fileHash,
              QString::fromLatin1(
                  QCryptographicHash::hash(titledBytes, QCryptographicHash::Sha256).toHex()));

    const ItemImportPreview second = service().analyzeBytes(bytesOf("hidden_first.xlsx"), "h");
    EXPECT_EQ(second.sheetName, "Prices");
    EXPECT_EQ(second.headerRow, 2);
    ASSERT_EQ(second.rows.size(), 1);
    EXPECT_EQ(second.rows[0].rawName, "Vitamin C");
    EXPECT_EQ(second.rows[0].barcode, "7");

    const ItemImportPreview forms = service().analyzeBytes(bytesOf("forms.xlsx"), "f");
    ASSERT_EQ(forms.rows.size(), 2);
    EXPECT_EQ(forms.rows[0].rawName, "Cough Syrup");
    EXPECT_EQ(forms.rows[0].barcode, "");  // an error cell never becomes a value

    struct Refusal {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    // Each refusal has its own message, and the message is compared too. A header in row 41 lies
    // one past the search limit and reads as no name column at all, while a sheet with a header
    // and nothing below it gets as far as finding no rows.
    const Refusal refusals[] = {
        {"empty", QByteArray(), catalogue_text::kEmptyWorkbook},
        {"header on row 41", bytesOf("header_row41.xlsx"), catalogue_text::kNoNameColumn},
        {"header only", bytesOf("header_only.xlsx"), catalogue_text::kNoReadableRows},
        {"not a workbook", QByteArray("name,barcode\n"), catalogue_text::kNotAWorkbook},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        EXPECT_TRUE(test::failsWith<UserError>(
            [&] { service().analyzeBytes(refusal.bytes, "x.xlsx"); }, refusal.message));
    }
}

TEST_F(ItemImportTest, TheLastMatchingHeaderCellOfTheFirstHeaderRowWins) {
    XlsxWorkbook workbook;
    workbook.sheets.push_back(grid("No table", {{"Supplier"}, {"Date"}}));
    // Name and Product Name both match, as do EAN and GTIN, and the later column wins each time,
    // giving Aspirin and 2 instead of x and 1. The last row would also pass for a header, but the
    // first header row is already fixed; its text lies outside the name column, so it yields no
    // item.
    workbook.sheets.push_back(grid(
        "Table",
        {{"", "Name", "EAN", "Product Name", "GTIN"}, {"", "x", "1", "Aspirin", "2"}, {"name"}}));
    const ItemImportPreview preview = service().analyzeWorkbook(workbook, "f", "h");
    EXPECT_EQ(preview.sheetName, "Table");
    ASSERT_EQ(preview.rows.size(), 1);
    EXPECT_EQ(preview.rows[0].rawName, "Aspirin");
    EXPECT_EQ(preview.rows[0].barcode, "2");
    // Without a quantity column the quantity is absent, not zero.
    EXPECT_FALSE(preview.rows[0].requestedQuantity.has_value());
}

// Rows are compared by barcode when they have one and by normalised name otherwise; the first row
// with a key stays new, and later ones are skipped with a note naming that first row.
TEST_F(ItemImportTest, MarksDuplicatesInvalidNamesAndReadsQuantities) {
    const ItemImportPreview preview = analyze({
        {"Panadol 500", "111", "12,5"},
        {"Other name", "111", "كثير"},  // same barcode: a duplicate of row 2
        {"Cough Syrup", "", "inf"},
        {"cough-syrup", "", "١٢"},    // same identity, no barcode: duplicate of row 4
        {"COUGH SYRUP", "999", "3"},  // a barcode makes another key
        {"***", "", "2"},
        {"", "555", "1"},  // no name: no row at all
        {"بانادول ٥", "", ""},
        {"بانادول 5", "", " 7 "},
    });
    struct Expected {
        int sourceRow;
        Status status;
        Decision decision;
        std::optional<double> quantity;
        QString note;
    };
    const QString& dup = catalogue_text::kDuplicateNote;
    // Source rows jump from 7 to 9 because the nameless row 8 is dropped. A decimal comma is read,
    // so 12,5 gives 12.5, and blanks around 7 are ignored. Other words, inf and Arabic digits give
    // no quantity, although Arabic digits do count in names: rows 9 and 10 share one identity.
    const QList<Expected> expected = {
        {2, Status::newItem, Decision::create, 12.5, ""},
        {3, Status::duplicateInFile, Decision::skip, std::nullopt, dup.arg("2")},
        {4, Status::newItem, Decision::create, std::nullopt, ""},
        {5, Status::duplicateInFile, Decision::skip, std::nullopt, dup.arg("4")},
        {6, Status::newItem, Decision::create, 3.0, ""},
        {7, Status::invalid, Decision::skip, std::nullopt, catalogue_text::kInvalidNameNote},
        {9, Status::newItem, Decision::create, std::nullopt, ""},
        {10, Status::duplicateInFile, Decision::skip, 7.0, dup.arg("9")},
    };
    ASSERT_EQ(preview.rows.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const ItemImportPreviewRow& row = preview.rows[i];
        EXPECT_EQ(row.sourceRow, expected[i].sourceRow);
        EXPECT_EQ(row.status, expected[i].status);
        EXPECT_EQ(row.decision, expected[i].decision);
        EXPECT_EQ(row.requestedQuantity, expected[i].quantity);
        EXPECT_EQ(row.note, expected[i].note);
    }
    EXPECT_TRUE(preview.rows[5].normalizedName.isEmpty());
    EXPECT_TRUE(preview.rows[5].barcode.isEmpty());
    // Rows 2, 4, 6 and 9 are new and rows 3, 5 and 10 are duplicates. With the invalid row 7 that
    // makes all eight, and none is left pending.
    EXPECT_EQ(preview.newCount(), 4);
    EXPECT_EQ(preview.duplicateCount(), 3);
    EXPECT_EQ(preview.unresolvedCount(), 0);
}

TEST_F(ItemImportTest, MatchesByBarcodeBeforeNameAndByAliasAndIdentityHash) {
    const qint64 alpha = addItem("Alpha Tab", "555");
    const qint64 beta = addItem(" Beta Tab ");
    const qint64 delta =
        addItem("Something else", {}, 1, ItemExcelImportService::identityHash(1, "delta drops"));
    addItem("Beta Tab", {}, 2);  // another company's item is never a candidate
    // The alias table belongs to the import and must exist before the insert below.
    service().ensureSchema();
    AppDatabase::instance().rawInsert(
        "INSERT INTO item_import_aliases (company_id, item_id, alias, normalized_alias) "
        "VALUES (1, ?, 'Gamma Syrup', 'gamma syrup')",
        {beta});

    // The first row meets Alpha Tab by its barcode and Beta Tab by its name, so it cannot be
    // settled alone. The others each meet one item: by normalised name, by stored alias, and by
    // the identity hash in local_uuid although the item is named differently.
    const ItemImportPreview preview = analyze({
        {"beta-tab", "555"},
        {"alpha tab", ""},
        {"Gamma Syrup", ""},
        {"Delta Drops", ""},
    });
    const ItemImportPreviewRow& twoMatches = rowNamed(preview, "beta-tab");
    EXPECT_EQ(twoMatches.status, Status::needsReview);
    EXPECT_EQ(twoMatches.decision, Decision::pending);
    EXPECT_EQ(twoMatches.suggestedItemId, alpha);  // the barcode match comes first
    EXPECT_EQ(twoMatches.suggestedItemName, "Alpha Tab");
    EXPECT_EQ(twoMatches.score, 1.0);
    EXPECT_EQ(twoMatches.note, catalogue_text::kSeveralMatchesNote);
    EXPECT_FALSE(twoMatches.canCreate);  // the commit would meet both items again

    const struct {
        const char* name;
        qint64 item;
        const char* itemName;
    } matches[] = {{"alpha tab", alpha, "Alpha Tab"},
                   {"Gamma Syrup", beta, "Beta Tab"},
                   {"Delta Drops", delta, "Something else"}};
    for (const auto& match : matches) {
        SCOPED_TRACE(match.name);
        const ItemImportPreviewRow& row = rowNamed(preview, match.name);
        EXPECT_EQ(row.status, Status::matchedExact);
        EXPECT_EQ(row.decision, Decision::link);
        EXPECT_EQ(row.matchedItemId, match.item);
        EXPECT_EQ(row.matchedItemName, match.itemName);
        EXPECT_TRUE(row.canCreate);
    }
    EXPECT_EQ(preview.reviewCount(), 1);
    EXPECT_EQ(preview.unresolvedCount(), 1);
    EXPECT_EQ(preview.matchedCount(), 3);
}

// The score is twice the shared words over the words of both names together. A different word
// order still scores 3 shared of 3 and 3, that is 2·3/6 = 1.0, but only suggests the item and
// leaves the choice to the user.
TEST_F(ItemImportTest, OffersOnlyCloseNamesWithTheSameFirstTokenForReview) {
    addItem("cough syrup 100ml bottle");
    // The row is copied because the preview is a temporary that is gone after this statement.
    const ItemImportPreviewRow below = analyze({{"cough syrup 100ml"}}).rows[0];
    EXPECT_EQ(below.status, Status::newItem);  // 2·3/(3+4) ≈ 0.857
    EXPECT_EQ(below.score, 0.0);

    const qint64 exact = addItem("Cough Syrup 100ml");
    const ItemImportPreview preview = analyze({{"cough 100ml syrup"}, {"syrup cough 100ml"}});
    const ItemImportPreviewRow& close = preview.rows[0];
    EXPECT_EQ(close.status, Status::needsReview);
    EXPECT_EQ(close.suggestedItemId, exact);
    EXPECT_DOUBLE_EQ(close.score, 1.0);
    EXPECT_EQ(close.note, catalogue_text::kSimilarItemNote);
    EXPECT_TRUE(close.canCreate);
    EXPECT_EQ(preview.rows[1].status, Status::newItem);  // another first token
}

TEST_F(ItemImportTest, ReportsAnEarlierCommitOfTheSameBytesInThisCompanyOnly) {
    service().ensureSchema();
    const QString hash(64, QLatin1Char('a'));
    // Company 2 has committed the same hash, which must not mark the file as committed for company
    // 1.
    AppDatabase::instance().rawInsert(
        "INSERT INTO item_import_batches (id, company_id, file_hash, file_name, committed_at) "
        "VALUES ('b2', 2, ?, 'x', '2026-01-01T09:00:00')",
        {hash});
    EXPECT_FALSE(analyze({{"Zinc"}}).alreadyCommitted);
    AppDatabase::instance().rawInsert(
        "INSERT INTO item_import_batches (id, company_id, file_hash, file_name, committed_at) "
        "VALUES ('b1', 1, ?, 'x', '2026-02-03T10:04:05.123')",
        {hash});
    const ItemImportPreview preview = analyze({{"Zinc"}});
    EXPECT_TRUE(preview.alreadyCommitted);
    EXPECT_EQ(preview.committedAt, "2026-02-03T10:04:05.123");
    EXPECT_EQ(preview.rows.size(), 1);  // the analysis goes on all the same
}

TEST_F(ItemImportTest, SearchesItemsAndListsStoresOfTheCurrentCompany) {
    addItem("Panadol Extra", "6221000");
    addItem("panadol night", {}, QVariant());  // no company: counts for company 1
    addItem("Panadol Cold", {}, 2);
    addItem("Brufen", "9627777");
    const auto names = [](const QList<ItemImportExistingItem>& items) {
        QStringList list;
        for (const auto& item : items) {
            list << item.name;
        }
        return list;
    };
    // Only the first word of the search decides here: neither item found contains 500mg. The item
    // of company 2 is left out.
    EXPECT_EQ(names(service().searchExistingItems("  PANADOL 500mg ")),
              QStringList({"Panadol Extra", "panadol night"}));
    // Part of a barcode is enough to find an item.
    EXPECT_EQ(names(service().searchExistingItems("7777")), QStringList({"Brufen"}));
    EXPECT_EQ(service().searchExistingItems("***").size(), 3);  // empty token: every item

    const auto& database = AppDatabase::instance();
    // Clears the table so that the whole list can be compared.
    database.rawDelete("DELETE FROM stores");
    database.rawInsert("INSERT INTO stores (id, name, company_id) VALUES (3, NULL, 1)");
    database.rawInsert("INSERT INTO stores (id, name, company_id) VALUES (2, ' Main ', NULL)");
    database.rawInsert("INSERT INTO stores (id, name, company_id) VALUES (4, 'Other', 2)");
    // Store 2 comes first though it was inserted later. Its name is trimmed and its missing
    // company counts as the current one, while the store with a NULL name gets the default name.
    EXPECT_EQ(service().listStores(),
              (QList<ItemImportStore>{{2, "Main"}, {3, shared_text::kStore}}));
}

}  // namespace
}  // namespace wexa
