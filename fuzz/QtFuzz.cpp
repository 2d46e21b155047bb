// Draws arbitrary bytes twice, with the redraw pass and with Qt's own bitmap
// reader, and aborts where the two disagree on a picture both should read
// alike. Qt shares none of the pass's decisions, so a wrong acceptance, a
// wrong refusal or a misplaced point shows here even where the pass is
// consistent with itself.
//
// Input: the first three bytes are the other target's settings and are
// skipped, so that both targets start from one seed folder; the rest is the
// file. The pass runs with every channel shown and brightness 0.

#include "picture/LecteurMemoire.h"
#include "picture/Redessine.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

namespace {

// What both readers made of the current input, printed with a disagreement.
std::string Contexte;

[[noreturn]] void Ecart(const char* quoi, int x = -1, int y = -1)
{
    std::fprintf(stderr, "fuzz property broken: Qt and the pass disagree: %s (x %d, y %d)\n%s\n", quoi, x, y,
                 Contexte.c_str());
    std::abort();
}

struct SortieRetenue final : SortieTexte {
    std::optional<std::string> texte;
    void Affiche(std::string_view nouveau) override { texte = std::string(nouveau); }
};

// Every point the pass plots, kept to be compared with Qt's picture.
struct SurfaceRelevee {
    std::array<Couleur, CoteSurface * CoteSurface> points{};
    std::bitset<CoteSurface * CoteSurface> poses;

    void PosePoint(int x, int y, Couleur couleur)
    {
        if (x < 0 || y < 0 || x >= CoteSurface || y >= CoteSurface)
            Ecart("point outside the drawing area", x, y);
        const auto indice = static_cast<std::size_t>(y * CoteSurface + x);
        points[indice] = couleur;
        poses.set(indice);
    }
    bool Pose(int x, int y) const { return poses.test(static_cast<std::size_t>(y * CoteSurface + x)); }
    Couleur Point(int x, int y) const { return points[static_cast<std::size_t>(y * CoteSurface + x)]; }
};
static_assert(SurfaceDessin<SurfaceRelevee>);

std::uint32_t Champ(std::span<const std::uint8_t> fichier, std::size_t position, std::size_t largeur)
{
    std::uint32_t valeur = 0;
    for (std::size_t i = largeur; i-- > 0;)
        valeur = valeur << 8 | (position + i < fichier.size() ? fichier[position + i] : 0u);
    return valeur;
}

// The header fields that both readers take from the same bytes when the info
// header is 40 bytes or longer; absent fields read as 0.
struct Champs {
    std::uint32_t debutPixels, tailleInfo;
    std::int32_t largeur, hauteur;
    std::uint16_t plans, bits;
    std::uint32_t compression;

    explicit Champs(std::span<const std::uint8_t> f)
        : debutPixels(Champ(f, 10, 4)),
          tailleInfo(Champ(f, 14, 4)),
          largeur(static_cast<std::int32_t>(Champ(f, 18, 4))),
          hauteur(static_cast<std::int32_t>(Champ(f, 22, 4))),
          plans(static_cast<std::uint16_t>(Champ(f, 26, 2))),
          bits(static_cast<std::uint16_t>(Champ(f, 28, 2))),
          compression(Champ(f, 30, 4))
    {
    }

    std::size_t Pas() const
    {
        const auto w = static_cast<std::size_t>(largeur);
        return (3 * w + 3) / 4 * 4;
    }
};

// Where the pixel array begins for the pass: never inside the 54 bytes of
// the headers.
std::uint64_t Debut(const Champs& c)
{
    return std::max<std::uint64_t>(54, c.debutPixels);
}

bool TailleSensee(const Champs& c)
{
    return c.largeur >= 0 && c.largeur <= CoteMaximal && c.hauteur >= -CoteMaximal && c.hauteur <= CoteMaximal;
}

// The stored rows whose bytes, padding included, are all in the file.
int LignesLuesParQt(const Champs& c, std::size_t taille)
{
    if (!TailleSensee(c) || taille < Debut(c))
        return 0;
    // rows of no points are all in any file that reaches the pixel array
    const std::uint64_t lignes = c.Pas() == 0 ? std::uint64_t{CoteMaximal} : (taille - Debut(c)) / c.Pas();
    return static_cast<int>(std::min<std::uint64_t>(lignes, static_cast<std::uint64_t>(std::abs(c.hauteur))));
}

// The file ends before the last stored row's padding.
bool Coupe(const Champs& c, std::size_t taille)
{
    return TailleSensee(c) && LignesLuesParQt(c, taille) < std::abs(c.hauteur);
}

// Where the two readers differ on purpose. Each is a decision of this
// program that Qt does not share; a disagreement that none of them names
// is a fault. One more, a file cut short, is judged in Compare, where the
// rows each reader could take are known. A pixel offset below 54 needs none:
// behind a 40-byte info header both readers then start at byte 54.
const char* DifferenceVoulue(const Champs& c)
{
    // Qt keeps no picture with no points; the pass accepts a width or height
    // of 0, shows the size, and draws nothing
    if (c.largeur == 0 || c.hauteur == 0)
        return "empty picture";
    // the planes field is not looked at here; Qt refuses anything but 1
    if (c.plans != 1)
        return "planes other than 1";
    // the pass takes the info header's size as implied by the pixel offset
    // and reads its fields where a 40-byte header holds them; Qt knows four
    // sizes of 40 bytes or more and reads anything else as another layout
    if (c.tailleInfo != 40 && c.tailleInfo != 64 && c.tailleInfo != 108 && c.tailleInfo != 124)
        return "an info header size Qt does not know";
    // the pass reads the pixels from the offset given, or from byte 54 when
    // it points into the headers; Qt never starts before the end of its info
    // header, which a longer header puts past byte 54
    if (c.debutPixels < 14 + c.tailleInfo && c.tailleInfo > 40)
        return "a pixel offset inside a long info header";
    return nullptr;
}

QImage LuParQt(std::span<const std::uint8_t> fichier)
{
    const QByteArray octets = QByteArray::fromRawData(reinterpret_cast<const char*>(fichier.data()),
                                                      static_cast<qsizetype>(fichier.size()));
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, "bmp");
    // only the bitmap reader, never a guess at another format
    lecteur.setAutoDetectImageFormat(false);
    return lecteur.read();
}

