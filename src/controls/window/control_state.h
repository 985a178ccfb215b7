#pragma once

#include "framework/win32/variant.h"
#include "grid/api/owner_records.h"
#include "grid/api/records.h"

namespace vtl {

/// The columns that a new control starts with, and that clearing its fields leaves.
inline constexpr int DefaultColumnCount = 2;

/// How the columns came to be; saved as "_LayoutType".
enum class LayoutType : short {
    None = 0,  ///< They are made from the fields at run time.
    FromFields = 1,
    Edited = 4,
};

/// The values of the `DataView` property, of which the type library shows `Normal` and `Group`.
enum class DataViewKind { Normal = 0, Hierarchical = 1, Group = 2, Card = 3, Transposed = 4 };

/// The settings and flags of a control that belong to none of its members in particular.
struct ControlState {
    static constexpr int DefaultCellTipDelay = 1000;
    static constexpr int DefaultAnimationTime = 200;
    /// An animation blocks the thread that shows the window for as long as it lasts.
    static constexpr int LongestAnimationTime = 10'000;

    // The stages of the control's life

    bool loaded = false;  ///< A load has finished, or a designer has painted the control. Never cleared.
    bool loadingLayout = false;
    bool initialized = false;  ///< `OnInit` has begun.
    bool closing = false;

    // Settings

    LayoutType layoutType = LayoutType::None;
    DataViewKind dataView = DataViewKind::Normal;
    int defaultColumnWidth = 0;  ///< In HIMETRIC.
    bool wasPersistedAsPixels = false;
    bool dataFieldFollowsCaption = false;  ///< Only in the storage data mode, where it names the stored field.
    CellTipSettings cellTips{.delay = DefaultCellTipDelay};
    AnimationSettings animation{.milliseconds = DefaultAnimationTime};
    int multiSelect = 1;  ///< A `MultiSelectConstants` value.

    // What the user may do

    bool addNewOffered = false;  ///< The grid's last row is the one in which a new record is typed.

    // What is going on

    /// The combo's drop-down may be hidden, so it fits the column of the last `AutoSize` again when it opens.
    int autoSizedColumn = 0;
    bool editedRowHasChanges = false;  ///< As its record selector was last painted.
    /// The value that Copy on one of the control's property pages took, for Paste on any of them. It goes when
    /// the last page does, since a copied style or column would keep the control alive.
    Variant pageClipboard;
};

}  // namespace vtl
