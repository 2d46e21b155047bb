/*
 * Turns a file's description into table rows and a layout, then tells from them what a given byte
 * is. PlanDe copies the header's fields first, and AjoutePoints appends the parts behind them,
 * noting the index of each in the plan. SensDe goes from an offset back to a point, to padding or
 * to a row, and TexteOctet puts that answer into words. The plan refers to its rows by index, so
 * rows may be appended but not inserted or removed.
 */
#include "window/anatomie/PlanFichier.h"

#include "picture/Anatomie.h"
#include "window/point/TextePoint.h"

#include <array>

namespace {

bool Contient(const LigneChamp& ligne, std::uint64_t octet)
{
    // The first test keeps the subtraction from wrapping, and no sum is formed that could
    // overflow. From 28 with length 2, byte 29 is inside and 30 is not; a row of length 0 contains
    // nothing.
    return octet >= ligne.debut && octet - ligne.debut < ligne.longueur;
}

bool EstUne(const std::optional<int>& ligne, int i)
{
    return ligne && *ligne == i;
}

SensOctet Sens(SensOctet::Sorte sorte, std::optional<int> ligne)
{
    SensOctet sens;
    sens.sorte = sorte;
    sens.ligne = ligne;
    return sens;
}

} // namespace

QString EnHexa(std::uint8_t octet)
{
    // Padded on the left so that small values keep two digits: 10 gives 0A.
    return QString::number(octet, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

SensOctet SensDe(const PlanFichier& plan, std::uint64_t octet)
{
    if (octet >= plan.taille)
        return Sens(SensOctet::Fin, std::nullopt);
    if (plan.points) {
        const PlanPoints& points = *plan.points;
        const std::uint64_t longueur = points.longueurRangee * static_cast<std::uint64_t>(points.hauteur);
        // Points are placed by arithmetic, before the table is searched. A row length of 0 is
        // turned away here and so never reaches the division.
        if (octet >= points.debut && octet - points.debut < longueur && points.longueurRangee > 0) {
            const std::uint64_t place = octet - points.debut;
            // Example: points from byte 54, 3 x 2, rows of 12 bytes, bottom row first. Byte 70 is
            // at place 16, so rang 1 and colonne 4: y = 2 - 1 - 1 = 0, x = 1, component 1, green.
            // Byte 64 is at place 10, so rang 0 and colonne 10; being past the 9 bytes of points,
            // it is padding of row y = 1.
            const auto rang = static_cast<int>(place / points.longueurRangee);
            const std::uint64_t colonne = place % points.longueurRangee;
            const int y = points.hautEnPremier ? rang : points.hauteur - 1 - rang;
            if (colonne < 3 * static_cast<std::uint64_t>(points.largeur)) {
                SensOctet sens = Sens(SensOctet::Point, plan.lignePoints);
                sens.x = static_cast<int>(colonne / 3);
                sens.y = y;
                sens.composante = static_cast<int>(colonne % 3);
                return sens;
            }
            SensOctet sens = Sens(SensOctet::Remplissage, plan.ligneRemplissage);
            sens.rangee = y;
            return sens;
        }
    }
    for (int i = 0; i < static_cast<int>(plan.lignes.size()); ++i) {
        // These two rows were settled above, and the padding's row covers only the padding behind
        // the first stored row, so its range cannot answer for the others.
        if (EstUne(plan.lignePoints, i) || EstUne(plan.ligneRemplissage, i)
            || !Contient(plan.lignes[static_cast<std::size_t>(i)], octet))
            continue;
        if (EstUne(plan.ligneEcart, i))
            return Sens(SensOctet::Ecart, i);
        if (EstUne(plan.ligneApres, i))
            return Sens(SensOctet::Apres, i);
        return Sens(SensOctet::Champ, i);
    }
    // The byte is in the file but no row claims it; ligneApres may be empty, so a caller must test
    // ligne before using it.
    return Sens(SensOctet::Apres, plan.ligneApres);
}

QString TexteOctets(std::uint64_t debut, std::uint64_t longueur)
{
    // Length 0 is taken here too, as debut + longueur - 1 would then name the byte before the
    // part, or wrap at offset 0.
    if (longueur <= 1)
        return QStringLiteral("octet %1").arg(EnChiffres(debut));
    return QStringLiteral("octets %1 à %2").arg(EnChiffres(debut), EnChiffres(debut + longueur - 1));
}

QString TexteOctet(const PlanFichier& plan, std::uint64_t octet, std::optional<std::uint8_t> valeur)
{
    const SensOctet sens = SensDe(plan, octet);
    if (sens.sorte == SensOctet::Fin || !valeur) {
        QString fin = QStringLiteral("fin du fichier, après %1 octets").arg(EnChiffres(plan.taille));
        // An unknown end is 0 and so adds nothing. With 1 000 bytes held and 1 078 expected, 78
        // are reported missing.
        if (plan.attendue > plan.taille)
            fin += QStringLiteral(" : il en manque %1").arg(EnChiffres(plan.attendue - plan.taille));
        return fin;
    }
    const QString debut = QStringLiteral("octet %1 : %2, ").arg(EnChiffres(octet), EnHexa(*valeur));
    // In the order of SensOctet::composante, which indexes this array directly.
    static const std::array<QString, 3> composantes{QStringLiteral("bleu"), QStringLiteral("vert"),
                                                    QStringLiteral("rouge")};
    switch (sens.sorte) {
    case SensOctet::Point:
        return debut
               + QStringLiteral("%1 du point x %2, y %3")
                     .arg(composantes[static_cast<std::size_t>(sens.composante)], EnChiffres(sens.x),
                          EnChiffres(sens.y));
    case SensOctet::Remplissage:
        return debut + QStringLiteral("remplissage de la rangée %1").arg(EnChiffres(sens.rangee));
    case SensOctet::Champ:
    // The row can be used without a test, because SensDe gives one with each Champ and each Ecart.
    case SensOctet::Ecart: return debut + plan.lignes[static_cast<std::size_t>(*sens.ligne)].champ;
    case SensOctet::Apres:
    case SensOctet::Fin: break;
    }
    return debut + QStringLiteral("après la dernière rangée");
}

QString PhraseLigne(const LigneChamp& ligne)
{
    QString phrase = TexteOctets(ligne.debut, ligne.longueur) + QStringLiteral(", ") + ligne.champ;
    // Value and requirement are left out with their own punctuation when empty, so a part behind
    // the header reads without gaps.
    if (!ligne.valeur.isEmpty())
        phrase += QStringLiteral(" : ") + ligne.valeur;
    if (!ligne.attendu.isEmpty())
        phrase += QStringLiteral(", il en faut ") + ligne.attendu;
    return phrase + QStringLiteral(", ") + ligne.verdict;
}

namespace {

QString DeUtf8(std::string_view texte)
{
    // A string_view need not end in a zero, so its length is passed along.
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

// A part of the file behind the header, as a row of the table: its index.
int AjoutePartie(PlanFichier& plan, std::uint64_t debut, std::uint64_t longueur, const QString& champ,
                 const QString& valeur, const QString& verdict)
{
    LigneChamp ligne;
    ligne.debut = debut;
    ligne.longueur = longueur;
    ligne.champ = champ;
    ligne.valeur = valeur;
    ligne.verdict = verdict;
    plan.lignes.push_back(std::move(ligne));
    // The index stays right because later parts go behind this one. A part carries no requirement
    // and never sets refuse.
    return static_cast<int>(plan.lignes.size()) - 1;
}

void AjoutePoints(PlanFichier& plan, const PointsDecrits& points, std::uint64_t taille)
{
    const Entete& entete = points.entete;
    plan.points = PlanPoints{.debut = entete.debutPixels,
                             .largeur = entete.largeur,
                             .hauteur = entete.hauteur,
                             .hautEnPremier = entete.hautEnPremier,
                             .longueurRangee = points.longueurRangee};
    plan.attendue = points.finAttendue;
    // How many bytes of the range from debut up to, not including, fin the file really holds. With
    // 100 bytes, 54 to 126 gives 46 and 110 to 126 gives 0; an empty or reversed range gives 0 as
    // well.
    const auto dans = [taille](std::uint64_t debut, std::uint64_t fin) {
        return fin > debut && debut < taille ? std::min(fin, taille) - debut : 0;
    };
    // The value tells the gap's length by the header, while the row's own length counts only what
    // is in the file; the two differ when the file ends early.
    if (entete.debutPixels > TailleEntete)
        plan.ligneEcart = AjoutePartie(
            plan, TailleEntete, dans(TailleEntete, entete.debutPixels), QStringLiteral("entre l'en-tête et les points"),
            QStringLiteral("%1 octets").arg(EnChiffres(entete.debutPixels - TailleEntete)), QStringLiteral("non lu"));
    const QString ordre = entete.hautEnPremier ? QStringLiteral("la rangée du haut d'abord")
                                               : QStringLiteral("la rangée du bas d'abord");
    // The range runs over the padding too, from the first point to the end of the last row,
    // whereas the text gives the bytes of a row without it.
    plan.lignePoints = AjoutePartie(
        plan, entete.debutPixels, dans(entete.debutPixels, points.finAttendue), QStringLiteral("points"),
        QStringLiteral("%1 rangées de %2 octets, %3")
            .arg(EnChiffres(static_cast<std::uint64_t>(entete.hauteur)), EnChiffres(points.longueurPoints), ordre),
        points.rangeeCoupee
            ? QStringLiteral("%1 rangées entières sur %2").arg(points.rangeesEntieres).arg(entete.hauteur)
            : QStringLiteral("lus"));
    // One row stands for the padding of all rows, and its range is that of the first stored one:
    // with points from 54, 9 bytes of points and rows of 12, bytes 63 to 65.
    if (points.bourrage > 0)
        plan.ligneRemplissage = AjoutePartie(
            plan, entete.debutPixels + points.longueurPoints,
            dans(entete.debutPixels + points.longueurPoints, entete.debutPixels + points.longueurRangee),
            QStringLiteral("remplissage"),
            QStringLiteral("%1 octets après chaque rangée, pour %2 octets par rangée")
                .arg(points.bourrage)
                .arg(EnChiffres(points.longueurRangee)),
            QStringLiteral("sauté"));
    // finAttendue is the first byte behind the rows, so a file of exactly that size has no such
    // part. With 78 expected and 80 held, 2 bytes are left over from byte 78.
    if (taille > points.finAttendue)
        plan.ligneApres = AjoutePartie(
            plan, points.finAttendue, taille - points.finAttendue, QStringLiteral("après la dernière rangée"),
            QStringLiteral("%1 octets").arg(EnChiffres(taille - points.finAttendue)), QStringLiteral("non lu"));
    plan.resume = QStringLiteral("%1 x %2, %3 octets par rangée avec le remplissage, des octets %4 à %5")
                      .arg(entete.largeur)
                      .arg(entete.hauteur)
                      .arg(EnChiffres(points.longueurRangee), EnChiffres(entete.debutPixels),
                           EnChiffres(points.finAttendue > 0 ? points.finAttendue - 1 : 0));
}

} // namespace

PlanFichier PlanDe(const Anatomie& anatomie)
{
    PlanFichier plan;
    plan.taille = anatomie.taille;
    plan.message = DeUtf8(anatomie.message);
    // The fields must come before any other row: their index in champs is then their row in the
    // table, which the conversion of champRefuse relies on. Each field must have its rule, as
    // regle is followed without a test.
    for (const ChampDecrit& champ : anatomie.champs) {
        QString valeur = DeUtf8(champ.texteValeur);
        if (!champ.retenu.empty())
            valeur += QStringLiteral(" (pris pour %1)").arg(DeUtf8(champ.retenu));
        plan.lignes.push_back({.debut = champ.Debut(),
                               .longueur = champ.Longueur(),
                               .champ = DeUtf8(champ.regle->nom),
                               .valeur = valeur,
                               .attendu = DeUtf8(champ.regle->exigence),
                               .verdict = DeUtf8(TexteVerdict(champ.verdict)),
                               .refuse = champ.verdict == Verdict::Refuse});
    }
    if (anatomie.champRefuse)
        plan.refus = static_cast<int>(*anatomie.champRefuse);
    if (anatomie.points)
        AjoutePoints(plan, *anatomie.points, anatomie.taille);
    else if (anatomie.taille < TailleEntete)
        plan.attendue = TailleEntete;
    if (plan.attendue > plan.taille) {
        // Length 0 at the file's end gives the missing bytes a row to show and choose, though no
        // byte belongs to it. It comes last, after the parts that are cut.
        const int fin = AjoutePartie(plan, plan.taille, 0, QStringLiteral("fin du fichier"),
                                     QStringLiteral("il manque %1 octets").arg(EnChiffres(plan.attendue - plan.taille)),
                                     QStringLiteral("coupé"));
        // a file cut inside its rows: where it ends is what refuses it,
        // unless only the last row's padding is missing
        if (!plan.refus && !plan.message.isEmpty())
            plan.refus = fin;
    }
    return plan;
}
