/*
 * Gets the bearer token for the cloud API and keeps it in memory for reuse. ensureToken collects
 * the signed-in user, the installation's identity, the base address and the time, returns the held
 * token if it was issued for the same values and is not near expiry, and otherwise posts to
 * /device/session and holds the answer. authorizationHeaders builds on it, and clear drops the
 * token together with the stored session keys. The mutex guards the held token alone and is free
 * during the exchange, so concurrent callers may each request one; the last to finish is kept.
 */
#include "cloud/cloud_device_session_service.h"

#include "access/auth_service.h"
#include "cloud/cloud_texts.h"
#include "context/installation_binding_service.h"
#include "db/app_database.h"
#include "support/errors.h"
#include "support/json.h"

namespace wexa {

namespace {

// Within this many seconds of its expiry a token counts as expired.
constexpr qint64 kRenewMarginSeconds = 120;
// A response that names no expiry gives six hours.
constexpr qint64 kDefaultLifetimeSeconds = 21600;

// ISO-8601 with or without an offset; without one it is local time.
std::optional<QDateTime> parseExpiry(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        time = QDateTime::fromString(text, Qt::ISODate);
    }
    if (!time.isValid()) {
        return std::nullopt;
    }
    // Expiries are kept in UTC: 12:00 with offset +03:00 becomes 09:00.
    return time.toUTC();
}

// Starts from the status and prefers the server's own words: a 403 with {"error": "expired"} gives
// "expired", while a 403 with an HTML page gives "HTTP 403".
QString failureCause(const HttpResponse& response) {
    QString cause = QStringLiteral("HTTP ") + QString::number(response.status);
    try {
        const Json body = parseJson(response.text().toUtf8());
        if (body.is_object() && body.contains("error")) {
            const QString error = jsonScalarText(body["error"]).trimmed();
            if (!error.isEmpty()) {
                cause = error;
            }
        }
    } catch (const AppError&) {
        // An undecodable refusal keeps the status as its cause.
    }
    return cause;
}

}  // namespace

// clear() binds these to a fixed list of seven placeholders, so adding or removing a key means
// changing that statement too.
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

QString CloudDeviceSessionService::ensureToken(bool force) {
    const std::optional<AppUser> user = AuthService::instance().currentUser();
    if (!user) {
        throw UserError(cloud_text::kSessionSignInRequired);
    }
    const std::optional<InstallationIdentity> identity =
        InstallationBindingService::instance().identity();
    if (!identity || !identity->isUsable()) {
        throw UserError(cloud_text::kDeviceNotBound);
    }
    const QString baseUrl = cloudBaseUrl();
    const QString deviceUuid = identity->installationId.trimmed();
    const QString userId = QString::number(user->id);
    // Taken before the request, so the default lifetime is not lengthened by the time the exchange
    // takes.
    const QDateTime now = cloudNowUtc();
    {
        QMutexLocker lock(&_mutex);
        // The comparison is strict: at 12:00:00 a token expiring at 12:02:00 is renewed, one
        // expiring at 12:02:01 is reused.
        if (!force && _held && !_held->token.isEmpty() && _held->userId == userId &&
            _held->tenantId == identity->tenantId && _held->deviceUuid == deviceUuid &&
            _held->baseUrl == baseUrl && _held->expiresAtUtc > now.addSecs(kRenewMarginSeconds)) {
            return _held->token;
        }
    }

    Json body = Json::object();
    body["tenant_id"] = toStd(identity->tenantId);
    body["device_uuid"] = toStd(deviceUuid);
    body["actor_local_user_id"] = user->id;
    body["actor_username"] = toStd(user->username);
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = QUrl(baseUrl + QStringLiteral("/device/session"));
    request.headers = {{"content-type", "application/json"}};
    request.body = jsonText(body).toUtf8();
    request.timeoutMs = cloudEnvironment().sessionTimeoutMs;
    CloudHttpClient client;
    const HttpResponse response = client.send(request);
    if (!response.ok()) {
        throw UserError(cloud_text::kSessionFailedPrefix + failureCause(response));
    }
    const Json answer = parseJson(response.text().toUtf8());
    if (!answer.is_object()) {
        throw UserError(cloud_text::kInvalidSessionResponse);
    }
    const QString token =
        answer.contains("access_token") ? jsonScalarText(answer["access_token"]).trimmed() : "";
    if (token.isEmpty()) {
        throw UserError(cloud_text::kNoAccessToken);
    }
    // A missing, empty or unreadable expiry gives no value here, and the default lifetime applies.
    const std::optional<QDateTime> expiry = parseExpiry(
        answer.contains("expires_at") ? jsonScalarText(answer["expires_at"]).trimmed() : "");
    // Reached only after a usable answer, so a failed exchange leaves the earlier token held. The
    // values the request was made for are stored beside the token, which is how the next call
    // notices a changed user, tenant, device or address.
    QMutexLocker lock(&_mutex);
    _held = HeldToken{token,      expiry.value_or(now.addSecs(kDefaultLifetimeSeconds)),
                      userId,     identity->tenantId,
                      deviceUuid, baseUrl};
    return token;
}

HttpHeaders CloudDeviceSessionService::authorizationHeaders() {
    return {{"authorization", "Bearer " + ensureToken().toUtf8()}};
}

void CloudDeviceSessionService::clear() {
    {
        // The lock ends with this block, so the database work below does not hold up callers of
        // ensureToken.
        QMutexLocker lock(&_mutex);
        _held.reset();
    }
    QVariantList keys;
    for (const QString& key : kSessionKeys) {
        keys.append(key);
    }
    AppDatabase::instance().db().rawDelete(
        QStringLiteral("DELETE FROM app_config WHERE key IN (?,?,?,?,?,?,?)"), keys);
}

}  // namespace wexa
