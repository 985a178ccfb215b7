#pragma once

#include <memory>

#include "design/panes/pane.h"

namespace vtl {

class BoundControl;
class ResourceContext;

/// The layout file and the name of the layout in it, which the two layout properties share. The file's whole path
/// is kept, however long.
class LayoutPane final : public Pane {
public:
    LayoutPane();

    bool IsChange(int code, int controlId) override;
    /// Fills both from the control, whichever of the two properties is selected.
    void Fill(HWND dialog, const PaneSubject& subject) override;
    /// The value of the selected property; `Changes` tells both.
    std::optional<Variant> Read(HWND dialog, const MemberEntry& member) const override;

    struct Changes {
        std::optional<RcString> fileName;
        std::optional<RcString> name;
    };
    Changes Pending(HWND dialog) const;
    /// The property whose field has just taken the focus, if the notification tells of that.
    static std::optional<DISPID> FocusedProperty(int code, int controlId);
    /// Shows these texts again as the user's changes, as a dialog that has gone held them.
    void Recall(HWND dialog, const std::optional<RcString>& fileName, const std::optional<RcString>& name);
    /// Both changes are in the control now.
    void Applied() { fileChanged_ = nameChanged_ = false; }
    /// The file dialog; true when a file was chosen.
    bool Browse(HWND dialog, const RcString& title);

private:
    /// The error box speaks the language of the control.
    std::shared_ptr<const ResourceContext> messages_;
    bool fileChanged_ = false;
    bool nameChanged_ = false;
};

}  // namespace vtl
