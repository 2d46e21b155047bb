#pragma once

#include <QString>
#include <QWidget>

#include <array>

// A tooltip that follows the pointer, or the cross, from one point to the
// next. Its text changes at every move, which QToolTip lays out twice to
// size its window; this one is sized from the text's length alone (its
// digits are all as wide) and lays the text out only when it paints.
class Bulle final : public QWidget {
public:
    Bulle();

    // Shows that text beside that point of the screen.
    void Montre(QPoint global, const QString& texte);
    void Cache();

    const QString& Texte() const { return texte_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int LargeurPour(const QString& texte);

    QString texte_;
    int marge_;
    int hauteur_;
    std::array<int, 256> largeurs_{}; // by the text's length; 0: not measured yet
};
