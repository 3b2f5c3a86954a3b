#pragma once

#include <QString>

#include <stdexcept>

namespace wexa {

// Base of every failure the application raises. The message is what a caller
// shows or logs; what() gives the same text in UTF-8.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), _message(message) {}
    const QString& message() const noexcept { return _message; }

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
class DbError : public AppError {
public:
    DbError(int code, int extendedCode, const QString& message)
        : AppError(message), _code(code), _extendedCode(extendedCode) {}
    int code() const noexcept { return _code; }
    int extendedCode() const noexcept { return _extendedCode; }

private:
    int _code;
    int _extendedCode;
};

}  // namespace wexa
