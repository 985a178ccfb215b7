#pragma once

#include <optional>

#include "data/cursor/column_list.h"

namespace vtl {

/// What a rowset lets its consumers do.
struct UpdateRights {
    bool canChange = true;
    bool canDelete = true;
    bool canInsert = true;
};

struct BookmarkColumn {
    DBTYPE type;
    int size;  ///< Or VariableBookmarkSize.
};

/// Where the columns of one hierarchy level are described: by the rowset or, failing that, by the source's member.
struct ColumnOrigin {
    IUnknown* rowset;
    DataSource* source;
    RcString member;
};

struct ColumnOptions {
    bool skipObjects;     ///< Leave out binary and object columns.
    bool withChapters;    ///< Go on into the rowsets that chapter columns refer to.
    bool readOnlySource;  ///< The levels below the top repeat its columns.
};

/// Appends the fields of a hierarchy level and of the levels below it. E_FAIL unless column 0 is the bookmark and
/// the others follow in the order of their ordinals.
[[nodiscard]] HRESULT ReadColumns(ColumnList& list, const ColumnOrigin& origin, const ColumnOptions& options,
                                  int level);

std::optional<BookmarkColumn> ReadBookmarkColumn(const ColumnOrigin& origin);

/// Everything is allowed unless the provider says otherwise.
UpdateRights ReadUpdateRights(IUnknown* rowset);
/// Whether equal row handles, and only they, stand for the same row; true unless the provider says otherwise.
bool ReadLiteralIdentity(IUnknown* rowset);

}  // namespace vtl
