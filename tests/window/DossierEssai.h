#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstddef>
#include <vector>

// A temporary folder of the test's own, and the files that it puts there.
class DossierEssai : public QTemporaryDir {
public:
    QString Chemin(const QString& nom) const { return filePath(nom); }

    // The file of that name holding these bytes alone, whether it was there
    // or not.
    void Pose(const QString& nom, const std::vector<std::byte>& octets) const
    {
        QFile fichier(Chemin(nom));
        QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const auto taille = static_cast<qint64>(octets.size());
        QCOMPARE(fichier.write(reinterpret_cast<const char*>(octets.data()), taille), taille);
    }
};
