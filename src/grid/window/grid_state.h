#pragma once

#include "framework/win32/platform.h"
#include "grid/api/options.h"
#include "grid/model/extent.h"

namespace vtl {

class ExpandObject;
class Split;

/// The switches and values that the owner sets for the whole grid, apart from its `ViewOptions`.
struct GridOptions {
    /// Split settings go to every split unless one is addressed.
    bool broadcast = true;
    bool designMode = false;
    bool rightToLeft = false;
    /// Values pass to and from the owner untranslated. Painting, the mouse and the scroll bars read it too: every row
    /// in view is painted, filled or not, the row scroll bar stays, and columns may be sized without the sizing
    /// pointer.
    bool translationOff = false;
    /// A linked column stands for itself rather than for its master.
    bool linksNotFollowed = false;

    /// A row wraps its columns onto as many lines as it needs.
    bool multipleLines = false;
    /// The wrapped columns keep their lines.
    bool multipleLinesFixed = false;
    /// Splits in spring mode scale their columns when the window is resized.
    bool proportionalWidths = false;
    bool marksCurrentSplitOnly = true;
    bool transparentMarkers = false;
    /// The record selectors are check boxes, `sharedRecordSelectorWidth` wide in every split.
    bool checkBoxSelectors = false;
    int sharedRecordSelectorWidth = 0;
    FetchMode fetchMode{};

    bool allowEditing = false;
    bool growingEditors = true;
    bool noResidentEditor = false;
    bool editorSwallowsRightButton = false;
    bool insertMode = true;
    int editorMaxLength = 0;
    /// Not zero when the owner takes part in the editor's changes and limits its text.
    int editorOwnerWord = 0;

    bool tabAcrossSplits = false;
    bool wrapAtRowEnd = false;
    /// Moves by key are reported to the owner as selection changes.
    bool keyboardSelection = false;
    /// Keys are handled without the focus too.
    bool forwardedKeys = false;
    /// Where Enter moves the current cell.
    EnterDirection keyOption{};

    bool extendedSelection = false;
    bool cellRangeSelection = false;
    /// A click raises the row-change event even when the row stays.
    bool alwaysReportRow = false;
    /// The current row follows the pointer.
    bool rowTracking = false;
    bool wheelOff = false;
    MousePointer mousePointer = MousePointer::Default;
    bool scrollTips = false;
    ExposeCellMode exposeCellMode{};
    /// Receives the repeated mouse moves of a drag; null for the grid's own window.
    HWND mouseTargetWindow = nullptr;
};

/// Sizes shared by all splits, in pixels unless said otherwise.
struct GridMetrics {
    /// One line of a band, in the hundredths that `headLines` and `footLines` count.
    static constexpr int OneLine = 100;

    int styleFontHeight = 0;
    int captionFontHeight = 0;
    int headingFontHeight = 0;
    int footerFontHeight = 0;
    /// Pixels, or lines of `styleFontHeight`.
    Extent rowHeight{&styleFontHeight, -1};
    int headLines = OneLine;
    int footLines = OneLine;
    DividerStyle rowDividerStyle = DividerStyle::None;
    int rowDividerWidth = 0;
    /// Zero has the card views work the width out.
    int cardWidth = 0;
    int cardLabelWidth = 0;

    /// The client area below the caption.
    RECT splitsArea{};
    /// The top of `splitsArea` in group view; otherwise all of it.
    RECT groupArea{};
    int groupColumnCount = 0;
};

struct GridColors {
    COLORREF deadArea = GetSysColor(COLOR_BTNFACE);
    COLORREF rowDivider = GetSysColor(COLOR_BTNFACE);
    /// Between the lines of one row.
    COLORREF rowSubDivider = GetSysColor(COLOR_BTNFACE);
    /// The 3-D look has given the headings and footers its colours.
    bool buttonColorsApplied = false;
};

/// What the owner was last told; the next paint reports what differs, and then what is pending.
struct ReportedState {
    /// -1 forces a report.
    int row = 0;
    int column = 0;
    int topRow = 0;
    int leftColumn = 0;
    const Split* split = nullptr;
    bool buttonClickPending = false;
    bool dropDownPending = false;
};

/// The cell that a move is heading for, which the owner may read during the move's events.
struct Destination {
    int row = -1;
    /// A column number.
    int column = -1;
    /// Counted from 0.
    int split = -1;
    bool valid = false;
};

/// The column that the last click, sizing or move notification was about.
struct NotifiedColumn {
    int column = 0;
    /// Counted from 0.
    int split = 0;
};

/// A nested view that the owner opens under the current row.
struct ExpandState {
    ExpandObject* object = nullptr;
    bool open = false;
    /// The flag that the view was last closed with.
    bool closedWithScroll = false;
    /// Closing the view scrolls to the current row.
    bool scrollOnClose = false;
    /// The split that the view hangs from, and the area that it covers.
    const Split* split = nullptr;
    RECT area{};
};

}  // namespace vtl
