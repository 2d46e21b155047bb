/*
 * Takes a bitmap header apart field by field, gives each field a verdict, and works out how much
 * of the pixel array the file holds. DecritFichier opens a path, reads the header bytes and passes
 * them with the file's size to DecritOctets, which also takes bytes from memory. There the fields
 * are decoded and judged in table order, the pixel offset is held against the file size, and the
 * rows are measured only if nothing was refused. The first refusal, kept in champRefuse, steers
 * the later steps; fields after it are still decoded for display but no longer judged.
 */
#include "picture/Anatomie.h"

#include "picture/IdentiteFichier.h"
#include "picture/PlaceOctets.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// DecritEntete fills champs by position in ChampsEntete while other code looks fields up through
// this, so the enumerators' values must follow the order of that table.
constexpr std::size_t Rang(Champ champ)
{
    return static_cast<std::size_t>(champ);
}

// The signature's two letters as they read; any byte that is no printable
// ASCII letter as an escape.
std::string TexteLettres(const ChampDecrit& champ)
{
    constexpr std::string_view Chiffres = "0123456789ABCDEF";
    std::string texte;
    for (std::size_t i = 0; i < champ.presents; ++i) {
        const std::uint8_t octet = champ.octets[i];
        // The backslash is escaped too, as \x5C, so that one in the text always begins an escape.
        if (octet >= 0x20 && octet < 0x7F && octet != '\\') {
            texte += static_cast<char>(octet);
        } else {
            texte += "\\x";
            texte += Chiffres[octet >> 4];
            texte += Chiffres[octet & 0xF];
        }
    }
    return texte;
}

// The value must already be set; Lit calls this only for a field whose bytes are all present.
std::string TexteValeur(const ChampDecrit& champ)
{
    if (champ.regle->champ == Champ::Signature)
        return TexteLettres(champ);
    return std::to_string(*champ.valeur);
}

ChampDecrit Lit(const ChampEntete& regle, std::span<const std::byte> octets)
{
    ChampDecrit champ;
    champ.regle = &regle;
    // The size is compared before subtracting, since the unsigned difference would wrap for a
    // field past the end. A four-byte field at 18 in a 20-byte span gets 2 bytes: they are kept
    // for display, but the field has no value.
    const std::size_t presents = octets.size() > regle.debut
                                     ? std::min<std::size_t>(octets.size() - regle.debut, regle.longueur)
                                     : 0;
    champ.presents = static_cast<std::uint8_t>(presents);
    std::uint32_t brut = 0;
    for (std::size_t i = 0; i < presents; ++i) {
        champ.octets[i] = std::to_integer<std::uint8_t>(octets[regle.debut + i]);
        // Lowest byte first: 2C 01 gives 0x012C, or 300. The 32-bit accumulator limits a field to
        // four bytes.
        brut |= std::uint32_t{champ.octets[i]} << (8 * i);
    }
    if (presents == regle.longueur) {
        champ.valeur = ValeurChamp(regle, brut);
        champ.texteValeur = TexteValeur(champ);
    }
    return champ;
}

// What the program takes of a field where it is not the value as stored.
std::string Retenu(const ChampDecrit& champ)
{
    if (!champ.valeur)
        return {};
    const std::int64_t valeur = *champ.valeur;
    switch (champ.regle->champ) {
    case Champ::DebutPixels:
        if (DebutRetenu(static_cast<std::uint32_t>(valeur)) != valeur)
            return std::to_string(DebutRetenu(static_cast<std::uint32_t>(valeur)));
        break;
    case Champ::Hauteur:
        // A stored -200 reads "200, du haut en bas". The negation is done in 64 bits, where the
        // lowest 32-bit value has a positive counterpart.
        if (valeur < 0)
            return std::to_string(-valeur) + ", du haut en bas";
        break;
    default: break;
    }
    return {};
}

// Marks both the field and the whole anatomy; setting champRefuse is what stops further judging
// and keeps DecritPoints from running.
void Refuse(Anatomie& anatomie, std::size_t rang, ResultatEntete refus)
{
    anatomie.champs[rang].verdict = Verdict::Refuse;
    anatomie.champs[rang].refus = refus;
    anatomie.champRefuse = rang;
    anatomie.resultat = refus;
}

