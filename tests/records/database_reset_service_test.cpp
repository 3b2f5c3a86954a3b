/*
 * Exercises the reset that backs up the local database, empties its business data and seeds it
 * again. The main test fills related tables, records row counts and the identity salt, runs the
 * reset with a progress callback that looks into both databases midway, then checks what was
 * emptied, kept and recorded. The others cover refusals, file permissions, clashing backup names
 * and a failure during deletion. The backup is opened through its own SQLite handle, apart from
 * the application's connections.
 */
#include "records/database_reset_service.h"
#include "context/branch_context_service.h"
#include "fixtures/access_fixture.h"
#include "fixtures/count.h"
#include "records/records_texts.h"
#include "records/sync_tables.h"
#include "support/errors.h"
#include "support/json.h"
#include "support/values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace wexa {
namespace {

using test::count;

// Rows of a table in another database file, read with the bare C API.
qint64 countIn(const QString& file, const char* table) {
    sqlite3* db = nullptr;
    // Stays -1 when the file cannot be opened or the query fails, so a missing backup or table is
    // not mistaken for an empty one.
    qint64 count = -1;
    // Opened read-only without the create flag: a missing file is an error and is not made on the
    // spot as an empty database.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + table;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            count = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    // Needed after a failed open too, as SQLite usually hands back a handle even then; closing a
    // null handle does nothing.
    sqlite3_close(db);
    return count;
}

class Reset : public test::AccessFixture {
protected:
    void SetUp() override {
        test::AccessFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
    }
    DatabaseResetService& reset() { return DatabaseResetService::instance(); }
    QVariant scalar(const QString& sql, const QVariantList& args = {}) {
        return database().db().scalar(sql, args);
    }
    // Derived from where the database file lies: for /data/app.db it is
    // /data/backups/database_reset. The tests use it to look for files before the reset has
    // returned a path.
    QString backupFolder() {
        return QFileInfo(database().databasePath()).absolutePath() + "/backups/database_reset";
    }
    // Documents, stock and parties that reference one another, as a used
    // database holds them.
    void addBusinessData() {
        // Parents are inserted before the rows that refer to them, so the ids are at hand and
        // foreign keys hold.
        const auto db = database().db();
        const qint64 item = db.insert("items", Row{{"name", "دواء"}});
        db.insert("inventory_movements",
                  Row{{"item_id", item}, {"movement_type", "IN"}, {"quantity", 5.0}});
        const qint64 customer = db.insert("customers", Row{{"name", "زبون"}});
        const qint64 invoice = db.insert("sales_invoices", Row{{"customer_id", customer}});
        db.insert("sales_invoice_items", Row{{"sales_invoice_id", invoice}, {"item_id", item}});
        db.execute("INSERT INTO accounts (name, type) VALUES ('الصندوق', 'ASSET')");
        // The balance is not zero, so that the reset can be seen to clear it while keeping the
        // method itself.
        db.execute("INSERT INTO payment_methods (name, balance) VALUES ('نقدي', 50)");
        db.execute("INSERT INTO journal_entries (id, is_posted) VALUES (1, 1)");
        db.execute(
            "INSERT INTO journal_lines (journal_entry_id, account_id, debit, credit) "
            "VALUES (1, 1, 5, 0), (1, 2, 0, 5)");
        // These two tables are created here with one row each, to show that the reset keeps them.
        db.execute("CREATE TABLE schema_version_history (v INTEGER)");
        db.execute("CREATE TABLE legacy_migrations (v INTEGER)");
        db.execute("INSERT INTO schema_version_history VALUES (1)");
        db.execute("INSERT INTO legacy_migrations VALUES (1)");
    }
};

TEST_F(Reset, RefusalsComeInOrderAndWriteNothing) {
    const qint64 cashier = addUser("till", "cashier");
    addBusinessData();
    struct Case {
        const char* name;
        std::function<void()> signInAs;
        QString reason;
        QString message;
    };
    // The last reason is two letters between spaces, six characters in all. The five-letter reason
    // of the other cases is long enough for a reset elsewhere, so the refusal shows that the
    // spaces are not counted.
    const Case cases[] = {
        {"nobody signed in", [] {}, "تجربة", records_text::kResetAdminOnly},
        {"a cashier", [&] { signIn(cashier); }, "تجربة", records_text::kResetAdminOnly},
        {"a short reason", [&] { signInAsAdmin(); }, "  ab  ", records_text::kResetReasonRequired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the session of the case before, so that no case runs with the rights of another.
        AuthService::instance().clearSession();
        c.signInAs();
        try {
            reset().resetLocalBusinessDatabase(c.reason);
            ADD_FAILURE() << "reset";
        } catch (const UserError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM customers"), 1);
        // A missing folder shows that the refusal comes before any file is written, not just
        // before the deletion.
        EXPECT_FALSE(QFileInfo::exists(backupFolder()));
    }
    // Either the role or the user type is enough to allow a reset; a manager's role is not.
    EXPECT_TRUE(DatabaseResetService::canReset(AppUser{.role = "admin"}));
    EXPECT_TRUE(DatabaseResetService::canReset(AppUser{.userType = "wexa_super_admin"}));
    EXPECT_FALSE(DatabaseResetService::canReset(AppUser{.role = "manager"}));
}

TEST_F(Reset, BacksUpFirstThenEmptiesTheBusinessDataAndReseeds) {
    addBusinessData();
    // The first two users must go: one is a customer user, the other a cashier linked to customer
    // 1. The third has the same link but carries out the reset, and has to survive it.
    const qint64 portal = addUser("portal", "customer");
    const qint64 linkedStaff = addUser("linked", "cashier", "Secret123", Row{{"customer_id", 1}});
    const qint64 actor = addUser("boss", "client_admin", "Secret123", Row{{"customer_id", 1}});
    database().db().execute(
        "INSERT INTO user_branch_scopes (user_id, branch_id) VALUES (?, "
        "'branch-1')",
        {actor});
    database().db().execute("INSERT INTO user_permissions (user_id, permission_id) VALUES (?, 1)",
                            {portal});
    signIn(actor);
    const QString saltBefore = syncIdentitySalt(database().db());
    const qint64 sequencesBefore = count("SELECT COUNT(*) FROM sqlite_sequence");
    // Counted from the schema rather than from a fixed list, so a table added later enters the sum
    // by itself. It is compared with the number of deleted rows the reset reports.
    qint64 businessRows = 0;
    for (const Row& row : database().rawQuery(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) {
        const QString name = toText(row["name"]);
        // The item search index follows the items, the account totals the
        // journal; neither is emptied on its own.
        if (!DatabaseResetService::isKeptTable(name) && !name.startsWith("item_search") &&
            name != "account_balances") {
            businessRows += count("SELECT COUNT(*) FROM " + name);
        }
    }

    QString backupSeenBeforeDeleting;
    QList<DatabaseResetProgress::Stage> stages;
    QList<std::pair<int, int>> copied;  // the backup's KiB written and expected
    const DatabaseResetResult result =
        reset().resetLocalBusinessDatabase("  بدء العمل الفعلي  ", [&](const auto& progress) {
            // Repeated reports of one stage collapse into one entry, so the list holds the order
            // of stages however many steps each of them reports.
            if (stages.isEmpty() || stages.last() != progress.stage) {
                stages.append(progress.stage);
            }
            if (progress.stage == DatabaseResetProgress::Stage::Backup && progress.total > 0) {
                copied.append({progress.done, progress.total});
            }
            // Clearing with nothing done yet is the moment before the first deletion. Both
            // databases must hold the customer then, giving 1/1; without a backup file it would
            // read 1/-1.
            if (progress.stage == DatabaseResetProgress::Stage::Clearing && progress.done == 0) {
                const QFileInfoList backups = QDir(backupFolder()).entryInfoList({"*.db"});
                backupSeenBeforeDeleting =
                    QString::number(count("SELECT COUNT(*) FROM customers")) + "/" +
                    QString::number(
                        backups.isEmpty() ? -1 : countIn(backups[0].filePath(), "customers"));
            }
        });
    EXPECT_EQ(backupSeenBeforeDeleting, "1/1");
    // The copy's progress starts empty, never goes back, and ends full.
    ASSERT_GE(copied.size(), 2);
    EXPECT_EQ(copied.first().first, 0);
    EXPECT_EQ(copied.last().first, copied.last().second);
    for (qsizetype i = 1; i < copied.size(); ++i) {
        EXPECT_GE(copied[i].first, copied[i - 1].first);
        EXPECT_EQ(copied[i].second, copied.first().second);
    }
    using Stage = DatabaseResetProgress::Stage;
    // The order matters: the backup must be complete before anything is cleared, and the seeds go
    // in after the clearing, or they would be deleted with the rest.
    EXPECT_EQ(stages, (QList<Stage>{Stage::Backup, Stage::Clearing, Stage::Reseeding,
                                    Stage::Compacting, Stage::Done}));
    EXPECT_TRUE(QFileInfo(result.backupPath).fileName().startsWith("wexa_pharmacy_before_reset_"));
    EXPECT_EQ(countIn(result.backupPath, "items"), 1);
    // The copy ran at a small page cache; the writer has its own back.
    QVariant writerCache;
    // The page cache size belongs to a connection, so it is read inside a transaction to ask the
    // one that writes. SQLite takes a negative value as KiB, here about 20 MB.
    database().db().transaction(
        [&](Transaction& tx) { writerCache = tx.scalar("PRAGMA cache_size"); });
    EXPECT_EQ(toInt(writerCache), -20000);

    // Emptied, items deleted rather than archived, numbering restarted.
    for (const char* table :
         {"customers", "items", "inventory_movements", "sales_invoices", "sales_invoice_items",
          "branch_item_stocks", "sync_queue", "journal_lines", "account_balances"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + table), 0);
    }
    // The customer of addBusinessData had id 1, so getting 1 again shows that its numbering was
    // restarted and does not go on at 2.
    EXPECT_EQ(database().db().insert("customers", Row{{"name", "أول"}}), 1);
    EXPECT_LT(count("SELECT COUNT(*) FROM sqlite_sequence"), sequencesBefore);

    // Kept.
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM schema_version_history"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM legacy_migrations"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM user_branch_scopes"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM stores"), 1);
    // The payment method's row stays and its balance goes from 50 to 0.
    EXPECT_DOUBLE_EQ(toDouble(scalar("SELECT balance FROM payment_methods")), 0);
    EXPECT_FALSE(scalar("SELECT 1 FROM users WHERE id = ?", {actor}).isNull());
    // Both ids are asked for at once, so a null result means that neither user is left. The
    // permission of the portal user has to go as well.
    EXPECT_TRUE(scalar("SELECT 1 FROM users WHERE id IN (?, ?)", {portal, linkedStaff}).isNull());
    EXPECT_EQ(toInt(scalar("SELECT COUNT(*) FROM user_permissions WHERE user_id = ?", {portal})),
              0);

    // Records and re-seed.
    EXPECT_EQ(toText(scalar("SELECT value FROM app_config WHERE key = "
                            "'last_local_database_reset_by'")),
              QString::number(actor) + ":boss");
    EXPECT_EQ(toText(scalar("SELECT value FROM app_config WHERE key = "
                            "'last_local_database_reset_reason'")),
              "بدء العمل الفعلي");
    // Rows are numbered from 1 again, so new global identities take a new salt.
    const QString saltAfter = syncIdentitySalt(database().db());
    EXPECT_EQ(saltAfter.size(), 16);
    EXPECT_NE(saltAfter, saltBefore);
    EXPECT_EQ(toText(scalar("SELECT value FROM app_config WHERE key = "
                            "'last_local_database_backup_path'")),
              result.backupPath);
    const Row audit = database().rawQuery("SELECT * FROM audit_log")[0];
    EXPECT_EQ(toText(audit["action_type"]), "DATABASE_RESET");
    // Compared as exact text, so the order of the keys counts too. The path goes through jsonText
    // to be quoted and escaped as JSON requires.
    EXPECT_EQ(toText(audit["new_values"]),
              QString(R"({"backup_path":%1,"deleted_rows":%2,"cleared_tables":%3})")
                  .arg(jsonText(toStd(result.backupPath)))
                  .arg(result.deletedRows)
                  .arg(result.clearedTables));
    EXPECT_EQ(result.deletedRows, businessRows + 2);  // and the two customer users
    EXPECT_EQ(count("SELECT COUNT(*) FROM item_search"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM app_settings"), 1);
    EXPECT_GT(count("SELECT COUNT(*) FROM permissions"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM wexa_local_branches"), 0);
    // Enforcement must be on again after a successful run, or later writes could leave references
    // to missing rows.
    EXPECT_EQ(toInt(scalar("PRAGMA foreign_keys")), 1);

    QFile info(result.backupPath + ".info.txt");
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(info.readAll()).split('\n');
    // Eight parts mean seven line breaks and none at the end; a trailing one would add an empty
    // ninth part.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], records_text::kBackupInfoTitle);
    EXPECT_EQ(lines[2], "Admin: boss (#" + QString::number(actor) + ")");
    EXPECT_EQ(lines[3], "Reason: بدء العمل الفعلي");
    EXPECT_EQ(lines[6], "Backup: " + result.backupPath);
    EXPECT_EQ(lines[7], records_text::kBackupInfoScope);
}

// The backup is a full copy of the books with the users' password hashes: it
// is readable by its owner only, whatever the umask, and the folders that
// hold it are tightened even when an older version left them open.
TEST_F(Reset, TheBackupAndItsFoldersAreTheOwnersAlone) {
    signInAsAdmin();
    // absolutePath gives the folder that contains the path, so this is the outer backups folder
    // and not database_reset itself.
    const QString backups = QFileInfo(backupFolder()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    for (const QString& folder : {backups, backupFolder()}) {
        // Opened up explicitly, since the mode mkpath leaves depends on the umask of the machine
        // running the test.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }
    // Under this mask a file created with the usual 0666 becomes 0644, so 0600 below can come only
    // from the reset itself. The mask belongs to the whole process and is put back for the tests
    // that follow.
    const mode_t oldMask = ::umask(022);
    const QString backup = reset().resetLocalBusinessDatabase("تجربة").backupPath;
    ::umask(oldMask);
    const auto mode = [](const QString& path) {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        // Drops the file type bits that st_mode also carries, leaving the permissions to compare.
        return info.st_mode & 0777;
    };
    EXPECT_EQ(mode(backup), 0600u);
    EXPECT_EQ(mode(backups), 0700u);
    EXPECT_EQ(mode(backupFolder()), 0700u);
}

TEST_F(Reset, AnEarlierBackupIsNeverOverwritten) {
    signInAsAdmin();
    QDir().mkpath(backupFolder());
    // Backup names carry a time stamp. Taking the names of this second and the next two makes the
    // reset meet an existing file even if the clock ticks before it picks its name.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    for (int second = 0; second < 3; ++second) {
        const QString path = backupFolder() + "/wexa_pharmacy_before_reset_" +
                             DatabaseResetService::_fileStamp(now.addSecs(second)) + ".db";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
        taken.append(path);
    }
    const QString backup = reset().resetLocalBusinessDatabase("تجربة").backupPath;
    EXPECT_FALSE(taken.contains(backup));
    // The name already taken is given the suffix _2 instead of being reused.
    EXPECT_TRUE(backup.endsWith("_2.db"));
    // The contents are read back as well, since a file could keep its name and still have been
    // written over.
    for (const QString& path : taken) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "earlier");
    }
}

TEST_F(Reset, AFailureWhileDeletingRollsBackAndLeavesForeignKeysOn) {
    addBusinessData();
    // A table the reset has no special rule for is emptied like other business data, so its
    // trigger makes the deletion fail partway.
    database().db().execute("CREATE TABLE zz_stubborn (x INTEGER)");
    database().db().execute("INSERT INTO zz_stubborn VALUES (1)");
    database().db().execute(
        "CREATE TRIGGER zz_refuse BEFORE DELETE ON zz_stubborn "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    signInAsAdmin();
    EXPECT_THROW(reset().resetLocalBusinessDatabase("تجربة"), DbError);
    // The rows are back, or were not reached yet: either way nothing of the clearing was
    // committed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM customers"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM items"), 1);
    EXPECT_EQ(toInt(scalar("PRAGMA foreign_keys")), 1);
    // The backup is a file outside the transaction, so it stays after the rollback.
    EXPECT_EQ(QDir(backupFolder()).entryList({"*.db"}).size(), 1);
    // The item guard dropped inside the rolled-back transaction is still there.
    EXPECT_FALSE(scalar("SELECT 1 FROM sqlite_master WHERE name = "
                        "'trg_wexa_items_archive_on_delete'")
                     .isNull());
}

}  // namespace
}  // namespace wexa
