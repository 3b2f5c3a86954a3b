// wexa_provision: binds this user's installation to a tenant by writing the
// installation binding file through the same code the application reads it with.
//
//   wexa_provision --tenant-key KEY --tenant-name NAME --branch-id ID
//                  --branch-key KEY --branch-name NAME [--home-is-main]
//                  [--allowed-branch ID:KEY:NAME]... [--tenant-uuid UUID]
//   wexa_provision --from-json FILE
//   wexa_provision --check       exit 0 when a usable binding is in place, 3 when not
#include "context/installation_binding_service.h"
#include "support/errors.h"
#include "support/time_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUuid>

#include <cstdio>
#include <utility>

using namespace wexa;

namespace {

// Returns the exit code so that callers can write "return fail(...)"; 2 stays distinct from the 3
// of an unbound --check.
int fail(const QString& message) {
    std::fprintf(stderr, "wexa_provision: %s\n", qPrintable(message));
    return 2;
}

// An option that was not given yields an empty string here; required values are judged later by
// isValid() in main. Only a malformed --allowed-branch is refused at once, by throwing.
PharmacyTenantBinding bindingFromOptions(const QCommandLineParser& options) {
    PharmacyTenantBinding binding;
    binding.tenantUuid = options.value("tenant-uuid").trimmed();
    // A blank value counts as absent. Each run without the option makes a new UUID, so keeping a
    // tenant's UUID across runs means passing it.
    if (binding.tenantUuid.isEmpty()) {
        binding.tenantUuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    binding.tenantKey = options.value("tenant-key").trimmed();
    binding.tenantName = options.value("tenant-name").trimmed();
    binding.homeBranch.id = options.value("branch-id").trimmed();
    binding.homeBranch.branchKey = options.value("branch-key").trimmed();
    binding.homeBranch.name = options.value("branch-name").trimmed();
    binding.homeBranch.isMain = options.isSet("home-is-main");
    // The home branch goes in first, so the allowed list is never empty and always contains it.
    binding.allowedBranches.append(binding.homeBranch);
    for (const QString& given : options.values("allowed-branch")) {
        const QStringList parts = given.split(QLatin1Char(':'));
        // Exactly three parts are required, so a name cannot contain a colon: "7:north:A:B" splits
        // into four and is refused. An empty key or name passes this test, an empty id does not.
        if (parts.size() != 3 || parts.at(0).trimmed().isEmpty()) {
            throw ArgumentError(
                QStringLiteral("--allowed-branch takes ID:KEY:NAME, got \"%1\"").arg(given));
        }
        PharmacyBranchBinding branch;
        branch.id = parts.at(0).trimmed();
        branch.branchKey = parts.at(1).trimmed();
        branch.name = parts.at(2).trimmed();
        // Naming the home branch again adds nothing, and the key and name from the --branch
        // options stand. With --branch-id 1, "1:x:Y" is skipped.
        if (branch.id != binding.homeBranch.id) {
            binding.allowedBranches.append(branch);
        }
    }
    binding.boundAt = nowStamp();
    return binding;
}

// The same reading as the application's own, so no file handed in can crash
// or hang this tool either.
PharmacyTenantBinding bindingFromFile(const QString& path) {
    std::optional<PharmacyTenantBinding> binding =
        InstallationBindingService::readBindingFile(path);
    if (!binding) {
        throw ArgumentError(QStringLiteral("cannot read %1: no such file").arg(path));
    }
    // A time already in the file is kept; only a missing one is filled in.
    if (binding->boundAt.isEmpty()) {
        binding->boundAt = nowStamp();
    }
    return *binding;
}

// Names the option behind a refusal of a binding built from options.
QString withOption(const QString& problem) {
    // These texts must match the start of what problem() returns. If that wording changes, the
    // hint disappears without an error and the problem is shown as it came. None is a prefix of
    // another, so their order does not matter.
    static const std::pair<const char*, const char*> kOptions[] = {
        {"the tenant key", "--tenant-key"},
        {"the tenant name", "--tenant-name"},
        {"the home branch id", "--branch-id"},
        {"the home branch name", "--branch-name"},
    };
    for (const auto& [subject, option] : kOptions) {
        if (problem.startsWith(QLatin1String(subject))) {
            return QStringLiteral("%1 (%2)").arg(problem, QLatin1String(option));
        }
    }
    return problem;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Binds this installation to a pharmacy tenant and its branches."));
    options.addHelpOption();
    options.addOptions({
        {"tenant-key", "Tenant key (names the database folder).", "key"},
        {"tenant-name", "Business name.", "name"},
        {"tenant-uuid", "Tenant UUID; generated when absent.", "uuid"},
        {"branch-id", "Home branch id.", "id"},
        {"branch-key", "Home branch key.", "key"},
        {"branch-name", "Home branch name.", "name"},
        {"home-is-main", "The home branch is the tenant's main branch."},
        {"allowed-branch", "A further allowed branch as ID:KEY:NAME (repeatable).", "branch"},
        {"from-json", "Read the binding from a JSON file of the binding format.", "file"},
        {"check", "Exit 0 when a usable binding is in place, 3 otherwise."},
    });
    // Prints the help or a parse error and exits by itself, so nothing below runs in those cases.
    options.process(application);

    auto& service = InstallationBindingService::instance();
    try {
        // Tested first, so --check wins over any binding options given with it and returns before
        // the save.
        if (options.isSet("check")) {
            const bool bound = service._loadBinding().has_value();
            std::printf("%s\n", bound ? "bound" : "unbound");
            return bound ? 0 : 3;
        }
        // With --from-json the values of the other binding options are ignored, not merged into
        // the file's.
        const PharmacyTenantBinding binding = options.isSet("from-json")
                                                  ? bindingFromFile(options.value("from-json"))
                                                  : bindingFromOptions(options);
        // Checked before anything is written, so a refused binding leaves
        // the installation as it was.
        if (!binding.isValid()) {
            // A problem in a file is reported without an option name, since no option supplied the
            // value.
            const QString problem =
                options.isSet("from-json") ? binding.problem() : withOption(binding.problem());
            return fail(QStringLiteral("refusing an unusable binding: %1").arg(problem));
        }
        // Saved before init(), so the service starts with the new binding file in place and the
        // paths printed below are asked for after that.
        service._saveBinding(binding);
        service.init();
        std::printf("binding written to %s\n", qPrintable(service._bindingFile()));
        std::printf("tenant database folder: %s\n", qPrintable(service.tenantDatabaseDirectory()));
        return 0;
    } catch (const std::exception& error) {
        // Errors thrown while reading, checking or saving the binding end here as a message and
        // exit code 2.
        return fail(QString::fromUtf8(error.what()));
    }
}