void Compare(std::span<const std::uint8_t> fichier)
{
    const std::span<const std::byte> octets = std::as_bytes(fichier);
    const Reglages toutMontre{.rouge = true, .vert = true, .bleu = true, .luminosite = 0};
    SortieRetenue message, taille;
    SurfaceRelevee surface;
    LecteurMemoire lecteur(octets);
    const ResultatPasse resultat = Redessine(lecteur, toutMontre, message, taille, surface);

    const QImage qt = LuParQt(fichier);
    const Champs champs(fichier);
    Contexte = "file of " + std::to_string(fichier.size()) + " bytes: offset " + std::to_string(champs.debutPixels)
               + ", info header " + std::to_string(champs.tailleInfo) + ", " + std::to_string(champs.largeur) + " x "
               + std::to_string(champs.hauteur) + ", planes " + std::to_string(champs.plans) + ", bits "
               + std::to_string(champs.bits) + ", compression " + std::to_string(champs.compression) + "; pass result "
               + std::to_string(static_cast<int>(resultat)) + ", message \"" + message.texte.value_or("") + "\"; Qt "
               + (qt.isNull() ? std::string("refuses")
                              : std::to_string(qt.width()) + " x " + std::to_string(qt.height()));
    if (DifferenceVoulue(champs))
        return;

    const bool qtLitNotreGenre = !qt.isNull() && champs.tailleInfo >= 40 && champs.bits == 24 && champs.compression == 0
                                 && qt.width() <= CoteMaximal && qt.height() <= CoteMaximal;
    const bool passeDessine = resultat == ResultatPasse::Dessine || resultat == ResultatPasse::Incomplet;
    if (!qtLitNotreGenre && !passeDessine)
        return;
    if (Coupe(champs, fichier.size())) {
        // A file cut short: the pass keeps the whole rows the file holds and
        // says it is incomplete, even when its pixels would start past the
        // end; Qt may give up on it, or read what it can from elsewhere.
        if (!passeDessine && message.texte != Messages::Incomplet)
            Ecart("a file cut short is refused for another reason than its end");
        if (!passeDessine || qt.isNull())
            return;
    }
    if (!qtLitNotreGenre)
        Ecart(qt.isNull() ? "the pass drew a picture that Qt refuses"
                          : "the pass drew a picture of a kind Qt does not see");
    if (!passeDessine)
        Ecart("Qt reads a picture that the pass refuses");

    const int largeur = qt.width(), hauteur = qt.height();
    if (taille.texte != std::to_string(largeur) + " x " + std::to_string(hauteur))
        Ecart("the size shown differs from Qt's");
    // Qt reads whole stored rows, padding included, and leaves those it
    // could not read unset: only the rows it read are compared
    const int lues = LignesLuesParQt(champs, fichier.size());
    for (int rang = 0; rang < lues; ++rang) {
        const int y = champs.hauteur < 0 ? rang : hauteur - 1 - rang;
        for (int x = 0; x < largeur; ++x) {
            if (!surface.Pose(x, y))
                Ecart("a point of Qt's picture was not drawn", x, y);
            const QRgb p = qt.pixel(x, y);
            if (surface.Point(x, y)
                != Compose(static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                           static_cast<std::uint8_t>(qBlue(p))))
                Ecart("a point's colour differs from Qt's", x, y);
        }
    }
    // and nothing else: the pass draws at most the one row whose padding
    // the file lacks, which Qt leaves unread
    std::size_t dedans = 0;
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
            dedans += surface.Pose(x, y);
    if (dedans != surface.poses.count())
        Ecart("the pass drew points outside Qt's picture");
    if (surface.poses.count()
        > static_cast<std::size_t>(largeur) * static_cast<std::size_t>(std::min(lues + 1, hauteur)))
        Ecart("the pass drew rows that Qt could not read");
    if (resultat == ResultatPasse::Incomplet && lues == hauteur)
        Ecart("the pass reports incomplete a picture that Qt read whole");
}

void Silence(QtMsgType, const QMessageLogContext&, const QString&)
{
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Qt's reader warns about every broken file it meets
    qInstallMessageHandler(Silence);
    // no picture the pass can draw needs more; a larger one is only slow
    QImageReader::setAllocationLimit(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::span<const std::uint8_t> entree(donnees, taille);
    const std::span<const std::uint8_t> reste = entree.subspan(std::min<std::size_t>(3, taille));
    // the file alone in a buffer of exactly its size, so that a read past its
    // end is a read past the allocation
    const std::unique_ptr<std::uint8_t[]> copie(new std::uint8_t[reste.size()]);
    std::copy(reste.begin(), reste.end(), copie.get());
    Compare({copie.get(), reste.size()});
    return 0;
}
