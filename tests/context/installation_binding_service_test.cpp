#include "context/installation_binding_service.h"
#include "fixtures/test_folders.h"
#include "support/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using test::TestFolders;

void writeBindingText(const QString& text) {
    QFile file(InstallationBindingService::instance()._bindingFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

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
    EXPECT_EQ(InstallationBindingService::sanitizeKey("صيدلي"), "_____");
    EXPECT_EQ(InstallationBindingService::sanitizeKey("a-b_C9"), "a-b_C9");
}

TEST(InstallationBinding, SaveReplacesTheFileAndDropsUnknownKeys) {
    TestFolders folders;
    auto& service = InstallationBindingService::instance();
    QString text = QString::fromUtf8(kUsable);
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
    EXPECT_TRUE(written.startsWith(R"({"tenant_uuid":"u-1","tenant_key":"alshifa",)"));
    EXPECT_TRUE(written.contains(R"("is_main":false,"is_active":true})"));
    EXPECT_FALSE(QFile::exists(service._bindingFile() + ".tmp"));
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
    service.useFolders({folders.appSupport(), folders.documents()});  // a new run
    service.init();
    EXPECT_EQ(service.installationId(), first);

    TestFolders other;  // another user
    EXPECT_NE(InstallationBindingService::instance().getDeviceUuid(), first);
}

}  // namespace
}  // namespace wexa
