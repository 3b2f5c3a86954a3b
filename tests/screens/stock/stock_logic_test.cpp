/*
 * Tests the import of items from a workbook, and the stores screen that offers it, below the
 * widgets. An import runs in a fixed order: beginPick, analysePicked, a wait until the logic is
 * idle, a resolution for each row to review, checkCommit and then startCommit. The tests walk that
 * path to its end, stop it at several points and count table rows to see what was written. Further
 * tests compare the screen's reading of workbooks with the service's own, filter the existing
 * items, and check who may import.
 */
#include "screens/stock/stock_fixture.h"

#include "catalogue/item_excel_import_service.h"
#include "screens/stock/inventory_management_logic.h"
#include "screens/stock/stock_texts.h"
#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace wexa {
namespace {

using Decision = ItemImportDecision;
using Status = ItemImportStatus;
using namespace stock_text;

// Holds the steps shared by the import tests; the items and the catalogue they work on come from
// StockFixture.
class ItemImportLogicTest : public test::StockFixture {
protected:
    // Picks and analyses the bytes as the screen does, on the worker.
    void analyse(ItemImportLogic& logic, const QByteArray& bytes, const QString& path = {}) {
        // Fails if a pick or an analysis is still running, so each run must have settled before
        // the next.
        ASSERT_TRUE(logic.beginPick());
        EXPECT_TRUE(logic.busy());
        logic.analysePicked(bytes, path, QStringLiteral("/home/x/catalogue.xlsx"));
        ASSERT_TRUE(settled(logic));
    }
    // The name alone is not enough: "Panadol 500" stands twice in the catalogue, once as new and
    // once as duplicate. The index counts in the whole preview, not in the filtered rows, which is
    // what applyResolution takes. A preview must be there; -1 means no such row.
    int indexOf(const ItemImportLogic& logic, const QString& name, Status status) {
        const auto& rows = logic.preview()->rows;
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].rawName == name && rows[i].status == status)
                return i;
        }
        return -1;
    }
};

