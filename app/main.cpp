#include "Dessin.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv); // takes Qt's own options out of argv
    if (argc > 1) {
        std::fputs("dessin : ce programme ne prend aucun argument\n", stderr);
        return 2;
    }
    std::error_code erreur;
    std::filesystem::path dossier = std::filesystem::current_path(erreur);
    Dessin dessin(erreur ? std::filesystem::path(".") : dossier);
    dessin.show();
    return application.exec();
}
