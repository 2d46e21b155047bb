#pragma once

#include <QWidget>

// A notice that a screen reader speaks as it comes, wherever the focus is:
// an object of the notification role, without a size, shown again for each
// notice. Orca speaks a notification as it shows. With no screen reader
// listening, nothing is shown.
class AvisLecteur final : public QWidget {
    Q_OBJECT

public:
    explicit AvisLecteur(QWidget* parent);

    void Dit(const QString& texte);
};

class QAccessibleInterface;
// Qt's accessibility factory for a notice: none for any other object.
QAccessibleInterface* AvisAccessible(const QString& classe, QObject* objet);
