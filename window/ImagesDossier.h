#pragma once

#include "DossierOuvert.h"

#include <QString>
#include <QStringView>

#include <string>
#include <vector>

struct EntreeDossier {
    std::string nom; // as the folder stores it
    QString affiche; // as the list shows it
};

// The pictures of the folder held open: its regular, non-hidden files whose
// names end in one of the patterns ("*.bmp;*.gif"), letter case ignored; in
// the order a French reader expects, accents and letter case after the
// letters themselves, numbers by value, names that read alike by their bytes.
std::vector<EntreeDossier> ImagesDossier(const DossierOuvert& dossier, QStringView motifs);
