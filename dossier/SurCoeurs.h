#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// The cores a long task over a folder's names is shared among.
inline std::size_t Coeurs()
{
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
}

// travail(0) .. travail(coeurs - 1), each on a thread of its own but the
// first, which runs on this one; back once all have ended.
template <typename Travail>
void SurCoeurs(std::size_t coeurs, Travail travail)
{
    std::vector<std::jthread> fils;
    for (std::size_t c = 1; c < coeurs; ++c)
        fils.emplace_back(travail, c);
    travail(std::size_t{0});
}
