#pragma once

#include <sys/stat.h>

#include <cstdint>

// Which file an entry leads to, whatever its name or path: its device and
// its inode. Two names of one file, through a link or another path, have
// the same; a file made anew under the same name has another.
struct IdentiteFichier {
    std::uint64_t appareil;
    std::uint64_t inode;

    friend constexpr bool operator==(const IdentiteFichier&, const IdentiteFichier&) = default;
};

inline IdentiteFichier IdentiteDe(const struct stat& etat)
{
    return {static_cast<std::uint64_t>(etat.st_dev), static_cast<std::uint64_t>(etat.st_ino)};
}
