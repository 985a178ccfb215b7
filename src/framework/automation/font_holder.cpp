/*
 * Gives an object its own clone of a font and tells the object when that clone changes.
 * `FontHolder::Create` clones the font, connects a `ChildNotifySink` to it and, for an owner with
 * a parent, registers the pair with the shared `FontLinks`. Changes then travel from the font
 * through the sink to the owner. The links count their owners, so they have to drop them again:
 * when the holder goes, when holding ends, or when nobody else uses owner and font.
 */
#include "framework/automation/font_holder.h"

#include <algorithm>
#include <climits>

#include "framework/automation/auto_object.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

/// A font's size is a currency value, in ten-thousandths of a point.
constexpr ULONG SizeUnitsPerHundredth = 100;

// Release answers the count that remains, so the pair reads the present count without changing it.
ULONG CountReferences(IUnknown& object) {
    object.AddRef();
    return object.Release();
}

}  // namespace

/// Passes a font's notifications to the object that holds it. It does not count that object, which holds the font
/// that holds the sink.
class ChildNotifySink : public ComObject<IPropertyNotifySink> {
public:
    explicit ChildNotifySink(DISPID property) : property_(property) {}

    // The members are set last, after each step has succeeded; after a failure `Disconnect` finds
    // no connection to end.
    HRESULT Connect(IUnknown& source, AutoObject& owner) {
        InterfacePtr<IConnectionPointContainer> container;
        InterfacePtr<IConnectionPoint> point;
        VTL_RETURN_IF_FAILED(source.QueryInterface(IID_IConnectionPointContainer, container.PutVoid()));
        VTL_RETURN_IF_FAILED(container->FindConnectionPoint(IID_IPropertyNotifySink, point.Put()));
        VTL_RETURN_IF_FAILED(point->Advise(this, &cookie_));
        point_ = std::move(point);
        owner_ = &owner;
        return S_OK;
    }

    // The owner is forgotten before Unadvise, so a notification that still arrives does nothing.
    // Taking `point_` out makes a second call harmless.
    void Disconnect() {
        owner_ = nullptr;
        if (const auto point = std::exchange(point_, nullptr)) point->Unadvise(cookie_);
    }

    STDMETHODIMP OnChanged(DISPID member) override {
        // This reference keeps the owner alive during the call, whose handler may let go of the
        // last other one.
        const InterfacePtr<AutoObject> owner(owner_);
        if (owner) GuardVoid([&] { owner->OnChildChanged(property_, member); });
        return S_OK;
    }

