#pragma once

#include "dossier/NomsDossier.h"
#include "picture/DossierOuvert.h"

#include <QStringView>

#include <string_view>

// The pictures of the folder held open: its regular, non-hidden files whose
// names end in one of the patterns ("*.bmp;*.gif"), letter case ignored; in
// the order a French reader expects, accents and letter case after the
// letters themselves, numbers by value, names that read alike by their bytes.
NomsDossier ImagesDossier(const DossierOuvert& dossier, QStringView motifs);

// Whether the folder now holds that name as one of those pictures.
bool EstImage(const DossierOuvert& dossier, std::string_view nom, QStringView motifs);
