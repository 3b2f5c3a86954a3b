#pragma once

#include "support/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

#include <memory>

class QThread;

namespace wexa::test {

// A row as the double keeps it: by table and global identity, with the
// revision of its last change; a deletion stays as a tombstone.
struct DoubleRow {
    QString table;
    QString serverId;
    QString localUuid;
    qint64 revision = 0;
    Json payload;
    QString operation;  // upsert or delete
};

// One request as received, for the tests that read what the client sent.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;                      // path and query
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
    // Multipart fields by name (files too), in the order received.
    QList<std::pair<QByteArray, QByteArray>> formFields;
    QHash<QByteArray, QByteArray> formFileNames;
};

// The failures a client must survive, switched on per test.
struct DoubleFaults {
    // Endpoint (session, pull, push, multipart) to the status it answers with.
    QHash<QString, int> status;
    // Endpoints that answer only after delayMs.
    QSet<QString> delayed;
    int delayMs = 0;
    enum class PullBody {
        Normal,
        NonJson,
        NonObject,
        WithoutRows,
        HasMoreWithoutRows,
        CursorBack,
        DuplicateRevisions,
    };
    PullBody pullBody = PullBody::Normal;
    // Server ids sent as JSON numbers in pulled rows (text otherwise).
    bool numericIds = false;
    // A pulled page also carries a row of a table no installation knows.
    bool unknownTableRow = false;
    // Rows every pulled page also carries, as given.
    QList<Json> extraPullRows;
    // Above 0: the pull answers with a page of about this many bytes, of
    // many small rows, whatever the cursor.
    qint64 pullPageBytes = 0;
    // A refusal's body: {"error": errorBody}; empty gives a body without it.
    QString errorBody;
    // The charset named in JSON responses, whose bodies are encoded in it;
    // empty names none and sends UTF-8.
    QByteArray charset = "utf-8";
    // Non-empty: the session answers 200 with exactly this body.
    QByteArray sessionRawBody;
    // At most this many rows per pull page, below the client's limit; 0
    // keeps the client's, so a small data set can still span several pages.
    int pageRows = 0;
    // The session's expiry; empty omits it.
    QString sessionExpiresAt = QStringLiteral("2999-01-01T00:00:00Z");
};

// The business API's stand-in: an HTTP/1.1 server on 127.0.0.1 speaking the
// device session, pull, push and payment-notice exchanges, on a thread of its
// own so a client blocked on the UI thread is still answered.
class CloudDouble {
public:
    // Listens on the port, or on a free one when 0.
    explicit CloudDouble(quint16 port = 0);
    ~CloudDouble();
    CloudDouble(const CloudDouble&) = delete;
    CloudDouble& operator=(const CloudDouble&) = delete;

    quint16 port() const;
    // http://127.0.0.1:<port>/api/v1/pharmacy
    QString baseUrl() const;

    void setFaults(const DoubleFaults& faults);
    DoubleFaults faults() const;

    QList<DoubleRow> rows() const;
    QList<RecordedRequest> requests() const;
    int sessionsIssued() const;
    qint64 revision() const;
    // Stores a row as a push from elsewhere would; its server id.
    QString putRow(const QString& table, const QString& localUuid, const Json& payload,
                   const QString& operation = QStringLiteral("upsert"));

    class Server;

private:
    std::unique_ptr<QThread> _thread;
    Server* _server = nullptr;
};

}  // namespace wexa::test
