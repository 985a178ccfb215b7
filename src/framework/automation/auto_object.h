#pragma once

#include <memory>
#include <utility>

#include "framework/automation/arguments.h"
#include "framework/automation/error_record.h"
#include "framework/automation/safety_part.h"
#include "framework/persistence/data_trust.h"
#include "framework/server/server_module.h"
#include "framework/win32/com_object.h"

namespace vtl {

class ClassInfo;
class CuConnectionPointContainer;
class DispatchPart;
class FontLinks;
class PropSection;
struct MemberEntry;

/// Private to the framework: answered with the `AutoObject` behind any of its interfaces.
inline constexpr IID IID_AutoObject{0x5c1f7e41, 0x93ab, 0x4d06, {0xb1, 0x7e, 0x2a, 0x64, 0xd8, 0x0c, 0x39, 0xf5}};

/// The base of every automation object: identity, properties by DISPID, errors and persistence.
///
/// A class overrides `GetProperty`, `StoreProperty` and `InvokeMethod`; one that scripts can reach derives from
/// `DispatchObject`. Make objects with `MakeCom`. Only the IUnknown methods are exception boundaries.
class AutoObject : public IUnknown {
public:
    AutoObject(const AutoObject&) = delete;
    AutoObject& operator=(const AutoObject&) = delete;

    /// Null when `object` is null or is no object of the framework.
    [[nodiscard]] static InterfacePtr<AutoObject> From(IUnknown* object);

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    ULONG ReferenceCount() const { return references_; }

    // Class and names

    ClassInfo& GetClassInfo() const { return classInfo_; }
    /// The first entry for the DISPID in the default interface's member table, or null.
    const MemberEntry* FindMember(DISPID dispid);
    [[nodiscard]] HRESULT LoadTypeInfo(LCID locale, REFGUID guid, ITypeInfo** out);
    /// Null for a class without a dispatch interface.
    virtual DispatchPart* GetDispatchPart();
    /// The object as a property's value: VT_DISPATCH, or VT_UNKNOWN without a dispatch interface.
    Variant AsVariant();
    virtual RcString GetDisplayName();
    virtual RcString GetUserTypeName();
    /// Replaces a help file's path by the one that suits the container, and answers whether there is one.
    virtual bool AlternateFileName(RcString& path);

    const std::shared_ptr<ResourceContext>& GetResourceContext() const { return resources_; }
    void SetResourceContext(std::shared_ptr<ResourceContext> resources) { resources_ = std::move(resources); }

    // Properties and methods. A DISPID that a class does not know is DISP_E_MEMBERNOTFOUND.

    virtual HRESULT GetProperty(DISPID dispid, Variant& value);
    /// The guarded write: checks the value, asks the property-notify sinks, stores it and tells them.
    virtual HRESULT PutProperty(DISPID dispid, Variant value);
    /// The guarded write, after converting the value to the member's type.
    HRESULT PutPropertyAs(DISPID dispid, const VARIANT& value);
    /// Gets a value of the member's type, or Null. An object may be VT_UNKNOWN or VT_DISPATCH: use `ObjectOf`.
    virtual HRESULT StoreProperty(DISPID dispid, const Variant& value);
    /// For members that the property table calls validated: S_OK accepts, S_FALSE refuses, a failure is passed on.
    virtual HRESULT ValidateProperty(DISPID dispid, const Variant& value);
    /// May turn a refused value into an acceptable one; fails when it cannot.
    virtual HRESULT FixPropertyValue(DISPID dispid, Variant& value);
    /// What a put answers when its value cannot take the member's type; by default the conversion's own failure.
    virtual HRESULT RefuseConversion(DISPID dispid, HRESULT failure);
    virtual HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result);

    /// By default the one argument goes to the default member of the object that the property holds.
    virtual HRESULT GetIndexedProperty(DISPID dispid, const Arguments& arguments, Variant& value);
    /// Asks and tells the sinks around `StoreIndexedProperty`; the value is not checked.
    virtual HRESULT PutIndexedProperty(DISPID dispid, const Arguments& arguments, const Variant& value);
    virtual HRESULT StoreIndexedProperty(DISPID dispid, const Arguments& arguments, const Variant& value);
    /// Announces the bounds of the items that a load or a copy is about to store.
    virtual HRESULT ResizeIndexedProperty(DISPID dispid, LONG lower, LONG upper);

    // Notifications

    CuConnectionPointContainer& GetConnectionPointContainer();
    /// S_OK unless a property-notify sink refuses a change of a request-edit member.
    [[nodiscard]] HRESULT FireRequestEdit(DISPID dispid);
    HRESULT FireOnChanged(DISPID dispid);
    /// A member of the font that `property` holds has changed, or is about to.
    virtual void OnChildChanged(DISPID property, DISPID member);
    virtual HRESULT OnChildRequestEdit(DISPID property, DISPID member);
    /// Shared by a control and the objects that belong to it.
    const std::shared_ptr<FontLinks>& GetFontLinks();
    /// Whether the object was made for another, and so is only a handle on that one's data.
    bool HasParent() const { return hasParent_; }

    // Errors. Each of these answers `code`, so that a failing path can return the call.

