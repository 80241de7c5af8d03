/*
 * Each exception keeps the Qt message for the windows and also gives runtime_error a std::string
 * copy for what().
 */
#include "core/archive/IoError.h"

IoError::IoError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

ConversionError::ConversionError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}
