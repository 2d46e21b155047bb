#include "picture/ChargeFichier.h"
#include "tests/picture/DossierDuTest.h"
#include "tests/picture/Doublures.h"
#include "tests/picture/DroitsRestreints.h"
#include "tests/picture/FabriqueBmp.h"
#include "tests/picture/ToutMontre.h"
#include "tests/picture/TubeEnAttente.h"
#include "tests/picture/ZoneGardee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ChargeFichierTest : public testing::Test {
protected:
    void SetUp() override
    {
        dossier_ = DossierDuTest();
        ouvert_.emplace(dossier_);
        descripteurs_ = DescripteursOuverts();
    }
    void TearDown() override
    {
        EXPECT_EQ(DescripteursOuverts(), descripteurs_) << "a pass left a file open";
        fs::remove_all(dossier_);
    }

    std::string Chemin(const std::string& nom) const { return (dossier_ / nom).string(); }

    // By its name in the folder held open, as the window opens it.
    ResultatPasse Charge(const std::string& nom)
    {
        return ChargeFichier(Dossier(), nom, ToutMontre, message, taille, surface);
    }

    const DossierOuvert& Dossier() const { return *ouvert_; }

    SurfaceMemoire surface;
    SortieMemoire message;
    SortieMemoire taille;

private:
    fs::path dossier_;
    std::optional<DossierOuvert> ouvert_;
    int descripteurs_ = 0;
};

TEST_F(ChargeFichierTest, DrawsAFileFromDisk)
{
    const auto pixels = Bariole(77, 50);
    Ecrit(Chemin("carte -é.bmp"), FabriqueBmp({.largeur = 77, .hauteur = 50, .pixels = pixels}));

    EXPECT_EQ(Charge("carte -é.bmp"), ResultatPasse::Dessine);
    EXPECT_EQ(taille.Texte(), "77 x 50");
    EXPECT_EQ(surface.poses, 77 * 50);
    EXPECT_EQ(surface.Point(76, 0), pixels[76]);
    EXPECT_EQ(surface.Point(0, 49), pixels[49 * 77]);
}

