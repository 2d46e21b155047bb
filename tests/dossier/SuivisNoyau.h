#pragma once

// The inotify watches of a process as the kernel lists them in /proc, to see
// from outside whether a folder is followed, and to take a watch away as the
// kernel does when a file system is unmounted: the instance is then told
// IN_IGNORED, as after an unmount.

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

struct SuiviNoyau {
    int instance;   // the inotify descriptor
    int surveille;  // the watch's descriptor within it
    ino_t inode;    // what it watches, on
    dev_t appareil; // this device
};

// Every watch of the process `processus` ("self" for this one).
inline std::vector<SuiviNoyau> SuivisNoyau(const std::string& processus = "self")
{
    namespace fs = std::filesystem;
    std::vector<SuiviNoyau> suivis;
    const fs::path proc = fs::path("/proc") / processus;
    std::error_code erreur;
    for (const fs::directory_entry& entree : fs::directory_iterator(proc / "fd", erreur)) {
        std::error_code illisible;
        if (fs::read_symlink(entree.path(), illisible) != "anon_inode:inotify")
            continue;
        const std::string numero = entree.path().filename().string();
        std::ifstream info(proc / "fdinfo" / numero);
        // "inotify wd:1 ino:2a sdev:...", in hexadecimal
        for (std::string ligne; std::getline(info, ligne);) {
            unsigned surveille = 0;
            unsigned long inode = 0;
            unsigned appareil = 0; // the kernel's own numbering: 12 bits major, 20 minor
            if (std::sscanf(ligne.c_str(), "inotify wd:%x ino:%lx sdev:%x", &surveille, &inode, &appareil) == 3)
                suivis.push_back({std::stoi(numero), static_cast<int>(surveille), static_cast<ino_t>(inode),
                                  makedev(appareil >> 20, appareil & 0xfffffu)});
        }
    }
    return suivis;
}

inline bool Surveille(const SuiviNoyau& suivi, const std::filesystem::path& chemin)
{
    struct stat etat {};
    return ::stat(chemin.c_str(), &etat) == 0 && suivi.inode == etat.st_ino && suivi.appareil == etat.st_dev;
}

// How many watches of the process follow the folder at `chemin`.
inline int Suivis(const std::filesystem::path& chemin, const std::string& processus = "self")
{
    int compte = 0;
    for (const SuiviNoyau& suivi : SuivisNoyau(processus))
        compte += Surveille(suivi, chemin) ? 1 : 0;
    return compte;
}

// Takes away every watch of this process on the folder at `chemin`; how many.
inline int OteSuivis(const std::filesystem::path& chemin)
{
    int otes = 0;
    for (const SuiviNoyau& suivi : SuivisNoyau())
        if (Surveille(suivi, chemin) && ::inotify_rm_watch(suivi.instance, suivi.surveille) == 0)
            ++otes;
    return otes;
}
