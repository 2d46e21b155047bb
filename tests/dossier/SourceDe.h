#pragma once

#include "dossier/NomsDossier.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// These names handed out one by one, in this order, as a folder's reading
// hands out its entries; `noms` must outlive the source.
inline SourceNoms SourceDe(const std::vector<std::string>& noms)
{
    return [&noms](const std::function<void(std::string_view)>& recoit) {
        for (const std::string& nom : noms)
            recoit(nom);
    };
}
