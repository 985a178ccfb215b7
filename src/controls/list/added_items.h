#pragma once

#include "framework/util/rc_string.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {

class ListCore;
struct TabulonArray;

/// The rows of the AddItem data mode, which live in the control's array. In any other mode nothing happens.
/// Indexes count from 0, and a failure is recorded as the control's error.
class AddedItems {
public:
    static constexpr LONG AtEnd = -1;

    explicit AddedItems(ListCore& list) : list_(list) {}

    LONG Count() const;
    /// `item` holds the row's fields between separators. Any negative index appends.
    [[nodiscard]] HRESULT AddItem(std::string_view item, LONG index);
    [[nodiscard]] HRESULT RemoveItem(LONG index);
    [[nodiscard]] HRESULT Clear();

    RcString separator = ";";

private:
    /// Null outside the mode, and before the first item.
    InterfacePtr<TabulonArray> Array() const;
    HRESULT EnsureArray();
    /// Items come in runs, and one rebinding after the run shows them all.
    void RebindAfterItems();

    ListCore& list_;
};

}  // namespace vtl
