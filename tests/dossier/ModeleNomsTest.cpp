// The list's rows over the folder's names: what each shows, and the rows a
// view is told of when a name comes or goes.

#include "dossier/ModeleNoms.h"
#include "tests/dossier/SourceDe.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

NomsDossier Noms(const std::vector<std::string>& noms)
{
    return NomsDossier(SourceDe(noms));
}

QStringList Lignes(const ModeleNoms& modele)
{
    QStringList lignes;
    for (int rang = 0; rang < modele.rowCount(); ++rang)
        lignes << modele.index(rang).data().toString();
    return lignes;
}

TEST(ModeleNoms, MontreChaqueNomCommeIlSeLit)
{
    ModeleNoms modele;
    QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::Fatal);
    modele.Remplace(Noms({"b.bmp", "\xff.bmp", "été.bmp", "a\nb.bmp"}));
    EXPECT_EQ(Lignes(modele), (QStringList{QStringLiteral("\\xFF.bmp"), QStringLiteral("a\\nb.bmp"),
                                           QStringLiteral("b.bmp"), QStringLiteral("été.bmp")}));
    EXPECT_FALSE(modele.index(4).data().isValid());
    EXPECT_FALSE(modele.index(0).data(Qt::DecorationRole).isValid());
}

TEST(ModeleNoms, DitLesLignesQuiViennentEtQuiVont)
{
    ModeleNoms modele;
    QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::Fatal);
    modele.Remplace(Noms({"a.bmp", "c.bmp", "e.bmp"}));
    std::vector<std::pair<int, int>> venues;
    std::vector<std::pair<int, int>> parties;
    QObject::connect(&modele, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int premiere, int derniere) { venues.emplace_back(premiere, derniere); });
    QObject::connect(&modele, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int premiere, int derniere) { parties.emplace_back(premiere, derniere); });

    EXPECT_EQ(modele.Insere("d.bmp"), 2);
    EXPECT_EQ(modele.Insere("f.bmp"), 4);
    modele.Enleve(0);
    EXPECT_EQ(venues, (std::vector<std::pair<int, int>>{{2, 2}, {4, 4}}));
    EXPECT_EQ(parties, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(Lignes(modele), (QStringList{"c.bmp", "d.bmp", "e.bmp", "f.bmp"}));
}

// The type-ahead's search, the view's keyboardSearch through match(), finds
// the row Qt's own search over every row's text finds, from any row: with
// letter case, accents, escapes, characters that fold to ASCII or lie past
// U+FFFF, first letters of two bytes past those its first bytes' filter
// tells apart (Cyrillic, Greek), and names taken away still in the buffer.
TEST(ModeleNoms, LaFrappeTrouveCeQueQtTrouve)
{
    std::vector<std::string> noms{"Été.bmp",
                                  "été 2.bmp",
                                  "ete.bmp",
                                  "ÉTÉ 3.bmp",
                                  "\xff\xfe.bmp",
                                  "a\nb.bmp",
                                  "a\\b.bmp",
                                  "x\ty.bmp",
                                  "\u212a.bmp" /* the Kelvin sign */,
                                  "kilo.bmp",
                                  "\u017fun.bmp" /* a long s */,
                                  "Sun.bmp",
                                  "\U00010400.bmp",
                                  "\U00010428b.bmp",
                                  "\u200bcache.bmp",
                                  "\u00e0 la mer.bmp",
                                  "A la mer.bmp",
                                  "œuvre.bmp",
                                  "Zèbre 1.bmp",
                                  "Zèbre 2.bmp",
                                  "zebre.bmp",
                                  "Жук.bmp",
                                  "ωmega.bmp"};
    for (int i = 0; i < 150; ++i) // past the rows looked at first
        noms.push_back("photo " + std::to_string(i) + ".bmp");
    ModeleNoms modele;
    modele.Remplace(Noms(noms));
    modele.Enleve(static_cast<int>(*modele.Noms().Rang("Zèbre 1.bmp"))); // gone from the rows, still in the buffer

    const QString textes[] = {"",       "é",          "ÉT",           "ete",         "E",       "\\x",      "\\xFF",
                              "a\\n",   "A\\\\",      "x\\t",         "K",           "k",       "\u212a",   "s",
                              "\u017f", "SUN",        "\U00010400",   "\U00010428B", "\\u200B", "À",        "a",
                              "œ",      "Œu",         "oe",           "zè",          "ZÈBRE 1", "photo 14", "photo 149",
                              "PHOTO",  "nulle part", "photo 1.bmpx", "ж",           "ЖУК",     "Ω"};
    for (const QString& texte : textes)
        for (const int debut : {0, 5, 20, 90, modele.rowCount() - 1}) {
            SCOPED_TRACE(texte.toStdString() + " from row " + std::to_string(debut));
            // as QAbstractItemView::keyboardSearch asks
            const QModelIndex depart = modele.index(debut);
            const Qt::MatchFlags facons = Qt::MatchStartsWith | Qt::MatchWrap;
            EXPECT_EQ(modele.match(depart, Qt::DisplayRole, texte, 1, facons),
                      modele.QAbstractListModel::match(depart, Qt::DisplayRole, texte, 1, facons));
        }
}

} // namespace
