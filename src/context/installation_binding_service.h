#pragma once

#include "support/json.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>

namespace wexa {

// One branch this installation may work for.
struct PharmacyBranchBinding {
    QString id;
    QString branchKey;
    QString name;
    bool isMain = false;
    bool isActive = true;

    static PharmacyBranchBinding fromJson(const Json& object);
    Json toJson() const;
    bool operator==(const PharmacyBranchBinding&) const = default;
};

// The tenant and branches this installation is bound to.
struct PharmacyTenantBinding {
    QString tenantUuid;
    QString tenantKey;
    QString tenantName;
    PharmacyBranchBinding homeBranch;
    QList<PharmacyBranchBinding> allowedBranches;
    QString boundAt;

    // The tenant key names a folder (at most 255 bytes on most file systems)
    // and the names are shown as titles; longer ones make a binding unusable.
    static constexpr int kMaxTenantKeyLength = 100;
    static constexpr int kMaxNameLength = 200;

    // Throws ArgumentError when home_branch is present but not an object.
    static PharmacyTenantBinding fromJson(const Json& object);
    Json toJson() const;
    // Tenant UUID, key, name and home branch id are set, the key and the
    // names are within their lengths, and the allowed list has an active
    // entry with the home branch's id.
    bool isValid() const;
    // Why the binding is not usable, in a few English words; empty when it is.
    QString problem() const;
    bool operator==(const PharmacyTenantBinding&) const = default;
};

struct InstallationIdentity {
    QString tenantId;
    QString tenantSchema;
    QString companyName;
    QString installationId;
    QString boundAt;
    QString homeBranchId;
    QStringList allowedBranchIds;

    bool isUsable() const;
};

// Holds this installation's binding, identity and id for the life of the
// process. The binding file lives under the per-user application-support
// folder, the tenant databases under the documents folder.
class InstallationBindingService {
public:
    struct Folders {
        QString appSupport;  // holds WexaSoftworks/Pharmacy/installation_binding.json
        QString documents;   // holds WexaSoftworks/Pharmacy/tenants/<key>/
        // The platform's folders: XDG data home and documents folder.
        static Folders platform();
    };

    static InstallationBindingService& instance();
    explicit InstallationBindingService(Folders folders = Folders::platform());

    // Points the service at other folders and forgets what it held (tests and
    // the provisioning tool use this).
    void useFolders(const Folders& folders);

    // Obtains the installation id; reads the binding file while unbound; holds
    // an identity when the binding is usable.
    void init();

    // The binding file's path; its folders are created (owner-only).
    QString _bindingFile() const;
    // A usable binding from the file, or nothing when there is none or it is
    // refused (logged). A failure of the file system itself (disk, rights,
    // I/O) is thrown as StateError.
    std::optional<PharmacyTenantBinding> _loadBinding() const;
    // Writes the file atomically (temporary file renamed over the old one).
    void _saveBinding(const PharmacyTenantBinding& binding) const;

    // The tenant's database folder, created when missing; throws
    // StateError("Tenant is not provisioned") without a usable binding.
    QString tenantDatabaseDirectory() const;
    QString companyName() const;
    QString getDeviceUuid();

    std::optional<PharmacyTenantBinding> binding() const;
    std::optional<InstallationIdentity> identity() const;
    QString installationId() const;

    // Every character but A-Z, a-z, 0-9, "_" and "-" becomes "_".
    static QString sanitizeKey(const QString& key);

    // The largest binding file read; anything bigger is refused unread.
    static constexpr qint64 kMaxBindingFileBytes = 1024 * 1024;
    // Reads a binding file of the binding format, usable or not; nothing when
    // no file is there. Throws ArgumentError when the file is refused (not a
    // regular file, too large, nested too deeply, malformed, not an object)
    // and StateError when it cannot be read.
    static std::optional<PharmacyTenantBinding> readBindingFile(const QString& path);

private:
    QString pharmacyFolder(const QString& root) const;
    QString loadOrCreateInstallationId() const;

    mutable QMutex _mutex;
    Folders _folders;
    QString _installationId;
    std::optional<PharmacyTenantBinding> _binding;
    std::optional<InstallationIdentity> _identity;
};

}  // namespace wexa
