#include "framework/server/class_info.h"

#include <array>

#include "framework/automation/auto_object.h"
#include "framework/automation/member_table.h"
#include "framework/server/class_factory.h"
#include "framework/server/server_module.h"
#include "framework/util/assertion.h"
#include "framework/win32/com_text.h"
#include "framework/win32/exclusive_lock.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

constexpr std::array<Verb, 2> DefaultVerbs{{{OLEIVERB_PRIMARY, "&Edit"}, {1, "&Properties..."}}};

}  // namespace

ClassInfo::ClassInfo(const ClassDescription& description) : description_(description) {}

ClassInfo::~ClassInfo() = default;

RcString ClassInfo::GetName(NameKind kind) const {
    switch (kind) {
        case NameKind::LibraryDescription: return description_.library.description;
        case NameKind::UserType: return description_.userTypeName;
        case NameKind::ShortType: return description_.shortTypeName;
        case NameKind::Class: return description_.className;
        case NameKind::Library: return description_.library.name;
        case NameKind::CompanionFile: return description_.companionFile;
    }
    AssertFailed("0", "mgimp", __LINE__);
}

const GUID& ClassInfo::GetGuid(GuidKind kind) const {
    switch (kind) {
        case GuidKind::Class: return description_.clsid;
        case GuidKind::Library: return description_.library.libid;
        case GuidKind::DefaultInterface: return description_.defaultInterface;
        case GuidKind::EventInterface: return description_.eventInterface;
    }
    return GUID_NULL;
}

HRESULT ClassInfo::CreateInstance(InterfacePtr<AutoObject>& object) {
    object = description_.create ? description_.create(*this) : nullptr;
    return object ? S_OK : E_FAIL;
}

bool ClassInfo::IsPageOf(REFCLSID) const { return false; }

DWORD ClassInfo::GetMiscStatus() const {
    return OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE |
           OLEMISC_RECOMPOSEONRESIZE;
}

CLIPFORMAT ClassInfo::GetClipboardFormat() const { return RegisterGuidClipboardFormat(description_.clsid); }

RcString ClassInfo::GetHelpDirectory() const { return {}; }

bool ClassInfo::IsRegistrable() const { return true; }

HRESULT ClassInfo::RegisterCategories() const { return S_OK; }

std::optional<Verb> ClassInfo::GetVerb(int index) const {
    if (index < 0 || index >= std::ssize(DefaultVerbs)) return std::nullopt;
    return DefaultVerbs[index];
}

const MemberTable* ClassInfo::GetMemberTable(GuidKind kind) {
    const DescribedInterface* described = Describe(kind);
    return described ? described->members.get() : nullptr;
}

ITypeInfo* ClassInfo::GetTypeInfo(GuidKind kind) {
    const DescribedInterface* described = Describe(kind);
    return described ? described->typeInfo.Get() : nullptr;
}

HRESULT ClassInfo::LoadTypeInfo(LCID locale, REFGUID guid, ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    const ExclusiveLock held(lock_);
    return LoadTypeInfoLocked(locale, guid, out);
}

IClassFactory& ClassInfo::GetClassFactory() {
    const ExclusiveLock held(lock_);
    if (!factory_) factory_ = MakeCom<ClassFactory>(*this);
    return *factory_;
}

const ClassInfo::DescribedInterface* ClassInfo::Describe(GuidKind kind) {
    const bool isDefault = kind == GuidKind::DefaultInterface;
    if ((!isDefault && kind != GuidKind::EventInterface) || GetGuid(kind) == GUID_NULL) return nullptr;

    const ExclusiveLock held(lock_);
    DescribedInterface& described = isDefault ? defaultInterface_ : eventInterface_;
    if (described.members) return &described;

    InterfacePtr<ITypeInfo> typeInfo;
    if (FAILED(LoadTypeInfoLocked(GetUserDefaultLCID(), GetGuid(kind), typeInfo.Put()))) return nullptr;
    auto members = std::make_unique<MemberTable>();
    if (FAILED(members->Build(*typeInfo, isDefault ? description_.properties : PropTable{}))) return nullptr;
    described = {std::move(typeInfo), std::move(members)};
    return &described;
}

HRESULT ClassInfo::LoadTypeInfoLocked(LCID locale, REFGUID guid, ITypeInfo** out) {
    if (!IsModernPlatform()) {
        const LibraryDescription& library = description_.library;
        InterfacePtr<ITypeLib> registered;
        VTL_RETURN_IF_FAILED(
            LoadRegTypeLib(library.libid, library.version.major, library.version.minor, locale, registered.Put()));
        return registered->GetTypeInfoOfGuid(guid, out);
    }
    if (!typeLibrary_) VTL_RETURN_IF_FAILED(LoadTypeLibEx(ServerPath().c_str(), REGKIND_NONE, typeLibrary_.Put()));
    return typeLibrary_->GetTypeInfoOfGuid(guid, out);
}

}  // namespace vtl
