/*
 * Runs a small HTTP server on the loopback address that plays the cloud for tests, on a thread of
 * its own. Bytes from a socket are gathered into whole requests, recorded, and routed by the end
 * of their path to the session, pull or push answer. Rows, tokens, recorded requests and the
 * faults that bend the answers sit behind one mutex, because the test thread reads and sets them
 * while the server thread answers. Clients must fetch a session token before pull or push will
 * accept them.
 */
#include "cloud_double.h"

#include <QDateTime>
#include <QMetaObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <stdexcept>

namespace wexa::test {

namespace {

// The status defaults to success, so the ordinary answers fill in only the body and its type.
struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType;
};

QByteArray reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 409:
            return "Conflict";
        case 500:
            return "Internal Server Error";
        // Other codes, such as the 400 sent for a malformed body, go out with this filler phrase;
        // the number carries the meaning.
        default:
            return "Status";
    }
}

// Splits a multipart/form-data body into its named parts.
void parseForm(RecordedRequest& request) {
    const QByteArray type = request.headers.value("content-type");
    const int at = type.indexOf("boundary=");
    if (at < 0) {
        return;
    }
    QByteArray boundary = type.mid(at + 9).trimmed();
    // The boundary may be quoted in the header, but the quotes are not part of the delimiter in
    // the body.
    if (boundary.startsWith('"')) {
        boundary = boundary.mid(1, boundary.size() - 2);
    }
    const QByteArray delimiter = "--" + boundary;
    const QList<QByteArray> pieces = request.body.split('\n');
    Q_UNUSED(pieces);
    qsizetype position = request.body.indexOf(delimiter);
    while (position >= 0) {
        position += delimiter.size();
        // Two dashes right after a delimiter mark the end of the form.
        if (request.body.mid(position, 2) == "--") {
            break;
        }
        const qsizetype headerEnd = request.body.indexOf("\r\n\r\n", position);
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, headerEnd);
        // A part without a header end or a following delimiter is cut short; parsing stops and
        // keeps the parts already read.
        if (headerEnd < 0 || next < 0) {
            break;
        }
        const QByteArray headers = request.body.mid(position, headerEnd - position);
        const QByteArray value = request.body.mid(headerEnd + 4, next - headerEnd - 4);
        QByteArray name;
        QByteArray fileName;
        // This finds the first match, so name must stand before filename in the part's header, or
        // the tail of filename=" would match. From name="notice"; filename="a.pdf" come notice and
        // a.pdf.
        const qsizetype nameAt = headers.indexOf("name=\"");
        if (nameAt >= 0) {
            name = headers.mid(nameAt + 6, headers.indexOf('"', nameAt + 6) - nameAt - 6);
        }
        const qsizetype fileAt = headers.indexOf("filename=\"");
        if (fileAt >= 0) {
            fileName = headers.mid(fileAt + 10, headers.indexOf('"', fileAt + 10) - fileAt - 10);
            request.formFileNames.insert(name, fileName);
        }
        request.formFields.append({name, value});
        // Skips only the line break, so position lands on the next delimiter, which the top of the
        // loop then steps over.
        position = next + 2;
    }
}

}  // namespace

class CloudDouble::Server : public QObject {
public:
    explicit Server(quint16 wantedPort) : _wanted(wantedPort) {}

