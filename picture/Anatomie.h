#pragma once

#include "picture/RegleEntete.h"
#include "picture/VerifieEntete.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A file laid open: every field of its header with what the program makes
// of it, then where its points lie. Built from the same table of fields
// and the same tests as the check, so that its refused field and the
// check's message are always one.

// What became of a field as the check went through the header.
enum class Verdict : std::uint8_t {
    Passe,   // the check passes over it without looking
    Accepte, // read, and as the program requires
    Refuse,  // the check ends on it: its value, or the file ending inside or before it
    NonLu,   // behind the refused field: the check never reaches it
    Absent,  // behind the refused field, and the file ends before it
};

// French, as a verdict column shows it: « non examiné », « accepté »...
std::string_view TexteVerdict(Verdict verdict);

struct ChampDecrit {
    const ChampEntete* regle;             // its place, length, name and requirement
    std::array<std::uint8_t, 4> octets{}; // the bytes the file holds, in file order
    std::uint8_t presents = 0;            // how many: fewer than its length where the file ends inside it
    std::optional<std::int64_t> valeur;   // when the file holds it whole
    std::string texteValeur;              // the value as shown: "BM", "-250", "24"; "" when not whole
    std::string retenu;                   // what the program takes when it is not the value itself, else ""
    Verdict verdict = Verdict::Passe;
    std::optional<ResultatEntete> refus; // with Verdict::Refuse: the check's result

    std::uint64_t Debut() const { return regle->debut; }
    std::uint64_t Longueur() const { return regle->longueur; }
};

// Where the points lie, for a header that the check accepts.
struct PointsDecrits {
    Entete entete;                // as the check hands it to the pass: PlaceDuPoint reads it
    std::uint32_t debutStocke;    // bytes 10-13 as stored
    bool debutCorrige;            // stored below 54, taken as 54
    std::uint64_t longueurPoints; // 3 x width: the bytes of a row's points
    std::uint64_t bourrage;       // 0 to 3 bytes after them
    std::uint64_t longueurRangee; // both: a multiple of 4
    std::uint64_t finAttendue;    // the byte after the last row, padding included
    std::uint64_t finSuffisante;  // the least the pass needs: the last row may lack its padding
    int rangeesEntieres;          // stored rows that the file holds whole, in file order
    // where a file cut inside its rows ends: the row it ends in (file
    // order) and how many of its bytes are there (none when the file ends
    // in the padding of the row before); nothing when it is whole
    std::optional<int> rangeeCoupee;
    std::uint64_t octetsDeRangeeCoupee = 0;
};

struct Anatomie {
    std::uint64_t taille = 0;                              // the file's real size
    std::array<ChampDecrit, ChampsEntete.size()> champs{}; // in file order
    std::optional<std::size_t> champRefuse;                // the one field with Verdict::Refuse
    ResultatEntete resultat = ResultatEntete::Accepte;     // the check's
    std::string texteTaille;                               // the size text as the check shows it, "" when it does not
    std::optional<PointsDecrits> points;                   // with an accepted header
    // the one message that the program shows for this file: the check's
    // refusal, or a pass that ends inside the rows; empty when it draws all
    std::string_view message;

    bool Coupe() const { return resultat == ResultatEntete::Incomplet || (points && points->rangeeCoupee); }
};

// From the file's first bytes and its real size. `octets` holds the file
// from its byte 0, at least the first min(taille, 54) of it (the reader's
// first block, as ImageLue keeps it, or the whole file); no byte past its
// end or past `taille` is read.
Anatomie DecritOctets(std::span<const std::byte> octets, std::uint64_t taille);
inline Anatomie DecritOctets(std::span<const std::byte> octets)
{
    return DecritOctets(octets, octets.size());
}

// From a path, for the terminal: only the header is read, and the size is
// the file's own. A folder, a pipe or a device is never opened.
enum class Ouverture : std::uint8_t {
    Ouvert,
    Absent,     // no such file
    PasFichier, // a folder, a pipe, a device...
    Illisible,  // there, but it cannot be opened or read
};

struct AnatomieFichier {
    Ouverture ouverture = Ouverture::Ouvert;
    Anatomie anatomie; // with Ouvert only
};

AnatomieFichier DecritFichier(const std::filesystem::path& chemin);

// The bytes of a field as hexadecimal, two digits each, spaced: "42 4D".
std::string TexteOctets(const ChampDecrit& champ);
