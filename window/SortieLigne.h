#pragma once

#include "SortieTexte.h"
#include "Textes.h"

#include <QLineEdit>

// A text sink bound to a one-line text box.
class SortieLigne final : public SortieTexte {
public:
    explicit SortieLigne(QLineEdit& ligne) : ligne_(ligne) {}

    void Affiche(std::string_view texte) override
    {
        ligne_.setText(Texte(texte));
    }

private:
    QLineEdit& ligne_;
};
