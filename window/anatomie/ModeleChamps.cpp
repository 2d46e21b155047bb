/*
 * Serves a plan's rows to a table view without copying them. Montre keeps only the plan's address,
 * so the plan must outlive its use here, and Montre must be called again after it changes. Each
 * call to data then picks the row by its index and answers according to the role: text, spoken
 * part, tint, weight or tooltip.
 */
#include "window/anatomie/ModeleChamps.h"

#include "window/anatomie/Teintes.h"

#include <QFont>

void ModeleChamps::Montre(const PlanFichier& plan)
{
    beginResetModel();
    plan_ = &plan;
    endResetModel();
}

int ModeleChamps::rowCount(const QModelIndex& parent) const
{
    // A cell has no children in a flat table, hence 0 under a valid parent; before the first
    // Montre there are no rows either.
    return parent.isValid() || plan_ == nullptr ? 0 : static_cast<int>(plan_->lignes.size());
}

int ModeleChamps::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Colonnes;
}

QVariant ModeleChamps::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || plan_ == nullptr)
        return {};
    const LigneChamp& ligne = plan_->lignes[static_cast<std::size_t>(index.row())];
    // An empty refus compares unequal to every row, so an accepted file has no row marked.
    const bool refus = plan_->refus == index.row();
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Octets:
            // Drops the first word, which the column's heading already says: « octets 28 à 29 »
            // becomes « 28 à 29 ». A part absent from the file has no range to show.
            return ligne.longueur == 0 ? QStringLiteral("—")
                                       : TexteOctets(ligne.debut, ligne.longueur).section(u' ', 1);
        case Champ: return ligne.champ;
        case Valeur: return ligne.valeur;
        case Attendu: return ligne.attendu;
        case Verdict: return refus ? QStringLiteral("✗ ") + ligne.verdict : ligne.verdict;
        default: return {};
        }
    case Qt::AccessibleTextRole: // the row's sentence, a part in each cell
        switch (index.column()) {
        case Octets: return TexteOctets(ligne.debut, ligne.longueur) + QLatin1Char(',');
        // The punctuation depends on what follows: a colon leads to the value, and a comma
        // replaces it when the value's cell will say nothing.
        case Champ: return ligne.champ + (ligne.valeur.isEmpty() ? QStringLiteral(",") : QStringLiteral(" :"));
        case Valeur: return ligne.valeur.isEmpty() ? QString() : ligne.valeur + QLatin1Char(',');
        case Attendu: return ligne.attendu.isEmpty() ? QString() : QStringLiteral("il en faut %1,").arg(ligne.attendu);
        case Verdict: return ligne.verdict;
        default: return {};
        }
    case Qt::BackgroundRole: return Teinte(*plan_, index.row());
    case Qt::ForegroundRole: return QColor(Qt::black); // on the light tint, whatever the theme
    case Qt::FontRole:
        if (refus) {
            QFont grasse;
            grasse.setBold(true);
            return grasse;
        }
        return {};
    case Qt::ToolTipRole: return PhraseLigne(ligne);
    default: return {};
    }
}

QVariant ModeleChamps::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Octets: return QStringLiteral("Octets");
    case Champ: return QStringLiteral("Champ");
    case Valeur: return QStringLiteral("Valeur");
    case Attendu: return QStringLiteral("Attendu");
    case Verdict: return QStringLiteral("Verdict");
    default: return {};
    }
}
