#include "ListeDossier.h"

#include "NomLisible.h"

#include <QCollator>
#include <QFontMetricsF>
#include <QHash>
#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolTip>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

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

bool FinitPar(std::string_view nom, const std::string& suffixe)
{
    if (nom.size() < suffixe.size())
        return false;
    return std::equal(suffixe.begin(), suffixe.end(), nom.end() - static_cast<std::ptrdiff_t>(suffixe.size()),
                      [](char s, char n) { return s == (n >= 'A' && n <= 'Z' ? n - 'A' + 'a' : n); });
}

struct Listage {
    QStringList affiches;
    std::vector<std::string> noms;
};

struct Entree {
    std::string nom;
    QString affiche;
};

std::vector<Entree> Entrees(const DossierOuvert& dossier, QStringView motifs)
{
    const std::vector<std::string> suffixes = Suffixes(motifs);
    std::vector<Entree> entrees;
    // the folder held open is read, through a descriptor of its own that
    // the stream closes; an unreadable folder lists nothing, like an empty one
    const int descripteur = dossier.Descripteur() < 0 ? -1 : ::fcntl(dossier.Descripteur(), F_DUPFD_CLOEXEC, 0);
    DIR* flux = descripteur < 0 ? nullptr : ::fdopendir(descripteur);
    if (flux == nullptr) {
        if (descripteur >= 0)
            ::close(descripteur);
        return entrees;
    }
    ::rewinddir(flux); // the copy shares its place in the folder with the one held
    while (const dirent* element = ::readdir(flux)) {
        const std::string_view nom = element->d_name;
        if (nom.starts_with('.'))
            continue;
        if (std::none_of(suffixes.begin(), suffixes.end(), [&](const auto& s) { return FinitPar(nom, s); }))
            continue;
        // the folder tells most types itself; a link is followed to its file
        bool regulier = element->d_type == DT_REG;
        if (element->d_type == DT_UNKNOWN || element->d_type == DT_LNK) {
            struct stat etat {};
            regulier = ::fstatat(::dirfd(flux), element->d_name, &etat, 0) == 0 && S_ISREG(etat.st_mode);
        }
        if (regulier)
            entrees.push_back({std::string(nom), NomLisible(nom)});
    }
    ::closedir(flux);
    return entrees;
}

Listage Images(const DossierOuvert& dossier, QStringView motifs)
{
    std::vector<Entree> entrees = Entrees(dossier, motifs);

    // as a French reader expects: accents and letter case after the letters
    // themselves, numbers by value; names equal for the reader by their
    // bytes. Each name's key is made once, not at every comparison.
    QCollator collateur{QLocale(QLocale::French, QLocale::France)};
    collateur.setNumericMode(true);
    collateur.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> cles;
    cles.reserve(entrees.size());
    for (const Entree& entree : entrees)
        cles.push_back(collateur.sortKey(entree.affiche));
    std::vector<std::size_t> ordre(entrees.size());
    std::iota(ordre.begin(), ordre.end(), std::size_t{0});
    std::sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
        const int comparaison = cles[a].compare(cles[b]);
        return comparaison != 0 ? comparaison < 0 : entrees[a].nom < entrees[b].nom;
    });

    Listage listage;
    listage.affiches.reserve(static_cast<qsizetype>(entrees.size()));
    listage.noms.reserve(entrees.size());
    for (const std::size_t rang : ordre) {
        listage.affiches.push_back(std::move(entrees[rang].affiche));
        listage.noms.push_back(std::move(entrees[rang].nom));
    }
    return listage;
}

// Every row as tall as the style measures the one the view asks about, and
// as wide as the widest name: the view then lays out a large folder without
// measuring each row, yet shows it as it would having measured them all.
class LargeurCommune final : public QStyledItemDelegate {
public:
    LargeurCommune(QStringList textes, QObject* parent) : QStyledItemDelegate(parent), textes_(std::move(textes)) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize taille = TailleExacte(option, index);
        for (const int rang : PlusLarges(option.font))
            taille.setWidth(std::max(taille.width(), TailleExacte(option, index.siblingAtRow(rang)).width()));
        return taille;
    }

    // What the style measures for this row alone.
    QSize TailleExacte(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        return QStyledItemDelegate::sizeHint(option, index);
    }

