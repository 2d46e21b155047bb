#include "dossier/NomsDossier.h"

#include "dossier/CollationFrancaise.h"
#include "dossier/SurCoeurs.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

// Names are keyed by blocks of this many; a folder of one block is keyed
// as it is read, on its one core.
constexpr std::size_t ParBloc = 8192;

// Bytes laid end to end, and where each run starts, and one past the last.
struct Suite {
    std::string octets;
    std::vector<std::uint32_t> debuts{0};

    void Ajoute(std::string_view texte)
    {
        octets.append(texte);
        debuts.push_back(static_cast<std::uint32_t>(octets.size()));
    }
    std::size_t Nombre() const { return debuts.size() - 1; }
    std::string_view operator[](std::size_t i) const { return {octets.data() + debuts[i], debuts[i + 1] - debuts[i]}; }
};

struct Bloc {
    Suite noms;
    Suite cles; // each name's key with its ending zero
};

// One name to order: its key's first sixteen bytes, read as two numbers,
// settle most comparisons without reading the key itself.
constexpr std::size_t EnTete = 16;
struct Place {
    std::uint64_t debutCle;
    std::uint64_t suiteCle;
    std::uint32_t id;
};

std::uint64_t HuitOctets(std::string_view cle, std::size_t depuis)
{
    std::uint64_t debut = 0;
    for (std::size_t i = depuis; i < depuis + 8; ++i)
        debut = debut << 8 | (i < cle.size() ? static_cast<unsigned char>(cle[i]) : 0u);
    return debut;
}

void Cle(const CollationFrancaise& collation, Bloc& bloc)
{
    std::string cles;
    cles.reserve(bloc.noms.Nombre() * 32);
    bloc.cles.debuts.reserve(bloc.noms.Nombre() + 1);
    for (std::size_t i = 0; i < bloc.noms.Nombre(); ++i) {
        collation.AjouteCle(bloc.noms[i], cles);
        bloc.cles.debuts.push_back(static_cast<std::uint32_t>(cles.size()));
    }
    bloc.cles.octets = std::move(cles);
}

// Blocks handed by the reading thread to the cores that key them.
class FileBlocs {
public:
    void Pose(std::unique_ptr<Bloc> bloc)
    {
        const std::scoped_lock verrou(acces_);
        blocs_.push_back(std::move(bloc));
        signal_.notify_one();
    }
    void Ferme()
    {
        const std::scoped_lock verrou(acces_);
        ferme_ = true;
        signal_.notify_all();
    }
    // The next block to key; null once every block is taken and the file closed.
    Bloc* Prend()
    {
        std::unique_lock verrou(acces_);
        signal_.wait(verrou, [&] { return prochain_ < blocs_.size() || ferme_; });
        return prochain_ < blocs_.size() ? blocs_[prochain_++].get() : nullptr;
    }
    std::vector<std::unique_ptr<Bloc>> Blocs() { return std::move(blocs_); }

private:
    std::mutex acces_;
    std::condition_variable signal_;
    std::vector<std::unique_ptr<Bloc>> blocs_;
    std::size_t prochain_ = 0;
    bool ferme_ = false;
};

// The blocks read from the source, keyed.
std::vector<std::unique_ptr<Bloc>> LitEtCle(const SourceNoms& source)
{
    FileBlocs file;
    std::vector<std::jthread> fils;
    const auto cleur = [&file] {
        std::optional<CollationFrancaise> collation; // opened only for names to key
        while (Bloc* bloc = file.Prend()) {
            if (bloc->noms.Nombre() == 0)
                continue;
            if (!collation)
                collation.emplace();
            Cle(*collation, *bloc);
        }
    };
    auto bloc = std::make_unique<Bloc>();
    std::size_t octets = 0;
    source([&](std::string_view nom) {
        octets += nom.size();
        if (octets > std::numeric_limits<std::uint32_t>::max())
            return;
        bloc->noms.Ajoute(nom);
        if (bloc->noms.Nombre() < ParBloc)
            return;
        if (fils.empty())
            for (std::size_t c = 1; c < Coeurs(); ++c)
                fils.emplace_back(cleur);
        file.Pose(std::exchange(bloc, std::make_unique<Bloc>()));
    });
    file.Pose(std::move(bloc));
    file.Ferme();
    cleur(); // this thread keys what is left, beside the others
    fils.clear();
    return file.Blocs();
}

} // namespace

NomsDossier::NomsDossier() : debuts_{0}
{
}
NomsDossier::~NomsDossier() = default;
NomsDossier::NomsDossier(NomsDossier&&) noexcept = default;
NomsDossier& NomsDossier::operator=(NomsDossier&&) noexcept = default;

