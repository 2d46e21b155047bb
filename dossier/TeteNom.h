#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A name's first two bytes, the first as the high byte, the second 0 for a
// name of one byte: what the names' buffer keeps of each row, and what a
// text typed to find a name judges of a name's start without reading it.
constexpr std::uint16_t TeteNom(std::string_view nom)
{
    const auto octet = [&](std::size_t i) { return i < nom.size() ? static_cast<unsigned char>(nom[i]) : 0u; };
    return static_cast<std::uint16_t>(octet(0) << 8 | octet(1));
}
