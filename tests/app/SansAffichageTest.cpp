/*
 * Checks when SansAffichage reports that there is no display to use, from three environment
 * variables and the arguments. For each row of the table the test puts the process's own
 * environment in the state described, makes one call and lets the Variable objects restore it.
 * That environment is shared by the whole process, so the rows have to run one after the other.
 */
#include "app/SansAffichage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Cas {
    const char* titre;
    // It is the optional that is empty: {} unsets the variable, while "" sets it with no text, and
    // the row on DISPLAY set empty relies on the difference.
    std::optional<std::string> display, wayland, plateforme; // unset when empty
    std::vector<std::string> arguments;
    bool sans;
};

// Sets or unsets a variable for as long as it lives, then gives the old value back.
class Variable {
public:
    Variable(const char* nom, const std::optional<std::string>& valeur) : nom_(nom)
    {
        // Copied at once, since the pointer that getenv gives may not survive the change below.
        if (const char* avant = std::getenv(nom))
            avant_ = avant;
        if (valeur)
            ::setenv(nom, valeur->c_str(), 1);
        else
            ::unsetenv(nom);
    }
    ~Variable()
    {
        if (avant_)
            ::setenv(nom_, avant_->c_str(), 1);
        else
            ::unsetenv(nom_);
    }
    // A copy would put the old value back a second time, over whatever was set since.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* nom_;
    std::optional<std::string> avant_;
};

// In a list of platforms one that needs no display is enough: "xcb;offscreen" gives false,
// "wayland;xcb" true. The line wins over the environment, and the last -platform over those before
// it.
const Cas Tous[] = {
    {"nothing set", {}, {}, {}, {}, true},
    {"an X11 display", ":0", {}, {}, {}, false},
    {"a Wayland display", {}, "wayland-0", {}, {}, false},
    {"DISPLAY set empty", "", {}, {}, {}, true},
    {"offscreen from the environment", {}, {}, "offscreen", {}, false},
    {"xcb from the environment", {}, {}, "xcb", {}, true},
    {"Wayland then X11", {}, {}, "wayland;xcb", {}, true},
    {"X11 then offscreen", {}, {}, "xcb;offscreen", {}, false},
    {"a platform with its options", {}, {}, "vnc:size=800x600", {}, false},
    {"Wayland's EGL flavour", {}, {}, "wayland-egl", {}, true},
    {"the option over the environment", {}, {}, "offscreen", {"-platform", "xcb"}, true},
    {"the option with two dashes", {}, {}, {}, {"--platform", "offscreen"}, false},
    {"the last option given", {}, {}, {}, {"-platform", "offscreen", "-platform", "xcb"}, true},
    {"the option without its value", {}, {}, {}, {"-platform"}, true},
    {"an X11 display on the line", {}, {}, {}, {"-display", ":1"}, false},
    {"Wayland asked for, only X11 there", ":0", {}, "wayland", {}, false},
};

// Whether Qt would find a display, from the variables a desktop sets and
// the platform the user asks for.
TEST(SansAffichage, FromTheEnvironmentAndTheLine)
{
    for (const Cas& cas : Tous) {
        SCOPED_TRACE(cas.titre);
        const Variable display("DISPLAY", cas.display);
        const Variable wayland("WAYLAND_DISPLAY", cas.wayland);
        const Variable plateforme("QT_QPA_PLATFORM", cas.plateforme);
        EXPECT_EQ(SansAffichage(cas.arguments), cas.sans);
    }
}

} // namespace