// The header's fields, judged in file order as the check judges them.
void DecritEntete(Anatomie& anatomie, std::span<const std::byte> octets)
{
    for (std::size_t rang = 0; rang < ChampsEntete.size(); ++rang) {
        const ChampEntete& regle = ChampsEntete[rang];
        ChampDecrit& champ = anatomie.champs[rang];
        champ = Lit(regle, octets);
        champ.retenu = Retenu(champ);
        if (anatomie.champRefuse) {
            champ.verdict = champ.presents == 0 ? Verdict::Absent : Verdict::NonLu;
            continue;
        }
        // Provisional: Refuse overwrites it below if the field is cut or fails its test.
        champ.verdict = regle.examen == Examen::Passe ? Verdict::Passe : Verdict::Accepte;
        // A cut field is refused whatever its examen, so without a refusal every field has a
        // value, which the later dereferences rely on.
        if (!champ.valeur)
            Refuse(anatomie, rang, RefusCoupe(regle.champ));
        else if (regle.examen == Examen::Teste)
            if (const std::optional<ResultatEntete> refus = RefusDe(regle.champ, *champ.valeur))
                Refuse(anatomie, rang, *refus);
        // The width is read from an entry filled earlier in this loop, so it must come before
        // ChampTaille in the table.
        if (!anatomie.champRefuse && regle.champ == ChampTaille)
            anatomie.texteTaille = TexteTaille(*anatomie.champs[Rang(Champ::Largeur)].valeur, *champ.valeur);
    }
}

// Call only when no field was refused: the values are dereferenced unchecked.
PointsDecrits DecritPoints(const Anatomie& anatomie)
{
    const auto stocke = static_cast<std::uint32_t>(*anatomie.champs[Rang(Champ::DebutPixels)].valeur);
    const std::int64_t hauteur = *anatomie.champs[Rang(Champ::Hauteur)].valeur;
    PointsDecrits points{};
    points.entete = {
        .resultat = ResultatEntete::Accepte,
        .largeur = static_cast<int>(*anatomie.champs[Rang(Champ::Largeur)].valeur),
        .hauteur = static_cast<int>(hauteur < 0 ? -hauteur : hauteur),
        .hautEnPremier = hauteur < 0,
        .debutPixels = DebutRetenu(stocke),
    };
    const Entete& entete = points.entete;
    const auto largeur = static_cast<std::uint64_t>(entete.largeur);
    const auto rangees = static_cast<std::uint64_t>(entete.hauteur);
    const std::uint64_t debut = entete.debutPixels;
    points.debutStocke = stocke;
    points.debutCorrige = stocke != entete.debutPixels;
    points.longueurPoints = 3 * largeur;
    points.bourrage = Bourrage(largeur);
    points.longueurRangee = LongueurRangee(entete.largeur);
    points.finAttendue = debut + rangees * points.longueurRangee;
    // The last row's padding is not required. With width 3, 2 rows, a start of 54 and 12-byte
    // rows, finAttendue is 78 but 75 bytes suffice.
    points.finSuffisante = rangees == 0 ? debut : debut + (rangees - 1) * points.longueurRangee + points.longueurPoints;
    // a row is whole once its points are there; its padding is skipped
    // after it, and only the last row may do without
    std::uint64_t entieres = rangees;
    // Rows of width 0 need no bytes and all count as whole; skipping them also avoids dividing by
    // a zero row length. Testing the first row's end beforehand keeps the unsigned subtraction
    // from wrapping. In the example above, a 70-byte file gives (70 - 54 - 9) / 12 + 1 = 1 whole
    // row.
    if (largeur > 0)
        entieres = anatomie.taille < debut + points.longueurPoints
                       ? 0
                       : std::min(rangees,
                                  (anatomie.taille - debut - points.longueurPoints) / points.longueurRangee + 1);
    points.rangeesEntieres = static_cast<int>(entieres);
    if (entieres < rangees) {
        // Counted from zero in stored order, so the number of whole rows is also the index of the
        // first cut one.
        points.rangeeCoupee = static_cast<int>(entieres);
        // none when the file ends in the padding of the row before
        const std::uint64_t debutCoupee = debut + entieres * points.longueurRangee;
        // In the 70-byte example the cut row starts at 66 and has 4 bytes; at 64 bytes the
        // subtraction would wrap, hence the test.
        points.octetsDeRangeeCoupee = anatomie.taille > debutCoupee ? anatomie.taille - debutCoupee : 0;
    }
    return points;
}

