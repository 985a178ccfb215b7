#pragma once

// Small automation classes for testing the framework. The test program and sample_server.dll both have them, with
// their type library (sample.idl) and their messages (sample.rc).

#include <map>
#include <vector>

#include "framework/automation/collection.h"
#include "framework/automation/font_holder.h"
#include "framework/server/class_info.h"

namespace vtl::test {

namespace sample {

constexpr GUID Id(unsigned number) {
    return {0x6A1D0000 + number, 0x52C4, 0x4E1B, {0x9F, 0x37, 0x0B, 0x8E, 0x5D, 0x2C, 0x7A, 0x10}};
}
inline constexpr LibraryDescription Library{"SampleLib", "Sample Library", Id(0), {2, 5}};
inline constexpr GUID Clsid = Id(0x10), Iid = Id(0x11), EventIid = Id(0x12);
inline constexpr GUID ItemClsid = Id(0x20), ItemIid = Id(0x21), ItemsIid = Id(0x31), PageClsid = Id(0x40);

enum Member : DISPID {
    Caption = 1,
    Lines,  ///< From 0 to 10.
    Shade,  ///< 0, 1 or 4; True is mended to 1.
    Even,   ///< Refuses odd numbers.
    Size,
    Visible,
    Items,
    Cell,
    Source,
    Ratio,
    Join = 20,
    Fail,
    Double,
    Block = 513,
};
enum ItemMember : DISPID { Name = 1, Width, Index };
enum Event : DISPID { Told = 1, Asked, Graded };

inline constexpr HRESULT InvalidSetting = ControlError(4098);

}  // namespace sample

/// Keeps whatever it is given, by DISPID, and its font in a holder.
class ValueStore : public DispatchObject {
public:
    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT StoreProperty(DISPID dispid, const Variant& value) override;
    void OnChildChanged(DISPID property, DISPID member) override;

    std::map<DISPID, Variant> values;
    std::vector<DISPID> stored;  ///< In the order of the stores.
    std::unique_ptr<FontHolder> font;

protected:
    /// Persistent members start at their defaults, or at zero.
    explicit ValueStore(ClassInfo& classInfo, AutoObject* parent = nullptr);
};

class SampleItem : public ValueStore {
public:
    /// An item with a parent counts it, and passes its font's changes on to it.
    explicit SampleItem(AutoObject* parent = nullptr);

    void OnChildChanged(DISPID property, DISPID member) override;

private:
    InterfacePtr<AutoObject> parent_;
};

class Sample : public ValueStore {
public:
    Sample();
    explicit Sample(ClassInfo& classInfo) : ValueStore(classInfo) {}

    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT GetIndexedProperty(DISPID dispid, const Arguments& arguments, Variant& value) override;
    HRESULT StoreIndexedProperty(DISPID dispid, const Arguments& arguments, const Variant& value) override;
    HRESULT ResizeIndexedProperty(DISPID dispid, LONG lower, LONG upper) override;
    HRESULT ValidateProperty(DISPID dispid, const Variant& value) override;
    HRESULT FixPropertyValue(DISPID dispid, Variant& value) override;
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;
    bool AlternateFileName(RcString& path) override;
    bool IsReady() const override { return ready; }

    bool ready = true;
    std::vector<InterfacePtr<SampleItem>> items;
    std::map<std::pair<LONG, LONG>, RcString> cells;
};

extern const ClassDescription SampleDescription;
extern const ClassDescription SampleItemDescription;
ClassInfo& SampleClass();

/// A new OLE font, "Arial" of 8.25 points.
InterfacePtr<IFontDisp> MakeFont();

}  // namespace vtl::test
