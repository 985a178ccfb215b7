#pragma once

#include <deque>
#include <limits>
#include <optional>
#include <vector>

#include "framework/server/no_case_names.h"
#include "framework/util/rc_string.h"
#include "framework/win32/ole_db.h"

namespace vtl {

/// The index that a search answers when it finds no column.
inline constexpr int NoColumn = -1;

/// The bookmark size of a rowset whose bookmarks differ in length.
inline constexpr int VariableBookmarkSize = -1;

/// One field of a cursor: a column of the rowset, or an unbound one whose values the owner supplies.
struct ColumnInfo {
    static constexpr int UnlimitedLength = std::numeric_limits<int>::max();

    bool IsUnbound() const { return unbound; }

    DBORDINAL ordinal = 0;  ///< 0 for an unbound column.
    RcString name;
    VARTYPE type = VT_VARIANT;             ///< The type in which values are exposed.
    DBTYPE providerType = DBTYPE_VARIANT;  ///< The type that the provider declares.
    int maxLength = UnlimitedLength;       ///< The size of a byte or string column.
    bool updatable = false;
    bool nullable = false;
    bool notNullable = false;
    bool autoIncrement = false;
    bool unbound = false;
    std::optional<RcString> defaultValue;
    RcString baseColumnName;
    RcString baseTableName;
    int level = 0;  ///< The hierarchy level; 0 is the top.
};

/// The fields of a cursor, indexed from 0. A field keeps its address while others are added.
class ColumnList {
public:
    int Count() const { return static_cast<int>(fields_.size()); }
    bool Contains(int index) const { return index >= 0 && index < Count(); }
    /// The field at `index`, or null outside the list.
    const ColumnInfo* At(int index) const { return Contains(index) ? &fields_[index] : nullptr; }

    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    void Add(ColumnInfo field) { fields_.push_back(std::move(field)); }
    void Clear() { *this = {}; }
    /// Puts every field from index `level` on at that hierarchy level.
    void AssignLevelFrom(int level);

    /// The index of the bound field of that name, or NoColumn. An exact match wins over one that differs in case.
    int FindByName(const RcString& name) const { return Find(name, false); }
    /// The same among the unbound fields.
    int FindUnboundByName(const RcString& name) const { return Find(name, true); }

    bool hasBookmark = false;
    int bookmarkSize = VariableBookmarkSize;
    /// The ordinal of the chapter column at each hierarchy level that has one.
    std::vector<DBORDINAL> chapters;

private:
    int Find(const RcString& name, bool unbound) const;

    std::deque<ColumnInfo> fields_;
    /// The names of the bound fields and of the unbound ones, found without a pass over all the fields for each column
    /// that looks for its field. Fields are only appended, so the fields from `named_` on are still to be entered.
    mutable NoCaseNames boundNames_, unboundNames_;
    mutable int named_ = 0;
};

}  // namespace vtl
