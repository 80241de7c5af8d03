// The password store's INI text and the scramble: any file content parses, setting the value
// changes nothing else and reads back, and every storable password survives a scramble and an
// unscramble; any stored value unscrambles or raises the conversion error, nothing else.
#include "core/access/Crypt.h"
#include "core/access/IniFile.h"
#include "core/access/PasswordStore.h"
#include "core/archive/IoError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));

    IniFile ini(content);
    if (ini.content() != content)
        std::abort();
    const QString stored = ini.value(u"Accesso", u"Valore");
    try {
        (void)Crypt::UnscrambleFromHex(stored);
    } catch (const ConversionError &) {
    }

    // The input as a password of Latin-1 characters.
    const QString password = PasswordStore::canonical(QString::fromLatin1(content.left(255)));
    if (PasswordStore::isStorable(password)) {
        const QString hex = Crypt::ScrambleToHex(password);
        if (Crypt::UnscrambleFromHex(hex) != password || hex.size() != 2 * password.size())
            std::abort();
        ini.setValue(u"Accesso", u"Valore", hex);
        if (IniFile(ini.content()).value(u"Accesso", u"Valore") != hex)
            std::abort();
    }
    return 0;
}
