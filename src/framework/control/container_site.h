#pragma once

#include "framework/util/rc_string.h"
#include "framework/win32/interface_ptr.h"
#include "framework/win32/variant.h"

namespace vtl {

struct IVBFormat;

enum class RunMode {
    Unknown,  ///< There is no site, or it does not say.
    Design,
    RunWithoutUi,  ///< The program runs, but its user interface is dead, as at a breakpoint.
    Run,
};

/// What a control holds of its container, and what it has learnt about it.
class ContainerSite {
public:
    ContainerSite();
    ~ContainerSite();

    /// Takes a site, and finds out the run mode and what kind of container it belongs to.
    void Attach(IOleClientSite& site);
    /// Forgets all but the locale.
    void Detach();

    /// Counted, since any call to the container may end with the site being taken away. Either may be null.
    InterfacePtr<IOleClientSite> ClientSite() const { return clientSite_; }
    InterfacePtr<IOleControlSite> ControlSite() const { return controlSite_; }

    /// A `type` other than VT_EMPTY converts the value.
    [[nodiscard]] HRESULT GetAmbient(DISPID ambient, Variant& value, VARTYPE type = VT_EMPTY) const;
    void ReleaseAmbients() { ambients_.Clear(); }

    RunMode GetRunMode() const { return runMode_; }
    void UpdateRunMode();
    /// The ambient locale as of the last `UpdateLocale`; 0 when the container has none.
    LCID Locale() const { return locale_; }
    void UpdateLocale();

    bool IsHtml() const { return isHtml_; }
    /// Whether the site offered the format service when it was attached, as a Basic host does.
    bool HasFormatService() const { return hasFormatService_; }
    /// S_OK when the format service is available, S_FALSE when the container has none.
    [[nodiscard]] HRESULT GetFormatService();
    /// S_FALSE, with the text unchanged, unless `GetFormatService` has succeeded.
    [[nodiscard]] HRESULT FormatValue(const VARIANT& value, const RcString& format, RcString& text) const;

private:
    InterfacePtr<IOleClientSite> clientSite_;
    InterfacePtr<IOleControlSite> controlSite_;
    InterfacePtr<IDispatch> ambients_;
    InterfacePtr<IVBFormat> formatService_;
    RunMode runMode_ = RunMode::Unknown;
    LCID locale_ = 0;
    bool hasFormatService_ = false;
    bool isHtml_ = false;
};

}  // namespace vtl
