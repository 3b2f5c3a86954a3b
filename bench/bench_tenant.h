#pragma once

#include <QString>
#include <QTemporaryDir>

namespace wexa::bench {

// Binds this process to a tenant whose folders live in the temporary folder
// and opens its database through the application's own start-up. Returns the
// database file's path.
QString openBenchTenant(const QTemporaryDir& dir, const QString& tenantKey);

}  // namespace wexa::bench
