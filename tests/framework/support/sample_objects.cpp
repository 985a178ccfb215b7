/*
 * Implements the sample control, its items and their collection, and describes them to the
 * framework. The descriptions and property tables are constants, from which the ClassInfo objects
 * are built at start-up. ValueStore keeps property values by DISPID and logs each store; Sample
 * and SampleItem build on it and override only what differs. SampleItems holds no items of its own
 * but works on the vector in its Sample, so all collections of one Sample show the same items.
 */
#include "framework/support/sample_objects.h"

#include "framework/automation/member_table.h"
#include "framework/win32/guard.h"

namespace vtl::test {
namespace {

// A member may have several rows: Lines gets its default of 1 from one and its range of 0 to 10
// from another. 999 is not in sample::Member, so its row matches none of the members named there.
constexpr PropTableEntry SampleProperties[] = {
    Property(sample::Caption).Persistent(20).Default(L"").Listed(),
    Property(sample::Lines).Persistent(10).Default(1),
    Property(sample::Lines).Range(0, 10),
    Property(sample::Shade).Persistent(10).Default(0),
    Property(sample::Even).Validated(),
    Property(sample::Size).Persistent(10).Default(1),
    Property(sample::Visible).Persistent(-5).Default(true),
    // Its flags come in two rows, which add up: it is saved item by item.
    Property(sample::Items).Type(VT_DISPATCH).Indexed(),
    Property(sample::Items).Persistent(30),
    Property(sample::Source).SubObject(sample::Caption),
    Property(sample::Ratio).Default(2).Type(VT_R4),
    Property(sample::Block).Type(VT_BLOB).Persistent(40),
    Property(DISPID_BACKCOLOR).Persistent(10).NoOwnSave().Browse({.color = true}),
    Property(DISPID_FONT).Type(VT_DISPATCH).Persistent(10),
    Property(999).Persistent(1),
};

constexpr PropTableEntry ItemProperties[] = {
    Property(sample::Name).Persistent(1).Default(L""),
    Property(sample::Width).Persistent(1).Default(0),
};

constexpr PropTableEntry ItemsProperties[] = {Property(DISPID_VALUE).Writable()};

}  // namespace

constexpr ClassDescription SampleDescription{
    .kind = ClassKind::Control,
    .library = sample::Library,
    .userTypeName = "Sample",
    .shortTypeName = "Smp",
    .className = "Sample",
    .clsid = sample::Clsid,
    .defaultInterface = sample::Iid,
    .eventInterface = sample::EventIid,
    .properties = SampleProperties,
    .create = [](ClassInfo& classInfo) -> InterfacePtr<AutoObject> { return MakeCom<Sample>(classInfo); },
    .toolboxBitmapId = 4,
};

// Unlike the control's, this create function ignores the ClassInfo it is given, since SampleItem's
// constructor uses itemClass.
constexpr ClassDescription SampleItemDescription{
    .kind = ClassKind::CreatableObject,
    .library = sample::Library,
    .userTypeName = "Sample Item",
    .className = "Item",
    .clsid = sample::ItemClsid,
    .defaultInterface = sample::ItemIid,
    .properties = ItemProperties,
    .create = [](ClassInfo&) -> InterfacePtr<AutoObject> { return MakeCom<SampleItem>(); },
};

namespace {

ClassInfo sampleClass(SampleDescription);
ClassInfo itemClass(SampleItemDescription);
ClassInfo itemsClass({.library = sample::Library,
                      .clsid = sample::ItemsIid,
                      .defaultInterface = sample::ItemsIid,
                      .properties = ItemsProperties});

// Holds a counted reference to its owner, so a caller that keeps only the collection still keeps
// the Sample and its items alive.
class SampleItems : public Collection {
public:
    explicit SampleItems(Sample& owner) : Collection(itemsClass, &owner), owner_(&owner) {}

    LONG GetCount() override { return static_cast<LONG>(owner_->items.size()); }

    // Searches from the front, so the first of several items with the same name is selected. A
    // name that is not found becomes part of the error message.
    HRESULT SelectByName(const RcString& name) override {
        for (LONG index = 0; index < GetCount(); ++index) {
            if (TextOf(owner_->items[index]->values[sample::Name]) == name) return SelectByIndex(index);
        }
        return SetError(sample::InvalidSetting, name);
    }

    HRESULT GetCurrentItem(Variant& item) override {
        item = owner_->items[CurrentIndex()]->AsVariant();
        return S_OK;
    }

    // Copies the properties into the item already there. The item stays the same object, and
    // pointers to it remain valid.
    HRESULT PutCurrentItem(const Variant& item) override {
        return ObjectOf(item) ? owner_->items[CurrentIndex()]->CopyProperties(ObjectOf(item), false)
                              : DISP_E_TYPEMISMATCH;
    }

    HRESULT Add(const Arguments& arguments, Variant& item) override {
        // The count before the append is the new item's index: with two items it is 2. Setting it
        // first lets GetCurrentItem return the new item.
        SetCurrentIndex(GetCount());
        owner_->items.emplace_back(MakeCom<SampleItem>())->values[sample::Name] = arguments[0];
        return GetCurrentItem(item);
    }

