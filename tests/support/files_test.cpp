/*
 * Checks the file helpers on real files: atomic writes, bounded reads, owner-only folders and
 * exclusive locks. Each test works in a temporary folder, puts obstacles such as links or blocking
 * files in place, calls the helper, and then looks at contents, permission bits or the error
 * thrown.
 */
#include "support/files.h"
#include "support/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <functional>

namespace wexa {
namespace {

// lstat does not follow links, so a link at the path would report itself and not its target. The
// mask drops the file type and keeps the permission bits.
mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// The marker text keeps a file that cannot be opened from passing as an empty one.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The file is closed when this returns, so the bytes are written out before the helper under test
// looks at them.
void plant(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(Files, AtomicWritesAreOwnerOnlyAndFollowNoPlantedLink) {
    QTemporaryDir dir;
    const QString path = dir.filePath("binding.json");
    const QString victim = dir.filePath("victim");
    plant(victim, "precious");
    // A write that simply opened this predictable temporary name would go through the link and
    // overwrite the victim.
    ASSERT_TRUE(QFile::link(victim, path + ".tmp"));
    // With no mask, the 0600 checked below must come from the helper itself: a file created with
    // 0666 would keep 0666. The mask belongs to the whole process, so it is restored afterwards.
    const mode_t oldMask = ::umask(0);
    writeFileAtomically(path, "first");
    writeFileAtomically(path, "second");
    ::umask(oldMask);
    EXPECT_EQ(contentOf(path), "second");
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(contentOf(victim), "precious");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System),
              (QStringList{"binding.json", "binding.json.tmp", "victim"}));
}

TEST(Files, NewFileIsNeverWrittenOverAnExistingOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath("wexa_pharmacy.db");
    EXPECT_TRUE(writeNewFileAtomically(path, "template"));
    EXPECT_FALSE(writeNewFileAtomically(path, "another template"));
    EXPECT_EQ(contentOf(path), "template");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"wexa_pharmacy.db"});
    // A temporary name is the target's own name, then .tmp- and a suffix; a bare .tmp or another
    // file's name does not count.
    EXPECT_TRUE(isTemporaryFileOf(path, "wexa_pharmacy.db.tmp-a1B2c3"));
    EXPECT_FALSE(isTemporaryFileOf(path, "wexa_pharmacy.db.tmp"));
    EXPECT_FALSE(isTemporaryFileOf(path, "other.db.tmp-a1B2c3"));
}

struct ReadCase {
    const char* name;
    std::function<void(const QString& path)> plant;
    std::optional<QByteArray> expected;  // nothing: refused with ArgumentError
    // Tells apart the two cases without content: a missing file gives an empty result, a refused
    // one throws.
    bool missing = false;
};

// Only a small regular file is read: nothing at the path can block the
// reader or make it read without end.
TEST(Files, SmallFileReaderRefusesWhatIsNotASmallRegularFile) {
    // The limit used below is 10 bytes, so the ten digits are just accepted and the same text with
    // one more letter is refused.
    const ReadCase cases[] = {
        {"missing", [](const QString&) {}, std::nullopt, true},
        {"regular", [](const QString& p) { plant(p, "0123456789"); }, QByteArray("0123456789")},
        {"empty", [](const QString& p) { plant(p, ""); }, QByteArray("")},
        {"one byte too large", [](const QString& p) { plant(p, "0123456789a"); }, std::nullopt},
        {"FIFO",
         [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         std::nullopt},
        {"link to /dev/zero", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); },
         std::nullopt},
        {"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("file");
        c.plant(path);
        if (c.missing) {
            EXPECT_FALSE(readSmallFile(path, 10).has_value());
        } else if (c.expected) {
            EXPECT_EQ(readSmallFile(path, 10), c.expected);
        } else {
            EXPECT_THROW(readSmallFile(path, 10), ArgumentError);
        }
    }
}

TEST(Files, OwnFoldersAreBroughtToOwnerOnly) {
    QTemporaryDir dir;
    const QString base = dir.filePath("share");
    ASSERT_TRUE(QDir().mkpath(base + "/Vendor/Product"));
    for (const QString& folder : {base, base + "/Vendor", base + "/Vendor/Product"}) {
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
    // The last folder does not exist yet, so this covers both creating a folder and tightening
    // those that start at 0755.
    EXPECT_EQ(makeOwnFolders(base, "Vendor/Product/tenants"), base + "/Vendor/Product/tenants");
    EXPECT_EQ(modeOf(base), 0755u);  // the user's own folder is left as it is
    for (const QString& folder :
         {base + "/Vendor", base + "/Vendor/Product", base + "/Vendor/Product/tenants"}) {
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();
    }
    // A regular file is refused both as the wanted folder and as a parent on the way to it.
    plant(base + "/Vendor/blocker", "");
    EXPECT_THROW(makeOwnFolders(base, "Vendor/blocker"), StateError);
    EXPECT_THROW(makeOwnFolders(base, "Vendor/blocker/below"), StateError);
}

TEST(Files, LockIsExclusiveBetweenHoldersAndFreedWithItsHolder) {
    QTemporaryDir dir;
    const QString path = dir.filePath("startup-lock");
    {
        const ExclusiveFileLock first(path, 1000);
        EXPECT_EQ(modeOf(path), 0600u);
        // flock locks belong to the open file, so a second opening in this
        // process contends like another process would.
        EXPECT_THROW(ExclusiveFileLock(path, 30), StateError);
    }
    EXPECT_NO_THROW(ExclusiveFileLock(path, 30));
    const QString link = dir.filePath("planted-lock");
    // The link's target does not exist. Opening through the link with creation allowed would make
    // that file, so its absence shows the link was not followed.
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), link));
    EXPECT_THROW(ExclusiveFileLock(link, 30), StateError);
    EXPECT_FALSE(QFile::exists(dir.filePath("elsewhere")));
}

}  // namespace
}  // namespace wexa
