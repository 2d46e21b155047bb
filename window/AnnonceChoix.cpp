#include "AnnonceChoix.h"

#include <QAccessible>
#include <QListWidget>

namespace {

QString Description(const QString& taille, const QString& message)
{
    if (taille.isEmpty() || message.isEmpty())
        return taille + message;
    return taille + QStringLiteral(". ") + message;
}

} // namespace

void AnnonceChoix::Annonce(const QString& taille, const QString& message)
{
    const QList<QListWidgetItem*> choisis = liste_.selectedItems();
    if (choisis.isEmpty())
        return;
    QListWidgetItem* choisi = choisis.front();
    const int rang = liste_.row(choisi);
    const QModelIndex index = liste_.model()->index(rang, 0);
    // an entry left behind says nothing of a file it no longer stands for
    if (decrite_.isValid() && decrite_ != index)
        liste_.model()->setData(decrite_, QVariant(), Qt::AccessibleDescriptionRole);
    decrite_ = index;

    const QString description = Description(taille, message);
    if (choisi->data(Qt::AccessibleDescriptionRole).toString() == description)
        return; // nothing new to tell
    choisi->setData(Qt::AccessibleDescriptionRole, description);
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(&liste_);
    QAccessibleInterface* entree = liste && liste->tableInterface() ? liste->tableInterface()->cellAt(rang, 0)
                                                                    : nullptr;
    if (!entree)
        return;
    QAccessibleEvent changement(entree, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changement);
}
