#include "app/FinSurSignal.h"
#include "app/LigneCommande.h"
#include "app/SansAffichage.h"
#include "app/TraductionQt.h"
#include "window/Dessin.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // no window, so no display needed
    if (const std::optional<int> statut = RepondAvantQt(arguments))
        return *statut;
    // where Qt would abort
    if (SansAffichage(arguments))
        return RepondSansAffichage(argc, argv);
    // and where it would abort on a display that does not answer
    EcranInjoignable ecran(arguments);
    // takes Qt's own options out of argv
    QApplication application(argc, argv);
    ecran.Atteint();
    // ties the window to its menu entry
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.dessin.dessin"));
    TraduitQt(application);
    const Lancement lancement = LitLigneCommande({argv + 1, argv + argc}, DossierCourant());
    Dit(lancement);
    if (lancement.statut)
        return *lancement.statut;
    Dessin dessin(lancement.dossier);
    if (lancement.suivre)
        dessin.CommenceSuivi();
    FermeSurSignal(dessin);
    dessin.show();
    if (lancement.nom)
        dessin.ChoisitFichier(*lancement.nom); // as a click on its entry would
    return application.exec();
}
