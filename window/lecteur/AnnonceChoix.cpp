#include "window/lecteur/AnnonceChoix.h"

#include "window/lecteur/AvisLecteur.h"

#include <QAbstractItemView>
#include <QAccessible>

namespace {

QString Description(const QString& taille, const QString& message)
{
    if (taille.isEmpty() || message.isEmpty())
        return taille + message;
    return taille + QStringLiteral(". ") + message;
}

} // namespace

AnnonceChoix::AnnonceChoix(QAbstractItemView& liste) : liste_(liste), avis_(new AvisLecteur(liste.parentWidget()))
{
    // The keys choose an entry before the focus follows it; a click moves
    // the focus first, in the same event: either way the focus moves with
    // the choice, and Orca reads the entry.
    QObject::connect(liste_.selectionModel(), &QItemSelectionModel::currentChanged, avis_,
                     [this](const QModelIndex& courant) {
                         courant_ = courant;
                         courantBouge_ = true;
                         QMetaObject::invokeMethod(
                             avis_, [this] { courantBouge_ = false; }, Qt::QueuedConnection);
                     });
}

void AnnonceChoix::Decrit(const QString& taille, const QString& message)
{
    const QModelIndexList choisis = liste_.selectionModel()->selectedIndexes();
    passe_ = !choisis.isEmpty();
    if (!passe_)
        return;
    const QModelIndex choisi = choisis.front();
    const QString description = Description(taille, message);
    nouvelle_ = description != description_;
    description_ = description;
    // the list tells the focus on its entry only while it has the focus
    focusSuit_ = liste_.hasFocus() && (courantBouge_ || choisi != courant_);
    courantBouge_ = false; // told for this pass

    QAbstractItemModel& modele = *liste_.model();
    // an entry left behind says nothing of a file it no longer stands for
    if (decrite_.isValid() && decrite_ != choisi)
        modele.setData(decrite_, QVariant(), Qt::AccessibleDescriptionRole);
    decrite_ = choisi;
    if (choisi.data(Qt::AccessibleDescriptionRole).toString() == description)
        return; // the entry says it already
    modele.setData(choisi, description, Qt::AccessibleDescriptionRole);
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(&liste_);
    QAccessibleInterface* entree = liste && liste->tableInterface()
                                       ? liste->tableInterface()->cellAt(choisi.row(), choisi.column())
                                       : nullptr;
    if (!entree)
        return;
    QAccessibleEvent changement(entree, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changement);
}

void AnnonceChoix::Choix()
{
    if (passe_ && !focusSuit_)
        avis_->Dit(description_);
    passe_ = false;
}

void AnnonceChoix::Relecture()
{
    if (passe_ && nouvelle_ && !focusSuit_)
        avis_->Dit(description_);
    passe_ = false;
}

void AnnonceChoix::Reglage(const QString& fait)
{
    avis_->Dit(passe_ && nouvelle_ && !description_.isEmpty() ? fait + QStringLiteral(". ") + description_ : fait);
    passe_ = false;
}
