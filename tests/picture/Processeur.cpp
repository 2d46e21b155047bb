#include "tests/picture/Processeur.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

#if defined(__x86_64__) || defined(__i386__)

// The system saves the SSE and AVX registers on a task switch (XCR0 bits 1
// and 2): without that, AVX2 faults even on a processor that has it.
bool SystemeGardeYmm()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0)
        return false;
    unsigned bas = 0, haut = 0;
    __asm__("xgetbv" : "=a"(bas), "=d"(haut) : "c"(0));
    return (bas & 6u) == 6u;
}

bool ASsse3()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_SSSE3) != 0;
}

bool AAvx2()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return SystemeGardeYmm() && __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0 && (ebx & bit_AVX2) != 0;
}

#else

bool ASsse3()
{
    return false;
}

bool AAvx2()
{
    return false;
}

#endif

} // namespace

bool ProcesseurExecute(std::string_view noyau)
{
    if (noyau == "C")
        return true;
    if (noyau == "SSSE3")
        return ASsse3();
    if (noyau == "AVX2")
        return AAvx2();
    return false;
}
