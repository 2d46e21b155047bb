// Lays open arbitrary bytes beside the header check and the whole pass over
// them, and aborts as soon as the description says anything that the check
// or the pass does not do: another refusal or none, another size, another
// field's bytes, other rows.
//
// Input: as the pass's own fuzzer takes it, so that both start from the
// same seeds: bytes 0-2 (its settings) are left aside, the rest is the file.

#include "picture/Anatomie.h"
#include "picture/LecteurMemoire.h"
#include "picture/Redessine.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Exige(bool vrai, const char* quoi)
{
    if (!vrai) {
        std::fprintf(stderr, "fuzz property broken: %s\n", quoi);
        std::abort();
    }
}

struct SortieComptee final : SortieTexte {
    std::vector<std::string> textes;
    void Affiche(std::string_view texte) override { textes.emplace_back(texte); }
};

struct SurfaceVide {
    void PosePoint(int /*x*/, int /*y*/, Couleur /*couleur*/) {}
};

void ExigeChampsDuFichier(const Anatomie& anatomie, std::span<const std::byte> fichier)
{
    std::size_t refuses = 0;
    std::size_t presents = 0;
    for (std::size_t rang = 0; rang < anatomie.champs.size(); ++rang) {
        const ChampDecrit& champ = anatomie.champs[rang];
        Exige(champ.regle == &ChampsEntete[rang], "fields out of file order");
        presents += champ.presents;
        for (std::size_t i = 0; i < champ.presents; ++i)
            Exige(std::byte{champ.octets[i]} == fichier[champ.Debut() + i], "a field's bytes are not the file's");
        Exige(champ.valeur.has_value() == (champ.presents == champ.Longueur()), "a value told of a field cut short");
        if (champ.verdict == Verdict::Refuse) {
            ++refuses;
            Exige(anatomie.champRefuse == rang && champ.refus == anatomie.resultat, "the refused field is not told");
        }
    }
    Exige(presents == std::min<std::size_t>(fichier.size(), TailleEntete), "the header's bytes not all told");
    Exige(refuses == (anatomie.champRefuse ? 1U : 0U), "more than one field refused");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::size_t reglage = std::min<std::size_t>(taille, 3);
    // a copy of exactly the file's length, so that a byte read past it is seen
    const std::vector<std::byte> fichier(reinterpret_cast<const std::byte*>(donnees) + reglage,
                                         reinterpret_cast<const std::byte*>(donnees) + taille);

    SortieComptee message, texteTaille, messagePasse, taillePasse;
    SurfaceVide surface;
    ResultatPasse resultat{};
    Entete entete{};
    {
        LecteurMemoire lecteur(fichier);
        entete = VerifieEntete(lecteur, message, texteTaille);
    }
    {
        LecteurMemoire lecteur(fichier);
        resultat = Redessine(lecteur, Reglages{}, messagePasse, taillePasse, surface);
    }

    const Anatomie anatomie = DecritOctets(fichier);
    ExigeChampsDuFichier(anatomie, fichier);
    Exige(anatomie.taille == fichier.size(), "another size of file");
    Exige(anatomie.resultat == entete.resultat, "another result than the check's");
    Exige((entete.resultat == ResultatEntete::Accepte) == !anatomie.champRefuse,
          "a refused field where the check accepts");
    // the first refused field gives exactly the check's message, and none when it accepts
    Exige(message.textes.size() == (anatomie.champRefuse ? 1U : 0U), "a refused field where the check accepts");
    if (anatomie.champRefuse)
        Exige(MessageDe(*anatomie.champs[*anatomie.champRefuse].refus) == message.textes.front(),
              "the refused field's message is not the check's");
    Exige(anatomie.texteTaille == (texteTaille.textes.empty() ? std::string() : texteTaille.textes.front()),
          "another size text than the check's");
    Exige(messagePasse.textes.size() <= 1, "more than one message");
    Exige(anatomie.message == (messagePasse.textes.empty() ? std::string() : messagePasse.textes.front()),
          "another message than the pass shows");
    Exige(anatomie.points.has_value() == (entete.resultat == ResultatEntete::Accepte),
          "points told of a refused header");
    if (anatomie.points) {
        const PointsDecrits& points = *anatomie.points;
        Exige(points.entete.largeur == entete.largeur && points.entete.hauteur == entete.hauteur
                  && points.entete.hautEnPremier == entete.hautEnPremier
                  && points.entete.debutPixels == entete.debutPixels,
              "another picture than the check's");
        Exige(points.rangeeCoupee.has_value() == (resultat == ResultatPasse::Incomplet),
              "rows whole where the pass ends short, or the reverse");
        Exige(points.rangeesEntieres <= points.entete.hauteur, "more whole rows than the height");
        if (points.rangeeCoupee)
            Exige(points.octetsDeRangeeCoupee < points.longueurPoints, "a cut row holding all its points");
    }

    // from the header's bytes alone and the file's size, as from a path
    const Anatomie entete54 = DecritOctets(
        std::span(fichier).first(std::min<std::size_t>(fichier.size(), TailleEntete)), fichier.size());
    Exige(entete54.message == anatomie.message && entete54.champRefuse == anatomie.champRefuse
              && entete54.texteTaille == anatomie.texteTaille
              && (!anatomie.points || entete54.points->rangeesEntieres == anatomie.points->rangeesEntieres),
          "the header's bytes and the size tell another file than its bytes");
    return 0;
}
