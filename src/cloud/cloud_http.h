#pragma once

#include "cloud/http_transport.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace wexa {

// What the cloud exchanges may be told from outside: the time-outs, the
// business API's base address, the clock and the connectivity query. The
// application uses the defaults; tests point them at a local double and move
// time.
struct CloudEnvironment {
    int pullTimeoutMs = 25000;
    int pushTimeoutMs = 25000;
    // Until the response begins.
    int multipartTimeoutMs = 60000;
    int sessionTimeoutMs = 25000;
    // Empty: ApiConfigService's address.
    std::function<QString()> baseUrl;
    // Empty: the system clock, in UTC.
    std::function<QDateTime()> nowUtc;
    // Empty: the platform's connectivity query.
    std::function<bool()> online;
};

// The environment in use; replaced as a whole (tests), read per exchange.
CloudEnvironment cloudEnvironment();
void setCloudEnvironment(CloudEnvironment environment);

// The environment's answers.
QString cloudBaseUrl();
QDateTime cloudNowUtc();
bool cloudOnline();

// Sends requests through the network module's transport, which waits for
// them on a local event loop, so callers stay synchronous (the transfer runs
// off the UI thread). One client belongs to the thread that made it. Making
// one loads the network module at its first use: a missing module is a
// UserError.
class CloudHttpClient {
public:
    CloudHttpClient();
    ~CloudHttpClient();
    CloudHttpClient(const CloudHttpClient&) = delete;
    CloudHttpClient& operator=(const CloudHttpClient&) = delete;

    // Sends all requests at once and returns when every one has finished,
    // outcomes in request order.
    QList<HttpOutcome> sendAll(const QList<HttpRequest>& requests);
    // One request; a platform failure is thrown as a StateError.
    HttpResponse send(const HttpRequest& request);

private:
    std::unique_ptr<HttpTransport> _transport;
};

}  // namespace wexa
