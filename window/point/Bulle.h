#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

// A tooltip that follows the pointer, or the cross, from one point to the
// next. Its text changes at every move, which QToolTip shapes and lays out
// again to size its window and to paint it; this one keeps each character's
// glyph and advance from the first time it is seen, so that a new text is
// measured and painted from those, in one run of glyphs, with no shaping.
// A text with a character that the face lacks is painted by Qt's text
// layout, which finds another face for it.
// It is a tool tip named by its text for a screen reader, as Qt's are.
class Bulle final : public QWidget {
    Q_OBJECT

public:
    Bulle();

    // Shows that text beside that point of the screen, on one line.
    void Montre(QPoint global, const QString& texte);
    // Shows that text within that box of the screen, in as many lines as
    // its width needs, at its top or bottom edge, whichever lies farther
    // from that point.
    void MontreDans(const QRect& boite, QPoint loinDe, const QString& texte);
    void Cache();

    // The whole text, whatever lines it is shown in: a screen reader's name of it too.
    const QString& Texte() const { return texte_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Glyphe {
        quint32 index;
        qreal avance;
    };
    // The text's glyphs laid side by side from x = 0; false when the face lacks one.
    bool Place(const QString& texte);
    std::optional<Glyphe> GlypheDe(QChar caractere);
    // The new text, told to a screen reader when it changed on a tip in sight.
    void Change(const QString& texte);
    QSize Dimensions(int largeurTexte, qsizetype lignes) const;

    QString texte_;
    QStringList lignes_; // the text's lines, when it is shown in more than one
    int marge_;
    int hauteur_;
    QRawFont face_;
    QHash<char16_t, Glyphe> glyphes_;
    QGlyphRun suite_; // the text's glyphs, when Place found them all
    bool parGlyphes_ = false;
    qreal largeurTexte_ = 0;
    std::vector<quint32> index_;
    std::vector<QPointF> positions_;
};

class QAccessibleInterface;

// Qt's accessibility factory for a tooltip of these: none for any other object.
QAccessibleInterface* BulleAccessible(const QString& classe, QObject* objet);