TEST_F(ItemImportLogicTest, APreviewWithRowsToReviewOpensOnReviewAndCommitsOnceEachIsSettled) {
    ItemImportLogic logic(clerk);
    logic.loadStores();
    ASSERT_EQ(logic.chosenStoreId(), 1);
    EXPECT_EQ(logic.message(), kPickPrompt);

    // Kept in a variable because the second analysis, after the commit, must get the very same
    // bytes.
    const QByteArray bytes = catalogue();
    analyse(logic, bytes);
    ASSERT_TRUE(logic.preview());
    EXPECT_EQ(logic.preview()->fileName, "catalogue.xlsx");
    EXPECT_EQ(logic.message(), kAnalysed);
    // Rows left to review make the preview open on them and not on the whole list.
    EXPECT_EQ(logic.filterKey(), "REVIEW");
    EXPECT_EQ(logic.filteredRows().size(), 2);
    // The six data rows split into 1 new, 1 matched, 2 to review, 1 duplicate and 1 invalid. SKIP
    // counts decisions and not a status, so it overlaps with the others.
    const QList<ImportFilterChip> chips{{"ALL", kChipAll.arg("6")},
                                        {"NEW", kChipNew.arg("1")},
                                        {"MATCHED", kChipMatched.arg("1")},
                                        {"REVIEW", kChipReview.arg("2")},
                                        {"DUPLICATE", kChipDuplicate.arg("1")},
                                        {"SKIP", kChipSkip.arg("2")}};
    // The duplicate and the invalid row are skipped from the start.
    EXPECT_EQ(logic.chips(), chips);
    EXPECT_EQ(logic.statusText(), kLeftToReview.arg("2"));
    EXPECT_FALSE(logic.commitEnabled());

    const int close = indexOf(logic, "cough 100ml syrup", Status::needsReview);
    const int twin = indexOf(logic, "Zinc 50", Status::needsReview);
    ASSERT_GE(close, 0);
    ASSERT_GE(twin, 0);
    logic.applyResolution(close, {Decision::link, cough, "Cough Syrup 100ml"});
    EXPECT_EQ(logic.statusText(), kLeftToReview.arg("1"));
    logic.applyResolution(twin, {Decision::skip, {}, {}});
    EXPECT_EQ(logic.statusText(), kReadyToCommit);
    EXPECT_TRUE(logic.commitEnabled());
    // A resolution changes the decision and leaves the status, so the row still counts as one that
    // needed review.
    EXPECT_EQ(logic.preview()->rows[close].status, Status::needsReview);
    logic.setFilterKey("SKIP");
    // The duplicate, the invalid row and the skipped one.
    EXPECT_EQ(logic.filteredRows().size(), 3);

    const CommitCheck check = logic.checkCommit();
    ASSERT_TRUE(check.mayCommit());
    EXPECT_EQ(check.confirmTitle, kConfirmTitle);
    // One item to create (Panadol 500), two to link (brufen-400 and the cough syrup) and three to
    // skip (Zinc 50, the duplicate and the invalid row).
    EXPECT_EQ(check.confirmText, kConfirm.arg("1", "2", "3"));

    // The spy must exist before the commit starts, or it could miss the signal.
    QSignalSpy committed(&logic, &ItemImportLogic::committed);
    logic.startCommit();
    EXPECT_TRUE(logic.busy());
    EXPECT_EQ(logic.message(), kCommitting);
    ASSERT_TRUE(settled(logic));
    ASSERT_EQ(committed.size(), 1);
    EXPECT_EQ(committed[0][0].value<ItemImportCommitResult>(),
              (ItemImportCommitResult{1, 2, 3, 0}));
    // Four items from the fixture and the one created; linked rows add none.
    EXPECT_EQ(count("items"), 5);
    EXPECT_EQ(ItemImportLogic::successText({1, 2, 3, 0}), kSuccess.arg("1", "2", "3", "0"));

    // The same file again: refused at once, with the time of its commit.
    analyse(logic, bytes);
    EXPECT_EQ(logic.message(), kAlreadyCommittedMessage);
    // The refused file still gets a preview, which carries the time of the earlier commit.
    ASSERT_TRUE(logic.preview()->committedAt);
    EXPECT_EQ(logic.statusText(), kCommittedBefore.arg(*logic.preview()->committedAt));
    EXPECT_FALSE(logic.commitEnabled());
    EXPECT_EQ(logic.checkCommit().notice, kCommitRepeated);
}

TEST_F(ItemImportLogicTest, ARowThatMatchedSeveralItemsIsNeverOfferedAsANewItem) {
    ItemImportLogic logic(clerk);
    analyse(logic, catalogue());
    const auto& rows = logic.preview()->rows;
    const int close = indexOf(logic, "cough 100ml syrup", Status::needsReview);
    const int twin = indexOf(logic, "Zinc 50", Status::needsReview);
    using A = ReviewAction;
    // The lists are compared in order, so the order of the actions is fixed here too. The cough
    // row is close to one item and may still become a new one.
    EXPECT_EQ(ItemImportLogic::reviewActions(rows[close]),
              (QList<A>{A::skip, A::create, A::pickExisting, A::linkSuggested}));
    // "Zinc 50" matched both twins; creating it would add a third item of the same identity, so
    // that action is left out.
    EXPECT_EQ(ItemImportLogic::reviewActions(rows[twin]),
              (QList<A>{A::skip, A::pickExisting, A::linkSuggested}));
    // The rule holds in the logic as well as in the list of actions, and a refused resolution
    // leaves the decision pending.
    EXPECT_THROW(logic.applyResolution(twin, {Decision::create, {}, {}}), ArgumentError);
    EXPECT_EQ(logic.preview()->rows[twin].decision, Decision::pending);
    // Only rows to review change.
    EXPECT_THROW(logic.applyResolution(indexOf(logic, "Panadol 500", Status::newItem),
                                       {Decision::skip, {}, {}}),
                 ArgumentError);
}

