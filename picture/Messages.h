/*
 * Holds the message texts as compile-time constants, inline so that all including files share one
 * definition.
 */
#pragma once

#include <string_view>

// Every text the picture pass can show in the message box.
namespace Messages {
inline constexpr std::string_view PasBitmap = "Ce n'est pas un fichier Bitmap";
// The limit is spelled out here and in TropHaute; neither text follows CoteMaximal.
inline constexpr std::string_view TropLarge = "La largeur de l'image dépasse 250 pixels";
inline constexpr std::string_view LargeurNegative = "La largeur de l'image est négative";
inline constexpr std::string_view TropHaute = "La hauteur de l'image dépasse 250 pixels";
inline constexpr std::string_view Pas24Bits = "Ce n'est pas un fichier Bitmap en couleurs 24 bits";
inline constexpr std::string_view Compresse = "Ce n'est pas un fichier Bitmap non compressé";
// Redessine shows this when a row cannot be taken whole; rows already plotted stay.
inline constexpr std::string_view Incomplet = "Le fichier Bitmap est incomplet";
inline constexpr std::string_view Inaccessible = "Impossible d'ouvrir le fichier";
} // namespace Messages