    /// Records a control error from 600 up, with the arguments of its message; any other code clears the record.
    HRESULT SetError(HRESULT code, const RcString& arguments = {});
    /// Shares the record of the object whose control error this is.
    HRESULT TakeError(HRESULT code, IUnknown* other);
    HRESULT SetErrorFromException(HRESULT code, const EXCEPINFO& exception);
    ErrorHolder& Errors() { return errors_; }

    // State

    virtual bool IsDirty() const;
    virtual void SetModified(bool modified);
    /// Until an object is ready, what it loads is kept pending.
    virtual bool IsReady() const;
    /// True runs `InitNew` and then applies a pending load.
    virtual HRESULT SetReady(bool ready);
    /// Readies an object that is used before it was made ready, as far as it can be. Called before every late-bound
    /// call.
    [[nodiscard]] virtual HRESULT PrepareForUse() { return S_OK; }
    virtual HRESULT InitNew();
    /// The INTERFACESAFE_ bits that the container has asked for.
    DWORD SafetyOptions() const { return safety_.Options(); }

    // Persistence

    /// Writes each persistent member that `source`, an object of the framework, can give, in persistence order.
    /// With `useDefaults`, one that it cannot give gets its default.
    virtual HRESULT CopyProperties(IUnknown* source, bool useDefaults);
    /// A member that a copy leaves as it is, though it is persistent.
    virtual bool KeepsOnCopy(DISPID /*dispid*/) const { return false; }
    /// Whether this object holds values that were saved, perhaps by another version, rather than live ones.
    virtual bool HoldsSavedValues() const { return false; }
    /// For values beyond the members, which are saved and loaded before them.
    virtual HRESULT SaveExtraProperties(PropSection& section);
    virtual HRESULT LoadExtraProperties(AutoObject& source);

    virtual HRESULT SaveToStream(IStream& stream);
    virtual HRESULT SaveToStorage(IStorage& storage);
    virtual HRESULT SaveToPropertyBag(IPropertyBag& bag, const RcString& prefix);
    virtual HRESULT SaveToMedium(const FORMATETC& format, STGMEDIUM& medium);
    virtual HRESULT LoadFromStream(IStream& stream);
    virtual HRESULT LoadFromStorage(IStorage& storage);
    virtual HRESULT LoadFromPropertyBag(IPropertyBag& bag, const RcString& prefix, IErrorLog* errorLog);
    virtual HRESULT LoadFromMedium(const FORMATETC& format, const STGMEDIUM& medium);
    /// `LoadFromStream` for bytes from a download, which may make no objects but fonts and pictures.
    HRESULT LoadFromUntrustedStream(IStream& stream);
    /// Loads what `SaveToStream` wrote, and gives each member that it lacks its default, which is why it was left
    /// out: the object becomes again what it was when it saved the stream.
    virtual HRESULT LoadSavedState(IStream& stream);
    /// Untrusted during such a load, and whenever the container has set a safety option.
    DataTrust GetDataTrust() const;
    /// Whether the last load that failed did so after it had begun to change the object's values; asking clears it.
    bool TakeLoadRefusedHalfway() { return std::exchange(loadRefusedHalfway_, false); }

    virtual HRESULT CopyToClipboard();
    virtual HRESULT PasteFromClipboard();
    virtual bool CanPaste();

protected:
    /// An object with a parent, such as a control's column, shares its messages and its font links. It does not
    /// count the parent.
    explicit AutoObject(ClassInfo& classInfo, AutoObject* parent = nullptr);
    virtual ~AutoObject();

    /// The uncounted interface, or null. Override it to offer more.
    virtual IUnknown* FindInterface(REFIID iid);
    /// Destroys the object. An override does what needs the whole object, and calls this last.
    virtual void OnFinalRelease();

    SafetyPart& Safety() { return safety_; }

    /// Applies the property set that waited for the object to be ready, as a load that can be refused halfway.
    HRESULT ApplyPendingProperties();

    /// The property set that was loaded before the object was ready; always a `PropSet`.
    InterfacePtr<AutoObject> pendingProperties_;

private:
    HRESULT CheckValue(const MemberEntry& member, Variant& value);
    template <class Store>
    HRESULT StoreAndNotify(DISPID dispid, Store store);
    HRESULT CopyMember(const MemberEntry& member, Variant value);
    HRESULT CopyElements(DISPID dispid, const Variant& array);
    template <class Write>
    HRESULT SavePropertySet(bool forBag, Write write);
    HRESULT ApplyLoadedSet(AutoObject& set, bool useDefaults);

    LiveObject live_;
    ClassInfo& classInfo_;
    ULONG references_ = 1;
    bool modified_ = true;
    bool hasParent_;
    bool beingSaved_ = false;
    DataTrust dataTrust_ = DataTrust::Trusted;
    bool loadRefusedHalfway_ = false;
    bool releasingLinks_ = false;
    std::shared_ptr<ResourceContext> resources_;
    std::shared_ptr<FontLinks> fontLinks_;
    ErrorHolder errors_{*this};
    SafetyPart safety_{*this};
    std::unique_ptr<CuConnectionPointContainer> connectionPoints_;
    const MemberEntry* lastMember_ = nullptr;
};

}  // namespace vtl
