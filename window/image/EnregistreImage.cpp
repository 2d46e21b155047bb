/*
 * Turns the surface's top-left part into file bytes, then has EcritEtRemplace write them and give
 * back an error number, 0 for success. The name's suffix decides the way: bitmap bytes are built
 * from the points, other formats come from Qt's writer. Encoding ends in memory before the target
 * is touched, so a failed encoding leaves an existing file alone.
 */
#include "window/image/EnregistreImage.h"

#include "dossier/EcritureRemplace.h"
#include "picture/EcritureBitmap.h"
#include "window/image/FormatEnregistre.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <cerrno>
#include <cstdint>
#include <span>
#include <vector>

namespace {

// The size must lie within the area, as Point checks no bounds.
std::vector<std::uint8_t> OctetsBitmap(const SurfaceImage& surface, QSize taille)
{
    std::vector<Couleur> points;
    points.reserve(static_cast<std::size_t>(taille.width() * taille.height()));
    // Row by row from the top, point (x, y) lands at y * width + x: with a width of 10, (3, 2) is
    // at 23.
    for (int y = 0; y < taille.height(); ++y)
        for (int x = 0; x < taille.width(); ++x)
            points.push_back(surface.Point(x, y));
    return EnBitmap(taille.width(), taille.height(), points);
}

std::optional<QByteArray> OctetsQt(const SurfaceImage& surface, QSize taille, const QByteArray& format)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, format);
    if (!ecrivain.write(ImageDessinee(surface, taille)))
        return std::nullopt;
    return octets;
}

} // namespace

QImage ImageDessinee(const SurfaceImage& surface, QSize taille)
{
    // copy makes a deep copy, so later plots into the surface don't change the picture handed out.
    return surface.Image().copy(0, 0, taille.width(), taille.height());
}

std::optional<QString> EnregistreImage(const SurfaceImage& surface, QSize taille, const QString& chemin)
{
    const std::filesystem::path cible = QFile::encodeName(chemin).toStdString();
    const std::optional<QByteArray> format = FormatDuNom(chemin);
    if (!format)
        return QStringLiteral("« .%1 » n'est pas un format d'image écrit ici ; les suffixes pris sont %2")
            .arg(QFileInfo(chemin).suffix(), SuffixesPris());
    int erreur = 0;
    // FormatDuNom gives the suffix in lower case, so "A.BMP" comes here too.
    if (*format == "bmp") {
        erreur = EcritEtRemplace(cible, OctetsBitmap(surface, taille));
    } else {
        const std::optional<QByteArray> octets = OctetsQt(surface, taille, *format);
        if (!octets)
            return QStringLiteral("l'image n'a pas pu être mise au format %1")
                .arg(QString::fromLatin1(format->toUpper()));
        // The span only views the bytes of octets, which must outlive the call.
        const auto* debut = reinterpret_cast<const std::uint8_t*>(octets->constData());
        erreur = EcritEtRemplace(cible, std::span(debut, static_cast<std::size_t>(octets->size())));
    }
    if (erreur != 0)
        return RaisonEchec(erreur);
    return std::nullopt;
}

QString RaisonEchec(int erreur)
{
    // The phrases have no capital or full stop because the caller sets them inside its own
    // sentence.
    switch (erreur) {
    case EACCES:
    case EPERM: return QStringLiteral("vous n'avez pas le droit d'écrire dans ce dossier");
    case EROFS: return QStringLiteral("le disque est en lecture seule");
    case ENOSPC: return QStringLiteral("le disque est plein");
    case EFBIG: return QStringLiteral("le fichier dépasserait la taille permise");
    case EDQUOT: return QStringLiteral("votre quota sur le disque est atteint");
    case ENAMETOOLONG: return QStringLiteral("le nom est trop long");
    case ENOENT: return QStringLiteral("le dossier n'existe pas");
    case ENOTDIR: return QStringLiteral("un élément du chemin n'est pas un dossier");
    case EISDIR: return QStringLiteral("un dossier porte déjà ce nom");
    case EIO: return QStringLiteral("le disque a rendu une erreur d'écriture");
    default: return QStringLiteral("le système a refusé l'écriture (erreur %1)").arg(erreur);
    }
}
