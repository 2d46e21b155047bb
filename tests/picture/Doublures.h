#pragma once

// Stand-ins for the window's controls, so that the pass runs without one.

#include "picture/Couleur.h"
#include "picture/LecteurMemoire.h"
#include "picture/SortieTexte.h"
#include "picture/SurfaceDessin.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A text box that remembers every text it was handed.
struct SortieMemoire final : SortieTexte {
    std::vector<std::string> textes;
    void Affiche(std::string_view texte) override { textes.emplace_back(texte); }
    std::string Texte() const { return textes.empty() ? "" : textes.back(); }
};

// A drawing area that starts grey and counts its points.
struct SurfaceMemoire {
    static constexpr Couleur Gris = Compose(128, 128, 128);
    std::array<Couleur, CoteSurface * CoteSurface> points;
    int poses = 0;
    int horsSurface = 0;

    SurfaceMemoire() { points.fill(Gris); }

    void PosePoint(int x, int y, Couleur couleur)
    {
        ++poses;
        if (x < 0 || y < 0 || x >= CoteSurface || y >= CoteSurface) {
            ++horsSurface;
            return;
        }
        points[static_cast<std::size_t>(y * CoteSurface + x)] = couleur;
    }
    Couleur Point(int x, int y) const { return points[static_cast<std::size_t>(y * CoteSurface + x)]; }
};
static_assert(SurfaceDessin<SurfaceMemoire>);

// A drawing area that takes whole rows, its points kept in the window's
// layout; it counts the rows and the points it was handed.
struct SurfaceLignesMemoire {
    static constexpr Disposition DispositionPoints = DispositionRgb32;
    std::array<std::uint32_t, CoteSurface * CoteSurface> points;
    int lignes = 0;
    int poses = 0;

    SurfaceLignesMemoire() { points.fill(EnPoint(SurfaceMemoire::Gris, DispositionPoints)); }

    void PosePoint(int x, int y, Couleur couleur)
    {
        ++poses;
        if (x < 0 || y < 0 || x >= CoteSurface || y >= CoteSurface)
            return;
        points[static_cast<std::size_t>(y * CoteSurface + x)] = EnPoint(couleur, DispositionPoints);
    }
    void PoseLigne(int y, const TransformeLigne& transforme, const std::uint8_t* bvr, int largeur)
    {
        ++lignes;
        if (y < 0 || y >= CoteSurface || largeur <= 0)
            return;
        transforme(bvr, points.data() + y * CoteSurface, static_cast<std::size_t>(std::min(largeur, CoteSurface)));
    }
};
static_assert(SurfaceLignes<SurfaceLignesMemoire>);

// Reads bytes in memory and counts how many the caller took.
class LecteurCompteur final : public LecteurOctets {
public:
    explicit LecteurCompteur(std::span<const std::byte> octets) : lecteur_(octets) {}
    bool Lit(std::span<std::byte> dest) override { return Compte(lecteur_.Lit(dest), dest.size()); }
    bool Saute(std::size_t n) override { return Compte(lecteur_.Saute(n), n); }
    bool Prend(std::size_t n, std::span<const std::byte>& octets) override
    {
        return Compte(lecteur_.Prend(n, octets), n);
    }
    std::size_t consommes = 0;

private:
    bool Compte(bool reussi, std::size_t n)
    {
        if (reussi)
            consommes += n;
        return reussi;
    }
    LecteurMemoire lecteur_;
};

inline int DescripteursOuverts()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entree : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}
