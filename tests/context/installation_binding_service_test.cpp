/*
 * Checks how the tenant binding and the installation id are read from files and what the start-up
 * makes of them. A test writes or plants a file inside its own TestFolders, then lets the service
 * read it through _loadBinding() or init(). A binding that fits the rules gives an identity and a
 * private folder under tenants; one that does not leaves the service unbound, and
 * tenantDatabaseDirectory() then throws. The service is a singleton, so a TestFolders has to exist
 * before the service is asked for a path.
 */
#include "context/installation_binding_service.h"
#include "context/context_texts.h"
#include "fixtures/expect_failure.h"
#include "fixtures/test_folders.h"
#include "support/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace wexa {
namespace {

using test::TestFolders;

// Replaces whatever the file held, so the cases of a loop can share one TestFolders. A failed
// ASSERT leaves only this helper; the calling test goes on.
void writeBindingText(const QString& text) {
    QFile file(InstallationBindingService::instance()._bindingFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// The text other cases are cut from. They replace exact pieces of it, and QString::replace() does
// nothing when a piece is not found, so a changed blank, key or order here could turn a case into
// a test of the unchanged binding.
const char* const kUsable = R"({"tenant_uuid":"u-1","tenant_key":"alshifa","tenant_name":"الشفاء",
  "home_branch":{"id":"b1","branch_key":"main","name":"الرئيسي"},
  "allowed_branches":[{"id":"b1","branch_key":"main","name":"الرئيسي","is_active":0}],
  "bound_at":"2026-01-01"})";

struct FileCase {
    const char* name;
    QString text;
    bool usable;
};

TEST(InstallationBinding, ReadingRulesDecideWhetherTheFileIsUsable) {
    TestFolders folders;
    const QString usable = QString::fromUtf8(kUsable);
    auto replaced = [&](const char* from, const char* to) {
        QString text = usable;
        text.replace(QString::fromUtf8(from), QString::fromUtf8(to));
        return text;
    };
    // is_active counts as off for the JSON value false; 0 and the text "false" leave the branch
    // active. The case with allowed_branches as an object puts an extra { before the list, so a
    // closing } is added at the end: the text must stay valid JSON for the wrong type to be what
    // refuses it.
    const FileCase cases[] = {
        {"is_active 0 still counts as active", usable, true},
        {"is_active false deactivates the home entry",
         replaced(R"("is_active":0)", R"("is_active":false)"), false},
        {"is_active \"false\" is active", replaced(R"("is_active":0)", R"("is_active":"false")"),
         true},
        {"home branch missing from allowed list", replaced(R"([{"id":"b1")", R"([{"id":"b2")"),
         false},
        {"tenant name of blanks", replaced("\"الشفاء\"", "\"   \""), false},
        {"numeric uuid reads as text", replaced(R"("u-1")", "42"), true},
        {"home_branch as a string makes the file unreadable",
         replaced(R"("home_branch":{"id":"b1","branch_key":"main","name":"الرئيسي"})",
                  R"("home_branch":"b1")"),
         false},
        {"home_branch null is an empty branch",
         replaced(R"("home_branch":{"id":"b1","branch_key":"main","name":"الرئيسي"})",
                  R"("home_branch":null)"),
         false},
        {"non-object allowed elements are skipped",
         replaced(R"("allowed_branches":[)", R"("allowed_branches":[7,"x",)"), true},
        {"allowed_branches not an array",
         replaced(R"("allowed_branches":[)", R"("allowed_branches":{"a":[)") + "}", false},
        {"malformed JSON", "{\"tenant_key\":", false},
        {"not an object", "[1,2]", false},
        {"empty file", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBindingText(c.text);
        EXPECT_EQ(InstallationBindingService::instance()._loadBinding().has_value(), c.usable);
    }
}

TEST(InstallationBinding, FieldsAreTrimmedAndNumbersReadAsText) {
    TestFolders folders;
    QString text = QString::fromUtf8(kUsable);
    // The uuid loses its quotes and becomes a JSON number, while the key keeps its quotes and gets
    // blanks around it.
    text.replace("\"u-1\"", "42").replace("\"alshifa\"", "\"  alshifa \"");
    writeBindingText(text);
    const auto binding = InstallationBindingService::instance()._loadBinding();
    ASSERT_TRUE(binding.has_value());
    EXPECT_EQ(binding->tenantUuid, "42");
    EXPECT_EQ(binding->tenantKey, "alshifa");
    EXPECT_FALSE(binding->homeBranch.isMain);
    EXPECT_TRUE(binding->allowedBranches.first().isActive);
}

TEST(InstallationBinding, TenantFolderNameReplacesEveryOtherCharacter) {
    EXPECT_EQ(InstallationBindingService::sanitizeKey("Al Shifa/2"), "Al_Shifa_2");
    // One underscore for each letter, not for each of its bytes: five Arabic letters give five,
    // though UTF-8 needs ten bytes for them. ASCII letters, digits, - and _ are kept.
    EXPECT_EQ(InstallationBindingService::sanitizeKey("صيدلي"), "_____");
    EXPECT_EQ(InstallationBindingService::sanitizeKey("a-b_C9"), "a-b_C9");
}

TEST(InstallationBinding, SaveReplacesTheFileAndDropsUnknownKeys) {
    TestFolders folders;
    auto& service = InstallationBindingService::instance();
    QString text = QString::fromUtf8(kUsable);
    // An unknown key does not make the file unusable; it is dropped because the file is written
    // anew from the known fields.
    text.replace("\"bound_at\"", "\"extra\":1,\"bound_at\"");
    writeBindingText(text);
    auto binding = service._loadBinding();
    ASSERT_TRUE(binding.has_value());
    binding->tenantName = "الشفاء الجديدة";
    service._saveBinding(*binding);

    QFile file(service._bindingFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_FALSE(written.contains("extra"));
    // The keys are expected in this fixed order; a QJsonObject would sort them by name and put
    // tenant_key before tenant_uuid.
    EXPECT_TRUE(written.startsWith(R"({"tenant_uuid":"u-1","tenant_key":"alshifa",)"));
    // The 0 of is_active comes back as true and the missing is_main as false: the file gets what
    // was understood, not what was read.
    EXPECT_TRUE(written.contains(R"("is_main":false,"is_active":true})"));
    // No temporary file is left beside the binding.
    EXPECT_EQ(QFileInfo(service._bindingFile())
                  .dir()
                  .entryList({"installation_binding.json*"}, QDir::Files | QDir::System),
              QStringList{"installation_binding.json"});
    EXPECT_EQ(service._loadBinding()->tenantName, "الشفاء الجديدة");
}

TEST(InstallationBinding, InitHoldsIdentityAndTheTenantFolderIsPrivate) {
    TestFolders folders;
    auto& service = InstallationBindingService::instance();
    EXPECT_EQ(service.companyName(), "WEXA Pharmacy");
    EXPECT_THROW(service.tenantDatabaseDirectory(), StateError);
    service.init();
    EXPECT_FALSE(service.identity().has_value());

    folders.bindTenant("Al Shifa/2");
    const auto identity = service.identity();
    ASSERT_TRUE(identity.has_value());
    EXPECT_TRUE(identity->isUsable());
    // The id keeps the key as bound, blank and slash included; only the folder name below is
    // sanitized.
    EXPECT_EQ(identity->tenantId, "Al Shifa/2");
    EXPECT_EQ(identity->allowedBranchIds, QStringList{"branch-1"});
    EXPECT_EQ(service.companyName(), "صيدلية الاختبار");

    const QString folder = service.tenantDatabaseDirectory();
    EXPECT_TRUE(folder.endsWith("/WexaSoftworks/Pharmacy/tenants/Al_Shifa_2"));
    EXPECT_TRUE(folder.startsWith(folders.documents()));
    for (const QString& path : {folder, QFileInfo(service._bindingFile()).absolutePath()}) {
        const auto permissions = QFileInfo(path).permissions();
        EXPECT_TRUE(permissions & QFile::ReadOwner);
        EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::ReadOther)) << path.toStdString();
    }
}

TEST(InstallationBinding, InstallationIdIsStableAcrossRuns) {
    TestFolders folders;
    auto& service = InstallationBindingService::instance();
    const QString first = service.getDeviceUuid();  // before init: runs init itself
    EXPECT_EQ(first.size(), 64);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(first).hasMatch());
    // Setting the same folders again makes the service start over, so the id has to come from the
    // file.
    service.useFolders({folders.appSupport(), folders.documents()});  // a new run
    service.init();
    EXPECT_EQ(service.installationId(), first);

