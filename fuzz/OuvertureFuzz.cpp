// Opens arbitrary bytes as the window opens the file chosen in its list: by
// its bare name in the folder held open, the reader keeping its bytes for
// the point's text. Then asks for every point of the picture and aborts
// where a point told is not the point drawn, where its place or its bytes
// are not the file's, or where a point drawn is not told. The file is then
// written over: the points still tell what was drawn, until the next pass,
// which draws the new bytes with the same kept reader's buffer.
//
// Input: byte 0 picks the three switches (a channel shows when its two bits
// are 0, as with the other targets' captions), bytes 1-2 the brightness,
// the rest is the file.

#include "picture/ChargeFichier.h"
#include "picture/DossierOuvert.h"
#include "picture/ImageLue.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void Echec(const char* quoi, int x = -1, int y = -1)
{
    std::fprintf(stderr, "fuzz property broken: %s (x %d, y %d)\n", quoi, x, y);
    std::abort();
}

void Exige(bool vrai, const char* quoi, int x = -1, int y = -1)
{
    if (!vrai)
        Echec(quoi, x, y);
}

struct SortieMuette final : SortieTexte {
    void Affiche(std::string_view) override {}
};

// Every point the pass plots, in the window's layout, through the row
// function chosen for this processor as the window's image takes rows.
struct SurfaceRelevee {
    static constexpr Disposition DispositionPoints = DispositionRgb32;
    std::array<Couleur, CoteSurface * CoteSurface> points{};
    std::bitset<CoteSurface * CoteSurface> poses;

    void PosePoint(int x, int y, Couleur couleur)
    {
        Exige(x >= 0 && y >= 0 && x < CoteSurface && y < CoteSurface, "point outside the drawing area", x, y);
        const auto indice = static_cast<std::size_t>(y * CoteSurface + x);
        points[indice] = couleur;
        poses.set(indice);
    }
    void PoseLigne(int y, const TransformeLigne& transforme, const std::uint8_t* bvr, int largeur)
    {
        std::array<std::uint32_t, CoteSurface> rangee;
        transforme(bvr, rangee.data(), static_cast<std::size_t>(largeur));
        for (int x = 0; x < largeur; ++x)
            PosePoint(x, y, DePoint(rangee[static_cast<std::size_t>(x)], DispositionPoints));
    }
    bool Pose(int x, int y) const { return poses.test(static_cast<std::size_t>(y * CoteSurface + x)); }
    Couleur Point(int x, int y) const { return points[static_cast<std::size_t>(y * CoteSurface + x)]; }
};
static_assert(SurfaceLignes<SurfaceRelevee>);

// The settings as a window's switches and slider can hold them.
struct Choix {
    std::array<bool, 3> montre; // red, green, blue
    int luminosite;

    Reglages EnReglages() const
    {
        return {.rouge = montre[0], .vert = montre[1], .bleu = montre[2], .luminosite = luminosite};
    }

    std::uint8_t Canal(std::uint8_t v, std::size_t canal) const
    {
        return static_cast<std::uint8_t>(std::clamp((montre[canal] ? v : 0) + luminosite, 0, 255));
    }
};

std::uint32_t PetitBoutiste32(std::span<const std::uint8_t> octets, std::size_t position)
{
    std::uint32_t valeur = 0;
    for (std::size_t i = 4; i-- > 0;)
        valeur = valeur << 8 | (position + i < octets.size() ? octets[position + i] : 0u);
    return valeur;
}

// A folder of its own, held open as the window holds the folder it lists,
// and the one file in it that each input is written to.
class DossierEssai {
public:
    DossierEssai() : chemin_(Cree()), dossier_(chemin_) {}
    ~DossierEssai()
    {
        std::error_code ignore;
        std::filesystem::remove_all(chemin_, ignore);
    }

    const DossierOuvert& Dossier() const { return dossier_; }
    static constexpr const char* Nom = "image.bmp";

