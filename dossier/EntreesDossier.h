#pragma once

#include "picture/DossierOuvert.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The names, byte for byte as stored, of the folder's regular files (a link
// counts as the file it leads to) that are not hidden and end in one of the
// suffixes, given in small letters (".bmp"); ASCII letter case is ignored in
// the names. In the folder's own order; a folder that cannot be read holds
// nothing.
std::vector<std::string> EntreesDossier(const DossierOuvert& dossier, const std::vector<std::string>& suffixes);

// The same names, each handed on as it is read, for a caller that keeps
// them its own way.
void EntreesDossier(const DossierOuvert& dossier, const std::vector<std::string>& suffixes,
                    const std::function<void(std::string_view)>& recoit);

// Whether the folder now holds that name as one of those entries.
bool EstEntree(const DossierOuvert& dossier, std::string_view nom, const std::vector<std::string>& suffixes);
