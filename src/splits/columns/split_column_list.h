#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "splits/columns/split_column.h"

namespace vtl {

class ButtonBitmap;
class ExternalEditorWrapper;
class GridColumn;
class GridStyle;
class Split;
struct ColumnStyles;

enum class ColumnPart { Cells, Heading, Footer, Editor };

/// A split's columns in the order in which it shows them, by position from 1. A position that does not exist reads as a
/// default column and cannot be changed; as an answer, 0 means none.
class SplitColumnList {
    struct Record;

public:
    /// No column is wider, in pixels, so that a row of them has a width that fits an int.
    static constexpr int MaxWidth = 0xFFFF;

    explicit SplitColumnList(Split& split);
    ~SplitColumnList();

    int GetCount() const;
    bool Contains(int position) const { return position >= 1 && position <= GetCount(); }
    const SplitColumn& GetAt(int position) const;
    /// The record for changing; null when there is none.
    SplitColumn* Find(int position);
    /// The record whose properties the position shows: its own, unless it is linked and links are followed.
    const SplitColumn& GetEffective(int position) const;

    /// A style of the effective record; the split's own for a position that does not exist.
    const GridStyle& GetStyle(int position, ColumnPart part = ColumnPart::Cells) const;
    /// The styles of the effective record, and of the record itself, for changing; null when there is none.
    ColumnStyles* FindStyles(int position);
    ColumnStyles* FindOwnStyles(int position);

    /// Gives every record new styles with the source's attributes.
    void CopyFrom(const SplitColumnList& source);
    void CopyRecordKeepingColumn(int to, int from);
    /// Records for columns that the table inserts in one pass, made ahead so that placing them cannot fail.
    class NewColumns {
    public:
        NewColumns(NewColumns&&) noexcept;
        ~NewColumns();

    private:
        friend SplitColumnList;
        NewColumns();

        std::vector<int> indexes_;
        /// Where each record goes, in ascending order.
        std::vector<int> positions_;
        std::vector<std::unique_ptr<Record>> records_;
    };

    /// These two follow the column table, whose full numbering `index` is in, and answer the position concerned.
    int InsertColumn(int index);
    /// For the columns that the table inserts at once before these full indexes, as `RecordArray::InsertFull` takes
    /// them. Appending works in either numbering; any other index needs the alternate numbering off.
    NewColumns PrepareColumns(std::span<const int> indexes);
    /// Places what `PrepareColumns` made, and moves `current`, a position, past the records that go before it.
    void InsertColumns(NewColumns&& columns, int& current);
    int RemoveColumn(int index);
    /// Removes in one pass the records of the columns at these full indexes, in ascending order, as the table has
    /// removed them while the alternate numbering is off, and moves `current`, a position, as `RemoveColumn` would.
    void RemoveColumns(std::span<const int> indexes, int& current);
    void RemoveAll();
    /// Exchanges two positions' records.
    void Swap(int first, int second);
    /// Exchanges the columns that two records show, by number, after the table has exchanged them.
    void SwapColumns(int firstColumn, int secondColumn);
    int GetLink(int position) const { return GetAt(position).link; }
    /// Hides the record at `link` behind this one. Position 0 shows that record again.
    void SetLink(int position, int link);
    void SetAlternate(bool on);

    int FindColumn(int column) const;
    int GetColumnNumber(int position) const;
    /// The grid's column at a position: through the record's link, through it only while links are followed, and not
    /// through it.
    const GridColumn& GetGridColumn(int position) const;
    /// `GetGridColumn` of the split's current column.
    const GridColumn& GetCurrentGridColumn() const;
    const GridColumn& GetHeaderGridColumn(int position) const;
    const GridColumn& GetGridColumnAt(int position) const;
    /// `GetGridColumn` for changing; null when there is none.
    GridColumn* FindGridColumn(int position);

    bool IsVisible(int position) const;
    /// Whether the visibility of the position, or of the positions that follow its record, changed; always true for
    /// a position that hands the change to the column that it shows. True when the split has to be laid out again.
    bool SetVisible(int position, bool visible);
    bool GetVisibleBit(int position) const { return GetAt(position).flags.visible; }
    int VisibleCount() const;
    /// Both ends included; 0 when either is 0.
    int CountVisible(int from, int to) const;
    int NthVisible(int n) const;
    /// These four start at the position itself.
    int NextVisible(int position, bool visibleOnly = true) const;
    int PrevVisible(int position) const;
    int NextFocusable(int position) const;
    int PrevFocusable(int position) const;

    int GetWidthPixels(int position) const;
    int GetWidthUnits(int position) const;
    /// The record's own width in the form that `SetWidthRaw` takes.
    int GetWidthRaw(int position) const;
    /// The width of the cell: the pixels and half a character.
    int GetInnerWidth(int position) const;
    /// The inner width and the divider.
    int GetWidth(int position) const;
    int GetDividerWidth(int position) const { return GetEffective(position).DividerWidth(); }
    /// Pixels, or when negative characters. Every width that is set also reaches the records linked to.
    void SetWidthValue(int position, int value);
    void SetWidthInUnits(int position, int count);
    void SetWidthRaw(int position, int raw);
    /// A width that is held in characters stays so, rounded.
    void SetWidthPixels(int position, int pixels);
    /// The inverse of `GetWidth`.
    void SetWidth(int position, int fullWidth);
    /// True when the style changed.
    bool SetDividerStyle(int position, DividerStyle style);

