#include "picture/LecteurFichier.h"

#include "picture/PlaceOctets.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// the largest picture, its header and all of its rows, in one block
static_assert(TailleEntete + LongueurRangee(CoteMaximal) * CoteMaximal <= LecteurFichier::TailleBloc);

namespace {

// Every read() lands on a 64-byte boundary: the kernel copies into a
// destination a few bytes past one markedly slower.
constexpr std::align_val_t Alignement{64};

static_assert(LecteurFichier::Devant % 64 == 0, "the first block is read to a boundary too");

// The buffer of the last reader destroyed, kept for the next one: a fresh
// buffer this large is mapped afresh and faults its pages in on every pass.
// One slot, taken whole, so that two readers alive at once never share it.
std::atomic<std::byte*> Reserve{nullptr};

std::byte* NouveauTampon()
{
    std::byte* tampon = Reserve.exchange(nullptr, std::memory_order_acquire);
    return tampon != nullptr ? tampon : new (Alignement) std::byte[LecteurFichier::TailleTampon];
}

std::optional<LecteurFichier> OuvreDans(int dossier, const std::filesystem::path& nom)
{
    const std::optional<LecteurFichier::Identite> examine = LecteurFichier::Examine(dossier, nom);
    if (!examine)
        return std::nullopt;
    return LecteurFichier::OuvreSiInchange(dossier, nom, *examine);
}

} // namespace

std::optional<LecteurFichier> LecteurFichier::Ouvre(const DossierOuvert& dossier, const std::filesystem::path& nom)
{
    // a path with a folder in it would lead out of this one, or ignore it
    if (nom.empty() || nom.native().find('/') != std::string::npos)
        return std::nullopt;
    return OuvreDans(dossier.Descripteur(), nom);
}

std::optional<LecteurFichier> LecteurFichier::Ouvre(const std::filesystem::path& chemin)
{
    return OuvreDans(AT_FDCWD, chemin);
}

std::optional<LecteurFichier> LecteurFichier::Ouvre(const std::filesystem::path& chemin,
                                                    std::span<std::byte, TailleTampon> tampon)
{
    std::optional<LecteurFichier> lecteur = Ouvre(chemin);
    if (lecteur)
        lecteur->tampon_ = Tampon(tampon.data(), LibereTampon{.prete = true});
    return lecteur;
}

std::optional<LecteurFichier::Identite> LecteurFichier::Examine(int dossier, const std::filesystem::path& nom)
{
    // Opening a pipe or a device already acts on it: a writer waiting on a
    // pipe is let go, a device may start up. So its type is asked by name
    // first, following a symbolic link as the file list does.
    struct stat etat {};
    if (::fstatat(dossier, nom.c_str(), &etat, 0) != 0 || !S_ISREG(etat.st_mode))
        return std::nullopt;
    return IdentiteDe(etat);
}

std::optional<LecteurFichier> LecteurFichier::OuvreSiInchange(int dossier, const std::filesystem::path& nom,
                                                              const Identite& examine)
{
    // non-blocking, so that a named pipe put in the file's place since it
    // was looked at cannot hold the program
    const int descripteur = ::openat(dossier, nom.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descripteur < 0)
        return std::nullopt;
    struct stat etat {};
    if (::fstat(descripteur, &etat) != 0 || !S_ISREG(etat.st_mode) || IdentiteDe(etat) != examine) {
        ::close(descripteur);
        return std::nullopt;
    }
    return LecteurFichier(descripteur, static_cast<std::uint64_t>(etat.st_size));
}

LecteurFichier::LecteurFichier(int descripteur, std::uint64_t tailleFichier)
    : descripteur_(descripteur), taille_(tailleFichier), nonLus_(tailleFichier), tampon_(NouveauTampon())
{
}

void LecteurFichier::LibereTampon::operator()(std::byte* tampon) const noexcept
{
    if (prete)
        return;
    std::byte* vide = nullptr;
    if (!Reserve.compare_exchange_strong(vide, tampon, std::memory_order_release))
        ::operator delete[](tampon, Alignement);
}

LecteurFichier::LecteurFichier(LecteurFichier&& autre) noexcept
    : descripteur_(std::exchange(autre.descripteur_, -1)),
      taille_(autre.taille_),
      nonLus_(autre.nonLus_),
      tampon_(std::move(autre.tampon_)),
      disponible_(std::exchange(autre.disponible_, {})),
      blocs_(autre.blocs_),
      premierBloc_(autre.premierBloc_)
{
}

LecteurFichier::~LecteurFichier()
{
    if (descripteur_ >= 0)
        ::close(descripteur_);
}

// Moves what is left of the buffer to its front and reads behind it, so that
// bytes split between two blocks of the file come out side by side.
bool LecteurFichier::Remplit()
{
    const std::size_t reste = disponible_.size();
    // more than the room in front is left only when more than a row was asked for
    const std::size_t debut = reste <= Devant ? Devant - reste : 0;
    if (debut + reste == TailleTampon) { // more was asked for than the buffer holds
        Epuise();
        return false;
    }
    if (reste > 0)
        std::memmove(tampon_.get() + debut, disponible_.data(), reste);
    ssize_t lus = 0;
    do
        lus = ::read(descripteur_, tampon_.get() + debut + reste, TailleTampon - debut - reste);
    while (lus < 0 && errno == EINTR);
    if (lus <= 0) {
        Epuise();
        return false;
    }
    const auto n = static_cast<std::size_t>(lus);
    nonLus_ -= std::min<std::uint64_t>(nonLus_, n);
    disponible_ = {tampon_.get() + debut, reste + n};
    if (blocs_++ == 0) // the first block lands at Devant, the file's first byte there
        premierBloc_ = disponible_;
    return true;
}

std::optional<LecteurFichier::Octets> LecteurFichier::Cede() &&
{
    if (blocs_ != 1)
        return std::nullopt;
    disponible_ = {};
    nonLus_ = 0;
    // a block shorter than asked for met the file's end, whatever its size said
    const std::uint64_t taille = premierBloc_.size() < TailleBloc ? premierBloc_.size()
                                                                  : std::max<std::uint64_t>(taille_, TailleBloc);
    return Octets(std::move(tampon_), premierBloc_, taille);
}

// After a failed read or skip, every later one fails too.
void LecteurFichier::Epuise()
{
    nonLus_ = 0;
    disponible_ = {};
    ::lseek(descripteur_, 0, SEEK_END);
}

bool LecteurFichier::Lit(std::span<std::byte> dest)
{
    while (!dest.empty()) {
        if (disponible_.empty() && !Remplit())
            return false;
        const std::size_t n = std::min(dest.size(), disponible_.size());
        std::copy_n(disponible_.begin(), n, dest.begin());
        disponible_ = disponible_.subspan(n);
        dest = dest.subspan(n);
    }
    return true;
}

bool LecteurFichier::SauteAuDela(std::size_t n)
{
    n -= disponible_.size();
    disponible_ = {};
    // a gap beyond the end of the file is a file cut short: never seek past it
    if (n > nonLus_) {
        Epuise();
        return false;
    }
    if (::lseek(descripteur_, static_cast<off_t>(n), SEEK_CUR) < 0) {
        Epuise();
        return false;
    }
    ++blocs_; // a block passed over: what is read next is no longer the file from its start
    nonLus_ -= n;
    return true;
}

bool LecteurFichier::PrendApresLecture(std::size_t n, std::span<const std::byte>& octets)
{
    while (disponible_.size() < n)
        if (!Remplit())
            return false;
    octets = disponible_.first(n);
    disponible_ = disponible_.subspan(n);
    return true;
}
