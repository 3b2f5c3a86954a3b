/*
 * Keeps the installation's random id and its tenant binding in small files and serves them from
 * memory. init() does the work: it loads or makes the id, loads the binding while none is held,
 * and derives the identity from the two. getDeviceUuid() runs init() itself when no id is held,
 * while the other getters report only what is already there. File content goes through fromJson,
 * and problem() decides whether the result may be used. _mutex guards the held values, and the
 * helpers that init() calls take no lock of their own.
 */
#include "context/installation_binding_service.h"

#include "context/context_texts.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/logging.h"

#include <QDebug>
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
// A reference, not a copy: the text lives in another source file and may not be constructed yet
// when this line is initialised. A copy taken that early would read an unbuilt QString.
const QString& kDefaultCompanyName = context_text::kUnboundCompanyName;
const int kInstallationIdLength = 64;
// Room for the id and whatever line end an editor adds; a bigger file is not an id.
const qint64 kMaxInstallationIdFileBytes = 4096;

// A missing key gives an empty text, so absent and blank fields look the same to problem().
// Trimming here lets ids be compared later without regard to surrounding blanks.
QString textField(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? QString() : jsonScalarText(*found).trimmed();
}

// True only for a real JSON boolean of the asked value. A missing key, a number or a text gives
// false whichever literal is asked for, so the caller's choice of literal sets the default.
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
    // The two flags default in opposite directions: without its key a branch is not main, but it
    // is active. Only a boolean false makes it inactive.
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
    // An absent or null home branch stays empty and is reported later by problem(); any other
    // non-object is refused at once.
    if (home != object.end() && !home->is_null()) {
        if (!home->is_object()) {
            throw ArgumentError(QStringLiteral("home_branch is not an object"));
        }
        binding.homeBranch = PharmacyBranchBinding::fromJson(*home);
    }
    // Elements that are not objects are skipped, and a value that is not an array leaves the list
    // empty, which problem() then rejects.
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
    return problem().isEmpty();
}

// Returns the first failing rule only, so the order of the checks decides which reason is logged.
// Lengths are counted in QString's UTF-16 units.
QString PharmacyTenantBinding::problem() const {
    if (tenantUuid.trimmed().isEmpty()) {
        return QStringLiteral("the tenant UUID is empty");
    }
    if (tenantKey.trimmed().isEmpty()) {
        return QStringLiteral("the tenant key is empty");
    }
    if (tenantName.trimmed().isEmpty()) {
        return QStringLiteral("the tenant name is empty");
    }
    if (homeBranch.id.trimmed().isEmpty()) {
        return QStringLiteral("the home branch id is empty");
    }
    if (tenantKey.size() > kMaxTenantKeyLength) {
        return QStringLiteral("the tenant key is longer than %1 characters")
            .arg(kMaxTenantKeyLength);
    }
    const QString longName = QStringLiteral("%1 is longer than %2 characters");
    if (tenantName.size() > kMaxNameLength) {
        return longName.arg(QStringLiteral("the tenant name")).arg(kMaxNameLength);
    }
    if (homeBranch.name.size() > kMaxNameLength) {
        return longName.arg(QStringLiteral("the home branch name")).arg(kMaxNameLength);
    }
    bool homeAllowed = false;
    for (const auto& branch : allowedBranches) {
        if (branch.name.size() > kMaxNameLength) {
            return longName.arg(QStringLiteral("an allowed branch name")).arg(kMaxNameLength);
        }
        // The id and the active flag must meet in one entry. With home id 7, an inactive 7 beside
        // an active 8 does not count. The loop goes on after a match because the names of later
        // entries still have to be checked.
        homeAllowed = homeAllowed || (branch.id == homeBranch.id && branch.isActive);
    }
    if (!homeAllowed) {
        return QStringLiteral("no active allowed branch has the home branch's id");
    }
    return {};
}

