/*
 * Serves bytes straight from a span by cutting its front off; a request longer than what is left
 * empties the span, so that every later request for at least one byte fails too.
 */
#include "picture/LecteurMemoire.h"

#include <algorithm>

bool LecteurMemoire::Lit(std::span<std::byte> dest)
{
    if (dest.size() > reste_.size()) {
        reste_ = {};
        return false;
    }
    std::copy_n(reste_.begin(), dest.size(), dest.begin());
    reste_ = reste_.subspan(dest.size());
    return true;
}

bool LecteurMemoire::Saute(std::size_t n)
{
    if (n > reste_.size()) {
        reste_ = {};
        return false;
    }
    reste_ = reste_.subspan(n);
    return true;
}

bool LecteurMemoire::Prend(std::size_t n, std::span<const std::byte>& octets)
{
    if (n > reste_.size()) {
        reste_ = {};
        return false;
    }
    octets = reste_.first(n);
    reste_ = reste_.subspan(n);
    return true;
}