NomsDossier::NomsDossier(const SourceNoms& source) : NomsDossier()
{
    const std::vector<std::unique_ptr<Bloc>> blocs = LitEtCle(source);
    std::size_t nombre = 0;
    std::size_t taille = 0;
    for (const auto& bloc : blocs) {
        nombre += bloc->noms.Nombre();
        taille += bloc->noms.octets.size();
    }
    // ids in reading order: a name's block and its place in it follow from its id
    const auto nom = [&](std::uint32_t id) { return blocs[id / ParBloc]->noms[id % ParBloc]; };
    const auto cle = [&](std::uint32_t id) { return blocs[id / ParBloc]->cles[id % ParBloc]; };
    const auto avant = [&](const Place& a, const Place& b) {
        if (a.debutCle != b.debutCle)
            return a.debutCle < b.debutCle;
        if (a.suiteCle != b.suiteCle)
            return a.suiteCle < b.suiteCle;
        // no key holds a zero before its end: equal first bytes end both
        // keys there or neither
        const std::string_view cleA = cle(a.id);
        if (cleA.size() > EnTete) {
            const int comparaison = std::strcmp(cleA.data() + EnTete, cle(b.id).data() + EnTete);
            if (comparaison != 0)
                return comparaison < 0;
        }
        return nom(a.id) < nom(b.id);
    };

    // each core orders its share, then the shares are merged two by two
    std::vector<Place> places(nombre);
    const std::size_t coeurs = std::clamp<std::size_t>(nombre / ParBloc, 1, Coeurs());
    const auto tranche = [&](std::size_t c) {
        return places.begin() + static_cast<std::ptrdiff_t>(nombre * std::min(c, coeurs) / coeurs);
    };
    SurCoeurs(coeurs, [&](std::size_t c) {
        for (auto place = tranche(c); place != tranche(c + 1); ++place) {
            const auto id = static_cast<std::uint32_t>(place - places.begin());
            *place = {HuitOctets(cle(id), 0), HuitOctets(cle(id), 8), id};
        }
        std::sort(tranche(c), tranche(c + 1), avant);
    });
    for (std::size_t largeur = 1; largeur < coeurs; largeur *= 2) {
        std::vector<std::jthread> fils;
        for (std::size_t c = 0; c + largeur < coeurs; c += 2 * largeur)
            fils.emplace_back(
                [&, c] { std::inplace_merge(tranche(c), tranche(c + largeur), tranche(c + 2 * largeur), avant); });
    }

    octets_.reserve(taille);
    debuts_.reserve(nombre + 1);
    for (const auto& bloc : blocs) {
        const std::uint32_t decalage = static_cast<std::uint32_t>(octets_.size());
        octets_.append(bloc->noms.octets);
        for (std::size_t i = 1; i < bloc->noms.debuts.size(); ++i)
            debuts_.push_back(decalage + bloc->noms.debuts[i]);
    }
    ordre_.reserve(nombre);
    for (const Place& place : places)
        ordre_.push_back(place.id);
    tetes_.reserve(nombre);
    for (std::uint32_t id = 0; id < NombreIds(); ++id)
        tetes_.push_back(TeteNom(NomId(id)));
}

std::optional<std::size_t> NomsDossier::Rang(std::string_view nom) const
{
    // names that read alike are ordered by their bytes: the name held under
    // these is where a new one with them would go
    const std::size_t rang = PlaceDe(nom);
    if (rang < Nombre() && Nom(rang) == nom)
        return rang;
    return std::nullopt;
}

std::size_t NomsDossier::PlaceDe(std::string_view nom) const
{
    if (!collation_)
        collation_ = std::make_unique<CollationFrancaise>();
    std::string cleNom;
    collation_->AjouteCle(nom, cleNom);
    std::string cle;
    const auto place = std::partition_point(ordre_.begin(), ordre_.end(), [&](std::uint32_t id) {
        cle.clear();
        collation_->AjouteCle(NomId(id), cle);
        const int comparaison = std::strcmp(cle.c_str(), cleNom.c_str());
        return comparaison != 0 ? comparaison < 0 : NomId(id) < nom;
    });
    return static_cast<std::size_t>(place - ordre_.begin());
}

void NomsDossier::InsereA(std::size_t rang, std::string_view nom)
{
    if (octets_.size() + nom.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a folder's names past 4 GiB");
    octets_.append(nom);
    debuts_.push_back(static_cast<std::uint32_t>(octets_.size()));
    tetes_.push_back(TeteNom(nom));
    ordre_.insert(ordre_.begin() + static_cast<std::ptrdiff_t>(rang), static_cast<std::uint32_t>(debuts_.size() - 2));
}

void NomsDossier::Enleve(std::size_t rang)
{
    octetsPartis_ += Nom(rang).size();
    ordre_.erase(ordre_.begin() + static_cast<std::ptrdiff_t>(rang));
    // each name gone is paid for once by its own removal, the buffer's
    // room taken back once it holds more of those gone than of those held
    const std::size_t partis = octetsPartis_ + sizeof(std::uint32_t) * (NombreIds() - Nombre());
    if (2 * partis > Poids())
        Resserre();
}

void NomsDossier::Resserre()
{
    const std::vector<bool> presents = IdsPresents();
    std::vector<std::uint32_t> nouveaux(NombreIds());
    std::string octets;
    octets.reserve(octets_.size() - octetsPartis_);
    std::vector<std::uint32_t> debuts{0};
    debuts.reserve(Nombre() + 1);
    std::vector<std::uint16_t> tetes;
    tetes.reserve(Nombre());
    for (std::uint32_t id = 0; id < NombreIds(); ++id) {
        if (!presents[id])
            continue;
        nouveaux[id] = static_cast<std::uint32_t>(debuts.size() - 1);
        octets.append(NomId(id));
        debuts.push_back(static_cast<std::uint32_t>(octets.size()));
        tetes.push_back(tetes_[id]);
    }
    for (std::uint32_t& id : ordre_)
        id = nouveaux[id];
    octets_ = std::move(octets);
    debuts_ = std::move(debuts);
    tetes_ = std::move(tetes);
    octetsPartis_ = 0;
}

std::vector<bool> NomsDossier::IdsPresents() const
{
    std::vector<bool> presents(NombreIds(), false);
    for (const std::uint32_t id : ordre_)
        presents[id] = true;
    return presents;
}
