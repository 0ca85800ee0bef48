#pragma once

// The process's memory as the kernel counts it.

#include <QByteArray>
#include <QFile>

// A field of /proc/self/status in kB ("VmRSS:" resident now, "VmHWM:" its
// peak), or -1.
inline long statusKb(const char *field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}

// Whether an OpenGL driver is mapped into the process: a vendor library of
// GLX or EGL, a DRI driver or the LLVM Mesa compiles shaders with (not the
// small dispatch libraries every Qt program links).
inline bool openGlDriverMapped()
{
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : maps.readAll().split('\n'))
        for (const char *name : {"libLLVM", "_dri.so", "libgallium", "libGLX_", "libEGL_"})
            if (line.contains(name))
                return true;
    return false;
}
