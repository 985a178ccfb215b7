#pragma once

// Members that only saved forms carry. The objects answer them through IDispatch, but the type library declares none
// of them, so that a script or a designer never shows them. Ids of different objects may be the same.

#include "framework/win32/platform.h"

namespace vtl::saved_dispid {

/// The control's `_LayoutType`: how its columns came to be.
inline constexpr DISPID LayoutType = 512;
/// A column's `_VlistStyle`: the switches of its value items.
inline constexpr DISPID ColumnValueItemFlags = 514;
/// A combo's `_DropdownWidth`, in HIMETRIC.
inline constexpr DISPID ComboDropDownWidth = 514;
/// A combo's drop-down height in HIMETRIC, which only older forms hold. A split declares the same id for its
/// `_ColumnProps`.
inline constexpr DISPID ComboDropDownHeight = 515;
/// A column's `_MaxComboItems`.
inline constexpr DISPID ColumnMaxComboItems = 516;
/// The control's `_WasPersistedAsPixels`.
inline constexpr DISPID PersistedAsPixels = 516;
/// A value item's `_DefaultItem`.
inline constexpr DISPID DefaultValueItem = 517;
/// A split's `_UserFlags`.
inline constexpr DISPID SplitUserFlags = 518;
/// A print info's `_StateFlags`: which of its two fonts the application has set.
inline constexpr DISPID PrintStateFlags = 519;

}  // namespace vtl::saved_dispid
