#include "PlusLarges.h"

#include "NomLisible.h"
#include "SurCoeurs.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <utility>

namespace {

// Below this many names one core measures them sooner than several start.
constexpr std::size_t ParCoeur = 20000;

using Largeur = std::pair<qreal, std::uint32_t>; // the advances' sum, and the name's id

// The widest of these, at most that many.
void GardeLesPlusLarges(std::vector<Largeur>& largeurs, std::size_t combien)
{
    if (largeurs.size() <= combien)
        return;
    std::nth_element(largeurs.begin(), largeurs.begin() + static_cast<std::ptrdiff_t>(combien), largeurs.end(),
                     std::greater<>());
    largeurs.resize(combien);
}

} // namespace

std::vector<int> PlusLarges(const NomsDossier& noms, const QFont& police, std::size_t combien)
{
    // The advances are asked of the face on this thread only, once: each
    // character below U+0250 as NomLisible writes it (an invisible one as its
    // escape), and for any other, or a byte that is not UTF-8, the widest
    // that its escape could be.
    const QFontMetricsF mesure(police);
    std::array<qreal, 0x250> latines{};
    for (char32_t point = 0; point < latines.size(); ++point)
        latines[point] = mesure.horizontalAdvance(NomLisible(QString::fromUcs4(&point, 1).toStdString()));
    qreal chiffre = 0;
    for (const char c : std::string_view("0123456789ABCDEF"))
        chiffre = std::max(chiffre, mesure.horizontalAdvance(QLatin1Char(c)));
    const qreal octetEchappe = mesure.horizontalAdvance(QStringLiteral("\\x")) + 2 * chiffre;
    const qreal autre = std::max(mesure.maxWidth(), mesure.horizontalAdvance(QStringLiteral("\\U")) + 8 * chiffre);

    // by id, front to back through the buffer, not row by row across it
    const std::size_t nombre = noms.NombreIds();
    const std::vector<bool> presents = noms.IdsPresents();
    const std::size_t coeurs = std::clamp<std::size_t>(nombre / ParCoeur, 1, Coeurs());
    std::vector<std::vector<Largeur>> parts(coeurs);
    SurCoeurs(coeurs, [&](std::size_t c) {
        std::vector<Largeur>& part = parts[c];
        for (std::size_t id = nombre * c / coeurs; id < nombre * (c + 1) / coeurs; ++id) {
            if (!presents[id])
                continue;
            std::string_view octets = noms.NomId(static_cast<std::uint32_t>(id));
            qreal largeur = 0;
            while (!octets.empty()) {
                const auto [longueur, point] = PointUtf8(octets);
                if (longueur == 0) {
                    largeur += octetEchappe;
                    octets.remove_prefix(1);
                    continue;
                }
                largeur += point < latines.size() ? latines[point] : autre;
                octets.remove_prefix(longueur);
            }
            part.emplace_back(largeur, static_cast<std::uint32_t>(id));
            if (part.size() >= 2 * combien + 1024)
                GardeLesPlusLarges(part, combien);
        }
        GardeLesPlusLarges(part, combien);
    });
    std::vector<Largeur> largeurs;
    for (const std::vector<Largeur>& part : parts)
        largeurs.insert(largeurs.end(), part.begin(), part.end());
    GardeLesPlusLarges(largeurs, combien);
    std::vector<std::uint32_t> ids;
    for (const auto& [largeur, id] : largeurs)
        ids.push_back(id);
    std::vector<int> rangs;
    for (const std::size_t rang : noms.RangsDes(ids))
        rangs.push_back(static_cast<int>(rang));
    return rangs;
}
