#pragma once

#include <memory>
#include <optional>

#include "grid/api/style_record.h"
#include "objects/control_object.h"

namespace vtl {

/// `Style`. An attached one reads and writes a style of its control's grid at every access; a standalone one has a
/// record of its own.
class StyleObject final : public ControlObject<DispatchObject> {
public:
    /// Attached; `key` is the style's table id.
    StyleObject(BoundControl& owner, int key);
    /// Standalone. With a `target`, a store of `Value` merges one of that control's named styles into the record.
    explicit StyleObject(ClassInfo& classInfo, BoundControl* target = nullptr);

    bool IsStyleOf(const BoundControl& control) const { return IsAttached() && &Owner() == &control; }
    /// Empty when the grid no longer has the style.
    std::optional<StyleRecord> GetRecord() const;
    /// Replaces a standalone style's record. Only the flags that are on count as set.
    void SetRecord(const StyleAttributes& attributes);

    /// Takes over every attribute of another `Style`, which has no persistent members to copy.
    HRESULT CopyProperties(IUnknown* source, bool useDefaults) override;
    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT StoreProperty(DISPID dispid, const Variant& value) override;
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;
    void OnChildChanged(DISPID property, DISPID member) override;
    /// Both are the style's name.
    RcString GetDisplayName() override;
    RcString GetUserTypeName() override { return GetDisplayName(); }

private:
    ~StyleObject() override;

    HRESULT WriteRecord(StyleRecord record);
    /// The attributes with the mask of those that the style has: all of them for an attached one, whose record the
    /// grid hands out resolved.
    std::optional<StyleAttributes> GetAttributes() const;
    HRESULT ChangeProperty(DISPID dispid, const Variant& value, StyleRecord record);
    HRESULT GetFont(const StyleFont& font, Variant& value);
    HRESULT SetFont(IUnknown* font, StyleRecord record);
    HRESULT WriteFont(StyleRecord record);
    Variant GetParent(StyleRecord record) const;
    HRESULT SetParent(const Variant& value) const;
    HRESULT MergeNamedStyle(const Variant& value);

    const int key_ = 0;
    const InterfacePtr<BoundControl> target_;
    StyleRecord ownRecord_;
    std::unique_ptr<FontHolder> font_;
    /// While the style brings its font down to a size that it can hold, and the font tells of that change.
    bool limitingFont_ = false;
};

/// The descriptor of the styles that a control hands out.
ClassInfo& StyleClassInfo();
/// Another like it, to be registered.
std::unique_ptr<ClassInfo> MakeStyleClassInfo();

}  // namespace vtl
