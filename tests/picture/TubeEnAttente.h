#pragma once

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>
#include <thread>

// A named pipe with a writer waiting for a reader, as a program that feeds
// one would be: opening the pipe to read, even without waiting, lets the
// writer go on, into a pipe nobody reads. Every open of the pipe is
// watched, so that a test can tell whether anything opened it at all: the
// kernel notes an open before the call that made it returns.
class TubeEnAttente {
public:
    explicit TubeEnAttente(std::string chemin) : chemin_(std::move(chemin))
    {
        cree_ = ::mkfifo(chemin_.c_str(), 0600) == 0;
        guet_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        guette_ = cree_ && guet_ >= 0 && ::inotify_add_watch(guet_, chemin_.c_str(), IN_OPEN) >= 0;
        if (cree_)
            ecrivain_ = std::thread([this] { descripteurEcrivain_ = ::open(chemin_.c_str(), O_WRONLY | O_CLOEXEC); });
    }

    // Lets the writer go, if nothing did; the pipe must still be at its path.
    ~TubeEnAttente()
    {
        if (ecrivain_.joinable()) {
            const int lecteur = ::open(chemin_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ecrivain_.join();
            if (lecteur >= 0)
                ::close(lecteur);
        }
        if (descripteurEcrivain_ >= 0)
            ::close(descripteurEcrivain_);
        if (guet_ >= 0)
            ::close(guet_);
    }
    TubeEnAttente(const TubeEnAttente&) = delete;
    TubeEnAttente& operator=(const TubeEnAttente&) = delete;

    // The pipe is made and its opens are watched.
    bool Pret() const { return guette_; }

    // Whether anything opened the pipe since it was made.
    bool Ouvert()
    {
        std::array<char, 4096> evenements;
        while (::read(guet_, evenements.data(), evenements.size()) > 0)
            ouvert_ = true;
        return ouvert_;
    }

private:
    std::string chemin_;
    bool cree_ = false;
    int guet_ = -1;
    bool guette_ = false;
    bool ouvert_ = false;
    int descripteurEcrivain_ = -1; // written by the writer's thread, read once it has ended
    std::thread ecrivain_;
};
