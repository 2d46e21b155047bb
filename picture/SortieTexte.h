#pragma once

#include <string_view>

// A one-line text box: each text replaces the whole earlier one.
class SortieTexte {
public:
    virtual ~SortieTexte() = default;
    virtual void Affiche(std::string_view texte) = 0;
};
