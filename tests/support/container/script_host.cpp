/*
 * Runs program text in a Windows script engine and turns its errors into C++ exceptions. The
 * constructor makes the engine from its ProgID, gives it a `Site` and initialises it; after that
 * `Add` publishes objects, `Run` parses and starts a program, and `Global` reads back what it
 * left. Engine and host meet in the site: `items` answers the engine's lookups by name, and
 * `failure` carries an error from the engine's callback to `Run`, which throws it.
 */
#include "support/container/script_host.h"

#include "framework/automation/dispatch_calls.h"
#include "framework/win32/bstr.h"
#include "framework/win32/com_object.h"

namespace vtl::test {

struct ScriptHost::Site : ComObject<IActiveScriptSite> {
    STDMETHODIMP GetLCID(LCID* locale) override {
        *locale = LOCALE_USER_DEFAULT;
        return S_OK;
    }

    STDMETHODIMP GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** object, ITypeInfo** typeInfo) override {
        // Both results are cleared before the lookup, so an unknown name leaves no stale pointer
        // with the engine.
        if (typeInfo) *typeInfo = nullptr;
        if (object) *object = nullptr;
        const auto found = items.find(Bstr(name).Ansi());
        if (found == items.end()) return TYPE_E_ELEMENTNOTFOUND;
        // The caller gets a reference of its own, which it releases, hence the AddRef.
        if (mask & SCRIPTINFO_IUNKNOWN) {
            *object = found->second.Get();
            (*object)->AddRef();
        }
        return S_OK;
    }

    STDMETHODIMP GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return S_OK; }
    STDMETHODIMP OnEnterScript() override { return S_OK; }
    STDMETHODIMP OnLeaveScript() override { return S_OK; }

    STDMETHODIMP OnScriptError(IActiveScriptError* error) override {
        EXCEPINFO exception{};
        DWORD context = 0;
        ULONG line = 0;
        LONG column = 0;
        error->GetExceptionInfo(&exception);
        error->GetSourcePosition(&context, &line, &column);
        // The engine hands over the three strings, so all are adopted to be freed here, though
        // only the description is used.
        const Bstr texts[] = {Bstr::Adopt(exception.bstrSource), Bstr::Adopt(exception.bstrDescription),
                              Bstr::Adopt(exception.bstrHelpFile)};
        // An exception carries its code in either `scode` or `wCode`. A `wCode` of 1001 becomes
        // 0x800703E9.
        failure.result = exception.scode ? exception.scode : HRESULT_FROM_WIN32(exception.wCode);
        failure.description = "line " + std::to_string(line + 1) + ": " + texts[1].Ansi();
        return S_OK;
    }

    std::map<std::string, InterfacePtr<IDispatch>> items;
    Outcome failure;
};

ScriptHost::ScriptHost(const char* language) : site_(MakeCom<Site>()) {
    CLSID engine{};
    Require(CLSIDFromProgID(Bstr(language).Get(), &engine), language);
    Require(CoCreateInstance(engine, nullptr, CLSCTX_INPROC_SERVER, IID_IActiveScript, engine_.PutVoid()), language);
    Require(engine_->SetScriptSite(site_.Get()), "SetScriptSite");
    Require(Query<IActiveScriptParse>(engine_.Get())->InitNew(), "InitNew");
}

// Close makes the engine drop its references to the site and the named objects before the members
// are released.
ScriptHost::~ScriptHost() { engine_->Close(); }

void ScriptHost::Add(const std::string& name, IDispatch* object) {
    // The object is stored first, because the engine may ask the site for it as soon as it knows
    // the name.
    site_->items[name] = InterfacePtr<IDispatch>(object);
    Require(engine_->AddNamedItem(Bstr(name).Get(), SCRIPTITEM_ISVISIBLE), "AddNamedItem");
}

void ScriptHost::Run(std::string_view program) {
    // A failure left by an earlier run would otherwise make a good program throw.
    site_->failure = {};
    EXCEPINFO exception{};
    const HRESULT parsed = Query<IActiveScriptParse>(engine_.Get())
                               ->ParseScriptText(Bstr(std::string(program)).Get(), nullptr, nullptr, nullptr, 0, 0,
                                                 SCRIPTTEXT_ISVISIBLE, nullptr, &exception);
    // The site has heard of any failure already; the engine's copy only needs letting go.
    const Bstr texts[] = {Bstr::Adopt(exception.bstrSource), Bstr::Adopt(exception.bstrDescription),
                          Bstr::Adopt(exception.bstrHelpFile)};
    // An engine that has not started yet runs the program when it starts.
    const HRESULT started = FAILED(parsed) ? parsed : engine_->SetScriptState(SCRIPTSTATE_CONNECTED);
    if (FAILED(started) || FAILED(site_->failure.result)) {
        // What the site recorded has the line and description, so it wins; the call's own code
        // fills in when the site heard nothing.
        if (SUCCEEDED(site_->failure.result)) site_->failure.result = started;
        throw ScriptError("the program", site_->failure);
    }
}

Value ScriptHost::Global(const std::string& name) const {
    InterfacePtr<IDispatch> globals;
    // A null item name asks for the engine's global namespace.
    Require(engine_->GetScriptDispatch(nullptr, globals.Put()), "GetScriptDispatch");
    // A variable is read, never called: JScript calls a number and fails.
    Variant value;
    Require(dispatch::GetPropertyByName(globals.Get(), name, value), name);
    return value;
}

}  // namespace vtl::test
