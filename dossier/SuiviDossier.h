#pragma once

#include "picture/DossierOuvert.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Follows a folder held open, through inotify on the folder itself rather
// than on its path: renamed or moved, it is still the one followed. Changes
// are gathered, so that a burst of them is told once: a single write is
// told within a few milliseconds, a long burst in parts, each soon after
// its first change. When the kernel itself stops following it (its file
// system unmounted), that is told once and the following ends.

struct inotify_event;

class SuiviDossier final : public QObject {
    Q_OBJECT

public:
    using Instant = std::chrono::steady_clock::time_point;
    // What a burst's times are read on: the steady clock, or a test's own.
    using Horloge = std::function<Instant()>;

    explicit SuiviDossier(const DossierOuvert& dossier, QObject* parent = nullptr, Horloge horloge = {});
    ~SuiviDossier() override;
    SuiviDossier(const SuiviDossier&) = delete;
    SuiviDossier& operator=(const SuiviDossier&) = delete;

    // False when the folder cannot be followed, or no longer is;
    // Empechement() says why, in French, and nothing more is signalled.
    bool Actif() const { return inotify_ >= 0; }
    const QString& Empechement() const { return empechement_; }

    // A burst is changes less than Calme apart; it is told once it has
    // calmed down, or Plafond after its first change while it lasts.
    static constexpr std::chrono::milliseconds Calme{2};
    static constexpr std::chrono::milliseconds Plafond{50};

    // Reads what the kernel holds, then tells the burst if its time has
    // come by the clock, or wakes up again when it comes. The kernel's
    // notice and the timer call it, and so may a test that moves its clock.
    void Releve();
    // Reads what the kernel holds and tells it now, as a burst's end would;
    // for a caller that runs Qt's event loop without its timers.
    void Transmet();

signals:
    // Names stored in the folder whose entry may have come or gone: created,
    // deleted, renamed in, out or within; each once, byte for byte.
    void EntreesChangees(const std::vector<std::string>& noms);
    // Names whose file may now hold other bytes: written and closed, its
    // attributes changed, made anew or renamed onto; told after EntreesChangees.
    void NomsReecrits(const std::vector<std::string>& noms);
    // The folder was deleted; nothing is followed any more, not even a new
    // folder made at the same path.
    void DossierDisparu();
    // The kernel's queue overflowed: some changes were lost, so only a whole
    // new reading of the folder tells it as it is.
    void EvenementsPerdus();
    // The kernel stopped following the folder, which still exists: its file
    // system was unmounted, or the watch was taken away. Nothing more is
    // told; Empechement() says why.
    void SuiviInterrompu();

private:
    // Reads every event the kernel holds; true when one is of concern.
    bool Lit();
    // Keeps what one event tells; false for an event of no concern.
    bool Note(const inotify_event& evenement, std::string_view nom);
    void Rassemble();
    void SuitParent();
    void Echoue(int erreur);
    void Arrete();

    const DossierOuvert& dossier_;
    int inotify_ = -1;
    int surveille_ = -1; // the folder's watch
    int parent_ = -1;    // its parent's: a folder held open tells nobody of its own deletion
    std::unique_ptr<QSocketNotifier> notifieur_;
    Horloge horloge_;
    QTimer reveil_;
    std::optional<Instant> debut_; // the first change of the burst not yet told
    Instant echeance_{};           // when that burst is told
    QString empechement_;

    std::set<std::string> changes_;
    std::set<std::string> reecrits_;
    bool perdus_ = false;
    bool deplace_ = false;
    bool aVerifier_ = false; // a folder went from the parent: perhaps this one
    bool disparu_ = false;
    bool oublie_ = false;  // the kernel dropped the folder's watch
    bool demonte_ = false; // as its file system went
};
