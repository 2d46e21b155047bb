#include "dossier/SuiviDossier.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

constexpr std::uint32_t MasqueDossier = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB
                                        | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// an entry made, gone or moved
constexpr std::uint32_t Mouvements = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// a file that may hold other bytes under its name
constexpr std::uint32_t Ecritures = IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB;

// The path through which the kernel finds the very file a descriptor holds.
std::string Chemin(int descripteur)
{
    return "/proc/self/fd/" + std::to_string(descripteur);
}

QString Raison(int erreur)
{
    switch (erreur) {
    case ENOSPC: return QStringLiteral("la limite du nombre de dossiers suivis est atteinte");
    case EMFILE: return QStringLiteral("la limite du nombre de suivis ou de fichiers ouverts est atteinte");
    case ENFILE: return QStringLiteral("le système a trop de fichiers ouverts");
    case ENOMEM: return QStringLiteral("la mémoire manque");
    case EACCES: return QStringLiteral("l'accès est refusé");
    case EBADF: return QStringLiteral("le dossier n'est pas ouvert");
    case ENOENT: return QStringLiteral("/proc n'est pas monté"); // the folder is found through it
    default: return QStringLiteral("son système de fichiers ne le permet pas");
    }
}

} // namespace

SuiviDossier::SuiviDossier(const DossierOuvert& dossier, QObject* parent, Horloge horloge)
    : QObject(parent), dossier_(dossier), horloge_(std::move(horloge))
{
    if (!horloge_)
        horloge_ = [] { return std::chrono::steady_clock::now(); };
    reveil_.setSingleShot(true);
    reveil_.setTimerType(Qt::PreciseTimer);
    connect(&reveil_, &QTimer::timeout, this, &SuiviDossier::Releve);

    if (dossier.Descripteur() < 0) {
        Echoue(EBADF);
        return;
    }
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0) {
        Echoue(errno);
        return;
    }
    surveille_ = ::inotify_add_watch(inotify_, Chemin(dossier.Descripteur()).c_str(), MasqueDossier);
    if (surveille_ < 0) {
        Echoue(errno);
        return;
    }
    SuitParent();
    notifieur_ = std::make_unique<QSocketNotifier>(inotify_, QSocketNotifier::Read);
    connect(notifieur_.get(), &QSocketNotifier::activated, this, &SuiviDossier::Releve);
}

SuiviDossier::~SuiviDossier()
{
    notifieur_.reset(); // before the descriptor it watches goes
    if (inotify_ >= 0)
        ::close(inotify_);
}

void SuiviDossier::Echoue(int erreur)
{
    empechement_ = Raison(erreur);
    if (inotify_ >= 0)
        ::close(inotify_);
    inotify_ = -1;
}

