/*
 * Holds an object's properties as sections that are found by format identifier. For a save,
 * CopyProperties leads to FillFromObject, which takes the members one by one, and Save or
 * SaveToPropertyBag then writes the result. For a load, the old sections are dropped and new ones
 * read, after which GetProperty hands out the values. An object's own properties go into the
 * control section, the only one that bags and GetProperty use.
 */
#include "framework/persistence/prop_set.h"

#include "framework/automation/member_table.h"
#include "framework/persistence/bag_reader.h"
#include "framework/persistence/bag_writer.h"
#include "framework/persistence/stream_reader.h"
#include "framework/persistence/stream_writer.h"
#include "framework/persistence/value_arrays.h"
#include "framework/server/class_info.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

ClassInfo& PropSetClassInfo() {
    // Built on first use and shared by all sets.
    static ClassInfo classInfo({
        .library = {.description = "Custom Control Library"},
        .userTypeName = "PropSet Object",
        .shortTypeName = "PropSet",
        .className = "PropSet",
        .clsid = {0x7D3A9C52, 0x61E4, 0x4B8F, {0x9A, 0x17, 0xC5, 0x2E, 0x80, 0x4F, 0xD6, 0x3B}},
    });
    return classInfo;
}

/// In the value's own type: two numbers of different types compare as the narrower one, and a default of 1 would
/// take a size of 1.25 for itself, which would then not be saved.
bool HoldsDefault(const MemberEntry& member, const Variant& value) {
    if (member.defaultValue.IsEmpty()) return false;
    Variant inType;
    // The default is brought to the value's type, not the other way round. A VT_R4 value of 1.25
    // with a VT_I4 default of 1 is compared with 1.0, differs and is saved. If the types agree or
    // the conversion fails, the two are compared as they are.
    if (value.vt == member.defaultValue.vt || FAILED(CoerceVariant(inType, member.defaultValue, value.vt))) {
        return CompareVariants(value, member.defaultValue) == 0;
    }
    return CompareVariants(value, inType) == 0;
}

HRESULT TakeMember(AutoObject& source, const MemberEntry& member, bool forBag, PropSection& section) {
    // Leaving a member out counts as success, and it is decided before GetProperty, so the getter
    // of such a member does not run.
    if (!member.persistent || member.noOwnSave || (forBag && member.result.vt == VT_BLOB)) return S_OK;
    Variant value;
    VTL_RETURN_IF_FAILED(source.GetProperty(member.dispid, value));
    // Compared before a collection is turned into an array, while the value still has the form
    // that the property returned.
    if (forBag && HoldsDefault(member, value)) return S_OK;
    if (member.elementWise) VTL_RETURN_IF_FAILED(CollectionToArray(value));

    section.SetValue(member.dispid, std::move(value));
    if (!member.name.IsEmpty()) section.SetName(member.dispid, member.name);
    return S_OK;
}

}  // namespace

PropSet::PropSet(REFCLSID classId) : AutoObject(PropSetClassInfo()), classId_(classId) {}

PropSection* PropSet::FindSection(const FMTID& format) const {
    const auto found = sectionsByFormat_.find(format);
    return found == sectionsByFormat_.end() ? nullptr : found->second;
}

PropSection& PropSet::AddSection(const FMTID& format) {
    // Filling or reading a format twice adds to the same section.
    if (PropSection* section = FindSection(format)) return *section;
    // Each section has its own allocation, so the pointers in the map and those given to callers
    // stay valid when the vector grows.
    PropSection& section = *sections_.emplace_back(std::make_unique<PropSection>(format));
    sectionsByFormat_.emplace(format, &section);
    return section;
}

HRESULT PropSet::FillFromObject(IUnknown* source, Destination destination) {
    const auto object = AutoObject::From(source);
    if (!object) return E_NOINTERFACE;
    PropSection& section = AddSection(ControlSectionId);
    section.SetSectionName(object->GetDisplayName());
    // Extra properties go in before the declared members. If both use an id, the member's value
    // replaces the extra one but keeps its earlier place.
    VTL_RETURN_IF_FAILED(object->SaveExtraProperties(section));

    ClassInfo& info = object->GetClassInfo();
    const MemberTable* members = info.GetMemberTable();
    // A class without an interface has no properties; one whose interface could not be described would lose them.
    if (!members) return info.GetGuid(GuidKind::DefaultInterface) == GUID_NULL ? S_OK : E_FAIL;
    for (const MemberEntry& member : members->Entries()) {
        const HRESULT result = TakeMember(*object, member, destination == Destination::Bag, section);
        // The first failure ends the fill and leaves the section with the members taken so far, so
        // the set must not be written after it.
        if (FAILED(result)) return TakeError(result, object.Get());
    }
    return S_OK;
}

HRESULT PropSet::Save(IStream& stream) const {
    // The guard falls back to false, so a failure it catches and a refusal by the writer give the
    // same error code.
    return GuardOr(false, [&] { return WritePropertySet(stream, *this); }) ? S_OK : STG_E_WRITEFAULT;
}

HRESULT PropSet::Load(IStream& stream, DataTrust trust) {
    // Nothing of an earlier load survives, even when this one fails.
    ClearSections();
    return GuardOr(false, [&] { return ReadPropertySet(stream, *this, trust); }) ? S_OK : STG_E_READFAULT;
}

HRESULT PropSet::SaveToPropertyBag(IPropertyBag& bag, AutoObject& object, const RcString& prefix) const {
    // A set that was never filled has no control section, and that is reported as a write fault.
    const PropSection* section = FindSection(ControlSectionId);
    return section && WriteToBag(bag, *section, object, prefix) ? S_OK : STG_E_WRITEFAULT;
}

HRESULT PropSet::LoadFromPropertyBag(IPropertyBag& bag, ITypeInfo& type, const RcString& prefix, IErrorLog* log,
                                     DataTrust trust) {
    ClearSections();
    // The section is added before the bag is read, so a bag without a single matching entry still
    // gives a set with an empty control section.
    return ReadFromBag({bag, log, trust}, type, prefix, AddSection(ControlSectionId)) ? S_OK : STG_E_READFAULT;
}

HRESULT PropSet::GetProperty(DISPID id, Variant& value) {
    const PropSection* section = FindSection(ControlSectionId);
    // Without a control section, `value` is left alone; with one that lacks the id, it is emptied.
    // Both cases return the same error.
    return section && section->GetValue(id, value) ? S_OK : DISP_E_MEMBERNOTFOUND;
}

HRESULT PropSet::CopyProperties(IUnknown* source, bool forBag) {
    return FillFromObject(source, forBag ? Destination::Bag : Destination::Stream);
}

}  // namespace vtl
