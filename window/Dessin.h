#pragma once

#include "CadreImage.h"
#include "DossierOuvert.h"
#include "Glissiere.h"
#include "ListeDossier.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <filesystem>

// The viewer's only window. It lists the pictures of the folder it is given,
// and every choice on it redraws the chosen file from disk.
class Dessin final : public QWidget {
    Q_OBJECT

public:
    explicit Dessin(const std::filesystem::path& dossier);

private:
    // the handlers: each changes the state it owns, then redraws
    void Form_Load();
    void ListeFichier_Click();
    void Rouge_Click();
    void Vert_Click();
    void Bleu_Click();
    void Curseur_Click();

    // One redraw of the chosen file, with the captions and brightness as they stand.
    void Charge();

    // held open from before the list is read: the files are opened in it by
    // name, wherever the folder is moved meanwhile
    const DossierOuvert dossier_;

    // in the order the window creates them; the slider lies in its frame.
    // No decorative view over the list: the page it would show sits at a
    // fixed Windows address, and over the list it would only hide entries.
    QGroupBox Cadre;
    Glissiere Curseur;
    CadreImage CadreDessin;
    ListeDossier ListeFichier;
    QLineEdit Message;
    QLineEdit Taille;
    QPushButton Bleu;
    QPushButton Vert;
    QPushButton Rouge;
    QLabel Label1;
};