    void Ecrit(std::span<const std::uint8_t> octets) const
    {
        const int descripteur = ::openat(dossier_.Descripteur(), Nom, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        Exige(descripteur >= 0, "cannot write the file in the folder");
        for (std::size_t ecrits = 0; ecrits < octets.size();) {
            const ssize_t n = ::write(descripteur, octets.data() + ecrits, octets.size() - ecrits);
            Exige(n > 0, "cannot write the file in the folder");
            ecrits += static_cast<std::size_t>(n);
        }
        ::close(descripteur);
    }

private:
    static std::filesystem::path Cree()
    {
        std::string modele = (std::filesystem::temp_directory_path() / "dessin-fuzz-XXXXXX").string();
        Exige(::mkdtemp(modele.data()) != nullptr, "cannot make a folder");
        return modele;
    }

    std::filesystem::path chemin_;
    DossierOuvert dossier_;
};

// Every point that the pass drew from `fichier`, as `lue` tells it: the
// same point, its three bytes at their place in the file, the colour drawn;
// and no point told that was not drawn.
void VerifiePoints(const ImageLue& lue, const SurfaceRelevee& surface, std::span<const std::uint8_t> fichier,
                   const Choix& choix)
{
    if (lue.Largeur() == 0 && lue.Hauteur() == 0) {
        Exige(surface.poses.none(), "points drawn and none kept");
        return;
    }
    const auto largeur = static_cast<std::int32_t>(PetitBoutiste32(fichier, 18));
    const auto hauteurStockee = static_cast<std::int32_t>(PetitBoutiste32(fichier, 22));
    const int hauteur = std::abs(hauteurStockee);
    Exige(lue.Largeur() == largeur && lue.Hauteur() == hauteur, "kept size differs from the stored one");
    const std::uint64_t debut = std::max<std::uint32_t>(54, PetitBoutiste32(fichier, 10));
    const std::uint64_t pas = 3 * static_cast<std::uint64_t>(largeur) + static_cast<std::uint64_t>(largeur % 4);
    std::size_t dits = 0;
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x) {
            const std::optional<PointLu> point = lue.Point(x, y);
            Exige(point.has_value() == surface.Pose(x, y),
                  point ? "a point told that was not drawn" : "a point drawn that is not told", x, y);
            if (!point)
                continue;
            ++dits;
            Exige(point->x == x && point->y == y, "told another point", x, y);
            const int rang = hauteurStockee < 0 ? y : hauteur - 1 - y;
            const std::uint64_t premier = debut + static_cast<std::uint64_t>(rang) * pas
                                          + 3 * static_cast<std::uint64_t>(x);
            Exige(point->place.premier == premier && point->place.dernier == premier + 2, "told another place", x, y);
            Exige(premier + 3 <= fichier.size(), "told a place past the file's end", x, y);
            const std::uint8_t* bvr = fichier.data() + premier;
            Exige(point->bleu == bvr[0] && point->vert == bvr[1] && point->rouge == bvr[2],
                  "told other bytes than the file's", x, y);
            Exige(point->affiche == surface.Point(x, y), "told another colour than the one drawn", x, y);
            Exige(point->affiche == Compose(choix.Canal(bvr[2], 0), choix.Canal(bvr[1], 1), choix.Canal(bvr[0], 2)),
                  "told a colour that the settings do not make of its bytes", x, y);
        }
    Exige(dits == surface.poses.count(), "points drawn outside the picture");
    Exige(!lue.Point(largeur, 0) && !lue.Point(0, hauteur) && !lue.Point(-1, 0) && !lue.Point(0, -1),
          "a point told outside the picture");
}

// One pass as the window's Charge runs it.
ResultatPasse Passe(const DossierEssai& essai, const Choix& choix, ImageLue& lue, SurfaceRelevee& surface)
{
    SortieMuette message, taille;
    return ChargeFichier(essai.Dossier(), DossierEssai::Nom, choix.EnReglages(), message, taille, surface, lue);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    static const DossierEssai essai;
    const std::span<const std::uint8_t> entree(donnees, taille);
    const unsigned legendes = entree.empty() ? 0u : entree[0];
    const unsigned brut = (taille > 1 ? entree[1] : 0u) | (taille > 2 ? entree[2] : 0u) << 8;
    const Choix choix{.montre = {(legendes & 3u) == 0, (legendes >> 2 & 3u) == 0, (legendes >> 4 & 3u) == 0},
                      .luminosite = static_cast<int>(brut % 511) - 255};
    const std::span<const std::uint8_t> reste = entree.subspan(std::min<std::size_t>(3, taille));
    const std::vector<std::uint8_t> fichier(reste.begin(), reste.end());

    ImageLue lue;
    SurfaceRelevee surface;
    essai.Ecrit(fichier);
    const ResultatPasse resultat = Passe(essai, choix, lue, surface);

    // the file written over on disk at once: what is drawn is still told,
    // from the bytes that the pass read
    std::vector<std::uint8_t> autre(fichier);
    for (std::uint8_t& octet : autre)
        octet = static_cast<std::uint8_t>(~octet);
    essai.Ecrit(autre);
    VerifiePoints(lue, surface, fichier, choix);

    // the next pass, over the same file again, in the buffer the last one kept
    essai.Ecrit(fichier);
    SurfaceRelevee encore;
    Exige(Passe(essai, choix, lue, encore) == resultat && encore.poses == surface.poses
              && encore.points == surface.points,
          "a second pass over the same bytes draws otherwise");
    VerifiePoints(lue, encore, fichier, choix);
    return 0;
}
