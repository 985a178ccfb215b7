#pragma once

#include <vector>

#include "design/masked_images.h"
#include "design/panes/pane.h"
#include "framework/win32/gdi.h"

namespace vtl {

/// A font: its face, its size in points, and its four effects, with a sample. Applying puts a copy of the property's
/// font with the pane's changes, so that the change is recorded and announced; until then the font stays as it is.
class FontPane final : public Pane {
public:
    FontPane();

    bool IsChange(int code, int controlId) override;
    void Fill(HWND dialog, const PaneSubject& subject) override;
    /// A copy of the property's font, changed as the pane says; empty when the property holds no font.
    std::optional<Variant> Read(HWND dialog, const MemberEntry& member) const override;
    /// A size that no font can have, or a change that the font refuses.
    HRESULT Refusal(HWND dialog) const override;
    /// After a change: the sizes follow the face, and the sample follows all.
    void Update(HWND dialog, int code, int controlId);
    /// The face list shows each face with the mark of its kind.
    bool DrawItem(const DRAWITEMSTRUCT& item) const;
    /// The size, when its text is no size; else the face.
    int FocusControl(HWND dialog) const override;

    /// A face of the screen, as it was enumerated.
    struct Face {
        LOGFONTA font;
        DWORD type;  ///< RASTER_FONTTYPE, DEVICE_FONTTYPE, TRUETYPE_FONTTYPE.
    };

private:
    void FillFaces(HWND dialog);
    void FillSizes(HWND dialog);
    void ShowSample(HWND dialog);
    /// A copy of the font with every field of the pane set; the first refusal is answered.
    HRESULT MakeFont(HWND dialog, InterfacePtr<IFont>& made) const;
    /// The enumerated face that the face box names, if any.
    const Face* ChosenFace(HWND dialog) const;

    std::vector<Face> faces_;
    OwnedImageList marks_;
    InterfacePtr<IFont> font_;
    GdiObject<HFONT> sample_;
};

}  // namespace vtl
