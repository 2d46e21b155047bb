#include "ListeDossier.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QMouseEvent>

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int RoleNom = Qt::UserRole; // the name as the file system holds it

// "*.bmp;*.gif" gives ".bmp" and ".gif", in small letters.
std::vector<std::string> Suffixes(QStringView motifs)
{
    std::vector<std::string> suffixes;
    for (QStringView motif : motifs.split(u';', Qt::SkipEmptyParts)) {
        if (motif.startsWith(u'*'))
            motif = motif.mid(1);
        suffixes.push_back(motif.toString().toLower().toStdString());
    }
    return suffixes;
}

bool FinitPar(const std::string& nom, const std::string& suffixe)
{
    if (nom.size() < suffixe.size())
        return false;
    return std::equal(suffixe.begin(), suffixe.end(), nom.end() - static_cast<std::ptrdiff_t>(suffixe.size()),
                      [](char s, char n) { return s == (n >= 'A' && n <= 'Z' ? n - 'A' + 'a' : n); });
}

struct Entree {
    QString affiche;
    std::string nom;
};

std::vector<Entree> Images(const std::filesystem::path& dossier, QStringView motifs)
{
    const std::vector<std::string> suffixes = Suffixes(motifs);
    std::vector<Entree> entrees;
    std::error_code erreur;
    // an unreadable folder lists nothing, like an empty one
    for (std::filesystem::directory_iterator it(dossier, erreur), fin; !erreur && it != fin; it.increment(erreur)) {
        std::string nom = it->path().filename().native();
        std::error_code ignore;
        if (nom.starts_with('.') || !it->is_regular_file(ignore))
            continue;
        if (std::none_of(suffixes.begin(), suffixes.end(), [&](const auto& s) { return FinitPar(nom, s); }))
            continue;
        const QByteArray octets(nom.data(), static_cast<qsizetype>(nom.size()));
        entrees.push_back({QFile::decodeName(octets), std::move(nom)});
    }

    // as a French reader expects: accents and letter case after the letters
    // themselves, numbers by value; names equal for the reader by their bytes
    QCollator collateur{QLocale(QLocale::French, QLocale::France)};
    collateur.setNumericMode(true);
    collateur.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(entrees.begin(), entrees.end(), [&](const Entree& a, const Entree& b) {
        const int ordre = collateur.compare(a.affiche, b.affiche);
        return ordre != 0 ? ordre < 0 : a.nom < b.nom;
    });
    return entrees;
}

} // namespace

ListeDossier::ListeDossier(const std::filesystem::path& dossier, QStringView motifs, QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    for (const Entree& entree : Images(dossier, motifs)) {
        auto* element = new QListWidgetItem(entree.affiche, this);
        element->setData(RoleNom, QByteArray(entree.nom.data(), static_cast<qsizetype>(entree.nom.size())));
    }
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selectedItems().isEmpty())
            emit Choisi();
    });
}

std::optional<std::filesystem::path> ListeDossier::NomChoisi() const
{
    const QList<QListWidgetItem*> choisis = selectedItems();
    if (choisis.isEmpty())
        return std::nullopt;
    return std::filesystem::path(choisis.front()->data(RoleNom).toByteArray().toStdString());
}

void ListeDossier::mousePressEvent(QMouseEvent* event)
{
    // a press on the entry already chosen changes no selection, yet is a choice
    const QModelIndex sous = indexAt(event->position().toPoint());
    const bool dejaChoisi = sous.isValid() && selectionModel()->isSelected(sous);
    QListWidget::mousePressEvent(event);
    if (dejaChoisi && event->button() == Qt::LeftButton)
        emit Choisi();
}

QItemSelectionModel::SelectionFlags ListeDossier::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const
{
    // once an entry is chosen one stays chosen: a control-click or
    // control-space must not leave the list without one
    const QItemSelectionModel::SelectionFlags commande = QListWidget::selectionCommand(index, event);
    if (commande & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle | QItemSelectionModel::Clear)
        && !(commande & QItemSelectionModel::Select))
        return QItemSelectionModel::NoUpdate;
    return commande;
}

bool ListeDossier::ChoisitNom(std::string_view nom)
{
    const QByteArray octets(nom.data(), static_cast<qsizetype>(nom.size()));
    for (int rang = 0; rang < count(); ++rang) {
        QListWidgetItem* entree = item(rang);
        if (entree->data(RoleNom).toByteArray() != octets)
            continue;
        scrollToItem(entree);
        if (entree->isSelected())
            emit Choisi(); // a click on the entry already chosen reads it again
        else
            setCurrentItem(entree); // the selection's change tells Choisi
        return true;
    }
    return false;
}
