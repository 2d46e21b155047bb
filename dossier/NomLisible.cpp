#include "dossier/NomLisible.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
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

// A character's escape: its prefix and its value in that many upper-case
// hexadecimal digits.
std::size_t Echappe(char16_t* unites, char16_t lettre, std::uint32_t valeur, int chiffres)
{
    unites[0] = u'\\';
    unites[1] = lettre;
    for (int i = 0; i < chiffres; ++i)
        unites[2 + i] = u"0123456789ABCDEF"[(valeur >> (4 * (chiffres - 1 - i))) & 0xFu];
    return static_cast<std::size_t>(2 + chiffres);
}

// A printable ASCII character other than the backslash, which reads as it is.
bool Simple(char c)
{
    const auto octet = static_cast<unsigned char>(c);
    return octet >= 0x20 && octet < 0x7F && c != '\\';
}

// The first character of these bytes as it reads: its UTF-16 units, at most
// ten, and the bytes it takes.
struct Caractere {
    std::array<char16_t, 10> unites;
    std::size_t nombre;
    std::size_t octets;
};

Caractere Lisible(std::string_view octets)
{
    Caractere caractere{};
    char16_t* const unites = caractere.unites.data();
    if (Simple(octets[0])) {
        unites[0] = static_cast<char16_t>(octets[0]);
        caractere.nombre = 1;
        caractere.octets = 1;
        return caractere;
    }
    const auto [longueur, point] = PointUtf8(octets);
    if (longueur == 0) {
        caractere.nombre = Echappe(unites, u'x', static_cast<unsigned char>(octets[0]), 2);
        caractere.octets = 1;
        return caractere;
    }
    caractere.octets = longueur;
    const auto deux = [&](char16_t lettre) {
        unites[0] = u'\\';
        unites[1] = lettre;
        return std::size_t{2};
    };
    if (point == u'\\')
        caractere.nombre = deux(u'\\');
    else if (point == u'\n')
        caractere.nombre = deux(u'n');
    else if (point == u'\t')
        caractere.nombre = deux(u't');
    else if (point == u'\r')
        caractere.nombre = deux(u'r');
    else if (point < 0x80 && Invisible(point)) // the other C0 controls and DEL
        caractere.nombre = Echappe(unites, u'x', point, 2);
    else if (Invisible(point))
        caractere.nombre = point <= 0xFFFF ? Echappe(unites, u'u', point, 4) : Echappe(unites, u'U', point, 8);
    else if (point <= 0xFFFF)
        unites[caractere.nombre++] = static_cast<char16_t>(point);
    else {
        unites[caractere.nombre++] = QChar::highSurrogate(point);
        unites[caractere.nombre++] = QChar::lowSurrogate(point);
    }
    return caractere;
}

// A UTF-16 unit with letter case folded away as QString compares texts
// without it: a low surrogate after a high one as the pair's character.
char32_t Plie(char16_t unite, char16_t& avant)
{
    char32_t point = unite;
    if (QChar::isLowSurrogate(unite) && QChar::isHighSurrogate(avant))
        point = QChar::surrogateToUcs4(avant, unite);
    avant = unite;
    if (point < 0x80)
        return point >= u'A' && point <= u'Z' ? point + (u'a' - u'A') : point;
    return QChar::toCaseFolded(point);
}

} // namespace

QString NomLisible(std::string_view octets)
{
    QString texte;
    texte.reserve(static_cast<qsizetype>(octets.size()));
    while (!octets.empty()) {
        // a run of printable ASCII, most of any name, reads as it is
        const auto fin = std::find_if_not(octets.begin(), octets.end(), Simple);
        if (fin != octets.begin()) {
            const auto longueur = static_cast<std::size_t>(fin - octets.begin());
            texte += QLatin1StringView(octets.data(), static_cast<qsizetype>(longueur));
            octets.remove_prefix(longueur);
            continue;
        }
        const Caractere caractere = Lisible(octets);
        texte += QStringView(caractere.unites.data(), static_cast<qsizetype>(caractere.nombre));
        octets.remove_prefix(caractere.octets);
    }
    return texte;
}

CommencePar::CommencePar(QStringView debut)
{
    char16_t avant = 0;
    plies_.reserve(static_cast<std::size_t>(debut.size()));
    for (const QChar unite : debut)
        plies_.push_back(Plie(unite.unicode(), avant));
    for (char32_t point = 0; point < premiers_.size(); ++point) {
        const std::string octets = QString::fromUcs4(&point, 1).toStdString();
        const Caractere caractere = Lisible(octets);
        char16_t premier = 0;
        premiers_[point] = plies_.empty() || Plie(caractere.unites[0], premier) == plies_[0];
    }
}

bool CommencePar::Compare(std::string_view octets) const
{
    // a run of printable ASCII reads as it is, a unit for each byte
    std::size_t compares = 0;
    const std::size_t ascii = std::min(plies_.size(), octets.size());
    for (; compares < ascii && Simple(octets[compares]); ++compares) {
        const char c = octets[compares];
        if (static_cast<char32_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) != plies_[compares])
            return false;
    }
    octets.remove_prefix(compares);
    char16_t avant = 0; // no surrogate
    while (compares < plies_.size()) {
        if (octets.empty())
            return false;
        const Caractere caractere = Lisible(octets);
        octets.remove_prefix(caractere.octets);
        for (std::size_t i = 0; i < caractere.nombre && compares < plies_.size(); ++i, ++compares)
            if (Plie(caractere.unites[i], avant) != plies_[compares])
                return false;
    }
    return true;
}
