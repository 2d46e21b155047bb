#pragma once

// What every measurement of the redraw shares: the picture, the settings and
// the in-memory stand-ins for the window's controls.

#include "Couleur.h"
#include "Reglages.h"
#include "SortieTexte.h"
#include "SurfaceDessin.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

// Red and blue shown, green suppressed, brightness 40.
inline constexpr Reglages RougeEtBleu{"Enlever le rouge", "Ajouter le vert", "Enlever le bleu", 40};

// A picture of the largest size, every pixel its own colour, written into a
// fresh temporary folder; both are removed again at the end.
class FichierBanc {
public:
    FichierBanc();
    ~FichierBanc();
    FichierBanc(const FichierBanc&) = delete;
    FichierBanc& operator=(const FichierBanc&) = delete;

    const std::filesystem::path& Chemin() const { return chemin_; }
    std::size_t Taille() const { return taille_; }

private:
    std::filesystem::path dossier_;
    std::filesystem::path chemin_;
    std::size_t taille_ = 0;
};

inline constexpr std::size_t PointsSurface = CoteSurface * CoteSurface;
using Points = std::array<Couleur, PointsSurface>;

// The drawing area as a bare array of colours, so that the pass is measured
// with nothing but a store behind each point.
struct SurfaceTableau final {
    Points points{};

    void PosePoint(int x, int y, Couleur couleur)
    {
        if (x < 0 || y < 0 || x >= CoteSurface || y >= CoteSurface)
            return;
        points[static_cast<std::size_t>(y * CoteSurface + x)] = couleur;
    }
};
static_assert(SurfaceDessin<SurfaceTableau>);

// A text box that keeps its last text, reusing its storage.
struct SortieChaine final : SortieTexte {
    std::string texte;
    void Affiche(std::string_view nouveau) override { texte.assign(nouveau); }
};
