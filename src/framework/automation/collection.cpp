/*
 * Turns late-bound calls on a collection into two steps: first an item is selected by index or
 * name, then an operation works on the selected one. Both steps meet in `currentIndex_`, so
 * nothing that selects another item may come between them. Enumerators walk the same items through
 * positions of their own, but each step also moves that shared index. The versions here suit a
 * zero-based collection without names that cannot be changed, and a derived class overrides what
 * differs.
 */
#include "framework/automation/collection.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/win32/guard.h"

namespace vtl {
namespace {

bool IsAdd(DISPID dispid) { return dispid == collection_dispid::Add || dispid == DISPID_ADDITEM; }

bool IsRemove(DISPID dispid) { return dispid == collection_dispid::Remove || dispid == DISPID_REMOVEITEM; }

// Holds a counted reference, so the collection outlives its enumerators. The position comes from
// BeginEnum or ClonePosition and goes back through EndEnum on destruction, which lets a derived
// class keep state for each walk.
class CollectionEnum : public ComObject<IEnumVARIANT> {
public:
    CollectionEnum(Collection& collection, LONG position) : collection_(&collection), position_(position) {}
    ~CollectionEnum() override { collection_->EndEnum(position_); }

    STDMETHODIMP Next(ULONG count, VARIANT* items, ULONG* fetched) override {
        if (fetched) *fetched = 0;
        if (!items && count > 0) return E_POINTER;
        // Slots that the loop does not reach stay Empty. With 3 items left and a count of 5, the
        // first three are filled, `fetched` is 3 and the result is S_FALSE.
        std::fill_n(items, count, VARIANT{});
        return Guard([&] {
            for (VARIANT& slot : std::span(items, count)) {
                // The end is S_FALSE, which is a success code, so a test with FAILED would run
                // past it.
                if (const HRESULT moved = collection_->NextPosition(position_); moved != S_OK) return moved;
                Variant item;
                VTL_RETURN_IF_FAILED(collection_->GetCurrentItem(item));
                // The slot is a plain VARIANT that the caller clears, so ownership has to leave
                // `item` before its destructor runs.
                slot = item.Detach();
                if (fetched) ++*fetched;
            }
            return S_OK;
        });
    }

    STDMETHODIMP Skip(ULONG count) override {
        return Guard([&] { return collection_->SkipPositions(position_, count); });
    }

    STDMETHODIMP Reset() override {
        return Guard([&] { return collection_->ResetPosition(position_); });
    }

    STDMETHODIMP Clone(IEnumVARIANT** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return Guard(
            [&] { return MakeCom<CollectionEnum>(*collection_, collection_->ClonePosition(position_)).CopyTo(out); });
    }

private:
    InterfacePtr<Collection> collection_;
    LONG position_;
};

// Only the default member takes an index, and exactly one. On success the collection's current
// index names the item to read or write.
HRESULT SelectIndexedItem(Collection& collection, DISPID dispid, const Arguments& arguments) {
    if (dispid != DISPID_VALUE) return DISP_E_MEMBERNOTFOUND;
    return arguments.Count() == 1 ? collection.SelectItem(arguments[0]) : DISP_E_BADPARAMCOUNT;
}

// VT_I2 and VT_I4 are absent because SelectItem handles them before it asks. Types not listed,
// such as texts and Empty, go on to the selection by name.
bool IsIndexType(VARTYPE type) {
    switch (type) {
        case VT_I1:
        case VT_UI1:
        case VT_UI2:
        case VT_UI4:
        case VT_I8:
        case VT_UI8:
        case VT_INT:
        case VT_UINT:
        case VT_R4:
        case VT_R8:
        case VT_CY:
        case VT_DECIMAL:
        case VT_DATE:
        case VT_BOOL: return true;
        default: return false;
    }
}

}  // namespace

HRESULT Collection::GetProperty(DISPID dispid, Variant& value) {
    switch (dispid) {
        case DISPID_NEWENUM: value = MakeCom<CollectionEnum>(*this, BeginEnum())->Unknown(); return S_OK;
        case collection_dispid::LowerBound: value = GetLowerBound(); return S_OK;
        case collection_dispid::UpperBound: value = GetUpperBound(); return S_OK;
        case collection_dispid::Count: value = GetCount(); return S_OK;
        default: return DispatchObject::GetProperty(dispid, value);
    }
}

HRESULT Collection::InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) {
    if (IsAdd(dispid)) return Add(arguments, result);
    if (dispid == DISPID_CLEAR) return Clear();
    if (!IsRemove(dispid)) return DispatchObject::InvokeMethod(dispid, arguments, result);
    // Removal selects the way reading does, so it takes an index or a name, and a failed selection
    // removes nothing.
    VTL_RETURN_IF_FAILED(SelectItem(arguments[0]));
    return RemoveCurrent();
}

