/*
 * Supplies the cloud code with its base address, clock and connectivity answer, and sends its HTTP
 * requests through the network module's transport. Each answer comes from a function in the shared
 * environment if one is set, and otherwise from the application's default. The environment is
 * copied under a mutex and its functions are called after the mutex is released.
 */
#include "cloud/cloud_http.h"

#include "cloud/cloud_texts.h"
#include "context/api_config_service.h"
#include "support/errors.h"

#include <QMutex>
#include <QRegularExpression>
#include <QStringDecoder>

namespace wexa {

namespace {

QMutex environmentMutex;

CloudEnvironment& heldEnvironment() {
    static CloudEnvironment environment;
    return environment;
}

}  // namespace

CloudEnvironment cloudEnvironment() {
    QMutexLocker lock(&environmentMutex);
    return heldEnvironment();
}

void setCloudEnvironment(CloudEnvironment environment) {
    QMutexLocker lock(&environmentMutex);
    heldEnvironment() = std::move(environment);
}

QString cloudBaseUrl() {
    // Calling through a copy lets the function itself read or replace the environment; under the
    // non-recursive mutex that would deadlock.
    const CloudEnvironment environment = cloudEnvironment();
    if (environment.baseUrl) {
        return ApiConfigService::normalize(environment.baseUrl());
    }
    return ApiConfigService::instance().apiBaseUrl();
}

QDateTime cloudNowUtc() {
    const CloudEnvironment environment = cloudEnvironment();
    return environment.nowUtc ? environment.nowUtc().toUTC() : QDateTime::currentDateTimeUtc();
}

bool cloudOnline() {
    const CloudEnvironment environment = cloudEnvironment();
    if (environment.online) {
        return environment.online();
    }
    return networkModule().online();
}

QString HttpResponse::text() const {
    // Accepts the name with or without quotes: charset="UTF-8" captures UTF-8.
    static const QRegularExpression charsetPattern(
        QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9._:-]+)\"?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charsetPattern.match(QString::fromLatin1(contentType));
    if (match.hasMatch()) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        // A charset that Qt has no decoder for falls through to UTF-8, as does a response that
        // names none.
        if (decoder.isValid()) {
            return decoder.decode(body);
        }
    }
    return QString::fromUtf8(body);
}

CloudHttpClient::CloudHttpClient() : _transport(networkModule().makeTransport()) {}

CloudHttpClient::~CloudHttpClient() = default;

QList<HttpOutcome> CloudHttpClient::sendAll(const QList<HttpRequest>& requests) {
    return _transport->sendAll(requests);
}

HttpResponse CloudHttpClient::send(const HttpRequest& request) {
    // value(0) yields a default outcome for an empty list, where indexing would read out of range.
    const HttpOutcome outcome = sendAll({request}).value(0);
    if (!outcome.response) {
        throw StateError(outcome.failure);
    }
    return *outcome.response;
}

}  // namespace wexa
