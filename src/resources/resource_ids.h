#pragma once

// Numbers of the cursors and bitmaps. The build reads them from here and finds each picture in art/ by its name.

#include <cstdint>

namespace vtl::cursor_id {

inline constexpr std::uint16_t HorizontalBarSize = 2001;
/// Over the bar between two splits.
inline constexpr std::uint16_t SplitSize = 2002;
/// Over the box from which a new split is dragged out.
inline constexpr std::uint16_t SplitCreate = 2003;
inline constexpr std::uint16_t RowSelect = 2011;
inline constexpr std::uint16_t RowSize = 2012;
inline constexpr std::uint16_t ColumnSelect = 2013;
inline constexpr std::uint16_t ColumnSize = 2014;
inline constexpr std::uint16_t ColumnDrag = 2015;
inline constexpr std::uint16_t HiddenColumnSize = 2016;
inline constexpr std::uint16_t RowSelectRightToLeft = 2025;
inline constexpr std::uint16_t HiddenColumnSizeRightToLeft = 2027;
inline constexpr std::uint16_t SplitCreateRightToLeft = 2028;
inline constexpr std::uint16_t Hand = 2099;

}  // namespace vtl::cursor_id

namespace vtl::bitmap_id {

inline constexpr std::uint16_t ListToolbox = 4;
inline constexpr std::uint16_t ComboToolbox = 5;

/// Two marks of equal width, side by side: a TrueType font, then a printer font.
inline constexpr std::uint16_t FontMarks = 1050;

// Images of the property tree, 16 x 16; the top-left pixel has the transparent colour.
inline constexpr std::uint16_t TreeEnumeration = 1051;
inline constexpr std::uint16_t TreeProperty = 1052;
inline constexpr std::uint16_t TreeObject = 1053;
inline constexpr std::uint16_t TreeFalse = 1054;
inline constexpr std::uint16_t TreeTrue = 1055;

// Radio buttons, 13 x 13; the bottom-left pixel has the transparent colour.
inline constexpr std::uint16_t RadioOff3D = 2004;
inline constexpr std::uint16_t RadioOn3D = 2005;
inline constexpr std::uint16_t RadioOffFlat = 2006;
inline constexpr std::uint16_t RadioOnFlat = 2007;

// Record selector markers; the bottom-left pixel has the transparent colour.
inline constexpr std::uint16_t CurrentRowMarker = 2008;
inline constexpr std::uint16_t EditingMarker = 2009;
inline constexpr std::uint16_t AddNewMarker = 2010;
inline constexpr std::uint16_t CurrentRowMarkerRightToLeft = 2026;

// Check boxes, 13 x 13: a red check on white, both of which the grid recolours.
inline constexpr std::uint16_t CheckOff3D = 2019;
inline constexpr std::uint16_t CheckOn3D = 2020;
inline constexpr std::uint16_t CheckOffFlat = 2021;
inline constexpr std::uint16_t CheckOnFlat = 2022;

// The plus and minus boxes of a group row, 13 x 13, in black; the bottom-left pixel has the transparent colour.
inline constexpr std::uint16_t GroupCollapsed = 2023;
inline constexpr std::uint16_t GroupExpanded = 2024;

}  // namespace vtl::bitmap_id
