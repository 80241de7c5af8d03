#pragma once

// Permission checks do not apply to root, and the tests run as root on CI machines. For the
// scope of this object the process acts as an ordinary user instead, so a read-only file or
// folder really refuses writes.
#ifdef Q_OS_UNIX
#include <sys/types.h>
#include <unistd.h>

class Unprivileged
{
public:
    // The group too: root's group would otherwise pick the group bits of root's files.
    Unprivileged() : m_wasRoot(::geteuid() == 0)
    {
        if (m_wasRoot && (::setegid(65534) != 0 || ::seteuid(65534) != 0))
            m_wasRoot = false;
    }
    ~Unprivileged()
    {
        if (m_wasRoot) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
    }
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

private:
    bool m_wasRoot;
};
#else
class Unprivileged
{
};
#endif
