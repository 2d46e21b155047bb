#pragma once

#include <QString>

#include <functional>

class QWidget;

// What saving asks of the user and tells them, apart so that a test can
// answer in the user's place without a modal dialog.
struct DialoguesEnregistrement {
    // The path to write to, from the folder and name offered; empty when the
    // user gave up. An existing file has been confirmed by then.
    std::function<QString(QWidget* parent, const QString& dossier, const QString& nom)> chemin;
    // Tells why nothing was saved, or opened.
    std::function<void(QWidget* parent, const QString& texte)> echec;
    // The folder or the picture to open, from the folder listed; empty when
    // the user gave up.
    std::function<QString(QWidget* parent, const QString& dossier)> ouvre;
};