    TestFolders other;  // another user
    EXPECT_NE(InstallationBindingService::instance().getDeviceUuid(), first);
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    // lstat() reports a link itself instead of its target. The mask 07777 drops the file type and
    // keeps the permission bits, so the result compares with 0600 or 0700.
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

QString usableWith(const char* from, const QString& to) {
    QString text = QString::fromUtf8(kUsable);
    text.replace(QString::fromUtf8(from), to);
    return text;
}

struct HostileCase {
    const char* name;
    std::function<void(const QString& path)> plant;
};

void plantText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// What a hostile or careless hand can leave at the binding's path. None may
// crash, hang or exhaust memory: each leaves the installation unbound, so
// the start-up says the tenant is not provisioned.
TEST(InstallationBinding, HostileBindingFilesLeaveTheInstallationUnbound) {
    // 130,000 bytes in all, far below the 1 MB of the padding case, so the depth and not the size
    // has to stop it.
    const QByteArray deep = QByteArray(65000, '[') + QByteArray(65000, ']');
    // Several entries would do harm if they were simply opened and parsed: a FIFO without a writer
    // blocks a plain open for reading, /dev/zero has no end, and deep nesting can use up the stack
    // of a recursive parser. The padded file is a usable binding followed by blanks, so only its
    // size is wrong.
    const HostileCase cases[] = {
        {"a value nested 65,000 levels deep",
         [&](const QString& path) {
             plantText(path, usableWith(R"("u-1")", QString::fromLatin1(deep)).toUtf8());
         }},
        {"an unknown key nested 65,000 levels deep",
         [&](const QString& path) {
             plantText(path, usableWith(R"("bound_at")",
                                        "\"x\":" + QString::fromLatin1(deep) + ",\"bound_at\"")
                                 .toUtf8());
         }},
        {"a whole file nested 65 levels deep",
         [](const QString& path) { plantText(path, QByteArray(65, '[') + QByteArray(65, ']')); }},
        {"a usable binding padded past 1 MB",
         [](const QString& path) {
             plantText(path, QByteArray(kUsable) + QByteArray(1024 * 1024, ' '));
         }},
        {"a FIFO",
         [](const QString& path) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         }},
        {"a link to /dev/zero",
         [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); }},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New folders for each case, because a FIFO, a link or a folder left at the path would be
        // in the way of the next one.
        TestFolders folders;
        auto& service = InstallationBindingService::instance();
        c.plant(service._bindingFile());
        EXPECT_NO_THROW(service.init());
        EXPECT_FALSE(service.binding().has_value());
        EXPECT_EQ(service.companyName(), "WEXA Pharmacy");
        // init() stays quiet about a bad file; the refusal comes here, when the tenant's folder is
        // asked for.
        EXPECT_THROW(service.tenantDatabaseDirectory(), StateError);
    }
}

