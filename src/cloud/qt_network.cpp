/*
 * Carries HTTP requests over Qt Network and turns every reply into a response or a failure text. A
 * transport starts its whole batch on one access manager, then runs a local event loop while
 * signal handlers fill the outcome slots; the last reply to finish ends that loop. Time-outs and
 * oversized bodies both end in abort(), so two shared flags per request tell the finishing handler
 * which of them happened.
 */
#include "cloud/qt_network.h"

#include "cloud/cloud_texts.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QTimer>

namespace wexa {

namespace {

// A GET goes out without body or form, and a POST with a non-empty form ignores the plain body.
// The caller must release the returned reply.
QNetworkReply* startRequest(QNetworkAccessManager& manager, const HttpRequest& request) {
    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers) {
        networkRequest.setRawHeader(name, value);
    }
    if (request.method == HttpRequest::Method::Get) {
        return manager.get(networkRequest);
    }
    if (request.form.isEmpty()) {
        return manager.post(networkRequest, request.body);
    }
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const FormPart& field : request.form) {
        QHttpPart part;
        QByteArray disposition = "form-data; name=\"" + field.name + "\"";
        if (!field.fileName.isEmpty()) {
            QString safeName = field.fileName;
            // A quote would end the quoted filename parameter early: a"b.txt is sent as a_b.txt.
            safeName.replace(QLatin1Char('"'), QLatin1Char('_'));
            disposition += "; filename=\"" + safeName.toUtf8() + "\"";
            part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
        }
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        part.setBody(field.value);
        multipart->append(part);
    }
    QNetworkReply* reply = manager.post(networkRequest, multipart);
    // post() does not take ownership of the multipart, which must live as long as the upload reads
    // from it; as a child it is freed with the reply.
    multipart->setParent(reply);
    return reply;
}

class QtHttpTransport final : public HttpTransport {
public:
    QList<HttpOutcome> sendAll(const QList<HttpRequest>& requests) override;

private:
    QNetworkAccessManager _manager;
};

QList<HttpOutcome> QtHttpTransport::sendAll(const QList<HttpRequest>& requests) {
    // Sized up front, so replies finishing in any order write to the slot of their own request.
    QList<HttpOutcome> outcomes(requests.size());
    // With nothing to finish, no handler would ever quit the loop below.
    if (requests.isEmpty()) {
        return outcomes;
    }
    QEventLoop loop;
    int open = static_cast<int>(requests.size());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const HttpRequest& request = requests[i];
        QNetworkReply* reply = startRequest(_manager, request);
        auto* timer = new QTimer(reply);
        timer->setSingleShot(true);
        // Shared ownership keeps the flag alive for handlers that run after this iteration has
        // ended.
        auto timedOut = std::make_shared<bool>(false);
        QObject::connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
            *timedOut = true;
            reply->abort();
        });
        if (request.timeoutUntilResponse) {
            QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, &QTimer::stop);
        }
        timer->start(request.timeoutMs);
        auto tooLarge = std::make_shared<bool>(false);
        if (request.maxBodyBytes > 0) {
            const qint64 cap = request.maxBodyBytes;
            // The announced length is refused before any of the body is
            // buffered; a body without one is cut once it grows past the cap.
            QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLarge, cap] {
                const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
                if (length.isValid() && length.toLongLong() > cap) {
                    *tooLarge = true;
                    reply->abort();
                }
            });
            QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                             [reply, tooLarge, cap](qint64 received, qint64) {
                                 // With a cap of 100, 100 bytes pass and 101 abort; the flag
                                 // prevents a second abort.
                                 if (received > cap && !*tooLarge) {
                                     *tooLarge = true;
                                     reply->abort();
                                 }
                             });
        }
        QObject::connect(reply, &QNetworkReply::finished, &loop,
                         [&, i, reply, timer, timedOut, tooLarge, timeoutMs = request.timeoutMs] {
                             timer->stop();
                             HttpOutcome& outcome = outcomes[i];
                             const QVariant status =
                                 reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                             // The flags are tested before the status, because an aborted reply
                             // may already have one and would otherwise pass for a complete
                             // response.
                             if (*tooLarge) {
                                 HttpResponse response;
                                 response.status = status.isValid() ? status.toInt() : 200;
                                 response.contentType = reply->rawHeader("Content-Type");
                                 response.tooLarge = true;
                                 outcome.response = response;
                             } else if (*timedOut) {
                                 outcome.failure = cloud_text::kRequestTimedOut.arg(timeoutMs);
                             } else if (status.isValid()) {
                                 // Any HTTP status counts as a response, so a 404 arrives here
                                 // with its body and not as a failure.
                                 HttpResponse response;
                                 response.status = status.toInt();
                                 response.body = reply->readAll();
                                 response.contentType = reply->rawHeader("Content-Type");
                                 outcome.response = response;
                             } else {
                                 outcome.failure = reply->errorString();
                             }
                             // Deletion waits for the event loop because the reply is still
                             // emitting this signal; its timer and multipart go with it.
                             reply->deleteLater();
                             if (--open == 0) {
                                 loop.quit();
                             }
                         });
    }
    // Blocks the caller while this thread's other events are still processed, so slots elsewhere
    // can run before sendAll() returns.
    loop.exec();
    return outcomes;
}

class QtNetworkModule final : public NetworkModule {
public:
    std::unique_ptr<HttpTransport> makeTransport() const override {
        return std::make_unique<QtHttpTransport>();
    }

    bool online() const override {
        // Without a connectivity backend the platform cannot tell; the
        // request itself then says whether the server is reachable.
        if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) {
            return true;
        }
        const QNetworkInformation* information = QNetworkInformation::instance();
        // Only Disconnected counts as offline; an unknown or merely local reachability still lets
        // the request try.
        return !information ||
               information->reachability() != QNetworkInformation::Reachability::Disconnected;
    }
};

}  // namespace

const NetworkModule& qtNetworkModule() {
    static const QtNetworkModule module;
    return module;
}

}  // namespace wexa
