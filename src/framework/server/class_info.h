#pragma once

#include <memory>
#include <optional>

#include "framework/server/prop_table.h"
#include "framework/util/rc_string.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {

class AutoObject;
class ClassInfo;
class MemberTable;

enum class ClassKind {
    Control,
    PropertyPage,
    InternalObject,   ///< Made only by the object that owns it.
    CreatableObject,  ///< Registered, and made through a class factory too.
};

enum class NameKind {
    LibraryDescription,
    UserType,   ///< What users see, and the registry calls the class.
    ShortType,  ///< Names the class's property pages in the registry.
    Class,      ///< The second half of the ProgID.
    Library,    ///< The first half of the ProgID.
    CompanionFile,
};

enum class GuidKind { Class, Library, DefaultInterface, EventInterface };

struct TypeLibVersion {
    WORD major = 0;
    WORD minor = 1;
};

/// The type library that a server's classes share.
struct LibraryDescription {
    const char* name = "";
    const char* description = "";
    GUID libid{};
    TypeLibVersion version;
};

/// The facts about a class. Texts and the property table must last as long as the module.
struct ClassDescription {
    ClassKind kind = ClassKind::InternalObject;
    LibraryDescription library;
    const char* userTypeName = "";
    const char* shortTypeName = "";
    const char* className = "";
    const char* companionFile = "";
    GUID clsid{};
    GUID defaultInterface{};
    GUID eventInterface{};
    PropTable properties;
    /// For a class that a factory can make. It may throw HResultError.
    InterfacePtr<AutoObject> (*create)(ClassInfo&) = nullptr;
    int toolboxBitmapId = 1;
};

struct Verb {
    LONG number;
    const char* name;
};

/// The descriptor through which the framework knows a class, and the cache of its type information.
/// Most classes need only a `ClassDescription`; a descriptor with behaviour of its own derives from this.
class ClassInfo {
public:
    explicit ClassInfo(const ClassDescription& description);
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;
    virtual ~ClassInfo();

    ClassKind Kind() const { return description_.kind; }
    RcString GetName(NameKind kind) const;
    /// GUID_NULL for one that the class does not have.
    const GUID& GetGuid(GuidKind kind) const;
    TypeLibVersion GetTypeLibVersion() const { return description_.library.version; }
    int GetToolboxBitmapId() const { return description_.toolboxBitmapId; }

    /// E_FAIL for a class that only its owner can make.
    [[nodiscard]] virtual HRESULT CreateInstance(InterfacePtr<AutoObject>& object);
    /// Whether this describes a property page of that control.
    virtual bool IsPageOf(REFCLSID control) const;
    virtual DWORD GetMiscStatus() const;
    virtual CLIPFORMAT GetClipboardFormat() const;
    /// Empty for the folder of the server's file.
    virtual RcString GetHelpDirectory() const;
    /// Whether a page is registered with its control.
    virtual bool IsRegistrable() const;
    /// The last step of a control's registration.
    [[nodiscard]] virtual HRESULT RegisterCategories() const;
    virtual std::optional<Verb> GetVerb(int index) const;

    /// The members of the default or the event interface, built on first use. Null for any other kind, and while
    /// the type library does not describe the interface.
    const MemberTable* GetMemberTable(GuidKind kind = GuidKind::DefaultInterface);
    /// The type information that the table was built from, uncounted.
    ITypeInfo* GetTypeInfo(GuidKind kind = GuidKind::DefaultInterface);
    /// Any interface or coclass of the server's type library.
    [[nodiscard]] HRESULT LoadTypeInfo(LCID locale, REFGUID guid, ITypeInfo** out);
    IClassFactory& GetClassFactory();

private:
    struct DescribedInterface {
        InterfacePtr<ITypeInfo> typeInfo;
        std::unique_ptr<MemberTable> members;
    };

    const DescribedInterface* Describe(GuidKind kind);
    HRESULT LoadTypeInfoLocked(LCID locale, REFGUID guid, ITypeInfo** out);

    ClassDescription description_;
    SRWLOCK lock_ = SRWLOCK_INIT;  ///< Every apartment of the process shares the caches below.
    InterfacePtr<ITypeLib> typeLibrary_;
    DescribedInterface defaultInterface_;
    DescribedInterface eventInterface_;
    InterfacePtr<IClassFactory> factory_;
};

}  // namespace vtl