// The kernel tells a folder's deletion to the folder's own watch only once
// nobody holds it open, and the window holds it open for as long as it
// shows it; the parent's watch tells it at once. The parent is the one the
// folder lies in now: after a move, the new one.
void SuiviDossier::SuitParent()
{
    if (parent_ >= 0)
        ::inotify_rm_watch(inotify_, parent_);
    parent_ = -1;
    const int descripteur = ::openat(dossier_.Descripteur(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descripteur < 0)
        return; // the folder's own events then tell a deletion, when any comes
    // a watch of its own: the root folder is its own parent
    parent_ = ::inotify_add_watch(inotify_, Chemin(descripteur).c_str(),
                                  IN_DELETE | IN_DELETE_SELF | IN_ONLYDIR | IN_MASK_CREATE);
    ::close(descripteur);
}

void SuiviDossier::Arrete()
{
    // not deleted: this may run within its own notice
    if (notifieur_)
        notifieur_->setEnabled(false);
    reveil_.stop();
    ::close(inotify_);
    inotify_ = -1;
    changes_.clear();
    reecrits_.clear();
}

bool SuiviDossier::Lit()
{
    alignas(inotify_event) std::array<char, 64 * 1024> tampon;
    bool nouveau = false;
    for (;;) {
        const ssize_t lus = ::read(inotify_, tampon.data(), tampon.size());
        if (lus <= 0)
            break; // EAGAIN: all read
        for (std::size_t place = 0; place < static_cast<std::size_t>(lus);) {
            inotify_event evenement{};
            std::memcpy(&evenement, tampon.data() + place, sizeof evenement);
            const char* nom = tampon.data() + place + sizeof evenement;
            place += sizeof evenement + evenement.len;
            if (Note(evenement, std::string_view(nom, ::strnlen(nom, evenement.len))))
                nouveau = true;
        }
    }
    return nouveau;
}

void SuiviDossier::Releve()
{
    if (!Actif())
        return;
    const bool nouveau = Lit();
    const Instant maintenant = horloge_();
    if (nouveau) {
        if (!debut_)
            debut_ = maintenant;
        // calm again after each change, but never past the burst's cap
        echeance_ = std::min(maintenant + Calme, *debut_ + Plafond);
    }
    if (!debut_)
        return;
    if (maintenant >= echeance_)
        Rassemble();
    else
        reveil_.start(std::chrono::ceil<std::chrono::milliseconds>(echeance_ - maintenant));
}

bool SuiviDossier::Note(const inotify_event& evenement, std::string_view nom)
{
    if (evenement.mask & IN_Q_OVERFLOW) {
        perdus_ = true;
        return true;
    }
    if (evenement.wd == parent_) {
        if (evenement.mask & (IN_DELETE_SELF | IN_IGNORED))
            parent_ = -1;
        else if (!(evenement.mask & IN_ISDIR))
            return false; // a file of the parent's: nothing of ours
        aVerifier_ = true;
        return true;
    }
    if (evenement.wd != surveille_)
        return false; // the parent left behind by a move
    if (evenement.mask & IN_DELETE_SELF)
        disparu_ = true;
    // the watch is gone, told last: after the deletion, an unmount, or alone
    if (evenement.mask & IN_IGNORED)
        oublie_ = true;
    if (evenement.mask & IN_UNMOUNT)
        demonte_ = true;
    if (evenement.mask & IN_MOVE_SELF)
        deplace_ = true;
    if (!nom.empty()) {
        if (evenement.mask & Mouvements)
            changes_.emplace(nom);
        if (evenement.mask & Ecritures)
            reecrits_.emplace(nom);
        if (evenement.mask & (IN_DELETE | IN_MOVED_FROM))
            aVerifier_ = true;
    }
    return true;
}

void SuiviDossier::Transmet()
{
    if (!Actif())
        return;
    Lit();
    Rassemble();
}

void SuiviDossier::Rassemble()
{
    reveil_.stop();
    debut_.reset();
    // a move may have been the folder's way to its deletion
    struct stat etat {};
    if ((aVerifier_ || deplace_ || oublie_) && ::fstat(dossier_.Descripteur(), &etat) == 0 && etat.st_nlink == 0)
        disparu_ = true;
    aVerifier_ = false;
    if (disparu_) {
        Arrete();
        emit DossierDisparu();
        return;
    }
    if (oublie_) {
        Arrete();
        empechement_ = demonte_ ? QStringLiteral("son système de fichiers a été démonté")
                                : QStringLiteral("le système a cessé de le suivre");
        emit SuiviInterrompu();
        return;
    }
    if (deplace_)
        SuitParent();
    deplace_ = false;
    if (perdus_) {
        perdus_ = false;
        changes_.clear();
        reecrits_.clear();
        emit EvenementsPerdus();
        return;
    }
    const std::vector<std::string> changes(changes_.begin(), changes_.end());
    const std::vector<std::string> reecrits(reecrits_.begin(), reecrits_.end());
    changes_.clear();
    reecrits_.clear();
    if (!changes.empty())
        emit EntreesChangees(changes);
    if (!reecrits.empty())
        emit NomsReecrits(reecrits);
}
