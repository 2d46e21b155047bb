/*
 * Ties a folder's descriptor to an object's life; -1, from a failed open, is never closed.
 */
#include "picture/DossierOuvert.h"

#include <fcntl.h>
#include <unistd.h>

DossierOuvert::DossierOuvert(const std::filesystem::path& chemin)
    : descripteur_(::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

DossierOuvert::~DossierOuvert()
{
    if (descripteur_ >= 0)
        ::close(descripteur_);
}