TEST_F(ChargeFichierTest, WhatCannotBeReadAsAFileIsNotOpened)
{
    fs::create_directory(Chemin("dossier.bmp"));
    ASSERT_EQ(::mkfifo(Chemin("tube.bmp").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", Chemin("zero.bmp").c_str()), 0);

    for (const char* nom : {"absent.bmp", "dossier.bmp", "tube.bmp", "zero.bmp"}) {
        SCOPED_TRACE(nom);
        message.textes.clear();
        EXPECT_EQ(Charge(nom), ResultatPasse::Inaccessible);
        EXPECT_EQ(message.textes, std::vector<std::string>{"Impossible d'ouvrir le fichier"});
        EXPECT_EQ(surface.poses, 0);
    }
}

TEST_F(ChargeFichierTest, SkipsFarToAPixelArrayBeyondTheFirstBlock)
{
    const auto pixels = Bariole(9, 4);
    const std::uint32_t debut = 300'000;
    Ecrit(Chemin("loin.bmp"), FabriqueBmp({.largeur = 9, .hauteur = 4, .pixels = pixels, .debutPixels = debut}));
    EXPECT_EQ(Charge("loin.bmp"), ResultatPasse::Dessine);
    EXPECT_EQ(surface.Point(8, 3), pixels[35]);
}

TEST_F(ChargeFichierTest, PixelOffsetPastTheEndIsIncomplete)
{
    auto octets = FabriqueBmp({.largeur = 9, .hauteur = 4, .pixels = Bariole(9, 4)});
    octets[10] = std::byte{0xFF}; // pixels said to start at byte 255 + ...
    octets[12] = std::byte{0x7F};
    Ecrit(Chemin("trou.bmp"), octets);
    EXPECT_EQ(Charge("trou.bmp"), ResultatPasse::Refuse);
    EXPECT_EQ(message.Texte(), "Le fichier Bitmap est incomplet");
    EXPECT_EQ(surface.poses, 0);
}

TEST_F(ChargeFichierTest, RewrittenFileIsReadAnewEachPass)
{
    Ecrit(Chemin("change.bmp"), FabriqueBmp({.largeur = 3, .hauteur = 3, .pixels = Bariole(3, 3)}));
    Charge("change.bmp");
    const Couleur rouge = Compose(200, 0, 0);
    Ecrit(Chemin("change.bmp"), FabriqueBmp({.largeur = 1, .hauteur = 1, .pixels = {rouge}}));
    Charge("change.bmp");
    EXPECT_EQ(surface.Point(0, 0), rouge);
    EXPECT_EQ(surface.Point(2, 2), Bariole(3, 3)[8]);

    Ecrit(Chemin("change.bmp"), {});
    EXPECT_EQ(Charge("change.bmp"), ResultatPasse::Refuse);
    EXPECT_EQ(message.Texte(), "Ce n'est pas un fichier Bitmap");
}

TEST_F(ChargeFichierTest, EveryTruncationEndsWithTheFileClosed)
{
    const auto complet = FabriqueBmp({.largeur = 5, .hauteur = 3, .pixels = Bariole(5, 3)});
    for (std::size_t longueur = 0; longueur <= complet.size(); ++longueur) {
        SCOPED_TRACE(longueur);
        Ecrit(Chemin("coupe.bmp"), {complet.begin(), complet.begin() + static_cast<long>(longueur)});
        SurfaceMemoire vierge;
        const ResultatPasse resultat = ChargeFichier(Chemin("coupe.bmp"), ToutMontre, message, taille, vierge);
        // a row is whole once its 15 pixel bytes are in, padding or not
        const std::size_t lignesEntieres = longueur < 54 ? 0 : (longueur - 54 + 1) / 16;
        EXPECT_EQ(vierge.poses, static_cast<int>(std::min<std::size_t>(lignesEntieres, 3) * 5));
        EXPECT_EQ(resultat == ResultatPasse::Dessine, longueur >= complet.size() - 1);
    }
}

TEST_F(ChargeFichierTest, RowsAcrossTheReadBlocksAreWhole)
{
    // 250 rows of 752 bytes, right behind the header or far into the file:
    // some rows begin in one block read from the file and end in the next;
    // cut the file there and around it too
    const auto pixels = Bariole(250, 250);
    for (const std::uint32_t debut : {54u, 150'001u}) {
        const auto complet = FabriqueBmp({.largeur = 250, .hauteur = 250, .pixels = pixels, .debutPixels = debut});
        for (const std::size_t longueur :
             {complet.size(), std::size_t{65'535}, std::size_t{65'536}, std::size_t{66'227}, std::size_t{66'228},
              std::size_t{131'100}, std::size_t{196'607}, std::size_t{196'608}, std::size_t{196'623},
              std::size_t{197'632}, std::size_t{262'200}}) {
            if (longueur > complet.size())
                continue;
            SCOPED_TRACE(std::to_string(debut) + ", " + std::to_string(longueur));
            Ecrit(Chemin("grande.bmp"), {complet.begin(), complet.begin() + static_cast<long>(longueur)});
            SurfaceMemoire vierge;
            const ResultatPasse resultat = ChargeFichier(Chemin("grande.bmp"), ToutMontre, message, taille, vierge);
            // row k, drawn at y = 249 - k, is whole once its 750 pixel bytes are in
            const int lignes = longueur < debut ? 0 : std::min(250, static_cast<int>((longueur - debut + 2) / 752));
            EXPECT_EQ(resultat == ResultatPasse::Dessine, lignes == 250);
            EXPECT_EQ(vierge.poses, lignes * 250);
            for (int y = 249; y >= 250 - lignes; --y)
                for (int x = 0; x < 250; ++x)
                    ASSERT_EQ(vierge.Point(x, y), pixels[static_cast<std::size_t>(y * 250 + x)]) << x << ", " << y;
        }
    }
}

// A skip may end on the file's last byte, whether the reader has read
// nothing yet or the skip goes beyond the block it holds; one byte further
// is a file cut short, and nothing is read after it.
TEST_F(ChargeFichierTest, SkipEndsAtTheFilesLastByteAndNoFurther)
{
    struct Cas {
        const char* nom;
        std::size_t taille; // of the file
        std::size_t pris;   // taken first, which reads the first block
        std::size_t saut;   // then skipped
        bool reussi;
    };
    constexpr std::size_t Bloc = LecteurFichier::TailleBloc;
    const Cas table[] = {
        {"to the end, nothing read", 1000, 0, 1000, true},
        {"one past the end, nothing read", 1000, 0, 1001, false},
        {"to the end, within the block", 1000, 10, 990, true},
        {"to the end, beyond the block", Bloc + 500, 10, Bloc - 10 + 500, true},
        {"one past the end, beyond the block", Bloc + 500, 10, Bloc - 10 + 501, false},
    };
    for (const Cas& cas : table) {
        SCOPED_TRACE(cas.nom);
        Ecrit(Chemin("octets.bin"), std::vector<std::byte>(cas.taille, std::byte{'a'}));
        std::optional<LecteurFichier> lecteur = LecteurFichier::Ouvre(Chemin("octets.bin"));
        ASSERT_TRUE(lecteur);
        std::span<const std::byte> octets;
        if (cas.pris > 0) {
            ASSERT_TRUE(lecteur->Prend(cas.pris, octets));
        }
        EXPECT_EQ(lecteur->Saute(cas.saut), cas.reussi);
        EXPECT_FALSE(lecteur->Prend(1, octets)) << "a byte read past the file's end";
    }
}

// With the reader's buffer right before a page that may not be read, a file
// as long as one block ends on the buffer's last byte: a pass that reads one
// byte past its last row, or the reader one byte past what it holds, faults.
TEST_F(ChargeFichierTest, PassReadsNothingPastTheReadersBuffer)
{
    const ZoneGardee zone(LecteurFichier::TailleTampon, ZoneGardee::Garde::Apres);
    const auto tampon = zone.Contre(LecteurFichier::TailleTampon).first<LecteurFichier::TailleTampon>();
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(tampon.data()) % 64, 0u);
    constexpr auto Bloc = static_cast<std::uint32_t>(LecteurFichier::TailleBloc);

    // rows without padding, so that the last row's last byte is the file's;
    // the last case reads a second block, after a row split between the two
    // has been moved from the buffer's end to its front
    struct Cas {
        int largeur;
        std::uint32_t auDela; // bytes of the file past the first block
    };
    for (const Cas cas : {Cas{4, 0}, Cas{8, 0}, Cas{248, 0}, Cas{248, 100}}) {
        SCOPED_TRACE("width " + std::to_string(cas.largeur) + ", " + std::to_string(cas.auDela) + " past the block");
        constexpr int hauteur = 250;
        const auto pixels = Bariole(cas.largeur, hauteur);
        const auto octetsPixels = static_cast<std::uint32_t>(3 * cas.largeur * hauteur);
        const auto fichier = FabriqueBmp({.largeur = cas.largeur,
                                          .hauteur = hauteur,
                                          .pixels = pixels,
                                          .debutPixels = Bloc + cas.auDela - octetsPixels});
        ASSERT_EQ(fichier.size(), Bloc + cas.auDela);
        Ecrit(Chemin("pleine.bmp"), fichier);

        if (cas.auDela == 0) { // the file's last byte is indeed the buffer's
            std::optional<LecteurFichier> lecteur = LecteurFichier::Ouvre(Chemin("pleine.bmp"), tampon);
            std::span<const std::byte> premier, dernier;
            ASSERT_TRUE(lecteur && lecteur->Prend(1, premier) && lecteur->Saute(Bloc - 2)
                        && lecteur->Prend(1, dernier));
            ASSERT_EQ(dernier.data(), tampon.data() + tampon.size() - 1);
        }
        SurfaceLignesMemoire lignes;
        EXPECT_EQ(
            ChargeOuvert(LecteurFichier::Ouvre(Chemin("pleine.bmp"), tampon), ToutMontre, message, taille, lignes),
            ResultatPasse::Dessine);
        SurfaceMemoire points;
        EXPECT_EQ(
            ChargeOuvert(LecteurFichier::Ouvre(Chemin("pleine.bmp"), tampon), ToutMontre, message, taille, points),
            ResultatPasse::Dessine);
        for (int y = 0; y < hauteur; ++y)
            for (int x = 0; x < cas.largeur; ++x) {
                const Couleur attendue = pixels[static_cast<std::size_t>(y * cas.largeur + x)];
                ASSERT_EQ(points.Point(x, y), attendue) << x << ", " << y;
                ASSERT_EQ(lignes.points[static_cast<std::size_t>(y * CoteSurface + x)],
                          EnPoint(attendue, SurfaceLignesMemoire::DispositionPoints))
                    << x << ", " << y;
            }
    }
}

// Readers open at once each hold their own bytes, and one opened after
// another was closed hands out its own file's bytes and nothing past them.
TEST_F(ChargeFichierTest, ReadersOpenTogetherKeepTheirOwnBytes)
{
    const auto rempli = [](std::size_t n, char c) { return std::vector<std::byte>(n, std::byte(c)); };
    Ecrit(Chemin("a.bin"), rempli(200'000, 'a'));
    Ecrit(Chemin("b.bin"), rempli(1000, 'b'));
    Ecrit(Chemin("c.bin"), rempli(500, 'c'));
    const auto toutEn = [](std::span<const std::byte> octets, char c) {
        return std::all_of(octets.begin(), octets.end(), [c](std::byte o) { return o == std::byte(c); });
    };
    std::span<const std::byte> octets;
    std::optional<LecteurFichier> a = LecteurFichier::Ouvre(Chemin("a.bin"));
    std::optional<LecteurFichier> b = LecteurFichier::Ouvre(Chemin("b.bin"));
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->Prend(700, octets));
    EXPECT_TRUE(toutEn(octets, 'a'));
    ASSERT_TRUE(b->Prend(10, octets));
    EXPECT_TRUE(toutEn(octets, 'b'));
    a.reset();

    std::optional<LecteurFichier> c = LecteurFichier::Ouvre(Chemin("c.bin"));
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->Prend(500, octets));
    EXPECT_TRUE(toutEn(octets, 'c'));
    ASSERT_TRUE(b->Prend(990, octets));
    EXPECT_TRUE(toutEn(octets, 'b'));
    EXPECT_FALSE(c->Prend(1, octets));
    EXPECT_FALSE(b->Saute(1));
}

// A name that the list showed as a picture, put in the place of a named pipe
// by the time it is clicked: the pipe is not opened, so a program waiting
// to write into it stays waiting.
TEST_F(ChargeFichierTest, NamedPipeInTheNamesPlaceIsNeverOpened)
{
    for (const bool parUnLien : {false, true}) {
        SCOPED_TRACE(parUnLien ? "through a symbolic link" : "the pipe itself");
        Ecrit(Chemin("image.bmp"), FabriqueBmp({.largeur = 3, .hauteur = 2, .pixels = Bariole(3, 2)}));
        fs::remove(Chemin("image.bmp"));
        {
            TubeEnAttente tube(Chemin(parUnLien ? "tube" : "image.bmp"));
            ASSERT_TRUE(tube.Pret());
            if (parUnLien)
                fs::create_symlink("tube", Chemin("image.bmp"));
            message.textes.clear();
            EXPECT_EQ(Charge("image.bmp"), ResultatPasse::Inaccessible);
            EXPECT_EQ(message.textes, std::vector<std::string>{"Impossible d'ouvrir le fichier"});
            EXPECT_FALSE(tube.Ouvert());
        }
        fs::remove(Chemin("image.bmp"));
        fs::remove(Chemin("tube"));
    }
}

// What the name leads to is looked at first, and what is opened must be
// that same regular file: any other entry put in its place in between is
// refused, while the file itself, rewritten or not, is read.
TEST_F(ChargeFichierTest, EntryReplacedBetweenTheLookAndTheOpenIsRefused)
{
    struct Cas {
        const char* nom;
        std::function<void(const std::string&)> remplace;
        bool lu;
    };
    const auto autre = FabriqueBmp({.largeur = 1, .hauteur = 1, .pixels = {Compose(1, 2, 3)}});
    const Cas table[] = {
        {"left alone", [](const std::string&) {}, true},
        {"rewritten in place", [&](const std::string& c) { Ecrit(c, autre); }, true},
        {"another file renamed over it",
         [&](const std::string& c) {
             Ecrit(c + ".neuf", autre);
             fs::rename(c + ".neuf", c);
         },
         false},
        {"removed", [](const std::string& c) { fs::remove(c); }, false},
        {"a folder",
         [](const std::string& c) {
             fs::remove(c);
             fs::create_directory(c);
         },
         false},
        {"a named pipe",
         [](const std::string& c) {
             fs::remove(c);
             EXPECT_EQ(::mkfifo(c.c_str(), 0600), 0);
         },
         false},
        {"a link to a device",
         [](const std::string& c) {
             fs::remove(c);
             fs::create_symlink("/dev/zero", c);
         },
         false},
    };
    const auto pixels = Bariole(4, 3);
    for (const Cas& cas : table) {
        SCOPED_TRACE(cas.nom);
        const std::string chemin = Chemin("image.bmp");
        fs::remove_all(chemin);
        Ecrit(chemin, FabriqueBmp({.largeur = 4, .hauteur = 3, .pixels = pixels}));

        const auto examine = LecteurFichier::Examine(Dossier().Descripteur(), "image.bmp");
        ASSERT_TRUE(examine);
        cas.remplace(chemin);
        message.textes.clear();
        const ResultatPasse resultat = ChargeOuvert(
            LecteurFichier::OuvreSiInchange(Dossier().Descripteur(), "image.bmp", *examine), ToutMontre, message,
            taille, surface);
        EXPECT_EQ(resultat, cas.lu ? ResultatPasse::Dessine : ResultatPasse::Inaccessible);
        EXPECT_EQ(message.textes,
                  cas.lu ? std::vector<std::string>{} : std::vector<std::string>{"Impossible d'ouvrir le fichier"});
    }
    fs::remove_all(Chemin("image.bmp"));
}

// The type is asked through symbolic links, as the list shows them.
TEST_F(ChargeFichierTest, OnlyNamesLeadingToARegularFileAreLookedAtAsFiles)
{
    Ecrit(Chemin("image.bmp"), FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = Bariole(2, 2)}));
    fs::create_symlink("image.bmp", Chemin("lien.bmp"));
    fs::create_symlink("absente.bmp", Chemin("perdu.bmp"));
    fs::create_directory_symlink(".", Chemin("ici.bmp"));
    ASSERT_EQ(::mkfifo(Chemin("tube.bmp").c_str(), 0600), 0);
    const std::pair<const char*, bool> table[] = {
        {"image.bmp", true}, {"lien.bmp", true},  {"perdu.bmp", false},
        {"ici.bmp", false},  {"tube.bmp", false}, {"absente.bmp", false},
    };
    for (const auto& [nom, fichier] : table) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(LecteurFichier::Examine(Dossier().Descripteur(), nom).has_value(), fichier);
        EXPECT_EQ(Charge(nom), fichier ? ResultatPasse::Dessine : ResultatPasse::Inaccessible);
    }
    // only a bare name is looked for in the folder, never a path
    const std::string ici = fs::path(Chemin("image.bmp")).parent_path().filename().string();
    const std::string chemins[] = {Chemin("image.bmp"), "../" + ici + "/image.bmp", "ici.bmp/image.bmp", ""};
    for (const std::string& chemin : chemins) {
        SCOPED_TRACE(chemin);
        EXPECT_EQ(Charge(chemin), ResultatPasse::Inaccessible);
    }
}