TEST(InstallationBinding, FileSystemFailuresWhileReadingAreNotSwallowed) {
    TestFolders folders;
    QFile blocker(folders.appSupport());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder belongs
    blocker.close();
    // An absent binding means not provisioned, but a path that cannot be reached must raise an
    // error, or a fault of the file system would look like an unbound installation.
    EXPECT_THROW(InstallationBindingService::instance()._loadBinding(), StateError);
}

struct LengthCase {
    const char* name;
    std::function<void(PharmacyTenantBinding&)> change;
    bool usable;
};

// The tenant key names a folder and the names are shown as titles: lengths
// that neither can carry make the binding unusable.
TEST(InstallationBinding, KeysAndNamesMustFitAFolderAndATitle) {
    // The limits are 100 characters for the key and 200 for a name, counted in characters: 200
    // Arabic letters are 400 bytes in UTF-8 and still pass. The cases sit on both sides of each
    // limit.
    const LengthCase cases[] = {
        {"key of 100", [](auto& b) { b.tenantKey = QString(100, 'k'); }, true},
        {"key of 101", [](auto& b) { b.tenantKey = QString(101, 'k'); }, false},
        {"key of 300", [](auto& b) { b.tenantKey = QString(300, 'k'); }, false},
        {"name of 200", [](auto& b) { b.tenantName = QString(200, u'ص'); }, true},
        {"name of 201", [](auto& b) { b.tenantName = QString(201, u'ص'); }, false},
        {"name of 100 KB", [](auto& b) { b.tenantName = QString(100 * 1024, 'n'); }, false},
        {"home branch name of 201",
         [](auto& b) {
             b.homeBranch.name = QString(201, 'b');
             b.allowedBranches = {b.homeBranch};
         },
         false},
        {"other branch name of 201",
         [](auto& b) {
             // A branch that is not the home branch is held to the same limit.
             b.allowedBranches.append({"b2", "second", QString(201, 'b'), false, true});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PharmacyTenantBinding binding = test::sampleBinding();
        c.change(binding);
        EXPECT_EQ(binding.isValid(), c.usable);
    }
}

struct IdCase {
    const char* name;
    std::function<void(const QString& path)> plant;
    bool kept;
};

TEST(InstallationBinding, InstallationIdOfAnotherFormIsReplaced) {
    const QByteArray valid(64, 'a');
    // Accepted are 64 lower-case hexadecimal digits, with or without a line end. The other forms
    // are replaced by a new id instead of stopping the start.
    const IdCase cases[] = {
        {"the id as written", [&](const QString& p) { plantText(p, valid); }, true},
        {"the id with a line end", [&](const QString& p) { plantText(p, valid + "\n"); }, true},
        {"10 MB", [](const QString& p) { plantText(p, QByteArray(10 * 1024 * 1024, 'a')); }, false},
        {"63 digits", [](const QString& p) { plantText(p, QByteArray(63, 'a')); }, false},
        {"upper-case digits", [](const QString& p) { plantText(p, QByteArray(64, 'A')); }, false},
        {"not hexadecimal", [](const QString& p) { plantText(p, QByteArray(64, 'g')); }, false},
        {"a FIFO",
         [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolders folders;
        auto& service = InstallationBindingService::instance();
        const QString path =
            QFileInfo(service._bindingFile()).absolutePath() + QStringLiteral("/installation_id");
        c.plant(path);
        service.init();
        const QString id = service.installationId();
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(id).hasMatch());
        EXPECT_EQ(id == QString::fromLatin1(valid), c.kept);
        QFile stored(path);
        // At most 100 bytes are read, enough for 64 digits and a line end; the line end is trimmed
        // because a kept file may still have it.
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        EXPECT_EQ(QString::fromLatin1(stored.read(100)).trimmed(), id);
    }
}

TEST(InstallationBinding, BindingFilesAndFoldersAreTheOwnersOnly) {
    TestFolders folders;
    // With the mask at 0 new files and folders get exactly the mode the service asks for; a
    // stricter mask could hide a mode that is too wide. The mask belongs to the whole process, so
    // it is put back once the tenant folder has been asked for.
    const mode_t oldMask = ::umask(0);
    const QString appFolder = folders.appSupport() + "/WexaSoftworks/Pharmacy";
    const QString tenants = folders.documents() + "/WexaSoftworks/Pharmacy/tenants";
    // The folders are made beforehand and opened to 0755, so the service has to tighten existing
    // ones and not just create new ones with the right mode.
    QDir().mkpath(appFolder);
    QDir().mkpath(tenants + "/demo");
    for (const QString& folder :
         {folders.appSupport() + "/WexaSoftworks", appFolder,
          folders.documents() + "/WexaSoftworks", folders.documents() + "/WexaSoftworks/Pharmacy",
          tenants, tenants + "/demo"}) {
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
    folders.bindTenant("demo", test::TenantStart::Fresh);
    const QString tenantFolder = InstallationBindingService::instance().tenantDatabaseDirectory();
    ::umask(oldMask);
    EXPECT_EQ(modeOf(appFolder + "/installation_binding.json"), 0600u);
    EXPECT_EQ(modeOf(appFolder + "/installation_id"), 0600u);
    for (const QString& folder :
         {folders.appSupport() + "/WexaSoftworks", appFolder,
          folders.documents() + "/WexaSoftworks", folders.documents() + "/WexaSoftworks/Pharmacy",
          tenants, tenantFolder}) {
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();
    }
}

TEST(InstallationBinding, LinkPlantedAtTheTemporaryNameIsNotFollowed) {
    TestFolders folders;
    auto& service = InstallationBindingService::instance();
    const QString victim = QDir(folders.root()).filePath("victim");
    plantText(victim, "precious");
    // The name a save uses for its temporary file. Writing through the link would put the
    // binding's JSON into the victim file.
    ASSERT_TRUE(QFile::link(victim, service._bindingFile() + ".tmp"));
    folders.bindTenant("demo", test::TenantStart::Fresh);
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "precious");
    EXPECT_TRUE(service.binding().has_value());
}

struct BadFileCase {
    const char* name;
    QByteArray bytes;
    // The tenant folder's name when the file is usable; nothing when it is refused.
    const char* folder;
};

QByteArray usableBytesWith(const char* from, const QString& to) {
    return usableWith(from, to).toUtf8();
}

// Whatever stands in the binding file, the start-up either refuses with its
// one clear error or opens a folder directly inside the tenants folder.
TEST(InstallationBinding, BadBindingFilesStopTheStartOrStayInsideTheTenantsFolder) {
    const QByteArray usable(kUsable);
    QByteArray utf16 = QByteArray("\xFF\xFE");
    // Each UTF-16 unit is written low byte first, as the mark FF FE announces.
    for (const QChar c : QString::fromUtf8(kUsable)) {
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
        utf16.append(static_cast<char>(c.unicode() >> 8));
    }
    const QString arabicKey = QStringLiteral("\"الشفاء\"");
    // Each character that is not kept becomes one underscore, so ../.. gives five and /..\..\etc
    // gives seven before etc. A list or an object in place of the key is read as its compact JSON
    // text: ["../.."] has nine characters and gives nine underscores, {"k":".."} has ten and keeps
    // its k. Of a repeated key the last value holds, whether it helps or spoils the binding. Texts
    // of 10,000 characters fall to the length limits.
    const BadFileCase cases[] = {
        {"a UTF-8 byte order mark is skipped", "\xEF\xBB\xBF" + usable, "alshifa"},
        {"UTF-16 text", utf16, nullptr},
        {"only a byte order mark", "\xEF\xBB\xBF", nullptr},
        {"blanks only", "  \n\t ", nullptr},
        {"a string", R"("alshifa")", nullptr},
        {"null", "null", nullptr},
        {"two objects", usable + usable, nullptr},
        {"cut short", usable.left(usable.size() - 1), nullptr},
        {"invalid UTF-8 in a name",
         QByteArray(usable).replace(QString::fromUtf8("الشفاء").toUtf8(), "x\xC3\x28"), nullptr},
        {"a duplicate key: the last one holds",
         usableBytesWith(R"("tenant_key":"alshifa")",
                         R"("tenant_key":"../..","tenant_key":"nour")"),
         "nour"},
        {"a duplicate key ending on a climb out",
         usableBytesWith(R"("tenant_key":"alshifa")",
                         R"("tenant_key":"nour","tenant_key":"../..")"),
         "_____"},
        {"a duplicate key ending empty",
         usableBytesWith(R"("tenant_uuid":"u-1")", R"("tenant_uuid":"u-1","tenant_uuid":"")"),
         nullptr},
        {"tenant key ../..", usableBytesWith(R"("alshifa")", R"("../..")"), "_____"},
        {"tenant key of slashes and dots", usableBytesWith(R"("alshifa")", R"("/..\\..\\etc")"),
         "_______etc"},
        {"tenant key of two dots", usableBytesWith(R"("alshifa")", R"("..")"), "__"},
        {"tenant key with a NUL", usableBytesWith(R"("alshifa")", R"("a\u0000b")"), "a_b"},
        {"tenant key as an array", usableBytesWith(R"("alshifa")", R"(["../.."])"), "_________"},
        {"tenant key as an object", usableBytesWith(R"("alshifa")", R"({"k":".."})"), "__k_______"},
        {"tenant key as a boolean", usableBytesWith(R"("alshifa")", "true"), "true"},
        {"tenant key as null", usableBytesWith(R"("alshifa")", "null"), nullptr},
        {"tenant uuid beyond a double", usableBytesWith(R"("u-1")", "1e400"), nullptr},
        {"tenant key all Arabic", usableBytesWith(R"("alshifa")", arabicKey), "______"},
        {"tenant key of 10,000 characters",
         usableBytesWith(R"("alshifa")", '"' + QString(10000, 'k') + '"'), nullptr},
        {"tenant key of 10,000 Arabic letters",
         usableBytesWith(R"("alshifa")", '"' + QString(10000, u'ص') + '"'), nullptr},
        {"tenant name of 10,000 Arabic letters",
         usableBytesWith("\"الشفاء\"", '"' + QString(10000, u'ش') + '"'), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolders folders;
        auto& service = InstallationBindingService::instance();
        plantText(service._bindingFile(), c.bytes);
        EXPECT_NO_THROW(service.init());
        // No folder name means refused: init() does not throw, the binding stays empty and the
        // request for the folder fails with the provisioning message.
        if (c.folder == nullptr) {
            EXPECT_FALSE(service.binding().has_value());
            EXPECT_TRUE(test::failsWith<StateError>([&] { service.tenantDatabaseDirectory(); },
                                                    context_text::kTenantNotProvisioned));
            continue;
        }
        ASSERT_TRUE(service.binding().has_value());
        const QFileInfo folder(service.tenantDatabaseDirectory());
        // canonicalPath() gives an empty text for a folder that does not exist, so it is taken
        // after tenantDatabaseDirectory() has made the folder. It also resolves links, which makes
        // the comparison of parents one of real places.
        const QString tenants =
            QDir(folders.documents() + "/WexaSoftworks/Pharmacy/tenants").canonicalPath();
        ASSERT_FALSE(tenants.isEmpty());
        EXPECT_EQ(folder.fileName(), QString::fromUtf8(c.folder));
        EXPECT_EQ(QFileInfo(folder.canonicalFilePath()).absolutePath(), tenants);
        EXPECT_EQ(QDir(tenants).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QString::fromUtf8(c.folder)});
    }
}

// A file of 100 MB is refused by its size, before a byte of it is read.
TEST(InstallationBinding, HugeBindingFileIsRefusedUnread) {
    TestFolders folders;
    auto& service = InstallationBindingService::instance();
    QFile file(service._bindingFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file begins with a usable binding, so its size is what has to refuse it.
    file.write(kUsable);
    ASSERT_TRUE(file.resize(100LL * 1024 * 1024));  // sparse: no 100 MB written
    file.close();
    // The reader itself throws; init() turns the same file into an unbound installation without an
    // error.
    EXPECT_THROW(InstallationBindingService::readBindingFile(file.fileName()), ArgumentError);
    EXPECT_NO_THROW(service.init());
    EXPECT_FALSE(service.binding().has_value());
    EXPECT_TRUE(test::failsWith<StateError>([&] { service.tenantDatabaseDirectory(); },
                                            context_text::kTenantNotProvisioned));
}

}  // namespace
}  // namespace wexa
