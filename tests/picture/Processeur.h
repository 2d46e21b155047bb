#pragma once

#include <string_view>

// Whether this processor, and the system for its wide registers, runs the
// row function of that name ("AVX2", "SSSE3", "C"), asked of the processor
// itself with cpuid rather than as the program asks it. False for a name it
// does not know.
bool ProcesseurExecute(std::string_view noyau);
