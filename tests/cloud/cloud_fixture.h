#pragma once

#include "cloud_double.h"
#include "fixtures/test_folders.h"
#include "support/row.h"

#include <gtest/gtest.h>

#include <memory>

namespace wexa::test {

// One installation of the tenant: its own folders (so its own installation
// id and database), an administrator who may transfer, signed in.
class Installation {
public:
    explicit Installation(const QString& tenantKey = QStringLiteral("demo"));
    // Makes this installation the one the process works with.
    void activate();
    QString deviceUuid() const;

private:
    TestFolders _folders;
    qint64 _adminId = 0;
};

// A double on a free port, the cloud environment pointed at it with short
// time-outs, and one started installation.
class CloudFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The rows of a table read from the current database.
    Rows rowsOf(const QString& sql, const QVariantList& args = {}) const;
    QVariant scalar(const QString& sql, const QVariantList& args = {}) const;
    QString config(const QString& key) const;
    qint64 insertRow(const QString& table, const Row& values) const;

    // Short enough that a delayed answer costs a test little.
    static constexpr int kShortTimeoutMs = 300;

    std::unique_ptr<CloudDouble> cloud;
    std::unique_ptr<Installation> installation;
};

}  // namespace wexa::test
