#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QNetworkAccessManager;

namespace wexa {

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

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

// One HTTP response as received.
struct HttpResponse {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    // The body grew past the request's cap: reading stopped and body is empty.
    bool tooLarge = false;

    bool ok() const { return status >= 200 && status <= 299; }
    // The body as text, in the charset that the content type names; UTF-8
    // when it names none or one this platform does not know.
    QString text() const;
};

// One part of a multipart form: a text field, or a file when fileName is set.
struct FormPart {
    QByteArray name;
    QByteArray value;
    QString fileName;
};

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    QList<FormPart> form;  // non-empty: a multipart form body
    int timeoutMs = 25000;
    // The time-out runs only until the response begins, not over its body.
    bool timeoutUntilResponse = false;
    // Above 0: a body longer than this is not read (the response comes back
    // marked tooLarge), so a hostile answer cannot fill the memory.
    qint64 maxBodyBytes = 0;
};

// The outcome of one request: a response, or the platform's failure text
// (no connection, a time-out).
struct HttpOutcome {
    std::optional<HttpResponse> response;
    QString failure;
};

// Sends requests with QNetworkAccessManager and waits for them on a local
// event loop, so callers stay synchronous (the transfer runs off the UI
// thread). One client belongs to the thread that made it.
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
    std::unique_ptr<QNetworkAccessManager> _manager;
};

}  // namespace wexa
