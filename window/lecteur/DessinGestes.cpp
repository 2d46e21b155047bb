// Every gesture that runs a pass, bound here with what a screen reader is
// told of it, and nowhere else. The pass ends by describing the two boxes
// (AnnonceChoix::Decrit, from Charge); once the handler has returned, the
// gesture's own notice follows: Choix for a choice in the list, Reglage for
// a switch or the slider, Relecture for the chosen file read again (F5, the
// file rewritten or its folder read again: DossierAffiche, through RelitChoisi).

#include "window/Dessin.h"

#include "window/Luminosite.h"

void Dessin::LieGestes()
{
    connect(&ListeFichier, &ListeDossier::Choisi, this, [this] {
        ListeFichier_Click();
        annonce_.Choix();
    });
    // the switch's new caption, the brightness applied
    connect(&Rouge, &BoutonClic::Clique, this, [this] {
        Rouge_Click();
        annonce_.Reglage(Rouge.text());
    });
    connect(&Vert, &BoutonClic::Clique, this, [this] {
        Vert_Click();
        annonce_.Reglage(Vert.text());
    });
    connect(&Bleu, &BoutonClic::Clique, this, [this] {
        Bleu_Click();
        annonce_.Reglage(Bleu.text());
    });
    connect(&Curseur, &Glissiere::Clique, this, [this] {
        Curseur_Click();
        annonce_.Reglage(QStringLiteral("Luminosité %1 appliquée").arg(Glissiere::Texte(Luminosite)));
    });
}

void Dessin::RelitChoisi()
{
    ListeFichier_Click(); // as a new click on it
    annonce_.Relecture();
}
