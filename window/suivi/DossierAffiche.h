#pragma once

#include "dossier/SuiviDossier.h"
#include "picture/DossierOuvert.h"

#include <QObject>
#include <QShortcut>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ListeDossier;
class QWidget;
struct Destination;
struct DialoguesEnregistrement;

// What the folder shown asks of the window that lists it, and nothing else.
class FenetreDuDossier {
public:
    // The list of the folder's pictures.
    virtual ListeDossier& Liste() = 0;
    // The chosen file drawn again, as a new click on it, and told as such.
    virtual void RelitChoisi() = 0;
    // Nothing chosen any more: the area grey, the size empty, this message.
    virtual void Abandonne(const QString& message) = 0;
    // Told once, where nothing else on screen says it.
    virtual void Dit(const QString& texte) = 0;

protected:
    FenetreDuDossier() = default;
    ~FenetreDuDossier() = default;
    FenetreDuDossier(const FenetreDuDossier&) = default;
    FenetreDuDossier& operator=(const FenetreDuDossier&) = default;
};

// The folder whose pictures the window lists: held open from before the list
// is read, so that the files are opened in it by name wherever the folder is
// moved meanwhile; read again on F5, followed once asked to, and replaced by
// a drop on the window or by the folder or picture chosen in a dialog.
class DossierAffiche final : public QObject {
public:
    // That folder, for that window, which asks no more than `rappels` of it
    // and none of it before its list is made.
    DossierAffiche(const std::filesystem::path& chemin, QWidget& fenetre, FenetreDuDossier& rappels);
    ~DossierAffiche() override;
    DossierAffiche(const DossierAffiche&) = delete;
    DossierAffiche& operator=(const DossierAffiche&) = delete;

    // Where its files are opened by name; the same object once another folder is opened.
    const DossierOuvert& Dossier() const { return dossier_; }
    // The path it was opened from.
    const std::filesystem::path& Chemin() const { return chemin_; }

    // From now on the list follows its folder, and so does it the folder of
    // a drop. A folder that cannot be followed, or that the system stops
    // following, is said on standard error, and the window goes on as it
    // would without.
    void CommenceSuivi();

    // Another folder or picture chosen in that dialog, opened as a drop of
    // it would be; why it could not be is told by the dialogs.
    void OuvreDemande(const DialoguesEnregistrement& dialogues);

    // the message's text at start, and once another folder opened has left
    // nothing chosen
    static inline const QString Invite = QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits...");

private:
    // What the folder's changes do to the list and the chosen file, when it
    // is followed, on F5, and on a drop.
    void ActualiseEntrees(const std::vector<std::string>& noms);
    void RelitSiReecrit(const std::vector<std::string>& noms);
    void Relit();
    void LaisseSuivi();
    void Ouvre(const Destination& destination);
    // The window's drags and drops, watched here.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

    QWidget& fenetre_;
    FenetreDuDossier& rappels_;
    std::filesystem::path chemin_;
    DossierOuvert dossier_;
    bool suivre_ = false;
    std::unique_ptr<SuiviDossier> suivi_;
    QShortcut F5; // reads the folder again
};
