#include "cloud/cloud_device_session_service.h"

#include "db/app_database.h"

namespace wexa {

const QStringList CloudDeviceSessionService::kSessionKeys = {
    QStringLiteral("cloud_device_token"),         QStringLiteral("cloud_device_token_expires_at"),
    QStringLiteral("cloud_device_actor_user_id"), QStringLiteral("cloud_device_tenant_id"),
    QStringLiteral("cloud_device_uuid"),          QStringLiteral("cloud_device_api_base_url"),
    QStringLiteral("cloud_sync_cursor"),
};

CloudDeviceSessionService& CloudDeviceSessionService::instance() {
    static CloudDeviceSessionService service;
    return service;
}

void CloudDeviceSessionService::clear() const {
    QVariantList keys;
    for (const QString& key : kSessionKeys) {
        keys.append(key);
    }
    AppDatabase::instance().db().rawDelete(
        QStringLiteral("DELETE FROM app_config WHERE key IN (?,?,?,?,?,?,?)"), keys);
}

}  // namespace wexa
