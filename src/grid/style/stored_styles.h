#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grid/style/built_in_styles.h"
#include "grid/style/picture_cache.h"

namespace vtl {

/// A style as both stored forms hold it: its pictures go by number.
struct StyleBlobRecord : StyleAttributes {
    int forePictureId = NoPictureId;
    int backPictureId = NoPictureId;
};

/// Says which stored style is a built-in style.
struct StyleReference {
    int pseudoId = style_id::Root;
    int styleId = 0;
    int split = 0;
    int column = 0;
    int namedIndex = NoStyleLink;
};

/// A free entry has an empty name and the id 0.
struct NamedStyleEntry {
    std::string name;
    int styleId = 0;
};

inline constexpr int StyleBlockVersion = 6;
/// From this version on a named style is stored as a style of its own, and references carry a named index.
inline constexpr int FirstVersionWithNamedLinks = 4;

/// All the styles of a grid as plain values, between the grid and either stored form. Nothing in it is trusted.
struct StoredStyles {
    int version = StyleBlockVersion;
    std::vector<StoredPicture> pictures;
    std::vector<StyleBlobRecord> styles;
    std::vector<StyleReference> references;
    std::vector<NamedStyleEntry> names;  ///< The entries from index 1 on.
};

/// A record of the oldest style block, which amends a grid's styles rather than replacing them.
struct LegacyStyle : StyleRecord {
    int parentRecord = NoStyleLink;
};

StoredStyles CollectStyles(const StyleTable& table, const StyleSlots& slots);

/// Replaces every style of the table; conditions are dropped. Bad records and links are left out, and a built-in
/// style that is missing gets its defaults. The built-in styles keep their addresses. False, and nothing changes,
/// when there is not one usable style.
[[nodiscard]] bool ApplyStoredStyles(StyleTable& table, const StyleSlots& slots, const StoredStyles& stored);
void ApplyLegacyStyles(StyleTable& table, const StyleSlots& slots, const std::vector<LegacyStyle>& records);

}  // namespace vtl
