#pragma once

#include "design/panes/pane.h"

namespace vtl {

/// A picture, loaded from a file or cleared, with a preview.
class PicturePane final : public Pane {
public:
    PicturePane();

    bool IsChange(int code, int controlId) override;
    void Fill(HWND dialog, const PaneSubject& subject) override;
    /// The picture, or Empty when it was cleared.
    std::optional<Variant> Read(HWND dialog, const MemberEntry& member) const override;
    /// Browse and Clear; true when the picture changed. A file that holds no picture is refused, with its failure.
    bool OnCommand(HWND dialog, int code, int controlId, const MemberEntry& member, HRESULT& failure);
    bool DrawItem(const DRAWITEMSTRUCT& item) const;

private:
    InterfacePtr<IPicture> picture_;
};

}  // namespace vtl
