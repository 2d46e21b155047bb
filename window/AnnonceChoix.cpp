#include "AnnonceChoix.h"

#include "AvisLecteur.h"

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

void AnnonceChoix::Annonce(const QString& taille, const QString& message)
{
    const QModelIndexList choisis = liste_.selectionModel()->selectedIndexes();
    if (choisis.isEmpty())
        return;
    const QModelIndex choisi = choisis.front();
    const bool focusSuit = courantBouge_ || choisi != courant_;
    courantBouge_ = false; // told for this choice
    QAbstractItemModel& modele = *liste_.model();
    // an entry left behind says nothing of a file it no longer stands for
    if (decrite_.isValid() && decrite_ != choisi)
        modele.setData(decrite_, QVariant(), Qt::AccessibleDescriptionRole);
    decrite_ = choisi;

    const QString description = Description(taille, message);
    if (choisi.data(Qt::AccessibleDescriptionRole).toString() == description)
        return; // nothing new to tell
    modele.setData(choisi, description, Qt::AccessibleDescriptionRole);
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(&liste_);
    QAccessibleInterface* entree = liste && liste->tableInterface()
                                       ? liste->tableInterface()->cellAt(choisi.row(), choisi.column())
                                       : nullptr;
    if (!entree)
        return;
    QAccessibleEvent changement(entree, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changement);
    if (!focusSuit)
        avis_->Dit(description);
}
