#include "access/auth_service.h"
#include "catalogue/import_grid.h"
#include "catalogue/item_excel_import_service.h"
#include "context/app_settings_service.h"
#include "context/branch_context_service.h"
#include "context/tenant_database.h"
#include "customers/customer_payment_review_service.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/fault_vfs.h"
#include "fixtures/installed.h"
#include "fixtures/invariant_fixture.h"
#include "integrity/owner_funding_draft.h"
#include "invoicing/invoice_return_service.h"
#include "invoicing/invoice_service.h"
#include "invoicing/item_quick_edit_service.h"
#include "invoicing/pharmacy_batch_status_service.h"
#include "invoicing/pharmacy_medicine_card_service.h"
#include "ledger/accounting_service.h"
#include "ledger/opening_setup_service.h"
#include "ledger/voucher_admin_service.h"
#include "records/database_reset_service.h"
#include "records/document_posting_hook.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "support/errors.h"
#include "support/values.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <optional>

namespace wexa {
namespace {

using test::FaultVfs;

// One writer under test: `prepare` sets up what its next save needs (outside
// the fault; empty when it needs nothing), `save` is the service call a
// person's action makes.
struct Writer {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> save;
};

// Every write of one save of each writer fails in turn, as a full disk
// (SQLITE_FULL) and as a failing one (SQLITE_IOERR): the save reports a typed
// error, the database is as before, the invariants hold, and the same save
// succeeds once the disk is back.
class DiskErrors : public test::AccessFixture {
protected:
    test::Installed<DocumentPostingHook> postingInstalled{&AccountingService::instance()};

    void SetUp() override {
        FaultVfs::install();  // before the tenant opens, so its connections use it
        AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
        signInAsAdmin();
        customerId = database().db().insert("customers", Row{{"name", "زبون"}, {"company_id", 1}});
    }
    void TearDown() override {
        FaultVfs::disarm();
        AccessFixture::TearDown();
    }

    Row voucher() {
        return Row{{"voucher_number",
                    GenericRepository::instance().nextVoucherNumber(QStringLiteral("RECEIPT"))},
                   {"voucher_type", "RECEIPT"},
                   {"entity_type", "CUSTOMER"},
                   {"entity_id", customerId},
                   {"total", 12.5},
                   {"cash", 12.5},
                   {"bank", 0},
                   {"date", "2025-03-10T10:00:00"}};
    }

    // Returns the number of writes failed on purpose; stops at the first k
    // the save no longer reaches. A writer of thousands of writes may take
    // every `stride`-th one instead of each.
    int failEveryWrite(const Writer& writer, int code, int stride) {
        int injected = 0;
        // The contents as the previous step left them, while nothing has
        // changed them since: hashing every table is most of a step's time.
        std::optional<QMap<QString, QByteArray>> known;
        for (long long k = 1; k < 100000; k += stride) {
            SCOPED_TRACE(testing::Message() << writer.name << ", code " << code << ", write " << k);
            if (writer.prepare) {
                writer.prepare();
                known.reset();
            }
            // A checkpoint now keeps the next one out of the save: its page
            // writes come after the commit and would only lengthen the loop.
            // It moves pages into the file, never a row.
            database().db().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            const auto before = known ? *known : test::tableHashes();
            FaultVfs::failWriteFrom(k, code);
            QString failure;
            try {
                writer.save();
            } catch (const UserError& error) {
                failure = error.message();
            } catch (const DbError& error) {
                EXPECT_TRUE(error.isStorageFailure()) << error.what();
                EXPECT_EQ(error.code(), code & 0xff) << error.what();
                failure = error.message();
            } catch (const std::exception& error) {
                ADD_FAILURE() << "untyped failure: " << error.what();
                failure = QString::fromUtf8(error.what());
            }
            const bool reached = FaultVfs::failureReached();
            FaultVfs::disarm();
            if (!reached) {
                EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
                EXPECT_GT(k, 1) << "the save wrote nothing";
                break;
            }
            ++injected;
            test::expectInvariantsHold();
            const auto after = test::tableHashes();
            if (failure.isEmpty()) {
                // Only a write after the commit may fail unreported: the
                // outbox entry queued after it, which the next start queues
                // again. The document itself must then be saved.
                EXPECT_TRUE(after != before) << "a failed save was reported as saved";
                known = after;
                continue;
            }
            EXPECT_TRUE(after == before) << "a failed save changed the database";
            EXPECT_NO_THROW(writer.save()) << "the retry failed";
            known = test::tableHashes();
            EXPECT_TRUE(*known != before) << "the retry saved nothing";
            test::expectInvariantsHold();
            if (testing::Test::HasFailure()) {
                break;
            }
        }
        return injected;
    }

