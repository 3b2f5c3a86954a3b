/*
 * Sorts caught exceptions into kinds and turns each into the one sentence a person is shown.
 * userText is the way in: it has shownText pick the sentence by the exception's dynamic type, with
 * databaseText choosing among the database ones, and logs the underlying error unless it was a
 * UserError. The DbError and FileError predicates supply the distinctions; constraint checks read
 * the extended result code, the storage and busy checks the plain one.
 */
#include "support/errors.h"

#include "support/failure_kinds.h"
#include "support/logging.h"
#include "support/support_texts.h"

#include <QDebug>

#include <QStringList>

#include <cerrno>
#include <new>

namespace wexa {

namespace {

// SQLite's result codes, which are part of its stable interface; this layer
// sits below the library, so it names them here rather than including sqlite3.h.
constexpr int kConstraintCheck = 275;
// An extended code holds the primary code in its low byte: 787 is 3 * 256 + 19, where 19 is
// SQLite's general constraint code.
constexpr int kConstraintForeignKey = 787;
constexpr int kConstraintNotNull = 1299;
constexpr int kConstraintPrimaryKey = 1555;
constexpr int kConstraintUnique = 2067;
// From here on the values are primary codes, compared with code() and not with the extended code.
constexpr int kBusy = 5;
constexpr int kLocked = 6;
constexpr int kNoMemory = 7;
constexpr int kIoError = 10;
constexpr int kCorrupt = 11;
constexpr int kFull = 13;
constexpr int kCannotOpen = 14;
constexpr int kNotADatabase = 26;

bool hasKind(int extendedCode, DbError::Constraint kind) {
    switch (kind) {
        case DbError::Constraint::Unique:
            // SQLite reports a duplicate primary key under its own code, so both count as Unique.
            return extendedCode == kConstraintUnique || extendedCode == kConstraintPrimaryKey;
        case DbError::Constraint::ForeignKey:
            return extendedCode == kConstraintForeignKey;
        case DbError::Constraint::NotNull:
            return extendedCode == kConstraintNotNull;
        case DbError::Constraint::Check:
            return extendedCode == kConstraintCheck;
    }
    return false;
}

// SQLite says "UNIQUE constraint failed: t.a, t.b"; the connection may add the
// statement after it in brackets, which could itself spell "t.a".
QStringList failedColumns(const QString& message) {
    static const QString marker = QStringLiteral("constraint failed: ");
    const qsizetype start = message.indexOf(marker);
    if (start < 0) {
        // Without the marker no column is known, so violates() with a column named answers false.
        return {};
    }
    // "UNIQUE constraint failed: t.a, t.b (INSERT ...)" leaves "t.a, t.b" after both cuts, which
    // splits into "t.a" and "t.b".
    QString list = message.mid(start + marker.size());
    const qsizetype context = list.indexOf(QStringLiteral(" ("));
    if (context >= 0) {
        list.truncate(context);
    }
    return list.split(QStringLiteral(", "));
}

}  // namespace

bool DbError::violates(Constraint kind, const QString& column) const {
    if (!hasKind(_extendedCode, kind)) {
        return false;
    }
    // The match is on a whole list element, so the column must be given as "t.a"; "a" alone does
    // not match. An empty column accepts any violation of that kind.
    return column.isEmpty() || failedColumns(message()).contains(column);
}

bool DbError::isStorageFailure() const noexcept {
    switch (_code) {
        case kNoMemory:
        case kIoError:
        case kCorrupt:
        case kFull:
        case kCannotOpen:
        case kNotADatabase:
            return true;
        default:
            return false;
    }
}

bool DbError::isDiskFailure() const noexcept {
    return _code == kFull || _code == kIoError;
}

bool isDatabaseBusy(const std::exception& error) {
    const auto* db = dynamic_cast<const DbError*>(&error);
    return db != nullptr && (db->code() == kBusy || db->code() == kLocked);
}

bool FileError::isDiskFull() const noexcept {
    // An exhausted quota and a file over the size limit count as a full disk too.
    return _systemError == ENOSPC || _systemError == EDQUOT || _systemError == EFBIG;
}

namespace {

// Whether the message is one of the system's own Arabic texts, which some
// internal failures carry as they are.
bool isArabicText(const QString& message) {
    for (const QChar c : message) {
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) {
            return true;
        }
    }
    return false;
}

QString databaseText(const DbError& db) {
    // The narrower cases go first: full, I/O and out-of-memory codes also satisfy
    // isStorageFailure() and would otherwise get its general sentence.
    if (db.isDiskFailure()) {
        return support_text::kDiskFailure;
    }
    if (isDatabaseBusy(db)) {
        return support_text::kDatabaseBusy;
    }
    if (db.code() == kNoMemory) {
        return support_text::kOutOfMemory;
    }
    if (db.isStorageFailure()) {
        return support_text::kDatabaseUnavailable;
    }
    return support_text::kDatabaseFailure;
}

QString shownText(const std::exception& error) {
    if (dynamic_cast<const UserError*>(&error) != nullptr) {
        return static_cast<const UserError&>(error).message();
    }
    if (const auto* db = dynamic_cast<const DbError*>(&error)) {
        return databaseText(*db);
    }
    if (const auto* file = dynamic_cast<const FileError*>(&error)) {
        return file->isDiskFull() ? support_text::kDiskFailure : support_text::kFileFailure;
    }
    if (dynamic_cast<const LockTimeoutError*>(&error) != nullptr) {
        return support_text::kLockHeldTooLong;
    }
    if (dynamic_cast<const UnreadableError*>(&error) != nullptr) {
        return support_text::kUnreadableData;
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return support_text::kOutOfMemory;
    }
    // Tried last, so the kinds above keep their fixed sentence whatever language their message is
    // in.
    if (const auto* app = dynamic_cast<const AppError*>(&error);
        app != nullptr && isArabicText(app->message())) {
        return app->message();
    }
    return support_text::kUnknownFailure;
}

}  // namespace

QString userText(const std::exception& error) {
    const QString shown = shownText(error);
    if (dynamic_cast<const UserError*>(&error) == nullptr) {
        // The person reads the sentence; the log keeps what actually failed.
        qCWarning(lcSupport).noquote() << "failure shown as" << shown << "-" << error.what();
    }
    return shown;
}

}  // namespace wexa
