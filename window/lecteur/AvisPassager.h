#pragma once

#include <QLabel>
#include <QTimer>

class AvisLecteur;

// The answer to a gesture that changes nothing on screen (a copy, a save,
// the chosen file gone): told once to a screen reader, wherever the focus
// is and without moving it, and shown for a moment over the bottom of the
// drawing area, clear of the list and of the boxes.
class AvisPassager final : public QLabel {
    Q_OBJECT

public:
    // Over `zone`, a control of the same window.
    explicit AvisPassager(QWidget& zone);

    void Dit(const QString& texte);

    // How long the answer stays on screen.
    static constexpr int DureeMs = 4000;

private:
    QWidget& zone_;
    AvisLecteur* lecteur_;
    QTimer fin_;
};
