#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <utility>

// What the cloud exchanges send and receive, and the interface of the network
// module that carries them. The module (Qt Network and what it pulls) is
// loaded at its first use, so a start maps none of it; this header therefore
// names no type of Qt Network and holds no state.
namespace wexa {

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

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

// Sends requests; one transport belongs to the thread that made it.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Sends all requests at once and returns when every one has finished,
    // outcomes in request order.
    virtual QList<HttpOutcome> sendAll(const QList<HttpRequest>& requests) = 0;
};

// The network module's one object, alive for the life of the process.
class NetworkModule {
public:
    virtual std::unique_ptr<HttpTransport> makeTransport() const = 0;
    // Whether the platform says the machine is connected; true when it
    // cannot tell, so the request itself finds out.
    virtual bool online() const = 0;

protected:
    ~NetworkModule() = default;
};

// The module in use: linked into tests and tools, loaded from the
// application's folder in the application (a UserError when it is missing).
const NetworkModule& networkModule();

// The network module's file beside the application module, and its entry.
inline constexpr char kNetworkModuleFile[] = "libwexa_network.so";
inline constexpr char kNetworkModuleEntry[] = "wexaNetworkModule";
// Raised whenever NetworkModule, HttpTransport or their values change.
inline constexpr int kNetworkModuleVersion = 1;
using NetworkModuleEntry = const NetworkModule* (*)();

}  // namespace wexa
