#pragma once

#include "SortieTexte.h"

#include <QLineEdit>
#include <QString>

// A text sink bound to a one-line text box.
class SortieLigne final : public SortieTexte {
public:
    explicit SortieLigne(QLineEdit& ligne) : ligne_(ligne) {}

    void Affiche(std::string_view texte) override
    {
        ligne_.setText(QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())));
    }

private:
    QLineEdit& ligne_;
};
