// wexa_check: checks the invariants of the tenant database at PATH, read-only.
//
//   wexa_check PATH [--outbox-prepared]
//
// Prints each violation on a line of its own; exits 0 when there is none,
// 1 when there is one, 2 on wrong usage.
#include "integrity/invariant_checker.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    wexa::InvariantOptions options;
    options.outboxPrepared = arguments.removeAll(QStringLiteral("--outbox-prepared")) > 0;
    if (arguments.size() != 1 || arguments.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: wexa_check PATH [--outbox-prepared]\n");
        return 2;
    }
    const QStringList violations = wexa::checkTenantInvariants(arguments.first(), options);
    for (const QString& violation : violations) {
        std::printf("%s\n", violation.toUtf8().constData());
    }
    return violations.isEmpty() ? 0 : 1;
}
