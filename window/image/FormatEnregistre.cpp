#include "window/image/FormatEnregistre.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QStringList>

#include <algorithm>

namespace {

// The formats that this build of Qt writes, the bitmap among them: the
// viewer writes that one itself.
QList<QByteArray> Formats()
{
    QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    if (!formats.contains("bmp"))
        formats.append("bmp");
    std::sort(formats.begin(), formats.end());
    return formats;
}

} // namespace

QString AvecSuffixe(const QString& chemin)
{
    const QString nom = QFileInfo(chemin).fileName();
    if (nom.isEmpty()) // a folder's path: no name to complete
        return chemin;
    if (nom.endsWith(QLatin1Char('.')))
        return chemin + QStringLiteral("bmp");
    if (!nom.contains(QLatin1Char('.')))
        return chemin + QStringLiteral(".bmp");
    return chemin;
}

std::optional<QByteArray> FormatDuNom(const QString& chemin)
{
    const QByteArray suffixe = QFileInfo(chemin).suffix().toLower().toLatin1();
    if (!suffixe.isEmpty() && Formats().contains(suffixe))
        return suffixe;
    return std::nullopt;
}

QString SuffixesPris()
{
    QStringList suffixes;
    for (const QByteArray& format : Formats())
        suffixes << QLatin1Char('.') + QString::fromLatin1(format);
    return suffixes.join(QStringLiteral(", "));
}
