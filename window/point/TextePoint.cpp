#include "window/point/TextePoint.h"

#include <array>
#include <charconv>
#include <string>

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

} // namespace

QString EnChiffres(std::uint64_t nombre)
{
    std::string texte;
    AjouteChiffres(texte, nombre);
    return QString::fromStdString(texte);
}

// Made in one buffer and turned into a QString once: a move over the
// picture makes one of these.
QString TexteDuPoint(const PointLu& point)
{
    std::string texte;
    texte.reserve(128);
    const auto ajoute = [&](std::string_view avant, std::uint64_t nombre) {
        texte += avant;
        AjouteChiffres(texte, nombre);
    };
    ajoute("x ", static_cast<std::uint64_t>(point.x));
    ajoute(", y ", static_cast<std::uint64_t>(point.y));
    // the file's bytes in file order, blue first; what is shown in the usual order, red first
    ajoute(" — octets ", point.place.premier);
    ajoute(" à ", point.place.dernier);
    ajoute(" du fichier : B ", point.bleu);
    ajoute(", V ", point.vert);
    ajoute(", R ", point.rouge);
    ajoute(" — affiché : R ", RougeDe(point.affiche));
    ajoute(", V ", VertDe(point.affiche));
    ajoute(", B ", BleuDe(point.affiche));
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

QString TexteCourtDuPoint(const PointLu& point)
{
    std::string texte;
    texte.reserve(64);
    const auto ajoute = [&](std::string_view avant, std::uint64_t nombre) {
        texte += avant;
        AjouteChiffres(texte, nombre);
    };
    ajoute("x ", static_cast<std::uint64_t>(point.x));
    ajoute(", y ", static_cast<std::uint64_t>(point.y));
    ajoute(" : rouge ", RougeDe(point.affiche));
    ajoute(", vert ", VertDe(point.affiche));
    ajoute(", bleu ", BleuDe(point.affiche));
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}
