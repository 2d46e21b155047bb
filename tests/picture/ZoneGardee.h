#pragma once

#include <cstddef>
#include <span>

// Bytes placed right against a page that the process may not touch, so that
// reading or writing one byte past them (or before them) faults at once in
// any build, where a heap block of their size shows it only under a checker.
class ZoneGardee {
public:
    enum class Garde { Apres, Avant }; // where the page that may not be touched lies

    // Room for up to `capacite` bytes beside that page.
    ZoneGardee(std::size_t capacite, Garde garde);
    ~ZoneGardee();
    ZoneGardee(const ZoneGardee&) = delete;
    ZoneGardee& operator=(const ZoneGardee&) = delete;

    // The n bytes that touch the page: the last n before it, or the first n after it.
    std::span<std::byte> Contre(std::size_t n) const;

private:
    Garde garde_;
    std::size_t page_;
    std::size_t taille_; // all of the mapping, the guard page included
    std::byte* debut_;
};
