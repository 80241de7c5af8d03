#pragma once

#include <QString>
#include <QStringView>

// The access password, scrambled, as key "Valore" of section "Accesso" in the INI file
// unins000.dll of the program folder. Opened afresh for every operation.
class PasswordStore
{
public:
    static constexpr QStringView FileName = u"unins000.dll";
    static constexpr int MaxLength = 255;

    explicit PasswordStore(const QString &folder);
    QString path() const { return m_path; }

    // The stored password, or the empty text when the file, section or key is missing.
    // A value that is not hexadecimal raises ConversionError, an unreadable file IoError.
    QString read() const;
    // Stores the canonical form of `password`; a failure raises IoError and leaves the
    // previous store as it was.
    void write(QStringView password) const;
    // Whether the typed text, in canonical form, equals the stored password exactly.
    bool matches(QStringView typed) const;

    // a to z made capitals, then codes of 32 or less removed from both ends.
    static QString canonical(QStringView typed);
    // Whether a password in canonical form survives the scramble: at most 255 characters,
    // each within U+0000 to U+00FF.
    static bool isStorable(QStringView canonicalPassword);

private:
    QString m_path;
};
