#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Writes the bytes to a hidden name of its own in the target's folder,
// flushes them to the disk, then renames that file onto the target, which
// it replaces if there is one: a reader of the target sees the old file or
// the whole new one, never part of it. On any failure nothing is left
// behind and the target is as it was. A symbolic link is written through:
// the file it leads to is replaced so, and the link is kept. Returns 0, or
// the errno of the call that failed.
int EcritEtRemplace(const std::filesystem::path& cible, std::span<const std::uint8_t> octets);

// Whether the path leads to the very file named `nom` in the folder open on
// `dossier` (the same inode, through a link or another path too).
bool EstLeFichier(const std::filesystem::path& chemin, int dossier, const std::filesystem::path& nom);
