// Runs the header check and the whole redraw pass over arbitrary bytes and
// aborts as soon as the pass does something that no file may make it do.
//
// Input: byte 0 picks the three captions, bytes 1-2 the brightness, the rest
// is the file. The pass runs over it in memory, a row at a time, then through
// the file reader, a point at a time. Every row the pass hands out is also
// turned by each row function this processor runs, whichever the pass
// chose, and compared with the plain reference's points.

#include "picture/ChargeFichier.h"
#include "picture/LecteurMemoire.h"
#include "picture/Redessine.h"
#include "picture/TransformeLigne.h"
#include "window/Interrupteurs.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

[[noreturn]] void Echec(const char* quoi, int x = -1, int y = -1)
{
    std::fprintf(stderr, "fuzz property broken: %s (x %d, y %d)\n", quoi, x, y);
    std::abort();
}

void Exige(bool vrai, const char* quoi)
{
    if (!vrai)
        Echec(quoi);
}

struct SortieComptee final : SortieTexte {
    std::vector<std::string> textes;
    void Affiche(std::string_view texte) override { textes.emplace_back(texte); }
};

// What a file's bytes say, read here apart from the pass so that its
// placement and colours can be checked point by point.
struct Attendu {
    std::span<const std::uint8_t> fichier;
    Entete entete;
    std::size_t debutPixels = 54;
    std::size_t pas = 0; // bytes per stored row, padding included
    bool montre[3] = {}; // red, green, blue
    int luminosite = 0;

    // The number of stored rows whose pixel bytes are all in the file.
    int LignesEntieres() const
    {
        const auto largeur = static_cast<std::size_t>(entete.largeur);
        int lignes = 0;
        while (lignes < entete.hauteur
               && debutPixels + static_cast<std::size_t>(lignes) * pas + 3 * largeur <= fichier.size())
            ++lignes;
        return lignes;
    }

    std::uint8_t Canal(std::uint8_t v, int canal) const
    {
        return static_cast<std::uint8_t>(std::clamp((montre[canal] ? v : 0) + luminosite, 0, 255));
    }

    // The stored colour of a point, shown through the settings; nothing
    // when the file ends before that pixel's three bytes.
    std::optional<Couleur> CouleurEn(int x, int y) const
    {
        const int rang = entete.hautEnPremier ? y : entete.hauteur - 1 - y;
        const std::size_t position = debutPixels + static_cast<std::size_t>(rang) * pas
                                     + 3 * static_cast<std::size_t>(x);
        if (position + 3 > fichier.size())
            return std::nullopt;
        const std::uint8_t* p = fichier.data() + position; // blue, green, red
        return Compose(Canal(p[2], 0), Canal(p[1], 1), Canal(p[0], 2));
    }
};

// Every row function that this processor runs but the reference, in both
// layouts, beside the plain reference in the same layout; built once a pass,
// with its settings.
class NoyauxCompares {
public:
    explicit NoyauxCompares(const Reglages& reglages)
    {
        const NoyauLigne& reference = NoyauxLigne().back();
        for (const Disposition& disposition : {DispositionRgb32, DispositionCouleur})
            for (const NoyauLigne& noyau : NoyauxLigne())
                if (&noyau != &reference && noyau.disponible())
                    paires_.push_back({.nom = noyau.nom,
                                       .reference = TransformeLigne(reglages, disposition, reference),
                                       .noyau = TransformeLigne(reglages, disposition, noyau)});
    }

    // The n pixels at bvr turned by each, against the reference; the row and
    // the points each alone in a buffer of exactly their size, so that a read
    // or a write past either is one past its allocation.
    void Compare(const std::uint8_t* bvr, std::size_t n, int y) const
    {
        const std::unique_ptr<std::uint8_t[]> rangee(new std::uint8_t[3 * n]);
        std::copy_n(bvr, 3 * n, rangee.get());
        std::vector<std::uint32_t> attendus(n);
        const std::unique_ptr<std::uint32_t[]> points(new std::uint32_t[n]);
        for (const Paire& paire : paires_) {
            paire.reference(rangee.get(), attendus.data(), n);
            paire.noyau(rangee.get(), points.get(), n);
            const auto ecart = std::mismatch(attendus.begin(), attendus.end(), points.get());
            if (ecart.first != attendus.end()) {
                std::fprintf(stderr, "row function %s, %zu points: ", paire.nom, n);
                Echec("a row function differs from the reference", static_cast<int>(ecart.first - attendus.begin()), y);
            }
        }
    }

private:
    struct Paire {
        const char* nom;
        TransformeLigne reference;
        TransformeLigne noyau;
    };
    std::vector<Paire> paires_;
};

// Checks every point as it is plotted, whether alone or in a row; rows come
// in the window's layout, so that the row functions' spreading is checked too.
struct SurfaceVerifiee {
    static constexpr Disposition DispositionPoints = DispositionRgb32;
    const Attendu& attendu;
    const NoyauxCompares& noyaux;
    std::bitset<CoteSurface * CoteSurface> poses;
    int nombre = 0;

