#pragma once

#include <QString>

#include <array>

#include <cstddef>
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
        return octets.empty() || (PeutCommencer(octets) && Compare(octets));
    }

private:
    // Whether the first character, when it is below U+0250, can start the
    // text: most names are told apart there, without a call.
    bool PeutCommencer(std::string_view octets) const
    {
        const auto tete = static_cast<unsigned char>(octets[0]);
        char32_t point = tete;
        if (tete >= 0x80) {
            if (tete < 0xC2 || tete > 0xDF || octets.size() < 2
                || (static_cast<unsigned char>(octets[1]) & 0xC0u) != 0x80)
                return true; // told by Compare
            point = (tete & 0x1Fu) << 6 | (static_cast<unsigned char>(octets[1]) & 0x3Fu);
        }
        return point >= premiers_.size() || premiers_[point];
    }
    bool Compare(std::string_view octets) const;

    std::vector<char32_t> plies_; // the text's UTF-16 units, letter case folded
    // for each character below U+0250, whether a name starting with it can
    // start with the text: most names are told apart by their first one
    std::array<bool, 0x250> premiers_{};
};

// The length of the well-formed UTF-8 sequence at the start of the bytes,
// and its code point; a length of 0 when they do not start with one.
std::pair<std::size_t, char32_t> PointUtf8(std::string_view octets);
