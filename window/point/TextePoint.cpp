#include "window/point/TextePoint.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

// The digits grouped by three from the right, a space between the groups.
void AjouteChiffres(std::string& texte, std::uint64_t nombre)
{
    std::array<char, 20> chiffres{};
    const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), nombre).ptr;
    const auto n = static_cast<std::size_t>(fin - chiffres.data());
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            texte += ' ';
        texte += chiffres[i];
    }
}

// Each text followed by its number, made in one buffer and turned into a
// QString once: a move over the picture makes one of these.
struct Morceau {
    std::string_view avant;
    std::uint64_t nombre;
};

QString Compose(std::initializer_list<Morceau> morceaux)
{
    std::string texte;
    texte.reserve(128);
    for (const Morceau& morceau : morceaux) {
        texte += morceau.avant;
        AjouteChiffres(texte, morceau.nombre);
    }
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

} // namespace

QString EnChiffres(std::uint64_t nombre)
{
    std::string texte;
    AjouteChiffres(texte, nombre);
    return QString::fromStdString(texte);
}

QString TexteDuPoint(const PointLu& point)
{
    // the file's bytes in file order, blue first; what is shown in the usual order, red first
    return Compose({{"x ", static_cast<std::uint64_t>(point.x)},
                    {", y ", static_cast<std::uint64_t>(point.y)},
                    {" — octets ", point.place.premier},
                    {" à ", point.place.dernier},
                    {" du fichier : B ", point.bleu},
                    {", V ", point.vert},
                    {", R ", point.rouge},
                    {" — affiché : R ", RougeDe(point.affiche)},
                    {", V ", VertDe(point.affiche)},
                    {", B ", BleuDe(point.affiche)}});
}

QString TexteCourtDuPoint(const PointLu& point)
{
    return Compose({{"x ", static_cast<std::uint64_t>(point.x)},
                    {", y ", static_cast<std::uint64_t>(point.y)},
                    {" : rouge ", RougeDe(point.affiche)},
                    {", vert ", VertDe(point.affiche)},
                    {", bleu ", BleuDe(point.affiche)}});
}