bool InstallationIdentity::isUsable() const {
    return !tenantId.trimmed().isEmpty() && !tenantSchema.trimmed().isEmpty() &&
           !installationId.trimmed().isEmpty() && !homeBranchId.trimmed().isEmpty();
}

InstallationBindingService::Folders InstallationBindingService::Folders::platform() {
    // The generic data location carries no application name, so programs with different names, run
    // by the same user, find the same binding.
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
}

InstallationBindingService& InstallationBindingService::instance() {
    static InstallationBindingService service;
    return service;
}

InstallationBindingService::InstallationBindingService(Folders folders)
    : _folders(std::move(folders)) {}

// Id, binding and identity are dropped together, since all three came from the old folders.
// Nothing is loaded here; the getters report an unbound installation until init() runs again.
void InstallationBindingService::useFolders(const Folders& folders) {
    QMutexLocker lock(&_mutex);
    _folders = folders;
    _installationId.clear();
    _binding.reset();
    _identity.reset();
}

QString InstallationBindingService::pharmacyFolder(const QString& root) const {
    return makeOwnFolders(root, kVendorFolder + QLatin1Char('/') + kProductFolder);
}

// Takes no lock, because init() reaches it with _mutex held and a QMutex locked twice by one
// thread deadlocks.
QString InstallationBindingService::_bindingFile() const {
    return QDir(pharmacyFolder(_folders.appSupport)).filePath(kBindingFileName);
}

std::optional<PharmacyTenantBinding> InstallationBindingService::readBindingFile(
    const QString& path) {
    const std::optional<QByteArray> bytes = readSmallFile(path, kMaxBindingFileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    const Json decoded = parseJson(*bytes);
    if (!decoded.is_object()) {
        throw ArgumentError(QStringLiteral("%1 does not hold a JSON object").arg(path));
    }
    return PharmacyTenantBinding::fromJson(decoded);
}

std::optional<PharmacyTenantBinding> InstallationBindingService::_loadBinding() const {
    const QString path = _bindingFile();
    try {
        const std::optional<PharmacyTenantBinding> binding = readBindingFile(path);
        if (binding && !binding->isValid()) {
            qCWarning(lcContext).noquote()
                << "Installation binding" << path << "is not usable:" << binding->problem();
            return std::nullopt;
        }
        return binding;
    } catch (const ArgumentError& refused) {
        // A refused file leaves the installation unbound; the start-up then
        // says "Tenant is not provisioned".
        qCWarning(lcContext).noquote() << "Installation binding refused:" << refused.message();
        return std::nullopt;
    }
}

// Changes the file only. A binding already held stays in force, as init() reads the file just
// while none is held; useFolders() followed by init() makes the saved one take effect.
void InstallationBindingService::_saveBinding(const PharmacyTenantBinding& binding) const {
    writeFileAtomically(_bindingFile(), jsonText(binding.toJson()).toUtf8());
}

namespace {

// Upper-case digits are refused too: the id is written by toHex(), which gives lower case, so only
// that form counts as ours.
bool isInstallationId(const QString& text) {
    if (text.size() != kInstallationIdLength) {
        return false;
    }
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) {
            return false;
        }
    }
    return true;
}

// The stored id when the file holds one of the form we write (a line end
// after it is allowed); else empty, with the reason logged.
QString storedInstallationId(const QString& path) {
    try {
        const std::optional<QByteArray> bytes = readSmallFile(path, kMaxInstallationIdFileBytes);
        if (!bytes) {
            return {};
        }
        // Latin-1 turns each byte into one character, so the length test counts bytes: 65 bytes
        // ending in a line feed trim to 64 and pass.
        const QString stored = QString::fromLatin1(*bytes).trimmed();
        if (isInstallationId(stored)) {
            return stored;
        }
        qCWarning(lcContext).noquote()
            << "Installation id in" << path << "is not 64 lower-case hex digits"
            << "(" << bytes->size() << "bytes ); a new one is made";
    } catch (const ArgumentError& refused) {
        // Only a refused file leads to a new id. Any other exception passes through to the caller,
        // so the existing file is not replaced after it.
        qCWarning(lcContext).noquote()
            << "Installation id refused:" << refused.message() << "- a new one is made";
    }
    return {};
}

}  // namespace

