/*
 * Maps whole pages, bars access to the one at the chosen end, and hands out bytes that touch it.
 */
#include "tests/picture/ZoneGardee.h"

#include <cerrno>
#include <stdexcept>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

// With 4096-byte pages, a capacity of 768 rounds up to one page, and the guard page brings taille_
// to 8192.
ZoneGardee::ZoneGardee(std::size_t capacite, Garde garde)
    : garde_(garde),
      page_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))),
      taille_((capacite + page_ - 1) / page_ * page_ + page_),
      debut_(nullptr)
{
    void* zone = ::mmap(nullptr, taille_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (zone == MAP_FAILED)
        throw std::system_error(errno, std::generic_category(), "mmap");
    debut_ = static_cast<std::byte*>(zone);
    std::byte* interdite = garde_ == Garde::Apres ? debut_ + taille_ - page_ : debut_;
    if (::mprotect(interdite, page_, PROT_NONE) != 0) {
        // Saved first, as munmap may change errno; the unmapping is done here because a throwing
        // constructor never reaches the destructor.
        const int erreur = errno;
        ::munmap(debut_, taille_);
        throw std::system_error(erreur, std::generic_category(), "mprotect");
    }
}

ZoneGardee::~ZoneGardee()
{
    ::munmap(debut_, taille_);
}

std::span<std::byte> ZoneGardee::Contre(std::size_t n) const
{
    // The limit is the rounded capacity; beyond it the span would leave the mapping.
    if (n > taille_ - page_)
        throw std::length_error("more bytes than the zone holds");
    return garde_ == Garde::Apres ? std::span<std::byte>(debut_ + taille_ - page_ - n, n)
                                  : std::span<std::byte>(debut_ + page_, n);
}
