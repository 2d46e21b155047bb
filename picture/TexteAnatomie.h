#pragma once

#include "picture/Anatomie.h"

#include <string>

// The file laid open in French words: as aligned columns and sentences for
// a person, and as JSON for a script.

// A field's value as a column shows it, with what the program takes of it
// where that differs: "26, lu comme 54".
std::string TexteValeurRetenue(const ChampDecrit& champ);

// The fields as aligned columns under their heading, then the points'
// lines, then the one verdict line: the program's own message, or the size
// that it shows with « accepté ».
std::string EnColonnes(const Anatomie& anatomie);

// The same as one JSON object's members, without its braces: "taille",
// "champs", "points" (null for a refused header), "message" (null for none).
std::string MembresJson(const Anatomie& anatomie);

// A text as a JSON string, quotes included; the text is UTF-8.
std::string ChaineJson(std::string_view texte);