    // Must run on the server's thread, so that the listening socket and its notifications belong
    // to that thread's event loop. A wanted port of 0 lets the system pick a free one, and _port
    // holds the real number.
    void listen() {
        _tcp = new QTcpServer(this);
        if (!_tcp->listen(QHostAddress::LocalHost, _wanted)) {
            // Zero tells the constructor that listening failed.
            _port = 0;
            return;
        }
        _port = _tcp->serverPort();
        QObject::connect(_tcp, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = _tcp->nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this,
                                 [this, socket] { readFrom(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    quint16 _port = 0;
    // Guards the faults, rows, requests, tokens and both counters below. _port needs no lock: it
    // is set before the constructor returns and stays the same afterwards.
    mutable QMutex _mutex;
    DoubleFaults _faults;
    QList<DoubleRow> _rows;
    QList<RecordedRequest> _requests;
    QSet<QByteArray> _tokens;
    qint64 _revision = 0;
    qint64 _nextServerId = 0;

    // Inserts or updates the row known by table and local uuid; the caller must hold _mutex. Each
    // call takes a new revision, but an update keeps the server id: a first row gets id 1 and
    // revision 1, and storing it again gives id 1 and revision 2. That higher revision is what
    // makes a later pull send the row again.
    QString store(const QString& table, const QString& localUuid, const Json& payload,
                  const QString& operation) {
        ++_revision;
        for (DoubleRow& row : _rows) {
            if (row.table == table && row.localUuid == localUuid) {
                row.revision = _revision;
                row.operation = operation;
                // A delete with an empty payload keeps the last known one. Only putRow can bring
                // that about, since push insists on a local_uuid inside the payload.
                if (operation != QLatin1String("delete") || !payload.empty()) {
                    row.payload = payload;
                }
                return row.serverId;
            }
        }
        DoubleRow row{table,    QString::number(++_nextServerId), localUuid, _revision, payload,
                      operation};
        _rows.append(row);
        return row.serverId;
    }

private:
    void readFrom(QTcpSocket* socket) {
        // Touched on the server's thread only, hence outside the mutex. What is left of an
        // unfinished request waits here for the next readyRead.
        QByteArray& buffer = _buffers[socket];
        buffer += socket->readAll();
        // One read may hold several requests or only part of one, so the loop answers every
        // complete request and returns at the first incomplete one.
        while (true) {
            const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0) {
                return;
            }
            RecordedRequest request;
            const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0) {
                    // Names are stored in lower case because the lookups here use lower case,
                    // whatever spelling the client sent.
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                           lines[i].mid(colon + 1).trimmed());
                }
            }
            const qsizetype length = request.headers.value("content-length", "0").toLongLong();
            // With the header end at 100 and a content length of 20, 124 bytes are needed, the 4
            // being the blank line. A request without a length counts as having no body.
            if (buffer.size() < headerEnd + 4 + length) {
                return;
            }
            request.body = buffer.mid(headerEnd + 4, length);
            buffer.remove(0, headerEnd + 4 + length);
            respond(socket, request);
        }
    }

    // Returns the encoded body and sets the content type to match. Only Latin-1 names change the
    // bytes; any other charset is announced while the text stays UTF-8. It reads _faults, so the
    // lock must be held.
    QByteArray json(const Json& value, QByteArray& contentType) const {
        const QString text = jsonText(value);
        if (_faults.charset.isEmpty()) {
            contentType = "application/json";
            return text.toUtf8();
        }
        contentType = "application/json; charset=" + _faults.charset;
        if (_faults.charset.toLower().contains("8859-1") ||
            _faults.charset.toLower().contains("latin1")) {
            return text.toLatin1();
        }
        return text.toUtf8();
    }

    // Takes the request by value because parseForm adds the form fields before it is recorded.
    // Recording and answering share one lock, so a test never sees a stored row without the
    // request that brought it.
    void respond(QTcpSocket* socket, RecordedRequest request) {
        QString endpoint;
        Reply reply;
        int delay = 0;
        {
            QMutexLocker lock(&_mutex);
            const QByteArray path = request.target.split('?').value(0);
            if (path.endsWith("/device/session")) {
                endpoint = QStringLiteral("session");
            } else if (path.endsWith("/sync/pull")) {
                endpoint = QStringLiteral("pull");
            } else if (path.endsWith("/sync/push")) {
                endpoint = QStringLiteral("push");
            } else if (path.endsWith("/sync/customer-payment-confirmation")) {
                endpoint = QStringLiteral("multipart");
                parseForm(request);
            }
            _requests.append(request);
            if (_faults.delayed.contains(endpoint)) {
                delay = _faults.delayMs;
            }
            // The answer is worked out before any delay, so a delayed push has already stored its
            // row even if the client gives up waiting.
            reply = answer(endpoint, request);
        }
        // The client may hang up during the delay and the socket then deletes itself; the guarded
        // pointer turns null instead of dangling.
        const QPointer<QTcpSocket> guarded(socket);
        const auto send = [guarded, reply] {
            if (!guarded || guarded->state() != QAbstractSocket::ConnectedState) {
                return;
            }
            QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' +
                              reason(reply.status) + "\r\n";
            if (!reply.contentType.isEmpty()) {
                head += "Content-Type: " + reply.contentType + "\r\n";
            }
            head += "Content-Length: " + QByteArray::number(reply.body.size()) +
                    "\r\nConnection: keep-alive\r\n\r\n";
            // Apart, so a large body is not copied once more.
            guarded->write(head);
            guarded->write(reply.body);
        };
        if (delay > 0) {
            // A timer rather than a sleep keeps the thread free for other requests. Tied to this
            // object, it does not fire once the server is deleted.
            QTimer::singleShot(delay, this, send);
        } else {
            send();
        }
    }

