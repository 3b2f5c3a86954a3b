#include "context/api_config_service.h"

#include "access/authorization_guard.h"
#include "context/context_texts.h"
#include "context/installation_binding_service.h"
#include "db/app_database.h"
#include "support/errors.h"
#include "support/values.h"

namespace wexa {

ApiConfigService& ApiConfigService::instance() {
    static ApiConfigService service(builtInBaseUrl());
    return service;
}

ApiConfigService::ApiConfigService(QString builtInBaseUrl) : _builtIn(normalize(builtInBaseUrl)) {}

QString ApiConfigService::builtInBaseUrl() {
    return QStringLiteral(WEXA_API_BASE_URL);
}

QString ApiConfigService::normalize(const QString& address) {
    QString text = address.trimmed();
    while (text.endsWith(QLatin1Char('/'))) {
        text.chop(1);
    }
    return text;
}

void ApiConfigService::store(const QString& key, const QString& value) const {
    AppDatabase::instance().rawInsert(
        "INSERT OR REPLACE INTO app_config (key, value) VALUES (?, ?)", {key, value});
}

QString ApiConfigService::apiBaseUrl() const {
    const QVariant stored = AppDatabase::instance().db().scalar(
        "SELECT value FROM app_config WHERE key = 'api_base_url'");
    // A stored value that is not exactly the built-in address (trailing "/",
    // another host) is rewritten, so later runs and readers see the one in use.
    if (toText(stored) != _builtIn) {
        store("api_base_url", _builtIn);
    }
    return _builtIn;
}

void ApiConfigService::setApiBaseUrl(const QString& address) const {
    AuthorizationGuard::require("settings.edit");
    const QString normalized = normalize(address);
    if (normalized != _builtIn) {
        throw StateError(context_text::kApiAddressLocked);
    }
    store("api_base_url", normalized);
}

QString ApiConfigService::deviceUuid() const {
    const QString id = InstallationBindingService::instance().getDeviceUuid();
    if (id.trimmed().isEmpty()) {
        throw StateError(context_text::kInstallationIdUnavailable);
    }
    // Asked for by every outbox pass: writing the same value each time would
    // cost a synchronous commit for nothing.
    const QVariant stored = AppDatabase::instance().db().scalar(
        "SELECT value FROM app_config WHERE key = 'device_uuid'");
    if (stored.isNull() || toText(stored) != id) {
        store("device_uuid", id);
    }
    return id;
}

}  // namespace wexa
