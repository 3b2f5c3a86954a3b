#include "access/auth_service.h"
#include "context/app_settings_service.h"
#include "context/branch_context_service.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/fault_vfs.h"
#include "fixtures/invariant_fixture.h"
#include "ledger/accounting_service.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "support/errors.h"
#include "support/values.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

namespace wexa {
namespace {

using test::FaultVfs;

// One writer under test: `prepare` sets up what its next save needs (outside
// the fault), `save` is the service call a person's action makes.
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
    void SetUp() override {
        FaultVfs::install();  // before the tenant opens, so its connections use it
        AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
        signInAsAdmin();
        GenericRepository::instance().setPostingHook(&AccountingService::instance());
        customerId = database().db().insert("customers", Row{{"name", "زبون"}, {"company_id", 1}});
    }
    void TearDown() override {
        FaultVfs::disarm();
        GenericRepository::instance().setPostingHook(nullptr);
        AccessFixture::TearDown();
    }

    // A hash of every table's rows, by table.
    QMap<QString, QByteArray> tableHashes() {
        QMap<QString, QByteArray> hashes;
        for (const Row& table : database().rawQuery(
                 "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            const QString name = toText(table.value("name"));
            QCryptographicHash hash(QCryptographicHash::Sha256);
            for (const Row& row : database().rawQuery(
                     QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name))) {
                for (const auto& [column, value] : row) {
                    hash.addData((column + '=' + toText(value) + ';').toUtf8());
                }
                hash.addData("\n");
            }
            hashes.insert(name, hash.result().toHex());
        }
        return hashes;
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
    // the save no longer reaches.
    int failEveryWrite(const Writer& writer, int code) {
        int injected = 0;
        for (long long k = 1; k < 100000; ++k) {
            SCOPED_TRACE(testing::Message() << writer.name << ", code " << code << ", write " << k);
            writer.prepare();
            const auto before = tableHashes();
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
            if (failure.isEmpty()) {
                // Only a write after the commit may fail unreported: the
                // outbox entry queued after it, which the next start queues
                // again. The document itself must then be saved.
                EXPECT_TRUE(tableHashes() != before) << "a failed save was reported as saved";
                continue;
            }
            EXPECT_TRUE(tableHashes() == before) << "a failed save changed the database";
            EXPECT_NO_THROW(writer.save()) << "the retry failed";
            EXPECT_TRUE(tableHashes() != before) << "the retry saved nothing";
            test::expectInvariantsHold();
            if (testing::Test::HasFailure()) {
                break;
            }
        }
        return injected;
    }

    void failEveryWriteBothWays(const Writer& writer) {
        int injected = 0;
        for (const int code : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
            injected += failEveryWrite(writer, code);
        }
        RecordProperty("injected_errors", injected);
        EXPECT_GT(injected, 2);
    }

    qint64 customerId = 0;
};

TEST_F(DiskErrors, VoucherThroughTheRepository) {
    failEveryWriteBothWays({"voucher", [] {},
                            [&] {
                                GenericRepository::instance().insert(
                                    TableRegistry::byName("vouchers"), voucher());
                            }});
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
    failEveryWriteBothWays({"user", [] {},
                            [&] {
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
    failEveryWriteBothWays({"settings", [] {},
                            [&] {
                                AppSettingsService::instance().updateThemeLanguage(
                                    "ar", dark ? "light" : "dark");
                                dark = !dark;
                            }});
}

}  // namespace
}  // namespace wexa
