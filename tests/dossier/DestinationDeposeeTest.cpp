// Which drops are taken and what they name, on a real temporary tree.

#include "dossier/DestinationDeposee.h"
#include "tests/picture/Arbre.h"
#include "tests/picture/DroitsRestreints.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tree that the drops name.
class Depot : public Arbre {
public:
    Depot() : Arbre("depot")
    {
        // Two bytes are enough: the rows expect an answer from the name and place of a file, not
        // from a picture that can be decoded.
        const std::byte debut[] = {std::byte{'B'}, std::byte{'M'}};
        for (const char* nom :
             {"images/photo.bmp", "images/notes.txt", "images/nom\xff.bmp", "images/été 1.bmp", "verrou/photo.bmp"})
            Pose(nom, debut);
        // Comes after the files are in place, since an ordinary user could not create any there
        // once the folder is restricted.
        Restreint("verrou", fs::perms::owner_exec); // its files can be named, not listed
    }

    // "@" stands for the root's own address.
    QUrl Adresse(const std::string& modele) const
    {
        // Replaces the first "@" alone, so "@/images/nom%FF.bmp" becomes the root's file address
        // followed by /images/nom%FF.bmp. The root is escaped here, but the rest of the model must
        // come already escaped. A model without "@" passes unchanged.
        std::string adresse = modele;
        if (const auto place = adresse.find('@'); place != std::string::npos)
            adresse.replace(place, 1,
                            QUrl::fromLocalFile(QString::fromStdString(Racine().string())).toEncoded().toStdString());
        // Parsed as an encoded address, so %FF stays an escape instead of becoming text, which
        // could not hold that byte.
        return QUrl::fromEncoded(QByteArray::fromStdString(adresse));
    }
};

// A null dossier expects a refusal, and nom is then not compared. With a folder set, an empty nom
// expects that no entry is named.
struct Cas {
    const char* titre;
    std::vector<std::string> adresses; // none: a drop of plain text
    const char* dossier;               // from the root; none: refused
    std::optional<std::string> nom{};
};

void Verifie(const Cas& cas, const Depot& arbre)
{
    SCOPED_TRACE(cas.titre);
    QMimeData donnees;
    if (cas.adresses.empty()) {
        // The text is the path of a picture that the tree holds, so the refusal must come from the
        // lack of an address and not from a missing file.
        donnees.setText(QStringLiteral("images/photo.bmp"));
    } else {
        QList<QUrl> adresses;
        for (const std::string& adresse : cas.adresses)
            adresses.push_back(arbre.Adresse(adresse));
        donnees.setUrls(adresses);
    }
    const std::optional<Destination> destination = DestinationDeposee(donnees);
    // ASSERT and not EXPECT: past this check a destination implies a dossier that is not null,
    // which the path below needs. It returns from this function alone, so the next rows still run.
    ASSERT_EQ(destination.has_value(), cas.dossier != nullptr)
        << (destination ? "taken, where it is to be refused" : "refused, where it is to be taken");
    if (!destination)
        return;
    std::error_code erreur;
    // Compares the folders on disk, so a trailing slash or another spelling does not count; a
    // missing one gives false, not an exception.
    EXPECT_TRUE(fs::equivalent(destination->dossier, arbre.Racine() / cas.dossier, erreur)) << destination->dossier;
    EXPECT_EQ(destination->nom, cas.nom);
}

} // namespace

TEST(DestinationDeposee, ChaqueDepot)
{
    const Depot arbre;
    // Pasted unescaped after a scheme or a host, unlike what "@" gives, so the root's path must
    // hold no character that an address has to escape.
    const std::string racine = arbre.Racine().string();
    // The first address alone decides: a remote one refuses the drop even with a good local one
    // behind it. A taken address has the file scheme, no host or localhost, in capitals or not,
    // and an absolute path that exists. In the escaped name %C3%A9 is é in UTF-8 and %20 a space,
    // so the entry expected is "été 1.bmp".
    const std::vector<Cas> cas{
        {"a picture: its folder, then its entry", {"@/images/photo.bmp"}, "images", "photo.bmp"},
        {"a folder", {"@/images"}, "images"},
        {"a folder with a slash", {"@/images/"}, "images"},
        {"a file the list does not show: its folder, nothing chosen there",
         {"@/images/notes.txt"},
         "images",
         "notes.txt"},
        {"escaped accents and spaces", {"@/images/%C3%A9t%C3%A9%201.bmp"}, "images", "été 1.bmp"},
        {"a name that is not UTF-8 keeps its bytes", {"@/images/nom%FF.bmp"}, "images", "nom\xff.bmp"},
        {"this machine by its name", {"file://localhost" + racine + "/images"}, "images"},
        {"of two, the first", {"@/images/photo.bmp", "@"}, "images", "photo.bmp"},
        {"of two, the first even when the second is a folder", {"@/images", "@/images/photo.bmp"}, "images"},
        {"file: with no slashes", {"file:" + racine + "/images/photo.bmp"}, "images", "photo.bmp"},
        {"the scheme and this machine's name in capitals",
         {"FILE://LOCALHOST" + racine + "/images/photo.bmp"},
         "images",
         "photo.bmp"},
        // refused: nothing to take, as the drag shows no drop
        {"a remote address", {"https://exemple.fr/photo.bmp"}, nullptr},
        // other schemes, even when their path is one of this machine's
        {"the trash", {"trash:" + racine + "/images/photo.bmp"}, nullptr},
        {"the trash, with slashes", {"trash://" + racine + "/images/photo.bmp"}, nullptr},
        {"a share", {"smb://serveur" + racine + "/images/photo.bmp"}, nullptr},
        {"sftp to this machine", {"sftp://localhost" + racine + "/images/photo.bmp"}, nullptr},
        {"http from this machine", {"http://localhost" + racine + "/images"}, nullptr},
        {"a scheme of a desktop's own", {"recentlyused:" + racine + "/images/photo.bmp"}, nullptr},
        {"a relative file address", {"file:images/photo.bmp"}, nullptr},
        {"a remote first, a local second", {"sftp://exemple.fr/photo.bmp", "@/images/photo.bmp"}, nullptr},
        {"a file of another machine", {"file://autre" + racine + "/images"}, nullptr},
        {"a path that does not exist", {"@/absente.bmp"}, nullptr},
        {"a picture in a folder gone", {"@/absent/photo.bmp"}, nullptr},
        {"plain text, no address", {}, nullptr},
    };
    for (const Cas& un : cas)
        Verifie(un, arbre);
}

// The picture in verrou exists and can be looked up by name, yet its drop is refused like that of
// the folder itself, because the folder cannot be listed.
TEST(DestinationDeposee, DossierIlisible)
{
    const Depot arbre;
    const LectureRestreinte restreinte;
    // Where modes do not bind the process, verrou could be listed and both drops would be taken,
    // so the rows would prove nothing.
    if (!restreinte.Active())
        GTEST_SKIP() << "this process reads every folder whatever its mode";
    for (const Cas& un : std::vector<Cas>{{"a folder that cannot be listed", {"@/verrou"}, nullptr},
                                          {"a picture in it", {"@/verrou/photo.bmp"}, nullptr}})
        Verifie(un, arbre);
}
