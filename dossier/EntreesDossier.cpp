#include "dossier/EntreesDossier.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

bool FinitPar(std::string_view nom, std::string_view suffixe)
{
    if (nom.size() < suffixe.size())
        return false;
    return std::equal(suffixe.begin(), suffixe.end(), nom.end() - static_cast<std::ptrdiff_t>(suffixe.size()),
                      [](char s, char n) { return s == (n >= 'A' && n <= 'Z' ? n - 'A' + 'a' : n); });
}

// Not hidden, and one of the suffixes: the name alone tells that much.
bool NomRetenu(std::string_view nom, const std::vector<std::string>& suffixes)
{
    return !nom.starts_with('.')
           && std::any_of(suffixes.begin(), suffixes.end(), [&](const std::string& s) { return FinitPar(nom, s); });
}

// A link is followed to its file.
bool Regulier(int dossier, const char* nom)
{
    struct stat etat {};
    return ::fstatat(dossier, nom, &etat, 0) == 0 && S_ISREG(etat.st_mode);
}

// The folder tells most types itself.
bool Regulier(DIR* flux, const dirent& element)
{
    if (element.d_type != DT_UNKNOWN && element.d_type != DT_LNK)
        return element.d_type == DT_REG;
    return Regulier(::dirfd(flux), element.d_name);
}

} // namespace

std::vector<std::string> EntreesDossier(const DossierOuvert& dossier, const std::vector<std::string>& suffixes)
{
    std::vector<std::string> noms;
    EntreesDossier(dossier, suffixes, [&](std::string_view nom) { noms.emplace_back(nom); });
    return noms;
}

void EntreesDossier(const DossierOuvert& dossier, const std::vector<std::string>& suffixes,
                    const std::function<void(std::string_view)>& recoit)
{
    // the folder held open is read through a descriptor of its own, which
    // the stream closes
    const int descripteur = dossier.Descripteur() < 0 ? -1 : ::fcntl(dossier.Descripteur(), F_DUPFD_CLOEXEC, 0);
    DIR* flux = descripteur < 0 ? nullptr : ::fdopendir(descripteur);
    if (flux == nullptr) {
        if (descripteur >= 0)
            ::close(descripteur);
        return;
    }
    ::rewinddir(flux); // the copy shares its place in the folder with the one held
    while (const dirent* element = ::readdir(flux)) {
        const std::string_view nom = element->d_name;
        if (NomRetenu(nom, suffixes) && Regulier(flux, *element))
            recoit(nom);
    }
    ::closedir(flux);
}

bool EstEntree(const DossierOuvert& dossier, std::string_view nom, const std::vector<std::string>& suffixes)
{
    // a name is one entry of the folder, never a path through it
    if (nom.empty() || nom.find('/') != std::string_view::npos || !NomRetenu(nom, suffixes))
        return false;
    return Regulier(dossier.Descripteur(), std::string(nom).c_str());
}
