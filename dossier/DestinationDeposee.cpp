#include "dossier/DestinationDeposee.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <string>

std::optional<Destination> DestinationDeposee(const QMimeData& donnees)
{
    if (!donnees.hasUrls())
        return std::nullopt;
    const QList<QUrl> adresses = donnees.urls();
    if (adresses.isEmpty())
        return std::nullopt;
    const QUrl& adresse = adresses.front();
    // a file address naming another machine is that machine's file
    const QString machine = adresse.host();
    if (!adresse.isLocalFile() || !(machine.isEmpty() || machine == QLatin1String("localhost")))
        return std::nullopt;
    // the path's bytes as the address escapes them, so that a name that is
    // not UTF-8 keeps them
    const QByteArray octets = QByteArray::fromPercentEncoding(adresse.path(QUrl::FullyEncoded).toLatin1());
    if (!octets.startsWith('/'))
        return std::nullopt;
    Destination destination = DestinationDe(std::string(octets.constData(), static_cast<std::size_t>(octets.size())));
    if (destination.refus != Destination::Refus::Aucun)
        return std::nullopt;
    return destination;
}
