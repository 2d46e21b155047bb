#pragma once

#include "DossierOuvert.h"

#include <QCollator>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>
#include <vector>

struct EntreeDossier {
    std::string nom;      // as the folder stores it
    QString affiche;      // as the list shows it
    QCollatorSortKey cle; // its place in the order below
};

// The order a French reader expects: accents and letter case after the
// letters themselves, numbers by value, names that read alike by their bytes.
class OrdreFrancais {
public:
    OrdreFrancais();

    // The entry of a name stored in a folder, ready to take its place.
    EntreeDossier Entree(std::string nom) const;

    static bool Avant(const EntreeDossier& a, const EntreeDossier& b)
    {
        const int comparaison = a.cle.compare(b.cle);
        return comparaison != 0 ? comparaison < 0 : a.nom < b.nom;
    }

private:
    QCollator collateur_;
};

// The pictures of the folder held open: its regular, non-hidden files whose
// names end in one of the patterns ("*.bmp;*.gif"), letter case ignored; in
// French order.
std::vector<EntreeDossier> ImagesDossier(const DossierOuvert& dossier, QStringView motifs,
                                         const OrdreFrancais& ordre = OrdreFrancais());

// Whether the folder now holds that name as one of those pictures.
bool EstImage(const DossierOuvert& dossier, std::string_view nom, QStringView motifs);
