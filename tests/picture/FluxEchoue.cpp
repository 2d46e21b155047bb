#include "tests/picture/FluxEchoue.h"

#include <dlfcn.h>

#include <cerrno>

namespace {

bool echoue = false;
int appels = 0;

} // namespace

void FsyncEchoueUneFois()
{
    echoue = true;
}

int FsyncAppels()
{
    return appels;
}

// Defined in the program itself, so the calls of its own code come here
// before the C library's.
extern "C" int fsync(int fd)
{
    ++appels;
    if (echoue) {
        echoue = false;
        errno = EIO;
        return -1;
    }
    using Fsync = int (*)(int);
    static const auto systeme = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return systeme(fd);
}
