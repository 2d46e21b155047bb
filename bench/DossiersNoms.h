#pragma once

// The folders of empty pictures that the screen bench lists, named as
// cameras, scanners and people name them, numbers unpadded so that they
// sort by value.

#include <filesystem>
#include <string>
#include <vector>

// The i-th name of every bench folder.
std::string NomBanc(int i);

// Makes in this new folder that many empty pictures.
void RemplitDossier(const std::filesystem::path& dossier, int nombre);

// The folder of that many names under the cache folder, made there once:
// it is built under a name of its own and renamed only when whole, so
// that an interrupted run leaves no folder that looks finished.
std::filesystem::path DossierEnCache(const std::filesystem::path& cache, int nombre);

// The folder's names, as readdir() hands them, into strings: the least any
// listing of it costs.
std::vector<std::string> NomsLus(const std::filesystem::path& dossier);
