#pragma once

#include "grid/api/codes.h"
#include "grid/api/message.h"
#include "grid/api/owner_records.h"
#include "grid/api/style_record.h"

// The style table. A record names its style by `id`, with `split` and `column` or with `name` where the id needs them.
// Every message fails, and changes nothing, when there is no such style.

namespace vtl::msg {

/// Fills the record with the style's table id and effective attributes, and an empty mask.
inline constexpr GridMessage<Status(Unused, StyleRecord&)> GetStyle{1325};
/// The same for the style's parent, which must be a named style.
inline constexpr GridMessage<Status(Unused, StyleRecord&)> GetParentStyle{1342};
/// Applies the attributes in the record's mask.
inline constexpr GridMessage<Status(Selector<0>, StyleRecord)> SetStyle{1324};
/// Adds to the record, and to its mask, what the chain of the style `namedIndex` sets.
inline constexpr GridMessage<Status(Selector<3>, StyleRecord&)> MergeStyle{1324};
/// The style inherits everything again.
inline constexpr GridMessage<Status(Unused, StyleRecord)> ResetStyle{1332};
/// Composes a cell's style, asking the owner as painting would.
inline constexpr GridMessage<Status(Unused, CellStyleRequest&)> QueryCellStyle{1541};

// Named styles

inline constexpr GridMessage<int(Unused, Unused)> GetNamedStyleCount{1333};
/// Makes the style `name` and leaves its id in the record; fails when the name is taken. It becomes the named parent
/// of the style `namedIndex`, or, when that is negative, a child of "Normal".
inline constexpr GridMessage<Status(Selector<1>, StyleRecord&)> CreateNamedStyle{1324};
/// The same, and the new style takes over the attributes of the style `namedIndex`.
inline constexpr GridMessage<Status(Selector<2>, StyleRecord&)> CreateNamedStyleFrom{1324};
/// The record's `namedIndex` names the entry.
inline constexpr GridMessage<RemoveStyleResult(Unused, StyleRecord)> RemoveNamedStyle{1326};
/// Ignores case. 0 for an unknown name, `style_id::NoName` for the empty one.
inline constexpr GridMessage<int(Selector<0>, Text)> FindNamedIndex{1330};
inline constexpr GridMessage<int(NonZero, Text)> FindNamedStyleId{1330};
/// Takes an ordinal, from 0, in `id` and leaves the style's id in `namedIndex`.
inline constexpr GridMessage<Status(Selector<0>, StyleRecord&)> GetStyleIdOfOrdinal{1327};
/// The other way round.
inline constexpr GridMessage<Status(NonZero, StyleRecord&)> GetOrdinalOfStyleId{1327};
/// Fails for a link that would close a cycle.
inline constexpr GridMessage<Status(Unused, NamedParentRequest)> SetNamedParent{1329};
/// Fails for a style that is not a named one, and for a link that would close a cycle.
inline constexpr GridMessage<Status(Unused, StyleParentRequest)> SetStyleParent{1331};

// Conditional styles

/// Replaces an equal condition. Fails for a pattern that does not compile.
inline constexpr GridMessage<Status(Unused, CellConditionRecord)> AddCellCondition{1336};
/// Fails when nothing matched.
inline constexpr GridMessage<Status(Unused, CellConditionRecord)> RemoveCellConditions{1390};

// Saving and loading

/// The caller owns the block; null on failure.
inline constexpr GridMessage<HGLOBAL(Selector<0>, Unused)> SaveStyleBlock{1334};
/// Writes the lines "_StyleDefs(n)".
inline constexpr GridMessage<bool(Selector<1>, IPropertyBag*)> SaveStyleText{1334};
/// The block stays the caller's.
inline constexpr GridMessage<Status(Selector<0>, HGLOBAL)> LoadStyleBlock{1335};
/// Takes the lines as a one-dimensional array of BSTR.
inline constexpr GridMessage<Status(Selector<1>, SAFEARRAY*)> LoadStyleText{1335};

}  // namespace vtl::msg