QString InstallationBindingService::loadOrCreateInstallationId() const {
    const QString path =
        QDir(pharmacyFolder(_folders.appSupport)).filePath(kInstallationIdFileName);
    const QString stored = storedInstallationId(path);
    if (!stored.isEmpty()) {
        return stored;
    }
    // Two hex digits stand for one byte, so 64 / 2 = 32 random bytes give an id of exactly the
    // length isInstallationId() expects.
    QByteArray bytes(kInstallationIdLength / 2, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    const QString id = QString::fromLatin1(bytes.toHex());
    // Written before it is returned: if the write throws, init() holds no id, and no caller sees
    // one that would differ after a restart.
    writeFileAtomically(path, id.toUtf8());
    return id;
}

// Can be called repeatedly: an id or binding already held is kept, and an unbound installation
// tries the file again. The lock is held across the file work so that two threads cannot each make
// an id.
void InstallationBindingService::init() {
    QMutexLocker lock(&_mutex);
    if (_installationId.isEmpty()) {
        _installationId = loadOrCreateInstallationId();
    }
    if (!_binding) {
        _binding = _loadBinding();
    }
    // Rebuilt on each call, so the identity never outlives the binding it was derived from.
    _identity.reset();
    if (_binding && _binding->isValid()) {
        InstallationIdentity identity;
        // Tenant id and schema both take the tenant key; the tenant UUID is not carried into the
        // identity.
        identity.tenantId = _binding->tenantKey;
        identity.tenantSchema = _binding->tenantKey;
        identity.companyName = _binding->tenantName;
        identity.installationId = _installationId;
        identity.boundAt = _binding->boundAt;
        identity.homeBranchId = _binding->homeBranch.id;
        // Every allowed branch is listed, inactive ones included. The flag is not copied, so code
        // that needs active branches has to look at the binding.
        for (const auto& branch : _binding->allowedBranches) {
            identity.allowedBranchIds.append(branch.id);
        }
        _identity = identity;
    }
}

// Each unit is replaced by one underscore, so the length stays the same: "a.b/c" becomes "a_b_c".
// With no dot or slash left, the result is a single folder name below tenants, and a key of 100
// characters takes 100 bytes.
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

// Depends on init() having run: the binding is taken from memory, and the file is not consulted
// here.
QString InstallationBindingService::tenantDatabaseDirectory() const {
    QMutexLocker lock(&_mutex);
    if (!_binding || !_binding->isValid()) {
        throw StateError(context_text::kTenantNotProvisioned);
    }
    return makeOwnFolders(_folders.documents, kVendorFolder + QLatin1Char('/') + kProductFolder +
                                                  QStringLiteral("/tenants/") +
                                                  sanitizeKey(_binding->tenantKey));
}

// Asks only for a tenant name that is not blank, and returns it as stored.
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
    // The block above has released the lock by now, which init() needs for itself. If another
    // thread sets the id in between, init() keeps that one, so both return the same value.
    init();
    QMutexLocker lock(&_mutex);
    return _installationId;
}

// This getter and the two below return copies made under the lock, so a later init() or
// useFolders() does not alter what the caller holds.
std::optional<PharmacyTenantBinding> InstallationBindingService::binding() const {
    QMutexLocker lock(&_mutex);
    return _binding;
}

std::optional<InstallationIdentity> InstallationBindingService::identity() const {
    QMutexLocker lock(&_mutex);
    return _identity;
}

// Unlike getDeviceUuid(), this never creates an id; it is empty until init() has run.
QString InstallationBindingService::installationId() const {
    QMutexLocker lock(&_mutex);
    return _installationId;
}

}  // namespace wexa
