/*
 * Turns errno codes into short Italian reasons and groups the codes that mean a full disk. last()
 * only reads errno, so it has to be called right after the failing call, before anything else can
 * change errno. describe() names the common codes itself and leaves any other code to the system's
 * own message.
 */
#include "core/files/SystemError.h"

#include <cerrno>
#include <cstring>

namespace SystemError {

// Reads errno per thread, so a failure in another thread does not show here.
int last()
{
    return errno;
}

// The three codes share one answer, so callers test for a full disk with a single call.
bool isDiskFull(int code)
{
    switch (code) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    // Guarded because not every platform defines this code.
    case EDQUOT:
#endif
        return true;
    default:
        return false;
    }
}

QString describe(int code)
{
    switch (code) {
    // Callers that find errno still zero after a failure get this generic text, unless they use
    // another source.
    case 0:
        return QStringLiteral("errore sconosciuto");
    case ENOSPC:
        return QStringLiteral("disco pieno");
    case EFBIG:
        return QStringLiteral("disco pieno (superata la dimensione massima di un file)");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("disco pieno (esaurito lo spazio concesso all'utente)");
#endif
    case EACCES:
    case EPERM:
        return QStringLiteral("accesso negato");
    case EROFS:
        return QStringLiteral("disco in sola lettura");
    case ENOENT:
        return QStringLiteral("file o cartella inesistente");
    case EISDIR:
        return QStringLiteral("è una cartella");
#ifdef ELOOP
    case ELOOP:
        return QStringLiteral("collegamento simbolico circolare");
#endif
    // Unlike the others, this code is not grouped with the full-disk codes, so diskFull() stays
    // false for it.
    case EIO:
        return QStringLiteral("errore di lettura o scrittura sul disco");
    // Falls through, so both codes give the same "in use" text.
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return QStringLiteral("file in uso da un altro programma");
    default:
        // The system's message, in the system language rather than necessarily Italian, decoded
        // from the local 8-bit encoding.
        return QString::fromLocal8Bit(std::strerror(code));
    }
}

} // namespace SystemError
