#include "dossier/EcritureRemplace.h"

#include "picture/IdentiteFichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

namespace {

// A new file beside the target, hidden so that no list shows it while it is
// being written; -1 and errno set when none could be made.
int CreeVoisin(const std::filesystem::path& cible, std::string& voisin)
{
    static constexpr char Chiffres[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> tirage(0, sizeof Chiffres - 2);
    for (int essai = 0; essai < 16; ++essai) {
        std::string suffixe(6, '0');
        for (char& c : suffixe)
            c = Chiffres[tirage(source)];
        voisin = (cible.parent_path() / ("." + cible.filename().native() + "." + suffixe)).native();
        // the mode that the umask leaves, as for any new file
        const int fd = ::open(voisin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Where a path leads through its symbolic links, if it names one: the file
// to replace, which the links keep naming. A link whose target is missing
// leads to the file to make there; a loop leads nowhere (ELOOP).
std::filesystem::path AuBoutDesLiens(std::filesystem::path chemin, int& erreur)
{
    // as many as the kernel follows in one path
    for (int lien = 0; lien < 40; ++lien) {
        struct stat etat {};
        if (::lstat(chemin.c_str(), &etat) != 0 || !S_ISLNK(etat.st_mode))
            return chemin;
        std::string cible(static_cast<std::size_t>(etat.st_size > 0 ? etat.st_size : 4096) + 1, '\0');
        const ssize_t lus = ::readlink(chemin.c_str(), cible.data(), cible.size());
        if (lus < 0 || static_cast<std::size_t>(lus) >= cible.size())
            return chemin; // changed meanwhile: the rename onto the link tells what is there
        cible.resize(static_cast<std::size_t>(lus));
        chemin = chemin.parent_path() / cible; // an absolute target stands alone
    }
    erreur = ELOOP;
    return {};
}

bool EcritTout(int fd, std::span<const std::uint8_t> octets)
{
    while (!octets.empty()) {
        const ssize_t ecrits = ::write(fd, octets.data(), octets.size());
        if (ecrits < 0 && errno == EINTR)
            continue;
        if (ecrits < 0)
            return false;
        octets = octets.subspan(static_cast<std::size_t>(ecrits));
    }
    return true;
}

} // namespace

int EcritEtRemplace(const std::filesystem::path& cible, std::span<const std::uint8_t> octets)
{
    int boucle = 0;
    const std::filesystem::path fichier = AuBoutDesLiens(cible, boucle);
    if (boucle != 0)
        return boucle;
    std::string voisin;
    const int fd = CreeVoisin(fichier, voisin);
    if (fd < 0)
        return errno;
    // a full disk may only show at the flush or the close
    bool ecrit = EcritTout(fd, octets) && ::fsync(fd) == 0;
    int erreur = ecrit ? 0 : errno;
    if (::close(fd) != 0 && ecrit) {
        ecrit = false;
        erreur = errno;
    }
    if (ecrit && ::rename(voisin.c_str(), fichier.c_str()) == 0)
        return 0;
    if (ecrit)
        erreur = errno;
    ::unlink(voisin.c_str());
    return erreur;
}

bool EstLeFichier(const std::filesystem::path& chemin, int dossier, const std::filesystem::path& nom)
{
    struct stat lui {};
    struct stat fichier {};
    return ::stat(chemin.c_str(), &lui) == 0 && ::fstatat(dossier, nom.c_str(), &fichier, 0) == 0
           && IdentiteDe(lui) == IdentiteDe(fichier);
}
