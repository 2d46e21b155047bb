#pragma once

#include "picture/SortieTexte.h"
#include "window/controles/Textes.h"

#include <QLineEdit>

#include <string>

// A text sink for a one-line text box. It keeps what a pass hands it, and
// the box then shows the last of those texts, or none: so each pass starts
// from an empty box, yet a box left with the text it had is not touched and
// not repainted.
class SortieLigne final : public SortieTexte {
public:
    explicit SortieLigne(QLineEdit& ligne) : ligne_(ligne) {}

    void Affiche(std::string_view texte) override { texte_ = texte; }

    // Once the pass has ended.
    void Montre()
    {
        const QString texte = Texte(texte_);
        if (ligne_.text() != texte)
            ligne_.setText(texte);
    }

private:
    QLineEdit& ligne_;
    std::string texte_;
};
