#pragma once

#include "framework/automation/dispatch_part.h"

namespace vtl {

/// The members that every collection has, beside the standard DISPID_VALUE, DISPID_NEWENUM and DISPID_CLEAR.
/// The type library leaves the two bounds undeclared.
namespace collection_dispid {
inline constexpr DISPID LowerBound = 2000;
inline constexpr DISPID UpperBound = 2001;
inline constexpr DISPID Count = 2002;
inline constexpr DISPID Add = 2005;
inline constexpr DISPID Remove = 2006;
}  // namespace collection_dispid

/// The base of the collections. It selects an item by index or by name, enumerates and dispatches; a derived class
/// supplies its count and works on the item at `CurrentIndex`.
class Collection : public DispatchObject {
public:
    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;
    HRESULT GetIndexedProperty(DISPID dispid, const Arguments& arguments, Variant& value) override;
    HRESULT StoreIndexedProperty(DISPID dispid, const Arguments& arguments, const Variant& value) override;

    virtual LONG GetCount() = 0;
    virtual LONG GetLowerBound();
    virtual LONG GetUpperBound();

    /// An integer selects by index; anything else is taken as a name.
    virtual HRESULT SelectItem(const Variant& index);
    virtual HRESULT SelectByName(const RcString& name);
    virtual HRESULT SelectByIndex(LONG index);
    LONG CurrentIndex() const { return currentIndex_; }

    // Those that a collection does not override are DISP_E_MEMBERNOTFOUND.
    virtual HRESULT GetCurrentItem(Variant& item) = 0;
    virtual HRESULT PutCurrentItem(const Variant& item);
    virtual HRESULT Add(const Arguments& arguments, Variant& item);
    virtual HRESULT RemoveCurrent();
    virtual HRESULT Clear();

    // How an enumerator walks the collection. A position is the index of the next item; S_FALSE is the end.
    virtual LONG BeginEnum();
    virtual void EndEnum(LONG position);
    virtual LONG ClonePosition(LONG position);
    virtual HRESULT ResetPosition(LONG& position);
    virtual HRESULT NextPosition(LONG& position);
    virtual HRESULT SkipPositions(LONG& position, ULONG count);

protected:
    using DispatchObject::DispatchObject;

    void SetCurrentIndex(LONG index) { currentIndex_ = index; }

private:
    LONG currentIndex_ = 0;
};

}  // namespace vtl
