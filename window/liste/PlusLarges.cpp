#include "window/liste/PlusLarges.h"

#include "dossier/NomLisible.h"
#include "dossier/SurCoeurs.h"

#include <QFontMetricsF>

#include <algorithm>
#include <functional>

namespace {

// Below this many names one core measures them sooner than several start.
constexpr std::size_t ParCoeur = 20000;

using LargeurId = std::pair<qreal, std::uint32_t>; // the advances' sum, and the name's id

// The widest of these, at most that many.
void GardeLesPlusLarges(std::vector<LargeurId>& largeurs, std::size_t combien)
{
    if (largeurs.size() <= combien)
        return;
    std::nth_element(largeurs.begin(), largeurs.begin() + static_cast<std::ptrdiff_t>(combien), largeurs.end(),
                     std::greater<>());
    largeurs.resize(combien);
}

} // namespace

AvancesNoms::AvancesNoms(const QFont& police)
{
    // The advances are asked of the face on this thread only, once: each
    // character below U+0250 as NomLisible writes it (an invisible one as its
    // escape), and for any other, or a byte that is not UTF-8, the widest
    // that its escape could be.
    const QFontMetricsF mesure(police);
    for (char32_t point = 0; point < latines_.size(); ++point)
        latines_[point] = mesure.horizontalAdvance(NomLisible(QString::fromUcs4(&point, 1).toStdString()));
    qreal chiffre = 0;
    for (const char c : std::string_view("0123456789ABCDEF"))
        chiffre = std::max(chiffre, mesure.horizontalAdvance(QLatin1Char(c)));
    octetEchappe_ = mesure.horizontalAdvance(QStringLiteral("\\x")) + 2 * chiffre;
    autre_ = std::max(mesure.maxWidth(), mesure.horizontalAdvance(QStringLiteral("\\U")) + 8 * chiffre);
}

qreal AvancesNoms::Largeur(std::string_view octets) const
{
    qreal largeur = 0;
    while (!octets.empty()) {
        const auto [longueur, point] = PointUtf8(octets);
        if (longueur == 0) {
            largeur += octetEchappe_;
            octets.remove_prefix(1);
            continue;
        }
        largeur += point < latines_.size() ? latines_[point] : autre_;
        octets.remove_prefix(longueur);
    }
    return largeur;
}

PlusLarges::PlusLarges(const NomsDossier& noms, const QFont& police, std::size_t combien)
    : avances_(police), combien_(combien), tous_(noms.Nombre() <= combien)
{
    // by id, front to back through the buffer, not row by row across it
    const std::size_t nombre = noms.NombreIds();
    const std::vector<bool> presents = noms.IdsPresents();
    const std::size_t coeurs = std::clamp<std::size_t>(nombre / ParCoeur, 1, Coeurs());
    std::vector<std::vector<LargeurId>> parts(coeurs);
    SurCoeurs(coeurs, [&](std::size_t c) {
        std::vector<LargeurId>& part = parts[c];
        for (std::size_t id = nombre * c / coeurs; id < nombre * (c + 1) / coeurs; ++id) {
            if (!presents[id])
                continue;
            part.emplace_back(avances_.Largeur(noms.NomId(static_cast<std::uint32_t>(id))),
                              static_cast<std::uint32_t>(id));
            if (part.size() >= 2 * combien + 1024)
                GardeLesPlusLarges(part, combien);
        }
        GardeLesPlusLarges(part, combien);
    });
    std::vector<LargeurId> largeurs;
    for (const std::vector<LargeurId>& part : parts)
        largeurs.insert(largeurs.end(), part.begin(), part.end());
    GardeLesPlusLarges(largeurs, combien);
    std::sort(largeurs.begin(), largeurs.end(), std::greater<>());
    for (const auto& [largeur, id] : largeurs)
        largeurs_.emplace_back(largeur, std::string(noms.NomId(id)));
}

bool PlusLarges::Vient(std::string_view nom)
{
    const qreal largeur = avances_.Largeur(nom);
    // one narrower than all of them may be narrower than others not kept
    if (!tous_ && (largeurs_.empty() || largeur < largeurs_.back().first))
        return false;
    const auto place = std::find_if(largeurs_.begin(), largeurs_.end(),
                                    [&](const Largeur& autre) { return autre.first < largeur; });
    largeurs_.emplace(place, largeur, std::string(nom));
    if (largeurs_.size() > combien_) {
        largeurs_.pop_back();
        tous_ = false;
    }
    return true;
}

bool PlusLarges::Part(std::string_view nom)
{
    const auto place = std::find_if(largeurs_.begin(), largeurs_.end(),
                                    [&](const Largeur& largeur) { return largeur.second == nom; });
    if (place == largeurs_.end())
        return false;
    largeurs_.erase(place);
    return true;
}

std::vector<std::string> PlusLarges::Noms() const
{
    std::vector<std::string> noms;
    noms.reserve(largeurs_.size());
    for (const auto& [largeur, nom] : largeurs_)
        noms.push_back(nom);
    return noms;
}
