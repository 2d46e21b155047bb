/*
 * Turns an Anatomie that is already filled in into French text or JSON, without touching the
 * picture file itself. EnColonnes gathers the field table first, since a column's width depends on
 * all its cells, then adds the lines of LignesPoints and the verdict. MembresJson walks the same
 * fields, with ChaineJson quoting the texts. Both paths lean on the same optional parts: no points
 * means a refused header, no value means a field that the file does not hold whole. No state is
 * kept between calls.
 */
#include "picture/TexteAnatomie.h"

#include "picture/PlaceOctets.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Characters, not bytes: every name here is UTF-8.
std::size_t Largeur(std::string_view texte)
{
    // Skips UTF-8 continuation bytes, whose top two bits are 10: "é" takes two bytes and counts
    // once. Padding by size() would shift the columns after an accented name.
    return static_cast<std::size_t>(std::count_if(
        texte.begin(), texte.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Place(const ChampDecrit& champ)
{
    // The last byte is included, hence the - 1: a field at 18 of 4 bytes gives "18-21".
    return std::to_string(champ.Debut()) + "-" + std::to_string(champ.Debut() + champ.Longueur() - 1);
}

std::string Nombre(std::uint64_t n)
{
    return std::to_string(n);
}

// "1er", "2e"...: the rows counted from 1 as a person counts them.
std::string Rang(std::uint64_t n)
{
    // The ending is feminine, to agree with « rangée »: "1re", then "2e", "3e".
    return Nombre(n) + (n == 1 ? "re" : "e");
}

std::string Pluriel(std::uint64_t n, std::string_view mot)
{
    // Zero stays singular, as in French: "0 octet", "1 octet", "2 octets". The "s" goes at the
    // very end, so mot has to be a single word.
    return Nombre(n) + " " + std::string(mot) + (n > 1 ? "s" : "");
}

// The y at which a stored row, counted from 0 in file order, is drawn.
int YDe(const PointsDecrits& points, int rang)
{
    // RangStocke is its own inverse, so it takes a stored row here where the parameter is called
    // y: in a picture 10 high stored bottom first, row 0 gives 9 and row 9 gives 0.
    return RangStocke(points.entete, rang);
}

std::vector<std::string> LignesPoints(const Anatomie& anatomie)
{
    std::vector<std::string> lignes;
    if (!anatomie.points) {
        if (anatomie.taille < TailleEntete && anatomie.champRefuse)
            lignes.push_back("le fichier a " + Pluriel(anatomie.taille, "octet")
                             + " : il finit dans l'en-tête, qui en a 54");
        lignes.push_back("points : non lus, l'en-tête est refusé");
        return lignes;
    }
    const PointsDecrits& points = *anatomie.points;
    const Entete& entete = points.entete;
    std::string debut = "points : à partir de l'octet " + Nombre(entete.debutPixels);
    // entete.debutPixels is the offset after mending, so the field's own value has to come from
    // debutStocke.
    if (points.debutCorrige)
        debut += " (le champ dit " + Nombre(points.debutStocke) + ", dans l'en-tête : la passe lit depuis 54)";
    lignes.push_back(debut);
    lignes.push_back("rangées : " + Nombre(static_cast<std::uint64_t>(entete.hauteur)) + " de "
                     + Pluriel(points.longueurRangee, "octet") + " ("
                     + Pluriel(static_cast<std::uint64_t>(entete.largeur), "point") + " de 3 octets, "
                     + Nombre(points.bourrage) + " de bourrage), "
                     + (entete.hautEnPremier ? "celle du haut en premier" : "celle du bas en premier"));
    lignes.push_back("fin : attendue à l'octet " + Nombre(points.finAttendue) + ", le fichier a "
                     + Pluriel(anatomie.taille, "octet") + " ; "
                     + Nombre(static_cast<std::uint64_t>(points.rangeesEntieres)) + " rangées entières sur "
                     + Nombre(static_cast<std::uint64_t>(entete.hauteur)));
    if (points.rangeeCoupee) {
        // Counted from 0 in file order, while Rang counts from 1.
        const int rang = *points.rangeeCoupee;
        // With none of row rang's bytes there, the sentence names the row before it: for rang = 3,
        // Rang(3) says "3e", which is index 2, hence rang - 1 for its y. Row 0 has none before it
        // and takes the other branch.
        if (points.octetsDeRangeeCoupee == 0 && rang > 0)
            lignes.push_back("le fichier a " + Pluriel(anatomie.taille, "octet") + " : il finit dans le bourrage de la "
                             + Rang(static_cast<std::uint64_t>(rang))
                             + " rangée stockée (y = " + std::to_string(YDe(points, rang - 1)) + ")");
        else
            lignes.push_back("le fichier a " + Pluriel(anatomie.taille, "octet") + " : il finit dans la "
                             + Rang(static_cast<std::uint64_t>(rang) + 1) + " rangée stockée (y = "
                             + std::to_string(YDe(points, rang)) + "), après " + Nombre(points.octetsDeRangeeCoupee)
                             + " de ses " + Nombre(points.longueurPoints) + " octets de points");
    } else if (anatomie.taille < points.finAttendue) {
        // No row's pixels are cut at this point, so only padding can be lacking. The pass still
        // draws such a picture whole, as Redessine ignores what the last Saute returns.
        lignes.push_back("le fichier finit avant le bourrage de sa dernière rangée, que la passe ne lit pas");
    } else if (anatomie.taille > points.finAttendue) {
        // The branch's test keeps this unsigned subtraction from wrapping round.
        lignes.push_back(Pluriel(anatomie.taille - points.finAttendue, "octet")
                         + " après la dernière rangée, jamais lus");
    }
    return lignes;
}

std::string LigneVerdict(const Anatomie& anatomie)
{
    // An empty message stands for acceptance; a message can also come without a refused field, so
    // the index is tested before it is used.
    if (anatomie.message.empty())
        return "verdict : accepté, " + anatomie.texteTaille;
    std::string ligne = "verdict : " + std::string(anatomie.message);
    if (anatomie.champRefuse)
        ligne += " (champ « " + std::string(anatomie.champs[*anatomie.champRefuse].regle->nom) + " »)";
    return ligne;
}

} // namespace

std::string TexteValeurRetenue(const ChampDecrit& champ)
{
    // "coupé" is for a field the file ends inside, such as 2 bytes out of 4; "absent" for one with
    // no byte at all.
    if (!champ.valeur)
        return champ.presents == 0 ? "absent" : "coupé";
    if (champ.retenu.empty())
        return champ.texteValeur;
    return champ.texteValeur + ", lu comme " + champ.retenu;
}

std::string EnColonnes(const Anatomie& anatomie)
{
    constexpr std::size_t Colonnes = 6;
    using Rangee = std::array<std::string, Colonnes>;
    // The heading is an ordinary row, so it is measured and padded with the others.
    std::vector<Rangee> rangees{{"octets", "champ", "valeur", "lu", "attendu", "verdict"}};
    for (const ChampDecrit& champ : anatomie.champs)
        rangees.push_back({Place(champ), std::string(champ.regle->nom), TexteValeurRetenue(champ), TexteOctets(champ),
                           std::string(champ.regle->exigence), std::string(TexteVerdict(champ.verdict))});
    std::array<std::size_t, Colonnes> largeurs{};
    for (const Rangee& rangee : rangees)
        for (std::size_t i = 0; i < Colonnes; ++i)
            largeurs[i] = std::max(largeurs[i], Largeur(rangee[i]));

    std::string texte;
    for (const Rangee& rangee : rangees) {
        std::string ligne;
        for (std::size_t i = 0; i < Colonnes; ++i) {
            ligne += rangee[i];
            // Never negative before the + 2, since the width is the maximum over these same rows:
            // a 7-character cell in a column of 17 gets 12 spaces.
            if (i + 1 < Colonnes)
                ligne.append(largeurs[i] - Largeur(rangee[i]) + 2, ' ');
        }
        // An empty last cell leaves the padding of the one before at the line's end. If the line
        // were all spaces, npos + 1 would wrap to 0 and clear it.
        ligne.erase(ligne.find_last_not_of(' ') + 1);
        texte += ligne + "\n";
    }
    for (const std::string& ligne : LignesPoints(anatomie))
        texte += ligne + "\n";
    return texte + LigneVerdict(anatomie) + "\n";
}

std::string ChaineJson(std::string_view texte)
{
    constexpr std::string_view Chiffres = "0123456789abcdef";
    std::string chaine = "\"";
    for (const char c : texte) {
        // Where char is signed, the bytes of an accented letter are negative and would pass for
        // control characters below 0x20; unsigned, they are copied unchanged.
        const auto octet = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            chaine += '\\';
            chaine += c;
        } else if (octet < 0x20) {
            chaine += "\\u00";
            chaine += Chiffres[octet >> 4];
            chaine += Chiffres[octet & 0xF];
        } else {
            chaine += c;
        }
    }
    return chaine + "\"";
}

namespace {

std::string ValeurJson(const ChampDecrit& champ)
{
    if (!champ.valeur)
        return "null";
    // The signature goes out as text, every other field as a bare number.
    return champ.regle->champ == Champ::Signature ? ChaineJson(champ.texteValeur) : std::to_string(*champ.valeur);
}

std::string ChampJson(const ChampDecrit& champ)
{
    return "{\"debut\": " + Nombre(champ.Debut()) + ", \"longueur\": " + Nombre(champ.Longueur())
           + ", \"nom\": " + ChaineJson(champ.regle->nom) + ", \"octets\": " + ChaineJson(TexteOctets(champ))
           + ", \"valeur\": " + ValeurJson(champ) + ", \"retenu\": "
           + (champ.retenu.empty() ? std::string("null") : ChaineJson(champ.retenu)) + ", \"attendu\": "
           + (champ.regle->exigence.empty() ? std::string("null") : ChaineJson(champ.regle->exigence))
           + ", \"verdict\": " + ChaineJson(TexteVerdict(champ.verdict)) + "}";
}

std::string PointsJson(const Anatomie& anatomie)
{
    if (!anatomie.points)
        return "null";
    const PointsDecrits& points = *anatomie.points;
    const auto booleen = [](bool vrai) { return std::string(vrai ? "true" : "false"); };
    // The offset is the one the pass reads from, already mended; rangeeCoupee stays counted from
    // 0, unlike in the sentences.
    return "{\"debut\": " + Nombre(points.entete.debutPixels) + ", \"debutCorrige\": " + booleen(points.debutCorrige)
           + ", \"largeur\": " + std::to_string(points.entete.largeur) + ", \"hauteur\": "
           + std::to_string(points.entete.hauteur) + ", \"hautEnPremier\": " + booleen(points.entete.hautEnPremier)
           + ", \"longueurRangee\": " + Nombre(points.longueurRangee) + ", \"bourrage\": " + Nombre(points.bourrage)
           + ", \"finAttendue\": " + Nombre(points.finAttendue)
           + ", \"rangeesEntieres\": " + std::to_string(points.rangeesEntieres) + ", \"rangeeCoupee\": "
           + (points.rangeeCoupee ? std::to_string(*points.rangeeCoupee) : std::string("null")) + "}";
}

} // namespace

std::string MembresJson(const Anatomie& anatomie)
{
    std::string champs;
    // The text still being empty marks the first field, so commas fall only between objects.
    for (const ChampDecrit& champ : anatomie.champs)
        champs += (champs.empty() ? "\n    " : ",\n    ") + ChampJson(champ);
    return "\"taille\": " + Nombre(anatomie.taille) + ",\n  \"champs\": [" + champs
           + "\n  ],\n  \"points\": " + PointsJson(anatomie)
           + ",\n  \"message\": " + (anatomie.message.empty() ? std::string("null") : ChaineJson(anatomie.message));
}