private:
    // The rows whose names are widest by the advances of their characters
    // taken one by one. Kerning and shaping move a name by a pixel or two,
    // so the widest by the style's measure is among the first of them.
    std::vector<int> PlusLarges(const QFont& police) const
    {
        constexpr std::size_t Candidats = 32;
        const QFontMetricsF mesure(police);
        std::array<qreal, 128> ascii{};
        for (char32_t point = 0x20; point < 0x7F; ++point)
            ascii[point] = mesure.horizontalAdvance(QChar(point));
        QHash<char32_t, qreal> autres;
        const auto avance = [&](char32_t point) {
            if (point < ascii.size())
                return ascii[point];
            auto trouve = autres.find(point);
            if (trouve == autres.end())
                trouve = autres.insert(point, mesure.horizontalAdvance(QString::fromUcs4(&point, 1)));
            return *trouve;
        };

        std::vector<std::pair<qreal, int>> largeurs;
        largeurs.reserve(static_cast<std::size_t>(textes_.size()));
        for (int rang = 0; rang < textes_.size(); ++rang) {
            const QString& texte = textes_[rang];
            qreal largeur = 0;
            for (qsizetype i = 0; i < texte.size(); ++i) {
                char32_t point = texte[i].unicode();
                if (texte[i].isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
                    point = QChar::surrogateToUcs4(texte[i], texte[i + 1]);
                    ++i;
                }
                largeur += avance(point);
            }
            largeurs.emplace_back(largeur, rang);
        }
        if (largeurs.size() > Candidats) {
            std::nth_element(largeurs.begin(), largeurs.begin() + Candidats, largeurs.end(), std::greater<>());
            largeurs.resize(Candidats);
        }
        std::vector<int> rangs;
        for (const auto& [largeur, rang] : largeurs)
            rangs.push_back(rang);
        return rangs;
    }

    QStringList textes_;
};

} // namespace

ListeDossier::ListeDossier(const DossierOuvert& dossier, QStringView motifs, QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    Listage listage = Images(dossier, motifs);
    noms_ = std::move(listage.noms);
    setUniformItemSizes(true);
    setItemDelegate(new LargeurCommune(listage.affiches, this));
    addItems(listage.affiches); // at once: one item after another costs a search of the list each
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
    return std::filesystem::path(noms_.at(static_cast<std::size_t>(row(choisis.front()))));
}

bool ListeDossier::ChoisitNom(std::string_view nom)
{
    const auto trouve = std::find(noms_.begin(), noms_.end(), nom);
    if (trouve == noms_.end())
        return false;
    QListWidgetItem* element = item(static_cast<int>(trouve - noms_.begin()));
    scrollToItem(element);
    if (element->isSelected())
        emit Choisi(); // as a click on the entry already chosen
    else
        setCurrentItem(element, QItemSelectionModel::ClearAndSelect);
    return true;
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

QItemSelectionModel::SelectionFlags ListeDossier::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // once an entry is chosen one stays chosen: a control-click or
    // control-space must not leave the list without one
    const QItemSelectionModel::SelectionFlags commande = QListWidget::selectionCommand(index, event);
    if (commande & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle | QItemSelectionModel::Clear)
        && !(commande & QItemSelectionModel::Select))
        return QItemSelectionModel::NoUpdate;
    return commande;
}

bool ListeDossier::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QListWidget::viewportEvent(event);
    // only a cut name has a tooltip: one that repeats what the row shows
    // whole would only cover the entries below it
    const auto* aide = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(aide->pos());
    const auto* delegue = dynamic_cast<const LargeurCommune*>(itemDelegate());
    if (index.isValid() && delegue) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QRect place = visualRect(index);
        const int largeur = delegue->TailleExacte(option, index).width();
        if (place.left() < 0 || place.left() + largeur > viewport()->width()) {
            QToolTip::showText(aide->globalPos(),
                               Qt::convertFromPlainText(index.data().toString(), Qt::WhiteSpaceNoWrap), viewport(),
                               place);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}
