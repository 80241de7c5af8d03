#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>

// Holds the lock that an append takes on an archive, as another copy of the program in the
// middle of its own append would: a lock of a separate open file, so it stops this process
// too.
class LockHolder
{
public:
    explicit LockHolder(const QString &path) : m_file(path)
    {
        m_file.open(QIODevice::ReadWrite);
        m_held = take(F_WRLCK);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    bool held() const { return m_held; }
    void release()
    {
        if (m_held)
            take(F_UNLCK);
        m_held = false;
    }

private:
    bool take(short type)
    {
        struct flock region = {};
        region.l_type = type;
        region.l_whence = SEEK_SET;
        return ::fcntl(m_file.handle(), F_OFD_SETLK, &region) == 0;
    }

    QFile m_file;
    bool m_held = false;
};
