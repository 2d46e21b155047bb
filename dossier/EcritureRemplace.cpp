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
    std::string voisin;
    const int fd = CreeVoisin(cible, voisin);
    if (fd < 0)
        return errno;
    // a full disk may only show at the flush or the close
    bool ecrit = EcritTout(fd, octets) && ::fsync(fd) == 0;
    int erreur = ecrit ? 0 : errno;
    if (::close(fd) != 0 && ecrit) {
        ecrit = false;
        erreur = errno;
    }
    if (ecrit && ::rename(voisin.c_str(), cible.c_str()) == 0)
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
