#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One row of the fields' table: a field of the header, or a part of the
// file behind it (the gap, the points, their padding, what follows them).
struct LigneChamp {
    std::uint64_t debut = 0;
    std::uint64_t longueur = 0; // 0: the part is not in the file at all
    QString champ;
    QString valeur;
    QString attendu; // what the program requires of it; empty where it requires nothing
    QString verdict;
    bool refuse = false; // the field that makes the file refused
};

// Where the points lie, when the header tells it.
struct PlanPoints {
    std::uint64_t debut = 0; // the first point's first byte
    int largeur = 0;
    int hauteur = 0;
    bool hautEnPremier = false;
    std::uint64_t longueurRangee = 0; // with its padding
};

// What the window shows of one file: the table's rows and what each byte is.
struct PlanFichier {
    std::vector<LigneChamp> lignes;
    std::optional<int> refus; // the row that makes the refusal
    std::optional<PlanPoints> points;
    std::optional<int> lignePoints; // the rows of the points and of the padding, when they are there
    std::optional<int> ligneRemplissage;
    std::optional<int> ligneEcart; // the bytes between the header and the points
    std::optional<int> ligneApres; // the bytes behind the last row
    std::uint64_t taille = 0;      // the bytes the file holds
    std::uint64_t attendue = 0;    // where its last row should end; 0 when it is not known
    QString message;               // the program's verdict, empty when accepted
    QString resume;                // the picture's size and its rows, when accepted
};

struct Anatomie;

// The table's rows and the bytes' sense from the file's description.
PlanFichier PlanDe(const Anatomie& anatomie);

// What one byte of the file is.
struct SensOctet {
    enum Sorte { Champ, Ecart, Point, Remplissage, Apres, Fin } sorte = Apres;
    std::optional<int> ligne; // its row in the table
    int x = 0;
    int y = 0;
    int composante = 0; // 0 blue, 1 green, 2 red, in file order
    int rangee = 0;     // the picture's row y the padding follows
};

// Two hexadecimal digits, in capitals.
QString EnHexa(std::uint8_t octet);

SensOctet SensDe(const PlanFichier& plan, std::uint64_t octet);

// « octet 1 234 : 3F, bleu du point x 5, y 2 », « octet 1 290 : remplissage de la rangée 3 »
QString TexteOctet(const PlanFichier& plan, std::uint64_t octet, std::optional<std::uint8_t> valeur);

// « octets 28 à 29, bits par point : 8, il en faut 24, refusé »
QString PhraseLigne(const LigneChamp& ligne);

// `longueur` bytes from `debut`: « octet 28 » or « octets 28 à 29 ».
QString TexteOctets(std::uint64_t debut, std::uint64_t longueur);