    void PosePoint(int x, int y, Couleur couleur)
    {
        if (x < 0 || y < 0 || x >= CoteSurface || y >= CoteSurface)
            Echec("point outside the drawing area", x, y);
        if (attendu.entete.resultat != ResultatEntete::Accepte)
            Echec("point plotted for a refused file", x, y);
        if (x >= attendu.entete.largeur || y >= attendu.entete.hauteur)
            Echec("point outside the picture", x, y);
        const auto indice = static_cast<std::size_t>(y * CoteSurface + x);
        if (poses.test(indice))
            Echec("point plotted twice in one pass", x, y);
        poses.set(indice);
        const std::optional<Couleur> stockee = attendu.CouleurEn(x, y);
        if (!stockee)
            Echec("point plotted from a pixel the file does not hold", x, y);
        if (couleur != *stockee)
            Echec("colour differs from the stored pixel", x, y);
        ++nombre;
    }

    void PoseLigne(int y, const TransformeLigne& transforme, const std::uint8_t* bvr, int largeur)
    {
        if (largeur < 0 || largeur > CoteSurface)
            Echec("row wider than the drawing area", largeur, y);
        if (transforme.DispositionPoints() != DispositionPoints)
            Echec("row turned for another layout", largeur, y);
        noyaux.Compare(bvr, static_cast<std::size_t>(largeur), y);
        std::array<std::uint32_t, CoteSurface> points;
        transforme(bvr, points.data(), static_cast<std::size_t>(largeur));
        for (int x = 0; x < largeur; ++x) {
            const std::uint32_t point = points[static_cast<std::size_t>(x)];
            if ((point & 0xFF000000u) != DispositionPoints.fixe)
                Echec("point without the layout's own bits", x, y);
            PosePoint(x, y, DePoint(point, DispositionPoints));
        }
    }
};
static_assert(SurfaceLignes<SurfaceVerifiee>);

// The same checks for a surface that takes points only.
struct SurfacePointsVerifiee {
    SurfaceVerifiee verifiee;
    void PosePoint(int x, int y, Couleur couleur) { verifiee.PosePoint(x, y, couleur); }
};
static_assert(SurfaceDessin<SurfacePointsVerifiee> && !SurfaceLignes<SurfacePointsVerifiee>);

// Captions as a window could hold them: the one that shows the channel, the
// starting one, and two near misses that must suppress it.
std::string_view Legende(const Interrupteur& interrupteur, unsigned choix, bool& montre)
{
    static const std::string RougeCasse = "Enlever le Rouge", VertCasse = "enlever le vert",
                             BleuCasse = "Enlever le bleU";
    montre = choix == 0;
    switch (choix) {
    case 0: return interrupteur.montre;
    case 1: return interrupteur.cache;
    case 2:
        return &interrupteur == &Interrupteurs::Rouge  ? RougeCasse
               : &interrupteur == &Interrupteurs::Vert ? VertCasse
                                                       : BleuCasse;
    default: return interrupteur.montre.substr(0, interrupteur.montre.size() - 1);
    }
}

std::uint32_t PetitBoutiste32(std::span<const std::uint8_t> octets, std::size_t position)
{
    std::uint32_t valeur = 0;
    for (std::size_t i = 4; i-- > 0;)
        valeur = valeur << 8 | octets[position + i];
    return valeur;
}

// The bytes as a file on disk would hold them: one file in memory, rewritten
// for each input, opened by name as the window opens a picture.
std::filesystem::path FichierDe(std::span<const std::uint8_t> octets)
{
    static const int descripteur = ::memfd_create("bitmap", MFD_CLOEXEC);
    Exige(descripteur >= 0, "no file in memory");
    Exige(::ftruncate(descripteur, 0) == 0, "cannot empty the file in memory");
    for (std::size_t ecrits = 0; ecrits < octets.size();) {
        const ssize_t n = ::pwrite(descripteur, octets.data() + ecrits, octets.size() - ecrits,
                                   static_cast<off_t>(ecrits));
        Exige(n > 0, "cannot write the file in memory");
        ecrits += static_cast<std::size_t>(n);
    }
    return "/proc/self/fd/" + std::to_string(descripteur);
}

