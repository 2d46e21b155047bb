#pragma once

#include "window/anatomie/PlanFichier.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QStaticText>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

class AvisLecteur;

// The file's bytes in hexadecimal, sixteen a line after their offset, each
// tinted as its row of the fields' table: the padding hatched and marked
// with a dot, the three bytes of the marked point lettered B, V, R, and one
// last cell where the file ends. The arrows move the current byte, which a
// screen reader is told as it moves.
class VueOctets final : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int ParLigne = 16;

    explicit VueOctets(QWidget* parent);

    // The bytes, which the caller keeps as long as they are shown, and
    // what each of them is.
    void Montre(std::span<const std::byte> octets, const PlanFichier& plan);

    // The bytes of a row of the table chosen, the first current, in view.
    void Choisit(std::uint64_t debut, std::uint64_t longueur);

    // The point whose blue byte is there, lettered; nothing: no point.
    void MarquePoint(std::optional<std::uint64_t> premier);
    std::optional<std::uint64_t> PointMarque() const { return point_; }

    std::uint64_t Courant() const { return courant_; }
    // The current byte as a screen reader is told it.
    QString TexteCourant() const;

    // Where that byte is drawn, in the viewport.
    QRect Case(std::uint64_t octet) const;

signals:
    // The user moved the current byte, by a key or a click.
    void Deplace(std::uint64_t octet);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::uint64_t Cases() const { return taille_ + 1; } // the bytes, then the end
    std::uint64_t Lignes() const { return (Cases() + ParLigne - 1) / ParLigne; }
    void Mesure();
    void AmeneEnVue(std::uint64_t octet);
    void VaA(std::uint64_t octet); // by the user
    void Decrit();
    void PeintCase(QPainter& peintre, std::uint64_t octet);
    enum class Marque { Aucune, Remplissage, Bleu, Vert, Rouge };
    const QStaticText& Ecrit(Marque marque, int valeur, const QFont& police); // valeur -1: not kept

    std::span<const std::byte> octets_;
    const PlanFichier* plan_ = nullptr;
    std::uint64_t taille_ = 0;
    std::uint64_t courant_ = 0;
    std::uint64_t choixDebut_ = 0;
    std::uint64_t choixLongueur_ = 0;
    std::optional<std::uint64_t> point_;
    int hauteurLigne_ = 1;
    int largeurCase_ = 1;
    int largeurMarge_ = 1; // the offsets' column
    QFont grasse_;         // the marked point's
    std::unordered_map<int, QStaticText> ecrits_;
    AvisLecteur* avis_;
};
