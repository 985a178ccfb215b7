#pragma once

#include "data/outline/group_tree.h"
#include "data/outline/hierarchy_reader.h"
#include "data/unbound/array_interface.h"
#include "framework/win32/com_object.h"

namespace vtl {

class OleDbCursor;

/// The rows of a hierarchical rowset as one flat table, some of whose rows are hidden in collapsed groups. It stands in
/// for the array of the storage mode, so a row's bookmark is its index. The columns are the cursor's fields.
class GroupRowStore final : public ComObject<VisibleRows> {
public:
    static constexpr int FirstColumn = 1;

    /// Reads the cursor's rows, all collapsed; a cursor that is closed has none. Fails without the array component.
    [[nodiscard]] static HRESULT Create(OleDbCursor& cursor, InterfacePtr<GroupRowStore>& store);
    GroupRowStore(InterfacePtr<TabulonArray> array, int levelCount, int columnCount, bool readOnlySource);

    GroupTree& Groups() { return groups_; }
    bool IsReadOnlySource() const { return readOnlySource_; }
    /// `GroupTree::Toggle`. The values below a row of the top level are read the first time that it opens.
    int Toggle(int row, int level);

    /// Failures of the array leave it with what it has.
    void SetValue(int row, int column, const Variant& value);
    /// Repeats the values of the first row, in the columns before `endColumn`.
    void FillDown(int firstRow, int lastRow, int firstColumn, int endColumn);

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP NextVisibleRow(LONG* row, LONG step, LONG min, LONG max) override;
    STDMETHODIMP MoveByVisibleRows(LONG* row, LONG count, LONG min, LONG max) override;
    STDMETHODIMP_(LONG) CountVisibleRowsBefore(LONG row) override;

private:
    void Resize(int rowCount);
    void MakeRoomFor(int row);

    const InterfacePtr<TabulonArray> array_;
    const int columnCount_;
    const bool readOnlySource_;
    int arrayRows_ = 0;
    GroupTree groups_;
    HierarchyReader reader_{*this};
};

}  // namespace vtl
