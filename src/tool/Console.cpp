#include "tool/Console.h"

#include <cstdio>

namespace Console {

namespace {
bool outFailed = false;
}

void write(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    if (std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()))
        outFailed = true;
}

void out(const QString &line)
{
    write(QByteArray(line.toUtf8() + '\n'));
}

void err(const QString &line)
{
    // Messages go out at once, so they keep their place among the lines already written.
    std::fflush(stdout);
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

bool flushOut()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        outFailed = true;
    return !outFailed;
}

} // namespace Console