AnatomieFichier Echec(Ouverture ouverture)
{
    AnatomieFichier echec;
    echec.ouverture = ouverture;
    return echec;
}

} // namespace

std::string_view TexteVerdict(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Passe: return "non examiné";
    case Verdict::Accepte: return "accepté";
    case Verdict::Refuse: return "refusé";
    case Verdict::NonLu: return "non lu";
    case Verdict::Absent: return "absent";
    }
    return {};
}

// The span may hold just the start of the file, while taille is the size of the whole; row counts
// rest on taille alone.
Anatomie DecritOctets(std::span<const std::byte> octets, std::uint64_t taille)
{
    Anatomie anatomie;
    // bytes not handed in where the header needs them: the file ends there
    if (octets.size() < std::min<std::uint64_t>(taille, TailleEntete))
        taille = octets.size();
    anatomie.taille = taille;
    DecritEntete(anatomie, octets.first(static_cast<std::size_t>(std::min<std::uint64_t>(octets.size(), taille))));
    if (!anatomie.champRefuse) {
        // Done after the loop, so a refusal of any field takes precedence over this one. An offset
        // equal to the size passes.
        const auto stocke = static_cast<std::uint32_t>(*anatomie.champs[Rang(Champ::DebutPixels)].valeur);
        // the pixel array must begin within the file
        if (DebutRetenu(stocke) > taille)
            Refuse(anatomie, Rang(Champ::DebutPixels), ResultatEntete::Incomplet);
    }
    if (anatomie.champRefuse) {
        anatomie.message = MessageDe(anatomie.resultat);
        return anatomie;
    }
    anatomie.points = DecritPoints(anatomie);
    // A cut pixel array is no refusal: champRefuse stays empty and the points are kept beside the
    // message.
    if (anatomie.points->rangeeCoupee)
        anatomie.message = Messages::Incomplet;
    return anatomie;
}

AnatomieFichier DecritFichier(const std::filesystem::path& chemin)
{
    // its type asked by name first: opening a pipe or a device already acts on it
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) != 0)
        return Echec(errno == ENOENT || errno == ENOTDIR ? Ouverture::Absent : Ouverture::Illisible);
    if (!S_ISREG(etat.st_mode))
        return Echec(Ouverture::PasFichier);
    // O_NONBLOCK keeps the open from waiting if a pipe has taken the file's place since the stat,
    // and O_NOCTTY keeps a terminal from becoming the controlling one.
    const int descripteur = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descripteur < 0)
        return Echec(Ouverture::Illisible);
    struct stat ouvert {};
    // still the file that was looked at, not one put in its place since
    if (::fstat(descripteur, &ouvert) != 0 || !S_ISREG(ouvert.st_mode) || IdentiteDe(ouvert) != IdentiteDe(etat)) {
        ::close(descripteur);
        return Echec(Ouverture::Illisible);
    }
    std::array<std::byte, TailleEntete> entete{};
    std::size_t lus = 0;
    // A read may return fewer bytes than asked, so it repeats until the header is full or the file
    // ends; an interrupted read is retried.
    while (lus < entete.size()) {
        const ssize_t n = ::read(descripteur, entete.data() + lus, entete.size() - lus);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(descripteur);
            return Echec(Ouverture::Illisible);
        }
        if (n == 0)
            break;
        lus += static_cast<std::size_t>(n);
    }
    ::close(descripteur);
    // a file cut since it was looked at ends where its bytes do
    const auto taille = lus < entete.size() ? lus : static_cast<std::uint64_t>(ouvert.st_size);
    return {.ouverture = Ouverture::Ouvert, .anatomie = DecritOctets(std::span(entete).first(lus), taille)};
}

// Works from the bytes present, so a cut field still shows what it has: 42 4D for two bytes, 42
// for one.
std::string TexteOctets(const ChampDecrit& champ)
{
    constexpr std::string_view Chiffres = "0123456789ABCDEF";
    std::string texte;
    for (std::size_t i = 0; i < champ.presents; ++i) {
        if (i > 0)
            texte += ' ';
        texte += Chiffres[champ.octets[i] >> 4];
        texte += Chiffres[champ.octets[i] & 0xF];
    }
    return texte;
}
