#include "core/access/PasswordStore.h"

#include "core/access/Crypt.h"
#include "core/access/IniFile.h"
#include "core/archive/IoError.h"
#include "core/archive/TextRules.h"

#include <QDir>

namespace {
constexpr QStringView Section = u"Accesso";
constexpr QStringView Key = u"Valore";
} // namespace

PasswordStore::PasswordStore(const QString &folder)
    : m_path(QDir(folder).filePath(FileName.toString()))
{
}

QString PasswordStore::read() const
{
    // A missing store reads as empty; one that exists but cannot be read raises IoError.
    const IniFile ini = IniFile::load(m_path);
    return TextRules::trim(Crypt::UnscrambleFromHex(ini.value(Section, Key)));
}

void PasswordStore::write(QStringView password) const
{
    IniFile ini = IniFile::load(m_path);
    ini.setValue(Section, Key, TextRules::trim(Crypt::ScrambleToHex(canonical(password))));
    ini.save(m_path);
}

bool PasswordStore::matches(QStringView typed) const
{
    // A blank entry never opens the program, not even when the store is empty.
    const QString stored = read();
    const QString entered = canonical(typed);
    return !entered.isEmpty() && entered == stored;
}

QString PasswordStore::canonical(QStringView typed)
{
    return TextRules::trim(TextRules::upperAZ(typed));
}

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
