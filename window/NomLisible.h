#pragma once

#include <QString>

#include <string_view>

// How a name stored in the file system reads on screen: on one line, each
// invisible character and each byte that is not UTF-8 written as an escape,
// the way `ls -b` writes them, and the backslash doubled so that an escape
// always means one. Two different names never read alike.
QString NomLisible(std::string_view octets);
