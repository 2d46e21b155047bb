#pragma once

#include "picture/LecteurOctets.h"

// Reads bytes that are already in memory; the caller keeps them alive.
class LecteurMemoire final : public LecteurOctets {
public:
    explicit LecteurMemoire(std::span<const std::byte> octets) : reste_(octets) {}

    bool Lit(std::span<std::byte> dest) override;
    bool Saute(std::size_t n) override;
    bool Prend(std::size_t n, std::span<const std::byte>& octets) override;

private:
    std::span<const std::byte> reste_;
};