TEST_F(ItemImportLogicTest, LinesShowTheStatusTheExistingItemAndTheQuantity) {
    ItemImportLogic logic(clerk);
    analyse(logic, catalogue());
    // Name and status together find the row; the other fields are what its line must show.
    struct Case {
        const char* name;
        Status status;
        QString label;
        ImportTone tone;
        bool reviewable;
        QString decision;
    };
    const Case cases[] = {
        {"Panadol 500", Status::newItem, ui_text::kNew, ImportTone::blue, false, kDecisionCreate},
        {"brufen-400", Status::matchedExact, kStatusMatched, ImportTone::green, false,
         kDecisionLink},
        {"cough 100ml syrup", Status::needsReview, kStatusReview, ImportTone::orange, true,
         kReviewButton},
        {"Panadol 500", Status::duplicateInFile, kStatusDuplicate, ImportTone::grey, false,
         kDecisionSkip},
        {"***", Status::invalid, kStatusInvalid, ImportTone::red, false, kDecisionSkip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = indexOf(logic, c.name, c.status);
        ASSERT_GE(index, 0);
        const ImportRowLine line = ItemImportLogic::rowLine(logic.preview()->rows[index]);
        EXPECT_EQ(line.statusLabel, c.label);
        EXPECT_EQ(line.tone, c.tone);
        EXPECT_EQ(line.reviewable, c.reviewable);
        EXPECT_EQ(line.decisionLabel, c.decision);
        // Two ways to the same number: the count given for a row must equal the details its line
        // really holds.
        EXPECT_EQ(ItemImportLogic::detailCount(logic.preview()->rows[index]), line.details.size());
    }
    const int fresh = indexOf(logic, "Panadol 500", Status::newItem);
    EXPECT_EQ(ItemImportLogic::rowLine(logic.preview()->rows[fresh]).details,
              QStringList{kRequestedQuantity.arg("12.5")});

    // A row linked to a picked item names it and reads "ربط".
    const int close = indexOf(logic, "cough 100ml syrup", Status::needsReview);
    // Links to Brufen and not to the cough syrup the row resembles, so the name shown must come
    // from the decision and not from the suggestion.
    logic.applyResolution(close, {Decision::link, brufen, "Brufen 400"});
    const ImportRowLine linked = ItemImportLogic::rowLine(logic.preview()->rows[close]);
    EXPECT_EQ(linked.details.value(0), kExistingItem.arg("Brufen 400"));
    EXPECT_EQ(linked.decisionLabel, kDecisionLink);
}

TEST_F(ItemImportLogicTest, TheCommitStopsWithoutAStoreOrWithRowsLeftToReview) {
    ItemImportLogic logic(clerk);
    analyse(logic, catalogue());
    // The analysis opened on REVIEW by itself; moving to ALL lets the test see that checkCommit
    // moves the filter back.
    logic.setFilterKey("ALL");
    // Two rows are also unresolved at this point, so the missing store is reported ahead of them.
    EXPECT_EQ(logic.checkCommit().notice, kNoStore);
    logic.loadStores();
    // With a store chosen the check goes on to the open rows, and besides its notice it switches
    // the filter to them.
    const CommitCheck check = logic.checkCommit();
    EXPECT_EQ(check.notice, kUnresolved.arg("2"));
    EXPECT_EQ(logic.filterKey(), "REVIEW");
    EXPECT_EQ(count("item_import_batches"), 0);
}

TEST_F(ItemImportLogicTest, FailuresShowInTheMessageLineAndLeaveTheScreenIdle) {
    ItemImportLogic logic(clerk);
    // An empty message means that only the opening of the text is checked, since the reason then
    // comes from the reader.
    struct Case {
        const char* name;
        QByteArray bytes;
        QString path;
        QString message;
    };
    const Case cases[] = {
        {"nothing read", {}, {}, kAnalysisFailed.arg(kFileUnreadable)},
        {"a path that cannot be read",
         {},
         "/nonexistent/catalogue.xlsx",
         kAnalysisFailed.arg(kFileUnreadable)},
        {"not a workbook", "not a zip", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a good preview, so its absence afterwards shows that the failure
        // cleared it.
        analyse(logic, catalogue());
        ASSERT_TRUE(logic.preview());
        // Made after the good analysis, so it counts only the notices of the failing one.
        QSignalSpy notices(&logic, &ItemImportLogic::notice);
        analyse(logic, c.bytes, c.path);
        EXPECT_EQ(notices.size(), 1);
        EXPECT_FALSE(logic.preview());
        EXPECT_FALSE(logic.busy());
        // Filling the placeholder with nothing leaves the fixed words before the reason.
        EXPECT_TRUE(logic.message().startsWith(kAnalysisFailed.arg(QString())));
        if (!c.message.isEmpty()) {
            EXPECT_EQ(logic.message(), c.message);
        }
    }
    // A cancelled pick keeps the preview.
    analyse(logic, catalogue());
    ASSERT_TRUE(logic.beginPick());
    // A second pick is refused while the first is open; pickCancelled() ends it and makes the
    // logic idle again.
    EXPECT_FALSE(logic.beginPick());
    logic.pickCancelled();
    EXPECT_TRUE(logic.preview());
    EXPECT_EQ(logic.message(), kNoFilePicked);
    EXPECT_FALSE(logic.busy());
}

TEST_F(ItemImportLogicTest, ARefusedCommitSaysWhyAndWritesNothing) {
    const AppUser cashier = signIn(addUser("cashier", "cashier"));
    ItemImportLogic logic(cashier);
    logic.loadStores();
    analyse(logic, catalogue());
    // Settles each row to review, so that checkCommit passes and the refusal can only come from
    // the commit itself.
    for (int i = 0; i < logic.preview()->rows.size(); ++i) {
        if (logic.preview()->rows[i].status == Status::needsReview)
            logic.applyResolution(i, {Decision::skip, {}, {}});
    }
    QSignalSpy notices(&logic, &ItemImportLogic::notice);
    QSignalSpy committed(&logic, &ItemImportLogic::committed);
    // The check looks at the store and the rows, not at the user's rights; a cashier gets past it.
    ASSERT_TRUE(logic.checkCommit().mayCommit());
    logic.startCommit();
    ASSERT_TRUE(settled(logic));
    EXPECT_EQ(committed.size(), 0);
    ASSERT_EQ(notices.size(), 1);
    const QString reason = notices[0][0].toString();
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(logic.message(), kCommitFailed.arg(reason));
    // The preview and its decisions outlive the failure, so the commit can be tried again.
    EXPECT_TRUE(logic.commitEnabled());
    EXPECT_EQ(count("item_import_batches"), 0);
    // Still the four items of the fixture: the new row was not added either.
    EXPECT_EQ(count("items"), 4);
}

// What a workbook producer of this machine wrote into `output`, or none when
// the program is missing or fails.
std::optional<QByteArray> produced(const QString& program, const QStringList& arguments,
                                   const QString& output) {
    QProcess producer;
    producer.start(program, arguments);
    // waitForFinished is also false when the program cannot start. The exit code has a meaning
    // only after a normal exit, so the status is tested first. After a timeout, leaving the
    // function destroys the QProcess, which kills the program.
    if (!producer.waitForFinished(60000) || producer.exitStatus() != QProcess::NormalExit ||
        producer.exitCode() != 0)
        return std::nullopt;
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// One catalogue as openpyxl and Gnumeric's ssconvert write it, for those of
// them this machine has: numbers, a barcode with leading zeros, a quantity
// with a decimal comma and an empty row.
QList<std::pair<QString, QByteArray>> otherProducersCatalogues(const QTemporaryDir& folder) {
    // Run with -c, so sys.argv[1] is the output path. The first barcode is a number and the second
    // is text, which keeps its zeros. The row of None values takes up row 4 and puts "Zinc 50" in
    // row 5.
    static const char* script = R"(import sys
from openpyxl import Workbook
book = Workbook()
sheet = book.active
sheet.title = "عرض أسعار"
sheet.append(["اسم الصنف", "باركود", "الكمية المطلوبة"])
sheet.append(["Panadol 500", 6221234567890, 3])
sheet.append(["Cough Syrup", "0012", "12,5"])
sheet.append([None, None, None])
sheet.append(["Zinc 50", None, 2.5])
book.save(sys.argv[1])
)";
    QList<std::pair<QString, QByteArray>> books;
    const QString byPython = folder.filePath(QStringLiteral("openpyxl.xlsx"));
    if (const auto bytes =
            produced(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromUtf8(script), byPython}, byPython))
        books.append({QStringLiteral("openpyxl.xlsx"), *bytes});
    else
        std::printf("openpyxl is not installed: its workbook is left out\n");
    QFile csv(folder.filePath(QStringLiteral("catalogue.csv")));
    if (csv.open(QIODevice::WriteOnly)) {
        // The same rows as in the script. "12,5" is quoted because the comma also parts the
        // fields, and the line of two commas is the empty row.
        csv.write(QStringLiteral("اسم الصنف,باركود,الكمية المطلوبة\nPanadol 500,6221234567890,3\n"
                                 "Cough Syrup,0012,\"12,5\"\n,,\nZinc 50,,2.5\n")
                      .toUtf8());
        // Closing flushes the text to disk before ssconvert opens the file.
        csv.close();
    }
    const QString byGnumeric = folder.filePath(QStringLiteral("ssconvert.xlsx"));
    // Looked up on the search path, unlike python3 above. If the CSV could not be written, the
    // conversion fails and this workbook is left out too.
    if (const auto bytes = produced(
            QStringLiteral("ssconvert"),
            {QStringLiteral("--export-type=Gnumeric_Excel:xlsx2"), csv.fileName(), byGnumeric},
            byGnumeric))
        books.append({QStringLiteral("ssconvert.xlsx"), *bytes});
    else
        std::printf("ssconvert is not installed: its workbook is left out\n");
    return books;
}

TEST_F(ItemImportLogicTest, WorkbooksOfOtherProducersReadAsTheServiceReadsThem) {
    const QTemporaryDir folder;
    const auto workbooks = test::sampleWorkbooks() + otherProducersCatalogues(folder);
    for (const auto& [name, bytes] : workbooks) {
        SCOPED_TRACE(name.toStdString());
        // The screen's analysis returns its failure in the result, while the service throws; the
        // test brings both to a preview or a message and compares them.
        const ImportAnalysis screen = ItemImportLogic::analyse(bytes, {}, name);
        std::optional<ItemImportPreview> direct;
        QString error;
        try {
            direct = ItemExcelImportService::instance().analyzeBytes(bytes, name);
        } catch (const AppError& failure) {
            error = failure.message();
        }
        // Must stop the test on a mismatch, because the lines below read both previews.
        ASSERT_EQ(screen.preview.has_value(), direct.has_value());
        EXPECT_EQ(screen.error, error);
        // A workbook refused by both sides has nothing more to compare than the message.
        if (!direct)
            continue;
        EXPECT_EQ(screen.preview->sheetName, direct->sheetName);
        ASSERT_EQ(screen.preview->rows.size(), direct->rows.size());
        for (int i = 0; i < direct->rows.size(); ++i) {
            EXPECT_EQ(screen.preview->rows[i].rawName, direct->rows[i].rawName);
            EXPECT_EQ(screen.preview->rows[i].status, direct->rows[i].status);
            EXPECT_EQ(screen.preview->rows[i].requestedQuantity, direct->rows[i].requestedQuantity);
        }
        if (name == QLatin1String("openpyxl.xlsx") || name == QLatin1String("ssconvert.xlsx")) {
            // The rows of these two workbooks are known. The empty one is dropped, which leaves
            // three.
            ASSERT_EQ(screen.preview->rows.size(), 3);
            EXPECT_EQ(screen.preview->rows[0].requestedQuantity, 3.0);
            EXPECT_EQ(screen.preview->rows[1].requestedQuantity, 12.5);
            // Counts rows as the sheet does, with the header as 1 and the empty row included, so
            // the third item sits in row 5.
            EXPECT_EQ(screen.preview->rows[2].sourceRow, 5);
            EXPECT_EQ(screen.preview->rows[2].requestedQuantity, 2.5);
        }
        // Here the barcode was written as a text cell. A CSV has no cell types, so the zeros are
        // not expected of the ssconvert workbook.
        if (name == QLatin1String("openpyxl.xlsx")) {
            EXPECT_EQ(screen.preview->rows[1].barcode, "0012");
        }
    }
}

TEST(ExistingItemFilter, KeepsNamesAndBarcodesHoldingTheTrimmedText) {
    const QList<ItemImportExistingItem> items{{1, "Cough Syrup", "6221", {}, {}},
                                              {2, "Brufen 400", "", {}, {}},
                                              {3, "Zinc", "400", {}, {}}};
    struct Case {
        const char* text;
        QList<qint64> ids;
    };
    // Case and outer spaces do not matter, and empty text keeps all items in order. "400" finds
    // item 2 by its name and item 3 by its barcode.
    const Case cases[] = {
        {"", {1, 2, 3}}, {"  SYRUP ", {1}}, {"400", {2, 3}}, {"622", {1}}, {"none", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QList<qint64> ids;
        for (const auto& item : ItemImportLogic::filterExisting(items, c.text))
            ids.append(item.id);
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(ItemImportLogic::existingItemLine(items[0]), "Cough Syrup\n" + kBarcode.arg("6221"));
    // Without a barcode the second line is left out altogether.
    EXPECT_EQ(ItemImportLogic::existingItemLine(items[1]), "Brufen 400");
}

class StoresLogicTest : public test::AccessFixture {};

TEST_F(StoresLogicTest, OnlyHoldersOfInventoryCreateAndTheVendorMayImport) {
    struct Case {
        const char* role;
        bool canImport;
    };
    const Case cases[] = {{"cashier", false}, {"inventory_clerk", true}, {"pharmacist", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        // The role's name also serves as the user's name, which keeps the three users apart.
        const AppUser user = signIn(addUser(QString::fromLatin1(c.role), c.role));
        EXPECT_EQ(InventoryManagementLogic(user).canImport(), c.canImport);
    }
    EXPECT_TRUE(InventoryManagementLogic(signInAsVendor()).canImport());

    const QList<StoreTab> tabs = InventoryManagementLogic::tabs();
    ASSERT_EQ(tabs.size(), 4);
    // The movements tab can only be read and names no permission prefix.
    EXPECT_EQ(tabs[2].tables, QStringList{"inventory_movements"});
    EXPECT_TRUE(tabs[2].readOnly);
    EXPECT_TRUE(tabs[2].permissionPrefix.isEmpty());
    EXPECT_EQ(tabs[3].tables, (QStringList{"sales_packages", "sales_package_items"}));

    InventoryManagementLogic logic(signInAsAdmin());
    EXPECT_EQ(logic.itemsTabIdentity(), "items-0");
    // The number in the identity rises only when importClosed is given true, and the return value
    // tells whether it did: items-0 stays after false and becomes items-1 after true.
    EXPECT_FALSE(logic.importClosed(false));
    EXPECT_EQ(logic.itemsTabIdentity(), "items-0");
    EXPECT_TRUE(logic.importClosed(true));
    EXPECT_EQ(logic.itemsTabIdentity(), "items-1");
}

}  // namespace
}  // namespace wexa
