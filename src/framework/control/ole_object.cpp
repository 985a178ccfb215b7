// A control's IOleObject, and the enumerator of its verbs.

#include "framework/control/control_interfaces.h"
#include "framework/server/class_info.h"
#include "framework/win32/com_text.h"

namespace vtl {
namespace {

class VerbEnum final : public ComObject<IEnumOLEVERB> {
public:
    VerbEnum(ControlBase& control, int index) : control_(&control), index_(index) {}

    STDMETHODIMP Next(ULONG count, OLEVERB* verbs, ULONG* fetched) override {
        if (fetched) *fetched = 0;
        if (count > 0 && !verbs) return E_POINTER;
        const std::span given(verbs, count);
        for (std::size_t done = 0; done < given.size(); ++done) {
            const HRESULT result = Guard([&] { return Describe(given[done]); });
            if (result == S_FALSE) return S_FALSE;
            if (FAILED(result)) {
                // A failure hands out nothing: the names of the verbs before it are the enumerator's to free.
                for (OLEVERB& verb : given.first(done)) CoTaskMemFree(std::exchange(verb.lpszVerbName, nullptr));
                index_ -= static_cast<int>(done);
                if (fetched) *fetched = 0;
                return result;
            }
            ++index_;
            if (fetched) ++*fetched;
        }
        return S_OK;
    }

    STDMETHODIMP Skip(ULONG count) override {
        index_ += static_cast<int>(std::min<ULONG>(count, INT_MAX - index_));
        return S_OK;
    }

    STDMETHODIMP Reset() override {
        index_ = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(IEnumOLEVERB** clone) override {
        return Guard([&] { return MakeCom<VerbEnum>(*control_, index_).CopyTo(clone); });
    }

private:
    HRESULT Describe(OLEVERB& verb) const {
        VerbEntry entry;
        if (const HRESULT result = control_->GetVerb(index_, entry); result != S_OK) return result;
        const DWORD state = entry.enabled ? MF_ENABLED : MF_GRAYED | MF_DISABLED;
        verb = {entry.number, TaskMemDupW(entry.name.GetWide()), state, OLEVERBATTRIB_ONCONTAINERMENU};
        return verb.lpszVerbName ? S_OK : E_OUTOFMEMORY;
    }

    InterfacePtr<ControlBase> control_;
    int index_;
};

}  // namespace

HRESULT CtOleObject::SetClientSite(IOleClientSite* site) {
    return Run([&] { return owner_.SetClientSite(site); });
}

HRESULT CtOleObject::GetClientSite(IOleClientSite** site) { return owner_.Site().ClientSite().CopyTo(site); }

HRESULT CtOleObject::SetHostNames(LPCOLESTR application, LPCOLESTR object) {
    return handler_.Call(&IOleObject::SetHostNames, application, object);
}

HRESULT CtOleObject::Close(DWORD saveOption) {
    return Run([&] { owner_.Close(saveOption); });
}

HRESULT CtOleObject::DoVerb(LONG verb, MSG* message, IOleClientSite*, LONG, HWND parent, LPCRECT) {
    return Run([&] { return owner_.DoVerb(verb, message, parent); });
}

HRESULT CtOleObject::EnumVerbs(IEnumOLEVERB** verbs) {
    return Run([&] { return MakeCom<VerbEnum>(owner_, 0).CopyTo(verbs); });
}

HRESULT CtOleObject::GetUserType(DWORD form, LPOLESTR* name) {
    return name ? handler_.Call(&IOleObject::GetUserType, form, name) : E_POINTER;
}

HRESULT CtOleObject::SetExtent(DWORD aspect, SIZEL* size) {
    if (!(aspect & DVASPECT_CONTENT)) return E_NOTIMPL;
    return size ? Run([&] { return owner_.SetExtent(*size); }) : E_POINTER;
}

HRESULT CtOleObject::GetExtent(DWORD aspect, SIZEL* size) {
    return aspect == DVASPECT_CONTENT ? Answer(size, owner_.GetExtent()) : E_FAIL;
}

HRESULT CtOleObject::Advise(IAdviseSink* sink, DWORD* cookie) {
    if (!sink || !cookie) return E_POINTER;
    if (!adviseHolder_) VTL_RETURN_IF_FAILED(CreateOleAdviseHolder(adviseHolder_.Put()));
    return adviseHolder_->Advise(sink, cookie);
}

HRESULT CtOleObject::Unadvise(DWORD cookie) {
    return adviseHolder_ ? adviseHolder_->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

HRESULT CtOleObject::EnumAdvise(IEnumSTATDATA** connections) {
    VTL_RETURN_IF_FAILED(Answer(connections, nullptr));
    return adviseHolder_ ? adviseHolder_->EnumAdvise(connections) : E_FAIL;
}

HRESULT CtOleObject::GetMiscStatus(DWORD, DWORD* status) {
    return Answer(status, owner_.GetClassInfo().GetMiscStatus());
}

}  // namespace vtl