    void failEveryWriteBothWays(const Writer& writer, int stride = 1) {
        int injected = 0;
        for (const int code : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
            injected += failEveryWrite(writer, code, stride);
        }
        RecordProperty("injected_errors", injected);
        EXPECT_GT(injected, 2);
    }

    // Two items in stock, bought through the purchase save: one without lots
    // and one with a lot, which makes it tracked. Returns their ids.
    std::pair<qint64, qint64> stockedItems() {
        if (untracked == 0) {
            untracked = database().db().insert(
                "items", Row{{"name", "صنف بلا دفعات"}, {"sale_price", 5}, {"company_id", 1}});
            tracked = database().db().insert(
                "items", Row{{"name", "صنف بدفعات"}, {"sale_price", 5}, {"company_id", 1}});
            InvoiceService::instance().savePurchaseInvoice(purchase(100000, 100000, "L0"));
        }
        return {untracked, tracked};
    }

    InvoiceLine line(qint64 itemId, double qty, double price) {
        InvoiceLine line;
        line.itemId = itemId;
        line.name = toText(database().db().scalar("SELECT name FROM items WHERE id = ?", {itemId}));
        line.qty = qty;
        line.price = price;
        line.unitName = QStringLiteral("قطعة");
        return line;
    }

    // A purchase of both items, the tracked one under the given lot, paid in part.
    PurchaseInvoiceRequest purchase(double untrackedQty, double trackedQty, const QString& lot) {
        PurchaseInvoiceRequest request;
        request.supplierId = supplierId();
        request.userId = auth().currentUser()->id;
        request.lines.append(line(untracked, untrackedQty, 2));
        InvoiceLine lotLine = line(tracked, trackedQty, 2.5);
        lotLine.isTracked = true;
        lotLine.lotNumber = lot;
        lotLine.expiryDate = QStringLiteral("2030-06-01");
        request.lines.append(lotLine);
        request.cash = 10;
        return request;
    }

    // A sale of both items on credit to the customer, paid in part.
    qint64 sell(double untrackedQty = 3, double trackedQty = 2) {
        stockedItems();
        SalesInvoiceRequest request;
        request.userId = auth().currentUser()->id;
        request.customerId = customerId;
        request.lines = {line(untracked, untrackedQty, 7.5), line(tracked, trackedQty, 9)};
        request.cash = 10;
        return InvoiceService::instance().saveSalesInvoice(request);
    }

    qint64 buy(double untrackedQty = 5, double trackedQty = 4) {
        stockedItems();
        return InvoiceService::instance().savePurchaseInvoice(
            purchase(untrackedQty, trackedQty, QStringLiteral("L%1").arg(++lots)));
    }

    qint64 supplierId() {
        if (supplier == 0) {
            supplier =
                database().db().insert("suppliers", Row{{"name", "مورد"}, {"company_id", 1}});
        }
        return supplier;
    }

    // Returns one unit of each item of the invoice.
    void returnOneOfEach(qint64 invoiceId, bool isSales) {
        Rows lines;
        for (const qint64 itemId : {untracked, tracked}) {
            lines.append(Row{{"item_id", itemId}, {"qty", 1}});
        }
        InvoiceReturnService::instance().saveReturnInvoice(
            lines, QStringLiteral("مرتجع"), invoiceId, isSales, auth().currentUser()->id);
    }

