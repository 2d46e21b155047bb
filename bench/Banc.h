#pragma once

// What every measurement of the redraw shares: the picture, the settings and
// the in-memory stand-ins for the window's controls.

#include "picture/Couleur.h"
#include "picture/DossierOuvert.h"
#include "picture/Reglages.h"
#include "picture/SortieTexte.h"
#include "picture/SurfaceDessin.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// Red and blue shown, green suppressed, brightness 40.
inline constexpr Reglages RougeEtBleu{true, false, true, 40};

// A picture of the largest size, every pixel its own colour, written into a
// fresh temporary folder; both are removed again at the end. The folder is
// held open, as the window holds the folder it lists, and every redraw
// measured opens the picture by its bare name in it.
class FichierBanc {
public:
    FichierBanc();
    ~FichierBanc();
    FichierBanc(const FichierBanc&) = delete;
    FichierBanc& operator=(const FichierBanc&) = delete;

    const std::filesystem::path& Chemin() const { return chemin_; }
    const DossierOuvert& Dossier() const { return *ouvert_; }
    const std::filesystem::path& Nom() const { return nom_; }
    std::size_t Taille() const { return taille_; }

private:
    std::filesystem::path dossier_;
    std::filesystem::path chemin_;
    std::filesystem::path nom_;
    std::unique_ptr<DossierOuvert> ouvert_;
    std::size_t taille_ = 0;
};

inline constexpr std::size_t PointsSurface = CoteSurface * CoteSurface;

// Every point of the drawing area in the window's own format, RGB32:
// 0xffRRGGBB, row after row with no gap.
using Points = std::array<std::uint32_t, PointsSurface>;

// The drawing area as a bare array, so that the pass is measured with
// nothing but a store behind each point.
struct SurfaceTableau final {
    static constexpr Disposition DispositionPoints = DispositionRgb32;
    Points points{};

    void PosePoint(int x, int y, Couleur couleur)
    {
        if (x < 0 || y < 0 || x >= CoteSurface || y >= CoteSurface)
            return;
        points[static_cast<std::size_t>(y * CoteSurface + x)] = EnPoint(couleur, DispositionPoints);
    }

    void PoseLigne(int y, const TransformeLigne& transforme, const std::uint8_t* bvr, int largeur)
    {
        if (y < 0 || y >= CoteSurface || largeur <= 0)
            return;
        transforme(bvr, points.data() + y * CoteSurface, static_cast<std::size_t>(std::min(largeur, CoteSurface)));
    }
};
static_assert(SurfaceLignes<SurfaceTableau>);

// A text box that keeps its last text, reusing its storage.
struct SortieChaine final : SortieTexte {
    std::string texte;
    void Affiche(std::string_view nouveau) override { texte.assign(nouveau); }
};
