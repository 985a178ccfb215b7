#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "framework/win32/platform.h"
#include "grid/api/message.h"
#include "grid/api/options.h"

namespace vtl {

/// New rows for the grid to show.
struct RowRefresh {
    int rowCount = 0;
    int currentRow = 0;
    bool dataChanged = false;  ///< Drop every cached cell, even when the count is the same.
    bool scrollToRow = false;  ///< Make the current row the top row of every split.
    bool reportRow = false;    ///< Tell the owner of the current row even when it stayed.
};

struct RowsAndCurrent {
    int rowCount = 0;
    int currentRow = 0;
};

struct SplitSize {
    SplitSizeMode mode = SplitSizeMode::Scalable;
    int size = 0;  ///< A share, pixels or columns, by the mode; 16 bits are kept.

    bool operator==(const SplitSize&) const = default;
};

/// A split's size travels as the size in the low half and the mode in the high half.
template <>
struct BitWord<SplitSize> {
    static std::uint32_t Pack(const SplitSize& split) { return PackHalves(split.size, static_cast<int>(split.mode)); }
    static SplitSize Unpack(std::uint32_t word) { return {static_cast<SplitSizeMode>(HighHalf(word)), LowHalf(word)}; }
};

/// A split that does not exist answers a word of all bits, which names no mode.
template <>
struct BitWord<std::optional<SplitSize>> {
    static constexpr std::uint32_t None = 0xFFFFFFFF;
    static std::uint32_t Pack(const std::optional<SplitSize>& split) {
        return split ? BitWord<SplitSize>::Pack(*split) : None;
    }
    static std::optional<SplitSize> Unpack(std::uint32_t word) {
        if (word == None) return std::nullopt;
        return BitWord<SplitSize>::Unpack(word);
    }
};

/// A column in one split.
struct ColumnInSplit {
    int column = 0;
    int splitIndex = 0;  ///< From 0.
};

template <>
struct BitWord<ColumnInSplit> {
    static std::uint32_t Pack(const ColumnInSplit& at) { return PackHalves(at.column, at.splitIndex); }
    static ColumnInSplit Unpack(std::uint32_t word) { return {LowHalf(word), HighHalf(word)}; }
};

/// A cell given by its column and by how far its row lies below the top row.
struct VisibleCell {
    int column = 0;
    int rowOffset = 0;
};

/// How many linked columns a master is to have, and where they go. In a message the count is the low word and the
/// base the high one, so either is sent within 0 to 0xFFFF.
struct LinkedColumns {
    int count = 0;
    int base =
        0;  ///< 0 puts them right after their master; else they follow the links of earlier columns, or this one.
};

template <>
struct BitWord<LinkedColumns> {
    static std::uint32_t Pack(const LinkedColumns& links) { return PackHalves(links.count, links.base); }
    static LinkedColumns Unpack(std::uint32_t word) { return {LowHalf(word), HighHalf(word)}; }
};

struct LineHeights {
    int headingLine = 0;
    int rowPitch = 0;
};

template <>
struct BitWord<LineHeights> {
    static std::uint32_t Pack(const LineHeights& heights) {
        const auto half = [](int value) { return std::clamp(value, 0, 0xFFFF); };
        return PackHalves(half(heights.headingLine), half(heights.rowPitch));
    }
    static LineHeights Unpack(std::uint32_t word) { return {LowHalf(word), HighHalf(word)}; }
};

/// A split's scroll bars; a bar that is not shown has neither window nor rectangle.
struct ScrollBarInfo {
    HWND vertical = nullptr;
    HWND horizontal = nullptr;
    RECT verticalRect{};  ///< Each rectangle is in its own bar's client coordinates.
    RECT horizontalRect{};
};

struct CellTipSettings {
    int delay = 0;  ///< In milliseconds; 0 for one second.
    int width = 0;  ///< In pixels; 0 fits the text.
    CellTipMode mode = CellTipMode::None;
};

struct EngineVersion {
    std::uint8_t major = 0;
    std::uint8_t minor = 0;
    std::uint8_t revision = 0;
    std::uint8_t build = 0;
};

/// Where a lookup window is to drop down.
struct DropDownPlacement {
    RECT cell{};  ///< In screen coordinates.
    HWND grid = nullptr;
};

/// What a lookup window tells the grid about its own translation. Lookup windows that we did not write fill it, so it
/// keeps their layout: the grid reads only the window and its flags, after four words of the window's own.
struct LookupSetting {
    /// The bit of `flags` that sends values through the window; any bit turns the columns' translation on.
    static constexpr std::uint32_t TranslatesValues = 0x1;

    std::int32_t windowsOwn[4]{};
    HWND window = nullptr;
    std::uint32_t flags = 0;
};
static_assert(offsetof(LookupSetting, window) == 16);
static_assert(sizeof(void*) != 4 || offsetof(LookupSetting, flags) == 20);

}  // namespace vtl