TEST_F(ChargeFichierTest, FolderThatCannotBeOpenedOpensNoName)
{
    Ecrit(Chemin("image.bmp"), FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = Bariole(2, 2)}));
    const DossierOuvert absent(Chemin("absent"));
    const DossierOuvert fichier(Chemin("image.bmp"));
    for (const DossierOuvert* dossier : {&absent, &fichier}) {
        EXPECT_EQ(ChargeFichier(*dossier, "image.bmp", ToutMontre, message, taille, surface),
                  ResultatPasse::Inaccessible);
        EXPECT_EQ(surface.poses, 0);
    }
}

// What a user's folder can do to a file between the listing, or an earlier
// pass, and the next click on it.
TEST_F(ChargeFichierTest, FileChangedBetweenPassesEndsThePassAndTheNextFileDraws)
{
    struct Cas {
        const char* nom;
        std::function<int(const std::string&)> change; // a descriptor to close after the pass, or -1
        ResultatPasse resultat;
        std::string message;
        bool sansDroitsDeRoot = false; // root must not read past the mode
    };
    const std::string Inaccessible = "Impossible d'ouvrir le fichier";
    const Cas table[] = {
        {"deleted",
         [](const std::string& c) {
             fs::remove(c);
             return -1;
         },
         ResultatPasse::Inaccessible, Inaccessible},
        {"emptied",
         [](const std::string& c) {
             fs::resize_file(c, 0);
             return -1;
         },
         ResultatPasse::Refuse, "Ce n'est pas un fichier Bitmap"},
        {"cut inside its header",
         [](const std::string& c) {
             fs::resize_file(c, 30);
             return -1;
         },
         ResultatPasse::Refuse, "Le fichier Bitmap est incomplet"},
        {"replaced by a folder",
         [](const std::string& c) {
             fs::remove(c);
             fs::create_directory(c);
             return -1;
         },
         ResultatPasse::Inaccessible, Inaccessible},
        {"replaced by a named pipe, no writer",
         [](const std::string& c) {
             fs::remove(c);
             EXPECT_EQ(::mkfifo(c.c_str(), 0600), 0);
             return -1;
         },
         ResultatPasse::Inaccessible, Inaccessible},
        {"replaced by a pipe holding a bitmap, writer open",
         [](const std::string& c) {
             fs::remove(c);
             EXPECT_EQ(::mkfifo(c.c_str(), 0600), 0);
             const int ecrivain = ::open(c.c_str(), O_RDWR | O_NONBLOCK);
             const auto octets = FabriqueBmp({.largeur = 1, .hauteur = 1, .pixels = {0}});
             EXPECT_EQ(::write(ecrivain, octets.data(), octets.size()), static_cast<ssize_t>(octets.size()));
             return ecrivain;
         },
         ResultatPasse::Inaccessible, Inaccessible},
        {"made unreadable",
         [](const std::string& c) {
             fs::permissions(c, fs::perms::none);
             return -1;
         },
         ResultatPasse::Inaccessible, Inaccessible, true},
    };
    const auto avant = Bariole(4, 3);
    const auto suivante = Bariole(3, 2);
    Ecrit(Chemin("suivante.bmp"), FabriqueBmp({.largeur = 3, .hauteur = 2, .pixels = suivante}));

    for (const Cas& cas : table) {
        SCOPED_TRACE(cas.nom);
        const std::string chemin = Chemin("change.bmp");
        fs::remove_all(chemin);
        Ecrit(chemin, FabriqueBmp({.largeur = 4, .hauteur = 3, .pixels = avant}));
        SurfaceMemoire vierge;
        surface = vierge;
        message.textes.clear();
        ASSERT_EQ(Charge("change.bmp"), ResultatPasse::Dessine);
        const SurfaceMemoire dessinee = surface;

        const int ouvert = cas.change(chemin);
        {
            std::optional<LectureRestreinte> restreinte;
            if (cas.sansDroitsDeRoot)
                restreinte.emplace();
            if (restreinte && !restreinte->Active()) {
                std::cout << "[  SKIPPED ] " << cas.nom << ": this root cannot give up reading every file\n";
                continue;
            }
            EXPECT_EQ(Charge("change.bmp"), cas.resultat);
        }
        if (ouvert >= 0)
            ::close(ouvert);
        EXPECT_EQ(message.textes, std::vector<std::string>{cas.message});
        EXPECT_EQ(surface.poses, dessinee.poses) << "a refused file plotted points";
        EXPECT_EQ(surface.points, dessinee.points);

        // the window then clears the area and the texts, and the next click draws
        surface = vierge;
        message.textes.clear();
        EXPECT_EQ(Charge("suivante.bmp"), ResultatPasse::Dessine);
        EXPECT_TRUE(message.textes.empty());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(surface.Point(x, y), suivante[static_cast<std::size_t>(y * 3 + x)]);
        EXPECT_EQ(surface.poses, 6);
        std::error_code absent;
        fs::permissions(chemin, fs::perms::owner_all, fs::perm_options::add, absent);
    }
}

