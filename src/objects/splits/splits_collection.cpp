/*
 * Presents the grid's splits as a collection that keeps no list of its own: the count comes from
 * the grid, and items are handles made from a number. Indices count from 0 and the grid's splits
 * from 1, so an index gains one on its way to the grid and loses one on the way back. Adding and
 * removing need the normal view, and both end by updating the current index.
 */
#include "objects/splits/splits_collection.h"

#include "grid/api/grid_messages.h"
#include "objects/object_class.h"
#include "objects/splits/split_object.h"
#include "resources/errors.h"

namespace vtl {

namespace {

ClassInfo& SplitsClassInfo() {
    static ClassInfo classInfo(
        DescribeObjectClass({"Zelk Vantle List Splits Collection", "Vantle List Splits", "VantleListSplits"},
                            iid::Splits, AssignableItems));
    return classInfo;
}

}  // namespace

SplitsCollection::SplitsCollection(BoundControl& owner)
    : ControlCollection(SplitsClassInfo(), owner, error::InvalidSplitIndex) {}

LONG SplitsCollection::GetCount() { return Port().Perform(msg::GetSplitCount); }

InterfacePtr<AutoObject> SplitsCollection::MakeItem(LONG index) { return MakeCom<SplitObject>(Owner(), index + 1); }

HRESULT SplitsCollection::Add(const Arguments& arguments, Variant& item) {
    if (!Owner().IsNormalView()) return SetError(error::InvalidInDataView);
    const LONG index = arguments.Long(0);
    // The index may equal the count, which appends: with 2 splits, 0, 1 and 2 are accepted.
    if (index < 0 || index > GetCount()) return SetError(error::InvalidSplitIndex);
    // The new split's object comes first, so that nothing which could fail is left once the split is in.
    const auto added = MakeItem(index);
    if (Port().Perform(msg::InsertSplit, index + 1) != Status::Ok) return SetError(error::InvalidSplitIndex);
    SetCurrentIndex(index);
    item = added->AsVariant();
    return S_OK;
}

HRESULT SplitsCollection::RemoveCurrent() {
    if (!Owner().IsNormalView()) return SetError(error::InvalidInDataView);
    if (Port().Perform(msg::DeleteSplit, CurrentIndex() + 1) != Status::Ok) return SetError(error::CannotRemoveSplit);
    // The grid decides which split is current after a removal, so it is asked.
    SetCurrentIndex(Port().Perform(msg::GetCurrentSplit) - 1);
    return S_OK;
}

}  // namespace vtl
