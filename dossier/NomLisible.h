#pragma once

#include "dossier/TeteNom.h"

#include <QString>

#include <array>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// How a name stored in the file system reads on screen: on one line, each
// invisible character and each byte that is not UTF-8 written as an escape,
// the way `ls -b` writes them, and the backslash doubled so that an escape
// always means one. Two different names never read alike.
QString NomLisible(std::string_view octets);

// Whether a name, as NomLisible writes it, starts with a text, letter case
// ignored as QString::startsWith ignores it, without writing the name: its
// characters are read only as far as they differ.
class CommencePar {
public:
    explicit CommencePar(QStringView debut);
    bool operator()(std::string_view octets) const
    {
        return octets.empty() || (PeutCommencer(TeteNom(octets)) && Compare(octets));
    }

    // Whether a name of these first two bytes (the second 0 for a name of
    // one byte) can start with the text, told by its first character when
    // that is below U+0250: most names are told apart there, unread.
    bool PeutCommencer(std::uint16_t tete) const
    {
        const unsigned premier = tete >> 8u;
        const unsigned second = tete & 0xFFu;
        char32_t point = premier;
        if (premier >= 0x80) {
            if (premier < 0xC2 || premier > 0xDF || (second & 0xC0u) != 0x80)
                return true; // told by Compare
            point = (premier & 0x1Fu) << 6 | (second & 0x3Fu);
        }
        return point >= premiers_.size() || premiers_[point];
    }

private:
    bool Compare(std::string_view octets) const;

    std::vector<char32_t> plies_; // the text's UTF-16 units, letter case folded
    // for each character below U+0250, whether a name starting with it can
    // start with the text: most names are told apart by their first one
    std::array<bool, 0x250> premiers_{};
};

// The length of the well-formed UTF-8 sequence at the start of the bytes,
// and its code point; a length of 0 when they do not start with one.
std::pair<std::size_t, char32_t> PointUtf8(std::string_view octets);
