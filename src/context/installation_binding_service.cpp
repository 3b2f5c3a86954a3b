#include "context/installation_binding_service.h"

#include "context/context_texts.h"
#include "support/errors.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace wexa {

namespace {

const QString kVendorFolder = QStringLiteral("WexaSoftworks");
const QString kProductFolder = QStringLiteral("Pharmacy");
const QString kBindingFileName = QStringLiteral("installation_binding.json");
const QString kInstallationIdFileName = QStringLiteral("installation_id");
const QString& kDefaultCompanyName = context_text::kUnboundCompanyName;

QString textField(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? QString() : jsonScalarText(*found).trimmed();
}

bool isLiteral(const Json& object, const char* key, bool literal) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>() == literal;
}

}  // namespace

PharmacyBranchBinding PharmacyBranchBinding::fromJson(const Json& object) {
    PharmacyBranchBinding branch;
    branch.id = textField(object, "id");
    branch.branchKey = textField(object, "branch_key");
    branch.name = textField(object, "name");
    branch.isMain = isLiteral(object, "is_main", true);
    branch.isActive = !isLiteral(object, "is_active", false);
    return branch;
}

Json PharmacyBranchBinding::toJson() const {
    Json object = Json::object();
    object["id"] = toStd(id);
    object["branch_key"] = toStd(branchKey);
    object["name"] = toStd(name);
    object["is_main"] = isMain;
    object["is_active"] = isActive;
    return object;
}

PharmacyTenantBinding PharmacyTenantBinding::fromJson(const Json& object) {
    PharmacyTenantBinding binding;
    binding.tenantUuid = textField(object, "tenant_uuid");
    binding.tenantKey = textField(object, "tenant_key");
    binding.tenantName = textField(object, "tenant_name");
    const auto home = object.find("home_branch");
    if (home != object.end() && !home->is_null()) {
        if (!home->is_object()) {
            throw ArgumentError(QStringLiteral("home_branch is not an object"));
        }
        binding.homeBranch = PharmacyBranchBinding::fromJson(*home);
    }
    const auto allowed = object.find("allowed_branches");
    if (allowed != object.end() && allowed->is_array()) {
        for (const Json& element : *allowed) {
            if (element.is_object()) {
                binding.allowedBranches.append(PharmacyBranchBinding::fromJson(element));
            }
        }
    }
    binding.boundAt = textField(object, "bound_at");
    return binding;
}

Json PharmacyTenantBinding::toJson() const {
    Json object = Json::object();
    object["tenant_uuid"] = toStd(tenantUuid);
    object["tenant_key"] = toStd(tenantKey);
    object["tenant_name"] = toStd(tenantName);
    object["home_branch"] = homeBranch.toJson();
    Json allowed = Json::array();
    for (const auto& branch : allowedBranches) {
        allowed.push_back(branch.toJson());
    }
    object["allowed_branches"] = std::move(allowed);
    object["bound_at"] = toStd(boundAt);
    return object;
}

bool PharmacyTenantBinding::isValid() const {
    if (tenantUuid.trimmed().isEmpty() || tenantKey.trimmed().isEmpty() ||
        tenantName.trimmed().isEmpty() || homeBranch.id.trimmed().isEmpty()) {
        return false;
    }
    for (const auto& branch : allowedBranches) {
        if (branch.id == homeBranch.id && branch.isActive) {
            return true;
        }
    }
    return false;
}

bool InstallationIdentity::isUsable() const {
    return !tenantId.trimmed().isEmpty() && !tenantSchema.trimmed().isEmpty() &&
           !installationId.trimmed().isEmpty() && !homeBranchId.trimmed().isEmpty();
}

InstallationBindingService::Folders InstallationBindingService::Folders::platform() {
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
}

InstallationBindingService& InstallationBindingService::instance() {
    static InstallationBindingService service;
    return service;
}

InstallationBindingService::InstallationBindingService(Folders folders)
    : _folders(std::move(folders)) {}

void InstallationBindingService::useFolders(const Folders& folders) {
    QMutexLocker lock(&_mutex);
    _folders = folders;
    _installationId.clear();
    _binding.reset();
    _identity.reset();
}