    STDMETHODIMP OnRequestEdit(DISPID member) override {
        const InterfacePtr<AutoObject> owner(owner_);
        // Without an owner nobody objects, so S_OK lets the change go ahead.
        return Guard([&] { return owner ? owner->OnChildRequestEdit(property_, member) : S_OK; });
    }

private:
    DISPID property_;
    AutoObject* owner_ = nullptr;
    InterfacePtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

FontHolder::FontHolder(InterfacePtr<IFont> font) : font_(std::move(font)) {}

// The links come last, because removing the link may release the owner; by then the sink no longer
// points to it.
FontHolder::~FontHolder() {
    ReleaseHFont();
    if (sink_) sink_->Disconnect();
    if (links_) links_->Remove(*this);
}

HRESULT FontHolder::Create(DISPID property, IUnknown* font, AutoObject* owner, std::unique_ptr<FontHolder>& holder) {
    if (!font) return E_POINTER;
    InterfacePtr<IFont> original;
    InterfacePtr<IFont> clone;
    VTL_RETURN_IF_FAILED(font->QueryInterface(IID_IFont, original.PutVoid()));
    VTL_RETURN_IF_FAILED(original->Clone(clone.Put()));
    // Set before anybody listens: the owner would be told of a font that it does not have yet.
    clone->put_Charset(DEFAULT_CHARSET);

    // Until the last step the new holder is a local, so an early return destroys it and
    // disconnects its sink.
    std::unique_ptr<FontHolder> made(new FontHolder(std::move(clone)));
    if (owner) {
        made->sink_ = MakeCom<ChildNotifySink>(property);
        VTL_RETURN_IF_FAILED(made->sink_->Connect(*made->font_, *owner));
    }
    // Counted after connecting, so that references taken by the connection belong to the normal
    // count. `IsShared` would otherwise take them for somebody else's.
    made->ownReferences_ = CountReferences(*made->font_);
    if (owner && owner->HasParent()) {
        made->links_ = owner->GetFontLinks();
        made->links_->Add(*made, *owner);
    }
    holder = std::move(made);
    return S_OK;
}

// The handle is kept with a reference of its own. A failure is not remembered: the next call asks
// the font again.
HFONT FontHolder::GetHFont() {
    if (HFONT handle = nullptr; !handle_ && SUCCEEDED(font_->get_hFont(&handle)) && handle) {
        font_->AddRefHfont(handle);
        handle_ = handle;
    }
    return handle_;
}

void FontHolder::ReleaseHFont() {
    if (handle_) font_->ReleaseHfont(std::exchange(handle_, nullptr));
}

InterfacePtr<IDispatch> FontHolder::GetDispatch() const { return font_.As<IDispatch>(); }

FontFields ReadFontFields(IFont& font) {
    FontFields fields;
    BOOL bold = FALSE, italic = FALSE, underline = FALSE, strikethrough = FALSE;
    font.get_Name(fields.name.Put());
    font.get_Size(&fields.size);
    font.get_Bold(&bold);
    font.get_Italic(&italic);
    font.get_Underline(&underline);
    font.get_Strikethrough(&strikethrough);
    font.get_Charset(&fields.charset);
    fields.bold = bold != FALSE;
    fields.italic = italic != FALSE;
    fields.underline = underline != FALSE;
    fields.strikethrough = strikethrough != FALSE;
    return fields;
}

FontDescription FontHolder::GetFontDesc() const {
    const FontFields fields = ReadFontFields(*font_);
    // A font of 8.25 points has size 82500, which gives 825 here; the clamp keeps the result
    // within a WORD.
    return {.name = fields.name.Ansi(),
            .size = static_cast<WORD>(std::clamp<LONGLONG>(fields.size.int64 / SizeUnitsPerHundredth, 0, USHRT_MAX)),
            .bold = fields.bold,
            .italic = fields.italic,
            .underline = fields.underline,
            .strikethrough = fields.strikethrough,
            .charset = fields.charset};
}

void FontHolder::LimitSize(WORD hundredths) {
    CY size{};
    const LONGLONG largest = LONGLONG{hundredths} * SizeUnitsPerHundredth;
    // A font within the limit is not touched, so it reports no change.
    if (SUCCEEDED(font_->get_Size(&size)) && size.int64 > largest) font_->put_Size(CY{.int64 = largest});
}

bool FontHolder::IsShared() const { return CountReferences(*font_) != ownReferences_; }

FontLinks::FontLinks() = default;

FontLinks::~FontLinks() = default;

template <class Condition>
void FontLinks::RemoveIf(Condition condition) {
    // The condition may count entries of `links_` while this runs. That works because partition
    // swaps whole links and so leaves the counts as they are.
    const auto removed = std::ranges::partition(links_, std::not_fn(condition));
    // The owners go only when the list is in order again: their destructors come back here.
    const std::vector<Link> ended(std::make_move_iterator(removed.begin()), std::make_move_iterator(removed.end()));
    links_.erase(removed.begin(), removed.end());
}

void FontLinks::Hold(bool hold) {
    holding_ = hold;
    if (!hold) RemoveIf([](const Link&) { return true; });
}

void FontLinks::Add(const FontHolder& holder, AutoObject& owner) {
    // While holding is off no link is added, but forgotten ones are still cleared out. The new
    // holder is spared, since its font has had no chance to be handed out.
    if (holding_) links_.push_back({&holder, InterfacePtr(&owner)});
    // Without this, every read of such a font would keep one more object until the control closes.
    RemoveIf([&](const Link& link) { return IsForgotten(link, &holder); });
}

void FontLinks::ReleaseForgotten() {
    RemoveIf([&](const Link& link) { return IsForgotten(link, nullptr); });
}

bool FontLinks::IsForgotten(const Link& link, const FontHolder* spared) const {
    const auto isSibling = [&](const Link& other) { return other.owner == link.owner; };
    // An owner with two linked fonts has two links, each with a reference. A reference count of 2
    // then means that nobody else holds it, while 3 means that somebody does.
    const auto ownLinks = static_cast<ULONG>(std::ranges::count_if(links_, isSibling));
    return link.holder != spared && link.owner->ReferenceCount() == ownLinks && !link.holder->IsShared();
}

// An owner released by this may destroy its holders, which call here again and find their links
// already gone.
void FontLinks::Remove(const FontHolder& holder) {
    RemoveIf([&](const Link& link) { return link.holder == &holder; });
}

}  // namespace vtl
