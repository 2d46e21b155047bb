#pragma once

#include <QString>

#include <cstddef>
#include <string_view>
#include <utility>

// How a name stored in the file system reads on screen: on one line, each
// invisible character and each byte that is not UTF-8 written as an escape,
// the way `ls -b` writes them, and the backslash doubled so that an escape
// always means one. Two different names never read alike.
QString NomLisible(std::string_view octets);

// The length of the well-formed UTF-8 sequence at the start of the bytes,
// and its code point; a length of 0 when they do not start with one.
std::pair<std::size_t, char32_t> PointUtf8(std::string_view octets);
