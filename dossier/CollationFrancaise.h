#pragma once

#include <string>
#include <string_view>

struct UCollator;

// The collation keys of names as a French reader orders them, with letter
// case ignored and numbers by value: the keys that QCollator makes for the
// French locale with numeric mode and letter case ignored, as bytes that
// compare as strings. One per thread.
class CollationFrancaise final {
public:
    CollationFrancaise();
    ~CollationFrancaise();
    CollationFrancaise(const CollationFrancaise&) = delete;
    CollationFrancaise& operator=(const CollationFrancaise&) = delete;

    // The key of the name as the list shows it, appended to the bytes,
    // with its ending zero.
    void AjouteCle(std::string_view nom, std::string& cles) const;

private:
    UCollator* collateur_;
};
