/*
 * Keeps one password, scrambled to hex, under key Valore of section Accesso in an INI file inside
 * the given folder. Typed and stored passwords are compared in canonical form, upper-cased by
 * upperAZ and trimmed.
 */
#include "access/PasswordStore.h"

#include "access/Crypt.h"
#include "access/IniFile.h"
#include "archive/IoError.h"
#include "archive/TextRules.h"

#include <QDir>

namespace {
constexpr QStringView Section = u"Accesso";
constexpr QStringView Key = u"Valore";
} // namespace

PasswordStore::PasswordStore(const QString &folder) : m_path(QDir(folder).filePath(FileName.toString()))
{
}

QString PasswordStore::read() const
{
    IniFile ini;
    try {
        ini = IniFile::load(m_path);
    } catch (const IoError &) {
        return {}; // an unreadable store reads like a missing one
    }
    // A ConversionError thrown while unscrambling is not caught here and reaches the caller.
    return TextRules::trim(Crypt::UnscrambleFromHex(ini.value(Section, Key)));
}

void PasswordStore::write(QStringView password) const
{
    // Unlike read, a load failure propagates. Loading first keeps the file's other entries when
    // the value is replaced.
    IniFile ini = IniFile::load(m_path);
    ini.setValue(Section, Key, TextRules::trim(Crypt::ScrambleToHex(canonical(password))));
    ini.save(m_path);
}

bool PasswordStore::matches(QStringView typed) const
{
    return canonical(typed) == read();
}

QString PasswordStore::canonical(QStringView typed)
{
    return TextRules::trim(TextRules::upperAZ(typed));
}

// Refuses text longer than MaxLength or holding any character above 0xFF; empty text passes.
bool PasswordStore::isStorable(QStringView canonicalPassword)
{
    if (canonicalPassword.size() > MaxLength)
        return false;
    for (QChar ch : canonicalPassword) {
        if (ch.unicode() > 0xFF)
            return false;
    }
    return true;
}