void Passe(std::span<const std::uint8_t> entree)
{
    const std::uint8_t choix = entree.empty() ? 0 : entree[0];
    const unsigned brut = (entree.size() > 1 ? entree[1] : 0u) | (entree.size() > 2 ? entree[2] : 0u) << 8;
    const std::span<const std::uint8_t> reste = entree.subspan(std::min<std::size_t>(3, entree.size()));

    // the file alone in a buffer of exactly its size, so that a read past its
    // end is a read past the allocation
    const std::size_t n = reste.size();
    const std::unique_ptr<std::uint8_t[]> copie(new std::uint8_t[n]);
    std::copy(reste.begin(), reste.end(), copie.get());
    const std::span<const std::uint8_t> fichier(copie.get(), n);
    const std::span<const std::byte> octets = std::as_bytes(fichier);

    Attendu attendu{.fichier = fichier};
    attendu.luminosite = static_cast<int>(brut % 511) - 255;
    const Reglages reglages = ReglagesDe(Legende(Interrupteurs::Rouge, choix & 3u, attendu.montre[0]),
                                         Legende(Interrupteurs::Vert, choix >> 2 & 3u, attendu.montre[1]),
                                         Legende(Interrupteurs::Bleu, choix >> 4 & 3u, attendu.montre[2]),
                                         attendu.luminosite);

    // the header check alone
    SortieComptee messageEntete, tailleEntete;
    {
        LecteurMemoire lecteur(octets);
        attendu.entete = VerifieEntete(lecteur, messageEntete, tailleEntete);
    }
    const Entete& entete = attendu.entete;
    const bool accepte = entete.resultat == ResultatEntete::Accepte;
    Exige(messageEntete.textes.size() == (accepte ? 0u : 1u), "one message for a refusal, none otherwise");
    Exige(tailleEntete.textes.size() <= 1, "size shown more than once");
    if (accepte) {
        Exige(n >= 54, "accepted a file shorter than its header");
        Exige(entete.largeur >= 0 && entete.largeur <= CoteMaximal, "width out of range");
        Exige(entete.hauteur >= 0 && entete.hauteur <= CoteMaximal, "height out of range");
        Exige(tailleEntete.textes.size() == 1
                  && tailleEntete.textes[0] == std::to_string(entete.largeur) + " x " + std::to_string(entete.hauteur),
              "size text differs from the accepted size");
        // the placement below takes the size from the bytes, not from the check
        const auto largeurStockee = static_cast<std::int32_t>(PetitBoutiste32(fichier, 18));
        const auto hauteurStockee = static_cast<std::int32_t>(PetitBoutiste32(fichier, 22));
        Exige(entete.largeur == largeurStockee, "accepted width differs from the stored one");
        Exige(entete.hauteur == std::abs(static_cast<std::int64_t>(hauteurStockee))
                  && entete.hautEnPremier == (hauteurStockee < 0),
              "accepted height or row order differs from the stored height");
        attendu.debutPixels = std::max<std::size_t>(54, PetitBoutiste32(fichier, 10));
        Exige(attendu.debutPixels <= n, "accepted a pixel offset past the end");
        const auto largeur = static_cast<std::size_t>(entete.largeur);
        attendu.pas = 3 * largeur + largeur % 4;
    }

    // the whole pass, over the same bytes
    SortieComptee message, taille;
    const NoyauxCompares noyaux(reglages);
    SurfaceVerifiee surface{.attendu = attendu, .noyaux = noyaux};
    ResultatPasse resultat{};
    {
        LecteurMemoire lecteur(octets);
        resultat = Redessine(lecteur, reglages, message, taille, surface);
    }
    Exige(message.textes.size() <= 1, "more than one message in one pass");
    Exige(taille.textes == tailleEntete.textes, "the pass showed another size than the check");

    // the same pass through the file reader, point by point, gives the same
    // picture and texts
    {
        SortieComptee messageFichier, tailleFichier;
        SurfacePointsVerifiee surfaceFichier{.verifiee = {.attendu = attendu, .noyaux = noyaux}};
        const ResultatPasse resultatFichier = ChargeFichier(FichierDe(fichier), reglages, messageFichier, tailleFichier,
                                                            surfaceFichier);
        Exige(resultatFichier == resultat && messageFichier.textes == message.textes
                  && tailleFichier.textes == taille.textes && surfaceFichier.verifiee.nombre == surface.nombre,
              "the file reader and the memory reader disagree");
    }

    if (!accepte) {
        Exige(resultat == ResultatPasse::Refuse, "a refused header did not end the pass");
        Exige(surface.nombre == 0, "a refusal plotted points");
        Exige(message.textes == messageEntete.textes, "the pass showed another refusal than the check");
        return;
    }
    const int lignes = attendu.LignesEntieres();
    Exige(surface.nombre == entete.largeur * lignes, "points plotted differ from width x whole rows");
    if (lignes == entete.hauteur) {
        Exige(resultat == ResultatPasse::Dessine, "a whole picture was not reported drawn");
        Exige(message.textes.empty(), "a whole picture showed a message");
    } else {
        Exige(resultat == ResultatPasse::Incomplet, "a cut pixel array was not reported incomplete");
        Exige(message.textes.size() == 1 && message.textes[0] == "Le fichier Bitmap est incomplet",
              "a cut pixel array did not say it is incomplete");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    Passe({donnees, taille});
    return 0;
}