    HRESULT RemoveCurrent() override {
        owner_->items.erase(owner_->items.begin() + CurrentIndex());
        return S_OK;
    }

private:
    InterfacePtr<Sample> owner_;
};

}  // namespace

ClassInfo& SampleClass() { return sampleClass; }

InterfacePtr<IFontDisp> MakeFont() {
    wchar_t name[] = L"Arial";
    FONTDESC description{sizeof description, name, FONTSIZE(8), FW_NORMAL, ANSI_CHARSET};
    // A currency value counts ten-thousandths, so 82,500 is 8.25 points, which FONTSIZE(8) above
    // does not give.
    description.cySize.int64 = 82'500;
    InterfacePtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, font.PutVoid());
    return font;
}

ValueStore::ValueStore(ClassInfo& classInfo, AutoObject* parent) : DispatchObject(classInfo, parent) {
    for (const MemberEntry& member : classInfo.GetMemberTable()->Entries()) {
        // Object members get no starting value: the font lives in its holder, and Items is made on
        // request.
        if (!member.persistent || member.result.IsObject()) continue;
        Variant& value = values[member.dispid] = member.defaultValue;
        // Without a default the slot takes the member's type and stays zero, so a reader gets a
        // typed zero and not an empty variant.
        if (value.IsEmpty()) value.vt = member.result.vt;
    }
}

HRESULT ValueStore::GetProperty(DISPID dispid, Variant& value) {
    if (dispid == DISPID_FONT) {
        value = font ? Variant(font->GetDispatch().Get()) : Variant::Null();
    } else {
        // An unknown DISPID gets an empty entry and still succeeds, so a read here never fails.
        value = values[dispid];
    }
    return S_OK;
}

HRESULT ValueStore::StoreProperty(DISPID dispid, const Variant& value) {
    // Logged before the store is tried, so a font that is refused appears in the log too.
    stored.push_back(dispid);
    if (dispid == DISPID_FONT) return FontHolder::Create(dispid, ObjectOf(value), this, font);
    values[dispid] = value;
    return S_OK;
}

// Changes inside a child land in the same log as direct stores, under the DISPID of the property
// that holds the child.
void ValueStore::OnChildChanged(DISPID property, DISPID) { stored.push_back(property); }

SampleItem::SampleItem(AutoObject* parent) : ValueStore(itemClass, parent), parent_(parent) {}

// The change goes to the parent and not into the item's own log; without a parent it is dropped.
void SampleItem::OnChildChanged(DISPID property, DISPID member) {
    if (parent_) parent_->OnChildChanged(property, member);
}

Sample::Sample() : Sample(sampleClass) {}

HRESULT Sample::GetProperty(DISPID dispid, Variant& value) {
    if (dispid != sample::Items) return ValueStore::GetProperty(dispid, value);
    // Each read makes a new collection, so two reads give different objects over the same items.
    value = MakeCom<SampleItems>(*this)->AsVariant();
    return S_OK;
}

HRESULT Sample::GetIndexedProperty(DISPID dispid, const Arguments& arguments, Variant& value) {
    if (dispid != sample::Cell) return ValueStore::GetIndexedProperty(dispid, arguments, value);
    // Reading a cell that was never stored adds it with an empty text. The order of the indexes
    // matters: (1, 2) and (2, 1) are different cells.
    value = cells[{arguments.Long(0), arguments.Long(1)}].View();
    return S_OK;
}

HRESULT Sample::StoreIndexedProperty(DISPID dispid, const Arguments& arguments, const Variant& value) {
    if (dispid != sample::Cell) return ValueStore::StoreIndexedProperty(dispid, arguments, value);
    cells[{arguments.Long(0), arguments.Long(1)}] = TextOf(value);
    return S_OK;
}

HRESULT Sample::ResizeIndexedProperty(DISPID, LONG lower, LONG upper) {
    items.clear();
    // Both bounds are included: 1 to 3 makes three new items, and 1 to 0 leaves none. The former
    // items are let go in either case.
    for (LONG index = lower; index <= upper; ++index) items.push_back(MakeCom<SampleItem>());
    return S_OK;
}

// A refusal is S_FALSE and not an error code. Negative odd numbers are refused too, since -3 % 2
// is -1.
HRESULT Sample::ValidateProperty(DISPID, const Variant& value) { return LongOf(value) % 2 == 0 ? S_OK : S_FALSE; }

HRESULT Sample::FixPropertyValue(DISPID dispid, Variant& value) {
    if (dispid != sample::Shade || value.vt != VT_BOOL) return E_FAIL;
    // An automation True is stored as -1, so it has to be turned into 1 explicitly.
    value = BoolOf(value) ? 1 : 0;
    return S_OK;
}

HRESULT Sample::InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) {
    switch (dispid) {
        case sample::Join: {
            std::string joined;
            for (size_t index = 0; index < 3; ++index)
                joined += arguments.Has(index) ? arguments.Text(index).Text() : "-";
            // The text is also kept under Join's own DISPID, where a test can read it after the
            // call.
            result = values[dispid] = joined;
            return S_OK;
        }
        case sample::Fail: return SetError(arguments.Long(0), arguments.Text(1));
        // Writes through the caller's pointer, so the argument must be a Long passed by reference.
        // There is no result.
        case sample::Double: *arguments[0].plVal *= 2; return S_OK;
        default: return ValueStore::InvokeMethod(dispid, arguments, result);
    }
}

bool Sample::AlternateFileName(RcString& path) {
    path.Append(".other");
    return true;
}

}  // namespace vtl::test
