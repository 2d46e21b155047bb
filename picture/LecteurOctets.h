#pragma once

#include <cstddef>
#include <span>

// A sequential source of a file's bytes, read front to back.
class LecteurOctets {
public:
    virtual ~LecteurOctets() = default;

    // Fills the whole of dest; false when the source ended first.
    virtual bool Lit(std::span<std::byte> dest) = 0;

    // Passes over the next n bytes; false when the source ended first.
    virtual bool Saute(std::size_t n) = 0;

    // Passes over the next n bytes and shows them where the source keeps
    // them, with no copy; they stay valid until the next call. False when
    // the source ended first. A row of pixels, up to 750 bytes, always fits.
    virtual bool Prend(std::size_t n, std::span<const std::byte>& octets) = 0;
};
