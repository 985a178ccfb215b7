#pragma once

#include "controls/window/bound_control.h"
#include "controls/window/grid_port.h"
#include "framework/automation/collection.h"

namespace vtl {

/// Of a column's caption and footer text, and of a split's caption, in characters.
inline constexpr size_t MaxCaptionLength = 255;

/// Whether the control is taking its properties from a saved form or from a layout.
bool IsBeingLoaded(const BoundControl& control);

/// A number that is saved under an undeclared id; empty when the source does not have it.
std::optional<LONG> ReadHiddenNumber(AutoObject& source, DISPID id);

/// Null when `object` is null or is of another class.
template <class Object>
[[nodiscard]] InterfacePtr<Object> ObjectAs(IUnknown* object) {
    return InterfacePtr(dynamic_cast<Object*>(AutoObject::From(object).Get()));
}

/// An automation object that is a handle on a part of a control, which it keeps alive.
template <class Base>
class ControlObject : public Base {
public:
    void SetModified(bool modified) override {
        if (modified && owner_) owner_->SetModified(true);
    }
    bool BelongsTo(const BoundControl& control) const { return owner_.Get() == &control; }

protected:
    /// The owner is null for an object that stands alone.
    ControlObject(ClassInfo& classInfo, BoundControl* owner) : Base(classInfo, owner), owner_(owner) {}

    bool IsAttached() const { return static_cast<bool>(owner_); }
    BoundControl& Owner() const { return *owner_; }
    const GridPort& Port() const { return owner_->Port(); }

private:
    const InterfacePtr<BoundControl> owner_;
};

/// A collection of such handles, which are made on demand. Without a grid, adding and removing do nothing.
class ControlCollection : public ControlObject<Collection> {
public:
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;
    HRESULT SelectByIndex(LONG index) override;
    HRESULT GetCurrentItem(Variant& item) override;
    /// The item copies the persistent properties of the object that is assigned to it.
    HRESULT PutCurrentItem(const Variant& item) override;

protected:
    /// `badIndex` is the error for an index that names no item.
    ControlCollection(ClassInfo& classInfo, BoundControl& owner, HRESULT badIndex)
        : ControlObject(classInfo, &owner), badIndex_(badIndex) {}

    /// The index is within the collection.
    virtual InterfacePtr<AutoObject> MakeItem(LONG index) = 0;

private:
    const HRESULT badIndex_;
};

}  // namespace vtl
