#pragma once

#include <QString>

#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace wexa {

// Base of every failure the application raises. The message is what a caller
// shows; what() gives the text for the log in UTF-8 (the same text, but for a
// DbError, which adds its statement).
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), _message(message) {}
    const QString& message() const noexcept { return _message; }

protected:
    AppError(const QString& message, const QString& logText)
        : std::runtime_error(logText.toStdString()), _message(message) {}

private:
    QString _message;
};

// One sentence meant for the person at the screen (Arabic).
class UserError : public AppError {
public:
    using AppError::AppError;
};

// The program is in a state where the call cannot run (database closed, no tenant).
class StateError : public AppError {
public:
    using AppError::AppError;
};

// A caller handed a value the call cannot take.
class ArgumentError : public AppError {
public:
    using AppError::AppError;
};

// SQLite refused a statement; carries its primary and extended result codes.
// The message is SQLite's own; the statement (or other context) is kept apart
// for the log, so a text shown to a person never carries SQL.
class DbError : public AppError {
public:
    DbError(int code, int extendedCode, const QString& message, const QString& statement = {})
        : AppError(message, statement.isEmpty()
                                ? message
                                : message + QStringLiteral(" (") + statement + QLatin1Char(')')),
          _code(code),
          _extendedCode(extendedCode),
          _statement(statement) {}
    int code() const noexcept { return _code; }
    int extendedCode() const noexcept { return _extendedCode; }
    const QString& statement() const noexcept { return _statement; }

    // The table constraints a person can run into; each maps to one sentence
    // at the service that knows what the person was doing.
    enum class Constraint { Unique, ForeignKey, NotNull, Check };
    // Whether SQLite refused the statement for that kind of constraint. With a
    // column ("users.username"), only when SQLite names that column among the
    // ones that failed; SQLite names none for a foreign key.
    bool violates(Constraint kind, const QString& column = {}) const;
    // The disk is full, unreadable or not a database: no step may carry on
    // past such a failure as if a table were merely missing.
    bool isStorageFailure() const noexcept;
    // The disk is full or SQLite could not read or write it.
    bool isDiskFailure() const noexcept;

private:
    int _code;
    int _extendedCode;
    QString _statement;
};

// The sentence a screen shows for a failure, always one a person can read: a
// UserError's own; one sentence per kind of failure they can meet (a full or
// failing disk, a busy, unreadable or refusing database, a file or folder
// that cannot be used, a lock held too long, unreadable data, no memory); an
// internal failure's own text where the system gives it in Arabic; and
// otherwise the sentence of an unexpected failure. Wherever the failure's
// English detail is replaced, it is written to the log.
QString userText(const std::exception& error);

// One constraint failure that a service turns into its own sentence.
struct ConstraintMessage {
    DbError::Constraint kind;
    QString column;  // as DbError::violates takes it; empty: any column
    QString message;
};

// Runs the work; a DbError for one of the listed constraints becomes a
// UserError with its message, and every other failure passes unchanged.
template <class Work>
decltype(auto) withConstraintMessages(std::initializer_list<ConstraintMessage> messages,
                                      Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const DbError& error) {
        for (const ConstraintMessage& known : messages) {
            if (error.violates(known.kind, known.column)) {
                throw UserError(known.message);
            }
        }
        throw;
    }
}

}  // namespace wexa
