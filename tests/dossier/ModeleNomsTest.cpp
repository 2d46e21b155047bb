// The list's rows over the folder's names: what each shows, and the rows a
// view is told of when a name comes or goes.

#include "ModeleNoms.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

NomsDossier Noms(const std::vector<std::string>& noms)
{
    return NomsDossier([&](const std::function<void(std::string_view)>& recoit) {
        for (const std::string& nom : noms)
            recoit(nom);
    });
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

} // namespace
