#pragma once
// The errors a failed check raises. Each carries the message the user sees
// in the application's error box.

#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : message_(std::move(message)), utf8_(message_.toUtf8()) {}

    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// Errors of integer checks: a value outside its declared range, or a signed
// 32-bit result that does not fit.
class EIntError : public Exception {
    using Exception::Exception;
};

class ERangeError : public EIntError {
public:
    ERangeError() : EIntError(QStringLiteral("範囲チェックエラー")) {}
};

class EIntOverflow : public EIntError {
public:
    EIntOverflow() : EIntError(QStringLiteral("整数のオーバーフロー")) {}
};
