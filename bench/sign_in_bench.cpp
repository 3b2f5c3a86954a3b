// Sign-in with a wrong password and with a name that does not exist, beside one
// verify of a current-form hash in the same run: the two must take the same
// time, or the time of a refusal tells which user names exist.
#include "access/auth_service.h"
#include "access/password_hasher.h"
#include "bench_tenant.h"
#include "db/app_database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using wexa::AppDatabase;
using wexa::AuthService;
using wexa::PasswordHasher;

const QString kPassword = QStringLiteral("Secret123");

// A tenant with one active user, opened once for the whole run.
void openTenantWithUser() {
    static QTemporaryDir dir;
    static const bool opened = [] {
        wexa::bench::openBenchTenant(dir, QStringLiteral("sign-in"));
        AppDatabase::instance().rawInsert(
            "INSERT INTO users (username, password, role, is_active) VALUES (?, ?, ?, 1)",
            {QStringLiteral("salma"), PasswordHasher::hash(kPassword), QStringLiteral("cashier")});
        return true;
    }();
    (void)opened;
}

void BM_VerifyAnchor(benchmark::State& state) {
    const QString stored = PasswordHasher::hash(kPassword);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PasswordHasher::verify(stored, QStringLiteral("Wrong999")));
    }
}

void BM_SignInWrongPassword(benchmark::State& state) {
    openTenantWithUser();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            AuthService::instance().authenticate(QStringLiteral("salma"), "Wrong999"));
    }
}

void BM_SignInUnknownName(benchmark::State& state) {
    openTenantWithUser();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            AuthService::instance().authenticate(QStringLiteral("nobody"), "Wrong999"));
    }
}

constexpr int kRepetitions = 9;

BENCHMARK(BM_VerifyAnchor)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SignInWrongPassword)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SignInUnknownName)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