QString InstallationBindingService::pharmacyFolder(const QString& root) const {
    return QDir(root).filePath(kVendorFolder + QLatin1Char('/') + kProductFolder);
}

QString InstallationBindingService::_bindingFile() const {
    const QString folder = pharmacyFolder(_folders.appSupport);
    makePrivateDirs(folder);
    return QDir(folder).filePath(kBindingFileName);
}

std::optional<PharmacyTenantBinding> InstallationBindingService::_loadBinding() const {
    try {
        QFile file(_bindingFile());
        if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        const Json decoded = parseJson(file.readAll());
        if (!decoded.is_object()) {
            return std::nullopt;
        }
        PharmacyTenantBinding binding = PharmacyTenantBinding::fromJson(decoded);
        if (!binding.isValid()) {
            return std::nullopt;
        }
        return binding;
    } catch (const std::exception&) {
        // An unreadable binding simply leaves the installation unbound; the
        // start-up then says "Tenant is not provisioned".
        return std::nullopt;
    }
}

void InstallationBindingService::_saveBinding(const PharmacyTenantBinding& binding) const {
    writeFileAtomically(_bindingFile(), jsonText(binding.toJson()).toUtf8());
}

QString InstallationBindingService::loadOrCreateInstallationId() const {
    const QString folder = pharmacyFolder(_folders.appSupport);
    makePrivateDirs(folder);
    const QString path = QDir(folder).filePath(kInstallationIdFileName);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QString stored = QString::fromUtf8(file.readAll()).trimmed();
        if (!stored.isEmpty()) {
            return stored;
        }
    }
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    const QString id = QString::fromLatin1(bytes.toHex());
    writeFileAtomically(path, id.toUtf8());
    return id;
}

void InstallationBindingService::init() {
    QMutexLocker lock(&_mutex);
    if (_installationId.isEmpty()) {
        _installationId = loadOrCreateInstallationId();
    }
    if (!_binding) {
        _binding = _loadBinding();
    }
    _identity.reset();
    if (_binding && _binding->isValid()) {
        InstallationIdentity identity;
        identity.tenantId = _binding->tenantKey;
        identity.tenantSchema = _binding->tenantKey;
        identity.companyName = _binding->tenantName;
        identity.installationId = _installationId;
        identity.boundAt = _binding->boundAt;
        identity.homeBranchId = _binding->homeBranch.id;
        for (const auto& branch : _binding->allowedBranches) {
            identity.allowedBranchIds.append(branch.id);
        }
        _identity = identity;
    }
}

QString InstallationBindingService::sanitizeKey(const QString& key) {
    QString folder = key;
    for (QChar& c : folder) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                          (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
        if (!keep) {
            c = QLatin1Char('_');
        }
    }
    return folder;
}

QString InstallationBindingService::tenantDatabaseDirectory() const {
    QMutexLocker lock(&_mutex);
    if (!_binding || !_binding->isValid()) {
        throw StateError(context_text::kTenantNotProvisioned);
    }
    const QString folder =
        QDir(pharmacyFolder(_folders.documents))
            .filePath(QStringLiteral("tenants/") + sanitizeKey(_binding->tenantKey));
    makePrivateDirs(folder);
    return folder;
}

QString InstallationBindingService::companyName() const {
    QMutexLocker lock(&_mutex);
    if (_binding && !_binding->tenantName.trimmed().isEmpty()) {
        return _binding->tenantName;
    }
    return kDefaultCompanyName;
}

QString InstallationBindingService::getDeviceUuid() {
    {
        QMutexLocker lock(&_mutex);
        if (!_installationId.isEmpty()) {
            return _installationId;
        }
    }
    init();
    QMutexLocker lock(&_mutex);
    return _installationId;
}

std::optional<PharmacyTenantBinding> InstallationBindingService::binding() const {
    QMutexLocker lock(&_mutex);
    return _binding;
}

std::optional<InstallationIdentity> InstallationBindingService::identity() const {
    QMutexLocker lock(&_mutex);
    return _identity;
}

QString InstallationBindingService::installationId() const {
    QMutexLocker lock(&_mutex);
    return _installationId;
}

}  // namespace wexa
