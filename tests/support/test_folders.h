#pragma once

#include "core/services/installation_binding_service.h"

#include <QString>
#include <QTemporaryDir>

namespace wexa::test {

// A temporary home for one test: the binding service is pointed at its
// application-support and documents folders and the database is closed, so
// each test starts from nothing even when several run in one process.
class TestFolders {
public:
    TestFolders();
    ~TestFolders();

    QString root() const { return _dir.path(); }
    QString appSupport() const;
    QString documents() const;

    // Writes a usable binding for the tenant key and holds it (runs init).
    PharmacyTenantBinding bindTenant(const QString& tenantKey = QStringLiteral("demo"));

private:
    QTemporaryDir _dir;
};

// A usable binding with one active home branch.
PharmacyTenantBinding sampleBinding(const QString& tenantKey = QStringLiteral("demo"));

}  // namespace wexa::test