// Checks each point of a pass over a cut file as it is plotted: only the
// stored rows that were whole in the file, each pixel where it belongs.
struct SurfaceCoupee {
    const std::vector<Couleur>& pixels;
    int largeur;
    int premiereLigne; // the highest row whose pixels were all in the file
    int poses = 0;
    int fautes = 0;

    void PosePoint(int x, int y, Couleur couleur)
    {
        ++poses;
        if (x < 0 || x >= largeur || y < premiereLigne || y >= CoteSurface
            || pixels[static_cast<std::size_t>(y * largeur + x)] != couleur)
            ++fautes;
    }
};

TEST_F(ChargeFichierTest, FileCutAtEveryLengthShowsOnlyWholeRowsAndTheRightMessage)
{
    constexpr int largeur = 77, hauteur = 50;
    constexpr std::size_t pas = 3 * largeur + largeur % 4; // 231 bytes of pixels, 1 of padding
    const auto pixels = Bariole(largeur, hauteur);
    const auto complet = FabriqueBmp({.largeur = largeur, .hauteur = hauteur, .pixels = pixels});
    ASSERT_EQ(complet.size(), 54 + hauteur * pas);

    // at least 10,000 passes over real files, with the descriptors counted around them
    const int descripteurs = DescripteursOuverts();
    for (std::size_t longueur = 0; longueur <= complet.size(); ++longueur) {
        SCOPED_TRACE(longueur);
        Ecrit(Chemin("coupe.bmp"), {complet.begin(), complet.begin() + static_cast<long>(longueur)});
        const std::size_t octetsLigne = 3 * largeur; // a row is whole once these are in, padding or not
        const int lignes = longueur < 54 + octetsLigne
                               ? 0
                               : std::min(hauteur, static_cast<int>((longueur - 54 - octetsLigne) / pas) + 1);
        SurfaceCoupee coupee{.pixels = pixels, .largeur = largeur, .premiereLigne = hauteur - lignes};
        SortieMemoire messagePasse, taillePasse;
        const ResultatPasse resultat = ChargeFichier(Chemin("coupe.bmp"), ToutMontre, messagePasse, taillePasse,
                                                     coupee);

        const std::vector<std::string> attendu = longueur < 2
                                                     ? std::vector<std::string>{"Ce n'est pas un fichier Bitmap"}
                                                 : lignes == hauteur
                                                     ? std::vector<std::string>{}
                                                     : std::vector<std::string>{"Le fichier Bitmap est incomplet"};
        ASSERT_EQ(messagePasse.textes, attendu);
        ASSERT_EQ(taillePasse.textes,
                  longueur >= 26 ? std::vector<std::string>{"77 x 50"} : std::vector<std::string>{});
        ASSERT_EQ(resultat, longueur < 54       ? ResultatPasse::Refuse
                            : lignes == hauteur ? ResultatPasse::Dessine
                                                : ResultatPasse::Incomplet);
        ASSERT_EQ(coupee.poses, lignes * largeur);
        ASSERT_EQ(coupee.fautes, 0);
    }
    EXPECT_EQ(DescripteursOuverts(), descripteurs);
}

} // namespace