HRESULT Collection::GetIndexedProperty(DISPID dispid, const Arguments& arguments, Variant& value) {
    if (IsAdd(dispid)) return Add(arguments, value);
    VTL_RETURN_IF_FAILED(SelectIndexedItem(*this, dispid, arguments));
    return GetCurrentItem(value);
}

HRESULT Collection::StoreIndexedProperty(DISPID dispid, const Arguments& arguments, const Variant& value) {
    // A store has no result to return, so the item that Add hands back is dropped with `added`.
    if (Variant added; IsAdd(dispid)) return Add(arguments, added);
    VTL_RETURN_IF_FAILED(SelectIndexedItem(*this, dispid, arguments));
    return PutCurrentItem(value);
}

LONG Collection::GetLowerBound() { return 0; }

// Fits a lower bound of 0: three items give 2, and an empty collection gives -1, which refuses
// every index and ends an enumeration at once. A class that moves the lower bound has to override
// this as well.
LONG Collection::GetUpperBound() { return GetCount() - 1; }

HRESULT Collection::SelectItem(const Variant& index) {
    if (index.vt == VT_I2 || index.vt == VT_I4) return SelectByIndex(LongOf(index));
    // Any number is an index when it is whole: JScript passes the numbers that it computed as doubles, and a host
    // may pass a byte, a currency or a date. Any other, such as 2.5, may still name an item.
    if (IsIndexType(index.vt)) {
        const double number = DoubleOf(index);
        // The range is tested before the cast, which is undefined for a double that no LONG can
        // hold. 3.0 selects index 3, while 1e10 and NaN fail the test and are tried as names.
        if (number == std::trunc(number) && number >= LONG_MIN && number <= LONG_MAX) {
            return SelectByIndex(static_cast<LONG>(number));
        }
    }
    Variant name;
    VTL_RETURN_IF_FAILED(CoerceVariant(name, index, VT_BSTR));
    // A Null index survives the conversion as Null without an error, so it is refused here rather
    // than looked up as an empty name.
    return name.IsNull() ? DISP_E_TYPEMISMATCH : SelectByName(TextOf(name));
}

// A collection without names answers a name like an index out of range, not like a missing member.
HRESULT Collection::SelectByName(const RcString&) { return DISP_E_BADINDEX; }

HRESULT Collection::SelectByIndex(LONG index) {
    if (index < GetLowerBound() || index > GetUpperBound()) return DISP_E_BADINDEX;
    currentIndex_ = index;
    return S_OK;
}

HRESULT Collection::PutCurrentItem(const Variant&) { return DISP_E_MEMBERNOTFOUND; }

HRESULT Collection::Add(const Arguments&, Variant&) { return DISP_E_MEMBERNOTFOUND; }

HRESULT Collection::RemoveCurrent() { return DISP_E_MEMBERNOTFOUND; }

HRESULT Collection::Clear() { return DISP_E_MEMBERNOTFOUND; }

LONG Collection::BeginEnum() { return GetLowerBound(); }

void Collection::EndEnum(LONG) {}

LONG Collection::ClonePosition(LONG position) { return position; }

HRESULT Collection::ResetPosition(LONG& position) {
    currentIndex_ = position = GetLowerBound();
    return S_OK;
}

// The position moves on to the next item while the current index stays on the one to be read. With
// an upper bound of 2, position 2 selects item 2 and becomes 3, and the next call returns S_FALSE.
// The bound is asked for at every step, so a change in the count takes effect during a walk.
HRESULT Collection::NextPosition(LONG& position) {
    if (position > GetUpperBound()) return S_FALSE;
    currentIndex_ = position++;
    return S_OK;
}

HRESULT Collection::SkipPositions(LONG& position, ULONG count) {
    // The sum is formed in 64 bits because `count` may be as large as 4294967295. With an upper
    // bound of 4, skipping 10 from position 2 gives min(12, 5) = 5, one behind the last item, and
    // S_FALSE.
    const std::int64_t end = std::int64_t{GetUpperBound()} + 1;
    currentIndex_ = position = static_cast<LONG>(std::min(std::int64_t{position} + count, end));
    return position == end ? S_FALSE : S_OK;
}

}  // namespace vtl
