#pragma once

#include <memory>
#include <vector>

#include "framework/util/rc_string.h"
#include "framework/win32/bstr.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {

class AutoObject;
class ChildNotifySink;
class FontLinks;

struct FontDescription {
    RcString name;
    WORD size = 0;  ///< In hundredths of a point.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    short charset = 0;
};

/// A font's fields as it answers them, its size in its own units of a ten-thousandth of a point.
struct FontFields {
    Bstr name;
    CY size{};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    short charset = 0;
};

FontFields ReadFontFields(IFont& font);

/// Keeps a private copy of a font property's font, and reports its changes to the owner's `OnChildChanged`.
class FontHolder {
public:
    FontHolder(const FontHolder&) = delete;
    FontHolder& operator=(const FontHolder&) = delete;
    /// May drop the last reference to an owner that has a parent; calls through IDispatch hold one of their own.
    ~FontHolder();

    /// Replaces `holder`, which stays as it was on failure. Without an owner nobody is told of changes.
    [[nodiscard]] static HRESULT Create(DISPID property, IUnknown* font, AutoObject* owner,
                                        std::unique_ptr<FontHolder>& holder);

    /// Valid until `ReleaseHFont`, even when the font changes.
    HFONT GetHFont();
    void ReleaseHFont();
    InterfacePtr<IDispatch> GetDispatch() const;
    FontDescription GetFontDesc() const;
    /// Brings a larger font down to that size, for an owner that cannot keep more: whoever holds the font reads it
    /// back.
    void LimitSize(WORD hundredths);
    /// Whether anybody else holds the font.
    bool IsShared() const;

private:
    explicit FontHolder(InterfacePtr<IFont> font);

    InterfacePtr<IFont> font_;
    HFONT handle_ = nullptr;
    InterfacePtr<ChildNotifySink> sink_;
    std::shared_ptr<FontLinks> links_;
    ULONG ownReferences_ = 0;
};

/// Keeps a control's passing objects alive for the sake of their fonts.
///
/// In `list.Style.Font.Bold = True` the script may let go of the style before it changes the font, yet only the style
/// can pass the change on. Since such an object counts its control, the control must let them go with `Hold(false)`
/// when it closes or loses its site, and call `Hold(true)` when it gets a site again.
class FontLinks {
public:
    FontLinks();
    ~FontLinks();

    void Hold(bool hold);
    void Add(const FontHolder& holder, AutoObject& owner);
    void Remove(const FontHolder& holder);
    /// Lets go of the objects that only the links keep and whose fonts nobody else holds: no change can come through
    /// them any more, and they count the control, which would otherwise never go.
    void ReleaseForgotten();
    bool IsEmpty() const { return links_.empty(); }

private:
    struct Link {
        const FontHolder* holder;
        InterfacePtr<AutoObject> owner;
    };

    template <class Condition>
    void RemoveIf(Condition condition);
    /// Whether only the links keep the object, and nobody else holds its font; `spared` is never.
    bool IsForgotten(const Link& link, const FontHolder* spared) const;

    std::vector<Link> links_;
    bool holding_ = true;
};

}  // namespace vtl
