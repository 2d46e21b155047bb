#include "NomLisible.h"

#include <QChar>

#include <algorithm>
#include <cstdint>
#include <utility>

std::pair<std::size_t, char32_t> PointUtf8(std::string_view octets)
{
    const auto octet = [&](std::size_t i) { return static_cast<unsigned char>(octets[i]); };
    const unsigned char tete = octet(0);
    if (tete < 0x80)
        return {1, tete};
    std::size_t longueur = 0;
    char32_t point = 0;
    unsigned char bas = 0x80;  // the second byte's bounds exclude overlong forms, surrogates and
    unsigned char haut = 0xBF; // points past U+10FFFF
    if (tete >= 0xC2 && tete <= 0xDF) {
        longueur = 2;
        point = tete & 0x1Fu;
    } else if (tete >= 0xE0 && tete <= 0xEF) {
        longueur = 3;
        point = tete & 0x0Fu;
        bas = tete == 0xE0 ? 0xA0 : 0x80;
        haut = tete == 0xED ? 0x9F : 0xBF;
    } else if (tete >= 0xF0 && tete <= 0xF4) {
        longueur = 4;
        point = tete & 0x07u;
        bas = tete == 0xF0 ? 0x90 : 0x80;
        haut = tete == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {0, 0};
    }
    if (octets.size() < longueur || octet(1) < bas || octet(1) > haut)
        return {0, 0};
    for (std::size_t i = 1; i < longueur; ++i) {
        if ((octet(i) & 0xC0u) != 0x80)
            return {0, 0};
        point = (point << 6) | (octet(i) & 0x3Fu);
    }
    return {longueur, point};
}

namespace {

// Characters that would break the entry's line or show as nothing: the
// controls, the invisible format characters, the line and paragraph
// separators.
bool Invisible(char32_t point)
{
    switch (QChar::category(point)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

void AjouteHexa(QString& texte, std::uint32_t valeur, int chiffres)
{
    texte += QStringLiteral("%1").arg(valeur, chiffres, 16, QChar(u'0')).toUpper();
}

} // namespace

QString NomLisible(std::string_view octets)
{
    QString texte;
    texte.reserve(static_cast<qsizetype>(octets.size()));
    while (!octets.empty()) {
        // a run of printable ASCII, most of any name, reads as it is
        const auto fin = std::find_if(octets.begin(), octets.end(), [](char c) {
            const auto octet = static_cast<unsigned char>(c);
            return octet < 0x20 || octet >= 0x7F || c == '\\';
        });
        if (fin != octets.begin()) {
            const auto longueur = static_cast<std::size_t>(fin - octets.begin());
            texte += QLatin1StringView(octets.data(), static_cast<qsizetype>(longueur));
            octets.remove_prefix(longueur);
            continue;
        }
        const auto [longueur, point] = PointUtf8(octets);
        if (longueur == 0) {
            texte += u"\\x";
            AjouteHexa(texte, static_cast<unsigned char>(octets[0]), 2);
            octets.remove_prefix(1);
            continue;
        }
        octets.remove_prefix(longueur);
        if (point == u'\\') {
            texte += u"\\\\";
        } else if (point == u'\n') {
            texte += u"\\n";
        } else if (point == u'\t') {
            texte += u"\\t";
        } else if (point == u'\r') {
            texte += u"\\r";
        } else if (point < 0x80 && Invisible(point)) { // the other C0 controls and DEL
            texte += u"\\x";
            AjouteHexa(texte, point, 2);
        } else if (Invisible(point)) {
            texte += point <= 0xFFFF ? u"\\u" : u"\\U";
            AjouteHexa(texte, point, point <= 0xFFFF ? 4 : 8);
        } else {
            texte += QStringView(QChar::fromUcs4(point));
        }
    }
    return texte;
}
