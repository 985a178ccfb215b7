#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "grid/api/cell_text.h"

namespace vtl {

inline constexpr int NoPictureId = -1;

/// A picture in a stored form, under the number by which stored styles refer to it.
struct StoredPicture {
    int id = NoPictureId;
    std::vector<std::uint8_t> bytes;
};

/// Ties pictures to numbers for the length of one save or one load. In between, styles share pictures as values.
class PictureCache {
public:
    /// Saving: numbers the picture from 1, or answers the number it has. NoPictureId for none, or a damaged one.
    int Acquire(const CellText& picture);
    /// The acquired pictures, as packed DIBs.
    std::vector<StoredPicture> TakeStored() { return std::move(stored_); }

    /// Loading: a damaged picture is left out. The version is that of the style block.
    void CreatePicture(const StoredPicture& stored, int version);
    /// Empty for an unknown number.
    CellText FindByHandle(int id) const;

private:
    std::map<int, CellText> pictures_;
    std::vector<StoredPicture> stored_;
};

}  // namespace vtl
