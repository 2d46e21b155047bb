#pragma once

// Root opens any file whatever its mode, so a test that needs a file that
// cannot be read puts the two capabilities that allow it out of effect for a
// while. For any other user there is nothing to do.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class LectureRestreinte {
public:
    LectureRestreinte()
    {
        if (::geteuid() != 0)
            return;
        if (::syscall(SYS_capget, &entete_, avant_) != 0) {
            actif_ = false;
            return;
        }
        __user_cap_data_struct apres[2] = {avant_[0], avant_[1]};
        apres[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        actif_ = ::syscall(SYS_capset, &entete_, apres) == 0;
        retablir_ = actif_;
    }
    ~LectureRestreinte()
    {
        if (retablir_)
            ::syscall(SYS_capset, &entete_, avant_);
    }
    LectureRestreinte(const LectureRestreinte&) = delete;
    LectureRestreinte& operator=(const LectureRestreinte&) = delete;

    // False when this process could not give up reading every file.
    bool Active() const { return actif_; }

private:
    __user_cap_header_struct entete_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct avant_[2]{};
    bool actif_ = true;
    bool retablir_ = false;
};