    Reply refusal(int status) const {
        Reply reply;
        reply.status = status;
        Json body = Json::object();
        // Without an error text the body is an empty object, which leaves the client only the
        // status to report.
        if (!_faults.errorBody.isEmpty()) {
            body["error"] = toStd(_faults.errorBody);
        }
        reply.body = json(body, reply.contentType);
        return reply;
    }

    bool authorised(const RecordedRequest& request) const {
        const QByteArray header = request.headers.value("authorization");
        // The token starts after the 7 characters of "Bearer ". Expiry plays no part here: a token
        // once issued keeps working, and renewing is up to the client.
        return header.startsWith("Bearer ") && _tokens.contains(header.mid(7));
    }

    // The order matters: a forced status wins over everything but an unknown path, so a refused
    // push stores nothing. The session comes before the token check because it is where a client
    // gets its first token.
    Reply answer(const QString& endpoint, const RecordedRequest& request) {
        if (endpoint.isEmpty()) {
            return refusal(404);
        }
        const int forced = _faults.status.value(endpoint, 0);
        if (forced != 0) {
            return refusal(forced);
        }
        if (endpoint == QLatin1String("session")) {
            return session(request);
        }
        if (!authorised(request)) {
            return refusal(401);
        }
        if (endpoint == QLatin1String("pull")) {
            return pull(request);
        }
        return push(endpoint, request);
    }

    Reply session(const RecordedRequest& request) {
        // A raw body goes out without issuing a token, so sessionsIssued() does not rise.
        if (!_faults.sessionRawBody.isEmpty()) {
            Reply raw;
            raw.contentType = "application/json";
            raw.body = _faults.sessionRawBody;
            return raw;
        }
        Json body;
        try {
            body = parseJson(request.body);
        } catch (const std::exception&) {
            return refusal(400);
        }
        if (!body.is_object() || !body.contains("tenant_id") || !body.contains("device_uuid")) {
            return refusal(400);
        }
        // Tokens are numbered from the size of the set: token-1, then token-2. Nothing here
        // removes one, which keeps the names distinct and makes the size the count of sessions.
        const QByteArray token = "token-" + QByteArray::number(_tokens.size() + 1);
        _tokens.insert(token);
        Json answer = Json::object();
        answer["access_token"] = token.toStdString();
        if (!_faults.sessionExpiresAt.isEmpty()) {
            answer["expires_at"] = toStd(_faults.sessionExpiresAt);
        }
        Reply reply;
        reply.body = json(answer, reply.contentType);
        return reply;
    }

    Json wireRow(const DoubleRow& row) const {
        Json element = Json::object();
        element["table_name"] = toStd(row.table);
        if (_faults.numericIds) {
            element["id"] = row.serverId.toLongLong();
        } else {
            element["id"] = toStd(row.serverId);
        }
        element["local_uuid"] = toStd(row.localUuid);
        element["revision"] = row.revision;
        element["payload"] = row.payload;
        element["operation"] = toStd(row.operation);
        return element;
    }

