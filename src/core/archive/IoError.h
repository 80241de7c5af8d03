#pragma once

#include <QString>

#include <stdexcept>

// The one failure raised by file operations (archives, password store, photos).
// The window whose handler started the operation turns it into its own message.
class IoError : public std::runtime_error
{
public:
    explicit IoError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Raised by the password scramble when a stored value is not hexadecimal text.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};