    /// The flags to paint with: a linked record has the buttons of the record that it shows.
    ColumnFlags GetCellFlags(int position) const;
    /// Looks anew for marks, radio buttons and check boxes.
    void RefreshCellFlags();
    bool HasButton(int position, bool filterBar = false) const;
    /// By its own flag, or because it is grouped above the innermost level.
    bool MergesEqualCells(int position) const;
    /// 0 when the column is not grouped.
    int GetGroupLevel(int position) const;
    /// The column's own button image, or else the grid's.
    const ButtonBitmap& GetButtonBitmap(int position, bool filterBar) const;
    ExternalEditorWrapper* GetFormatObject(int position) const;
    /// Asks the owner, if the column says so.
    std::optional<CellInsets> GetOwnerInsets(int position, int row) const;

    /// Made on first use; null for a column that is presented otherwise.
    std::shared_ptr<ValueItemLayout> GetValueItemLayout(int position);
    std::shared_ptr<CheckBoxPainter> GetCheckBoxHelper(int position);
    /// Position 0 frees those of every column.
    void FreeValueItemLayouts(int position);
    void FreeCheckBoxHelpers(int position);
    void ClearCellCache(int position);

    // The record's own flags, as `ColumnFlags` describes them.
    bool HasOwnerInsets(int position) const { return GetAt(position).flags.ownerInsets; }
    bool IsSelected(int position) const { return GetAt(position).flags.selected; }
    bool KeepsEditor(int position) const { return GetAt(position).flags.editAlways; }
    bool IsSizable(int position) const { return GetAt(position).flags.allowSizing; }
    bool IsInPaintRange(int position) const { return GetAt(position).flags.inPaintRange; }
    bool IsFocusable(int position) const { return GetAt(position).flags.allowFocus; }
    bool FetchesStyle(int position) const { return GetAt(position).flags.fetchStyle; }
    bool IsButtonCell(int position) const { return GetAt(position).flags.pushButtonCells; }
    bool HasHeaderButton(int position) const { return GetAt(position).flags.buttonHeader; }
    bool HasFooterButton(int position) const { return GetAt(position).flags.buttonFooter; }
    bool IsOwnerDraw(int position) const { return GetAt(position).flags.ownerDraw; }
    bool IsDropDownList(int position) const { return GetAt(position).flags.dropDownList; }
    /// The completion flag: typing in the column is completed from its drop-down list.
    bool GetOwnerOption(int position) const { return GetAt(position).flags.completion; }
    bool HasFilterBarButton(int position) const { return GetAt(position).flags.filterBarButton; }

    void SetOwnerInsets(int position, bool on) { SetFlag(position, &ColumnFlags::ownerInsets, on); }
    void SetSelected(int position, bool on) { SetFlag(position, &ColumnFlags::selected, on); }
    void SetAllowsSizing(int position, bool on) { SetFlag(position, &ColumnFlags::allowSizing, on); }
    void SetInPaintRange(int position, bool on) { SetFlag(position, &ColumnFlags::inPaintRange, on); }
    void SetFocusable(int position, bool on) { SetFlag(position, &ColumnFlags::allowFocus, on); }
    void SetHasButton(int position, bool on) { SetFlag(position, &ColumnFlags::dropDownButton, on); }
    void SetMergesEqualCells(int position, bool on) { SetFlag(position, &ColumnFlags::merge, on); }
    void SaveAllowSizing(int position);
    void RestoreAllowSizing(int position);

private:
    Record& InsertRecord(int position);
    /// What a new record takes from the split.
    void SetUp(Record& record) const;
    Record* FindEffective(int position) const;
    Record* FindLinked(const SplitColumn& record) const;
    /// Some record links to this one.
    bool IsLinkTarget(const SplitColumn& record) const;
    bool IsShown(const SplitColumn& record) const;
    bool FollowsLinks() const;
    int PositionOfIndex(int index) const;
    const GridColumn& GridColumnOf(const SplitColumn* record) const;
    void SetFlag(int position, bool ColumnFlags::*flag, bool on);
    ColumnFlags ComputeCellFlags(int position);
    template <class Change>
    void ChangeWidth(int position, Change change);
    template <class Action>
    void ForPositionOrAll(int position, Action action);

    Split& split_;
    RecordArray<Record> records_;
    SplitColumn default_;
    /// Worked out when next needed: the position of each column index, and the number of visible records.
    mutable std::vector<int> positions_;
    mutable std::optional<int> visibleCount_;
    /// The count depends on whether links were followed when it was made.
    mutable bool countedFollowingLinks_ = true;
};

}  // namespace vtl