    // Answers with the rows whose revision lies above the cursor, oldest change first. A missing
    // cursor reads as 0 and a missing limit as 1; pageRows can only lower the limit, so a limit of
    // 500 with pageRows 2 gives 2.
    Reply pull(const RecordedRequest& request) {
        const QUrlQuery query(
            QString::fromUtf8(request.target.mid(request.target.indexOf('?') + 1)));
        const qint64 cursor = query.queryItemValue("cursor").toLongLong();
        int limit = std::max(1, query.queryItemValue("limit").toInt());
        if (_faults.pageRows > 0) {
            limit = std::min(limit, _faults.pageRows);
        }
        QList<DoubleRow> later;
        for (const DoubleRow& row : _rows) {
            if (row.revision > cursor) {
                later.append(row);
            }
        }
        // An updated row keeps its place in _rows but has a newer revision. Unsorted, the cursor
        // could move past rows not yet sent.
        std::sort(later.begin(), later.end(),
                  [](const DoubleRow& a, const DoubleRow& b) { return a.revision < b.revision; });
        Reply reply;
        // The large page takes precedence over pullBody.
        if (_faults.pullPageBytes > 0) {
            reply.contentType = "application/json";
            reply.body = largePage(_faults.pullPageBytes);
            return reply;
        }
        switch (_faults.pullBody) {
            case DoubleFaults::PullBody::NonJson:
                reply.contentType = "application/json";
                reply.body = "<html>gateway</html>";
                return reply;
            case DoubleFaults::PullBody::NonObject:
                reply.body = json(Json::array(), reply.contentType);
                return reply;
            case DoubleFaults::PullBody::WithoutRows: {
                Json body = Json::object();
                body["next_cursor"] = cursor;
                body["has_more"] = false;
                reply.body = json(body, reply.contentType);
                return reply;
            }
            case DoubleFaults::PullBody::HasMoreWithoutRows: {
                Json body = Json::object();
                body["rows"] = Json::array();
                // The cursor moves on and more is promised although no row comes.
                body["next_cursor"] = cursor + 5;
                body["has_more"] = true;
                reply.body = json(body, reply.contentType);
                return reply;
            }
            // These bend the ordinary page below.
            case DoubleFaults::PullBody::Normal:
            case DoubleFaults::PullBody::CursorBack:
            case DoubleFaults::PullBody::DuplicateRevisions:
                break;
        }
        Json rows = Json::array();
        qint64 next = cursor;
        // With revisions 4, 5 and 6 above cursor 3 and a limit of 2, rows 4 and 5 go out, next is
        // 5 and has_more is true. With nothing to send, next stays at the cursor. A duplicated row
        // does not count towards the limit.
        for (qsizetype i = 0; i < later.size() && i < limit; ++i) {
            rows.push_back(wireRow(later[i]));
            if (_faults.pullBody == DoubleFaults::PullBody::DuplicateRevisions) {
                rows.push_back(wireRow(later[i]));
            }
            next = later[i].revision;
        }
        // Extra rows come on top of the limit and leave the cursor alone.
        for (const Json& extra : _faults.extraPullRows) {
            rows.push_back(extra);
        }
        if (_faults.unknownTableRow) {
            DoubleRow stranger{QStringLiteral("not_a_table"),
                               QStringLiteral("999999"),
                               QStringLiteral("elsewhere:not_a_table:1"),
                               next + 1,
                               Json::object(),
                               QStringLiteral("upsert")};
            rows.push_back(wireRow(stranger));
        }
        Json body = Json::object();
        body["rows"] = rows;
        body["next_cursor"] =
            _faults.pullBody == DoubleFaults::PullBody::CursorBack ? qint64(0) : next;
        body["has_more"] = later.size() > limit;
        reply.body = json(body, reply.contentType);
        return reply;
    }

