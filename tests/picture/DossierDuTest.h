#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

// A fresh, empty folder of the running test's own in the system's temporary
// one, named after the process and the test, so that suites run side by
// side never share one.
inline std::filesystem::path DossierDuTest(std::string_view prefixe = "")
{
    std::filesystem::path dossier = std::filesystem::temp_directory_path()
                                    / ("dessin-" + std::string(prefixe) + std::to_string(::getpid()) + "-"
                                       + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    return dossier;
}
