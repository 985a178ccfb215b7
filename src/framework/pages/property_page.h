#pragma once

#include <vector>

#include "framework/automation/auto_object.h"
#include "framework/automation/interface_part.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {

class PropertyPage;
struct MemberEntry;
struct MemberType;

/// The IPropertyPage2 of a page: the frame's side of it, which holds the site, the objects and the dialog.
class PropertyPagePart final : public InterfacePart<IPropertyPage2, PropertyPage> {
public:
    explicit PropertyPagePart(PropertyPage& page) : InterfacePart(page) {}
    ~PropertyPagePart();

    /// Finds the page's dialog template and measures it. E_FAIL when the resource is missing.
    [[nodiscard]] HRESULT LoadTemplate();
    SIZE Size() const { return size_; }
    PropertyPage& Page() const { return owner_; }

    bool IsDirty() const { return dirty_; }
    /// Tells the site only when the state changes.
    void SetDirty(bool dirty);
    /// Asks the frame to look at the page's dirty state again, while the page is active.
    void ReportStatusChange();
    IPropertyPageSite* Site() const { return site_.Get(); }
    /// The first of the objects, which is the only one that the page shows and changes; null without any.
    AutoObject* FirstObject() const { return objects_.empty() ? nullptr : objects_.front().Get(); }

    STDMETHODIMP SetPageSite(IPropertyPageSite* site) override;
    STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL modal) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
    STDMETHODIMP Show(UINT command) override;
    STDMETHODIMP Move(LPCRECT rect) override;
    STDMETHODIMP IsPageDirty() override;
    STDMETHODIMP Apply() override;
    STDMETHODIMP Help(LPCOLESTR helpDirectory) override;
    STDMETHODIMP TranslateAccelerator(MSG* message) override;
    STDMETHODIMP EditProperty(DISPID dispid) override;

private:
    template <class Body>
    HRESULT Run(Body body);
    HRESULT TranslateTab(const MSG& message);
    /// `keepShown` lets the page take note of what its dialog shows first.
    void DestroyDialog(bool keepShown);

    HGLOBAL template_ = nullptr;
    /// Where the template was found, which the dialog's own resources come from.
    HMODULE templateModule_ = nullptr;
    SIZE size_{};
    HWND dialog_ = nullptr;
    InterfacePtr<IPropertyPageSite> site_;
    std::vector<InterfacePtr<AutoObject>> objects_;
    bool dirty_ = false;
    bool active_ = false;
};

/// The base of every property page: a dialog from the resources whose controls are bound to the properties of the
/// first object given to it.
///
/// A control is bound to the property whose DISPID has the control's id as its low word. Edit boxes and combo boxes
/// show the value as text, check boxes as their check, and drop-down lists as the enumeration's constant. `Apply`
/// writes what the user changed, through the guarded write.
class PropertyPage : public AutoObject {
public:
    [[nodiscard]] HRESULT Init() { return part_.LoadTemplate(); }

    bool IsDirty() const override { return part_.IsDirty(); }
    /// False also forgets which controls were changed.
    void SetModified(bool modified) override;

    // What a page adds to the base, or replaces.

    /// Lists the constants of an enumerated member as "value - name".
    virtual void FillEnumList(HWND combo, const MemberEntry& member);
    virtual LRESULT OnCompareItem(WPARAM, LPARAM) { return 0; }
    virtual bool OnDeleteItem(WPARAM, LPARAM) { return false; }
    virtual bool OnDrawItem(WPARAM, LPARAM) { return false; }
    virtual bool OnMeasureItem(WPARAM, LPARAM) { return false; }
    virtual void Paint(WPARAM) {}
    virtual HBRUSH CtlColor(HDC, HWND) { return nullptr; }
    /// A bound drop-down list has opened. False gives it the focus.
    virtual bool OnDropDown(int) { return false; }
    /// Marks a bound control changed when the user changes it. False leaves the command to the dialog.
    virtual bool OnCommand(int code, int controlId);
    virtual bool OnNotify(NMHDR*, WPARAM, LRESULT&) { return false; }
    /// Binds the dialog's controls to the object's members and loads them.
    virtual HRESULT SetObject(AutoObject& object);
    /// Writes the changed controls into the object. A refused value is shown, keeps the page dirty and is returned.
    virtual HRESULT Apply(AutoObject& object);
    /// Another page of the same control has changed something; `text` may hold a NUL (see `page_change`).
    virtual HRESULT Refresh(DISPID, std::string_view, DWORD) { return S_OK; }
    /// The dialog is about to go while the page keeps its objects: a page keeps what it shows that is not applied
    /// yet, for its next dialog and for an `Apply` that comes while it has none.
    virtual void OnDeactivating();
    /// Called after each property that `Apply` has written.
    virtual void OnPropertyApplied(DISPID) {}
    virtual RcString GetTitle() = 0;
    /// The number of the dialog resource.
    virtual UINT GetDialogId() = 0;
    virtual HRESULT SelectProperty(DISPID) { return E_NOTIMPL; }
    virtual HRESULT Help(const RcString&) { return E_NOTIMPL; }
    virtual HRESULT AdjustPageInfo(PROPPAGEINFO&) { return S_OK; }
    virtual bool PreTranslateMessage(MSG&) { return false; }

    HWND Dialog() const { return dialog_; }
    PropertyPagePart& Part() { return part_; }
    AutoObject* FirstObject() const { return part_.FirstObject(); }
    /// Whether the control is bound to a member, and whether the user has changed it since the last load.
    bool IsBound(int controlId) const;
    bool IsChanged(int controlId) const;

protected:
    explicit PropertyPage(ClassInfo& classInfo) : AutoObject(classInfo) {}

    IUnknown* FindInterface(REFIID iid) override;
    /// Beeps and shows why a value was refused: `text`, or the general message of `resources` when it is empty.
    void ShowRefusal(const ResourceContext* resources, RcString text = {});

private:
    friend class PropertyPagePart;

    struct Binding {
        DISPID dispid;
        bool changed = false;
    };

    Binding* FindBinding(int controlId);
    void MarkChanged(Binding& binding);
    /// Empty when the control gives nothing to write.
    Variant ReadControl(HWND control, const MemberEntry& member) const;
    void LoadControl(HWND control, const MemberEntry& member, AutoObject& object);
    void ShowValue(HWND control, const MemberEntry& member, const Variant& value);
    /// Writes what the changed controls held when the last dialog went.
    HRESULT ApplyKept(AutoObject& object);

    PropertyPagePart part_{*this};
    HWND dialog_ = nullptr;
    std::vector<Binding> bindings_;
    /// What the changed controls held when the last dialog went, for the object that they showed, in the order of
    /// its members.
    struct KeptValue {
        DISPID dispid;
        Variant value;
    };
    std::vector<KeptValue> kept_;
    AutoObject* keptFor_ = nullptr;
};

/// The string that a page shows for a refused value, by the number of the error that stands for one.
inline constexpr UINT InvalidSettingMessage = 4098;

/// The low word of a DISPID, which is the id of the dialog control bound to it.
constexpr int ControlIdOf(DISPID dispid) { return static_cast<std::int16_t>(dispid & 0xFFFF); }

/// How a page binds a dialog control, by its window class and style.
enum class BoundKind { None, Edit, CheckBox, DropDownList, ComboBox };
BoundKind BoundKindOf(HWND control);

}  // namespace vtl