    // A page of small customer rows, about `bytes` long, written as text
    // directly: building it as JSON first would cost the double far more.
    static QByteArray largePage(qint64 bytes) {
        QByteArray page;
        // The slack leaves room for the last row, which may run past the wanted size, and for the
        // closing text, so the buffer need not grow.
        page.reserve(bytes + 256);
        page += R"({"rows":[)";
        for (qint64 n = 1; page.size() < bytes; ++n) {
            if (n > 1) {
                page += ',';
            }
            page += R"({"table_name":"customers","id":")" + QByteArray::number(n) +
                    R"(","local_uuid":"far:customers:)" + QByteArray::number(n) +
                    R"(","revision":)" + QByteArray::number(n) +
                    R"(,"payload":{"name":"c","company_id":1}})";
        }
        page += R"(],"next_cursor":1,"has_more":false})";
        return page;
    }

    // Stores one pushed row and answers with its server id. A form carries only the payload, so
    // its table and operation are fixed here; both kinds then pass the same checks. Unreadable
    // JSON, a payload that is no object or a missing local_uuid gives 400 and stores nothing.
    Reply push(const QString& endpoint, const RecordedRequest& request) {
        Json body;
        try {
            if (endpoint == QLatin1String("multipart")) {
                body = Json::object();
                body["table_name"] = "customer_payment_confirmations";
                body["operation"] = "upsert";
                for (const auto& [name, value] : request.formFields) {
                    if (name == "payload") {
                        body["payload"] = parseJson(value);
                    }
                }
            } else {
                body = parseJson(request.body);
            }
        } catch (const std::exception&) {
            return refusal(400);
        }
        if (!body.is_object() || !body.contains("payload") || !body["payload"].is_object()) {
            return refusal(400);
        }
        Json payload = body["payload"];
        // The server keeps the notice's file and names its address in the row.
        const QString fileUrl = QStringLiteral("/files/notices/") +
                                QString::fromUtf8(request.formFileNames.value("notice"));
        if (endpoint == QLatin1String("multipart")) {
            payload["notice_file_url"] = toStd(fileUrl);
        }
        const QString identity =
            payload.contains("local_uuid") ? jsonScalarText(payload["local_uuid"]) : QString();
        if (identity.isEmpty()) {
            return refusal(400);
        }
        const QString serverId = store(jsonScalarText(body["table_name"]), identity, payload,
                                       jsonScalarText(body["operation"]));
        Json answer = Json::object();
        answer["server_id"] = toStd(serverId);
        if (endpoint == QLatin1String("multipart")) {
            Json payment = Json::object();
            // This address contains the server id, known only after store(). For a.pdf on row 7
            // the answer says /files/notices/7/a.pdf, while the stored row says
            // /files/notices/a.pdf.
            payment["notice_file_url"] =
                toStd(QStringLiteral("/files/notices/") + serverId + QLatin1Char('/') +
                      QString::fromUtf8(request.formFileNames.value("notice")));
            answer["payment"] = payment;
        }
        Reply reply;
        reply.body = json(answer, reply.contentType);
        return reply;
    }

    quint16 _wanted;
    QTcpServer* _tcp = nullptr;
    QHash<QTcpSocket*, QByteArray> _buffers;
};

CloudDouble::CloudDouble(quint16 port) : _thread(std::make_unique<QThread>()) {
    _server = new Server(port);
    _server->moveToThread(_thread.get());
    _thread->start();
    // Blocks until listen() has run on the server's thread, so the port is known before anyone
    // asks for the base address.
    QMetaObject::invokeMethod(
        _server, [this] { _server->listen(); }, Qt::BlockingQueuedConnection);
    if (_server->_port == 0) {
        throw std::runtime_error("The cloud double cannot listen");
    }
}

CloudDouble::~CloudDouble() {
    // The server and its sockets must be deleted on the thread they live on, while its event loop
    // still runs. Only then may the thread quit, and it must have finished before its QThread
    // object goes.
    QMetaObject::invokeMethod(
        _server, [this] { delete _server; }, Qt::BlockingQueuedConnection);
    _thread->quit();
    _thread->wait();
}

quint16 CloudDouble::port() const {
    return _server->_port;
}

QString CloudDouble::baseUrl() const {
    // The requests are matched by the end of their path only, so this prefix is not checked.
    return QStringLiteral("http://127.0.0.1:%1/api/v1/pharmacy").arg(port());
}

// Replaces the whole set at once. It affects requests answered from now on, not a delayed reply
// that is already built.
void CloudDouble::setFaults(const DoubleFaults& faults) {
    QMutexLocker lock(&_server->_mutex);
    _server->_faults = faults;
}

DoubleFaults CloudDouble::faults() const {
    QMutexLocker lock(&_server->_mutex);
    return _server->_faults;
}

QList<DoubleRow> CloudDouble::rows() const {
    QMutexLocker lock(&_server->_mutex);
    return _server->_rows;
}

// Returns a copy taken under the lock, which the test can walk through while the server records
// more.
QList<RecordedRequest> CloudDouble::requests() const {
    QMutexLocker lock(&_server->_mutex);
    return _server->_requests;
}

int CloudDouble::sessionsIssued() const {
    QMutexLocker lock(&_server->_mutex);
    return static_cast<int>(_server->_tokens.size());
}

qint64 CloudDouble::revision() const {
    QMutexLocker lock(&_server->_mutex);
    return _server->_revision;
}

// Puts a row in place as if another device had pushed it, without HTTP or a token. It takes the
// lock that store() relies on.
QString CloudDouble::putRow(const QString& table, const QString& localUuid, const Json& payload,
                            const QString& operation) {
    QMutexLocker lock(&_server->_mutex);
    return _server->store(table, localUuid, payload, operation);
}

}  // namespace wexa::test