    qint64 customerId = 0;
    qint64 untracked = 0;
    qint64 tracked = 0;
    qint64 supplier = 0;
    int lots = 0;
};

TEST_F(DiskErrors, VoucherThroughTheRepository) {
    failEveryWriteBothWays({"voucher", {}, [&] {
                                GenericRepository::instance().insert(
                                    TableRegistry::byName("vouchers"), voucher());
                            }});
}

TEST_F(DiskErrors, ApprovingAPaymentNotice) {
    qint64 notice = 0;
    failEveryWriteBothWays({"payment review",
                            [&] {
                                notice = database().db().insert("customer_payment_confirmations",
                                                                Row{{"customer_id", customerId},
                                                                    {"company_id", 1},
                                                                    {"fiscal_year_id", 1},
                                                                    {"amount", 20.0},
                                                                    {"transfer_date", "2025-03-10"},
                                                                    {"status", "pending"}});
                            },
                            [&] { CustomerPaymentReviewService::instance().approve(notice); }});
}

TEST_F(DiskErrors, CatchUpPosting) {
    // Vouchers an older version saved without their entries, then the catch-up.
    const auto historical = [&] {
        if (toInt(database().db().scalar(
                "SELECT COUNT(*) FROM vouchers v WHERE NOT EXISTS (SELECT 1 FROM "
                "journal_entries e WHERE e.reference_type = 'VOUCHER' AND "
                "e.reference_id = v.id)")) > 0) {
            return;
        }
        database().db().transaction([&](Transaction& tx) {
            for (int index = 0; index < 2; ++index) {
                Row row = voucher();
                row.set("company_id", 1);
                row.set("fiscal_year_id", 1);
                tx.insert("vouchers", row);
            }
        });
    };
    failEveryWriteBothWays(
        {"catch-up", historical,
         [] { EXPECT_GT(AccountingService::instance().postMissingHistoricalDocuments(), 0); }});
}

TEST_F(DiskErrors, UserCreation) {
    int next = 0;
    failEveryWriteBothWays({"user", {}, [&] {
                                AuthService::instance().createUser(
                                    Row{{"username", QStringLiteral("staff%1").arg(next)},
                                        {"password", "Passw0rd9"},
                                        {"full_name", "موظف"},
                                        {"role", "cashier"},
                                        {"is_active", 1}});
                                ++next;  // only once it is saved
                            }});
}

TEST_F(DiskErrors, SettingsSave) {
    bool dark = true;
    failEveryWriteBothWays({"settings", {}, [&] {
                                AppSettingsService::instance().updateThemeLanguage(
                                    "ar", dark ? "light" : "dark");
                                dark = !dark;
                            }});
}

TEST_F(DiskErrors, SaleOnCreditOfATrackedAndAnUntrackedItem) {
    stockedItems();
    failEveryWriteBothWays({"sale", {}, [&] { sell(); }});
}

TEST_F(DiskErrors, PurchaseWithALot) {
    stockedItems();
    failEveryWriteBothWays({"purchase", {}, [&] { buy(); }});
}

// A medicine added while buying: its item and its card fail or land together.
TEST_F(DiskErrors, NewMedicineWithItsCard) {
    auto& cards = PharmacyMedicineCardService::instance();
    cards.ensureSchema();
    int next = 0;
    failEveryWriteBothWays({"new medicine", {}, [&] {
                                cards.createItemWithCard(
                                    Row{{"name", QStringLiteral("دواء جديد %1").arg(next)},
                                        {"item_type", "SALE"},
                                        {"barcode", QStringLiteral("NM%1").arg(next)},
                                        {"purchase_price", 0.4},
                                        {"sale_price", 12},
                                        {"quantity", 0},
                                        {"pieces_per_carton", 30}},
                                    Row{{"is_medicine", true},
                                        {"active_ingredient", "أموكسيسيلين"},
                                        {"units_per_strip", 10},
                                        {"strips_per_box", 3},
                                        {"sale_price_box", 12}});
                                ++next;  // only once it is saved
                            }});
}

// A batch's status changes whole, with its synchronisation mark, or not at all.
// One statement, so one write to fail with each error.
TEST_F(DiskErrors, BatchStatusChange) {
    const qint64 item =
        database().db().insert("items", Row{{"name", "دواء بدفعة"}, {"company_id", 1}});
    const qint64 batch =
        database().db().insert("pharmacy_batches", Row{{"item_id", item}, {"company_id", 1}});
    bool recalled = false;
    const Writer writer{"batch status", {}, [&] {
                            PharmacyBatchStatusService::instance().setStatus(
                                batch, recalled ? "ACTIVE" : "RECALLED");
                            recalled = !recalled;  // only once it is saved
                        }};
    int injected = 0;
    for (const int code : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
        injected += failEveryWrite(writer, code, 1);
    }
    EXPECT_GT(injected, 1);
}

TEST_F(DiskErrors, ItemQuickEdit) {
    const qint64 item =
        database().db().insert("items", Row{{"name", "صنف"}, {"sale_price", 5}, {"company_id", 1}});
    int next = 0;
    failEveryWriteBothWays({"item quick edit", {}, [&] {
                                ++next;  // each call changes the row, saved or not
                                const auto outcome = ItemQuickEditService::instance().updateItem(
                                    item, Row{{"name", QStringLiteral("صنف %1").arg(next)},
                                              {"barcode", QStringLiteral("QE%1").arg(next)},
                                              {"purchase_price", next},
                                              {"sale_price", next + 1}});
                                EXPECT_TRUE(outcome.written);
                            }});
}

// The returns and the deletion by reversal each act on an invoice saved
// beforehand, outside the failing writes: the returns take one unit of each
// item at a time from one large invoice, a deletion needs a new one each time.
TEST_F(DiskErrors, SalesReturn) {
    qint64 sold = 0;
    failEveryWriteBothWays({"sales return", [&] { sold = sold > 0 ? sold : sell(1000, 1000); },
                            [&] { returnOneOfEach(sold, true); }});
}

TEST_F(DiskErrors, PurchaseReturn) {
    qint64 bought = 0;
    failEveryWriteBothWays({"purchase return",
                            [&] { bought = bought > 0 ? bought : buy(1000, 1000); },
                            [&] { returnOneOfEach(bought, false); }});
}

TEST_F(DiskErrors, SaleDeletedByReversal) {
    qint64 invoice = 0;
    failEveryWriteBothWays({"sale deleted by reversal", [&] { invoice = sell(); },
                            [&] {
                                InvoiceReturnService::instance().deleteInvoiceWithReason(
                                    invoice, QStringLiteral("خطأ في الإدخال"), true,
                                    auth().currentUser()->id);
                            }});
}

// Each administrative action on a fresh posted voucher: the reversal, the
// hide and (for the edit) the corrected copy fail or commit together.
TEST_F(DiskErrors, VoucherWrittenOffAndEditedByAnAdministrator) {
    qint64 target = 0;
    const auto fresh = [&] {
        target = GenericRepository::instance().insert(TableRegistry::byName("vouchers"), voucher());
    };
    failEveryWriteBothWays(
        {"voucher written off", fresh,
         [&] { VoucherAdminService::instance().writeOff(target, QStringLiteral("تكرار السند")); }});
    VoucherCorrection correction;
    correction.voucherType = QStringLiteral("PAYMENT");
    correction.cash = 7;
    correction.total = 7;
    correction.paymentMethod = QStringLiteral("CASH");
    failEveryWriteBothWays({"voucher edited", fresh, [&] {
                                VoucherAdminService::instance().edit(
                                    target, correction, QStringLiteral("خطأ في المبلغ"));
                            }});
}

// A pharmacy whose disk filled up must still open its books to read them:
// the start-up's housekeeping (the outbox purge, the checkpoint of what
// another copy left in the log) logs its failure and goes on, and only a
// save then fails, with a storage error.
TEST_F(DiskErrors, TheStartUpOnAFullDiskStillOpensTheBooks) {
    const QString path = database().databasePath();
    AppDatabase::instance().close();
    // Another copy of the application still has the database open, with
    // changes in the log that a checkpoint would write into the file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO customers (name, company_id) VALUES ('زبون آخر', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    FaultVfs::failWriteFrom(1, SQLITE_FULL);
    EXPECT_NO_THROW(openTenantDatabase());
    if (AppDatabase::instance().isOpen()) {
        EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM customers")), 2);
        try {
            GenericRepository::instance().insert(TableRegistry::byName("vouchers"), voucher());
            ADD_FAILURE() << "a save on a full disk was reported as saved";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.isStorageFailure()) << error.what();
        }
    }
    FaultVfs::disarm();
    sqlite3_close(other);
}

// The reset writes its backup and then empties about a hundred tables: every
// 7th of its writes fails, so the points fall on the backup, the deletions
// and the commit alike.
TEST_F(DiskErrors, ResetOfTheBusinessData) {
    failEveryWriteBothWays(
        {"reset",
         [&] {
             // The reset before took the customer with it; a voucher names
             // a customer of the company.
             if (database()
                     .db()
                     .scalar("SELECT 1 FROM customers WHERE id = ?", {customerId})
                     .isNull()) {
                 customerId =
                     database().db().insert("customers", Row{{"name", "زبون"}, {"company_id", 1}});
             }
             GenericRepository::instance().insert(TableRegistry::byName("vouchers"), voucher());
         },
         [] {
             DatabaseResetService::instance().resetLocalBusinessDatabase(QStringLiteral("تجربة"));
         }},
        7);
}

TEST_F(DiskErrors, OpeningPosting) {
    auto& opening = OpeningSetupService::instance();
    const AppUser admin = *auth().currentUser();
    const auto draft = [&] {
        if (toInt(database().db().scalar("SELECT COUNT(*) FROM opening_setup_records "
                                         "WHERE status = 'DRAFT'")) > 0) {
            return;
        }
        opening.addDraft(test::ownerFundingDraft(1000), admin);
    };
    opening.ensureSchema();
    failEveryWriteBothWays({"opening posting", draft, [&] { opening.postDrafts(admin); }});
}

TEST_F(DiskErrors, CatalogueImportCommit) {
    auto& import = ItemExcelImportService::instance();
    int workbooks = 0;
    ItemImportPreview preview;
    const auto analyze = [&] {
        ++workbooks;
        QList<QStringList> rows{{"اسم الصنف", "باركود", "الكمية المطلوبة"}};
        // Names of letters far apart, so that no row resembles an earlier item.
        for (int row = 0; row < 3; ++row) {
            QString name;
            for (const char digit :
                 QCryptographicHash::hash(QByteArray::number(workbooks * 10 + row),
                                          QCryptographicHash::Sha256)
                     .toHex()
                     .left(10)) {
                name +=
                    QLatin1Char(static_cast<char>('a' + QByteArray(1, digit).toInt(nullptr, 16)));
            }
            rows.append({name, QStringLiteral("%1%2").arg(900 + workbooks).arg(row), "2"});
        }
        XlsxWorkbook workbook;
        workbook.sheets.push_back(test::grid("Items", rows));
        // Each workbook stands for other bytes: the same bytes import once.
        const QString bytesHash = QString::fromLatin1(
            QCryptographicHash::hash(QByteArray::number(workbooks), QCryptographicHash::Sha256)
                .toHex());
        preview = import.analyzeWorkbook(workbook, "catalogue.xlsx", bytesHash);
    };
    failEveryWriteBothWays(
        {"import commit", analyze, [&] { import.commit(preview, 1, auth().currentUser()->id); }});
}

}  // namespace
}  // namespace wexa
