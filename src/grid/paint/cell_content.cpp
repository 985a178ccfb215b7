/*
 * Draws what lies on a filled cell: first the back picture, then the text and fore picture on top.
 * A short single line without a picture goes straight to the canvas, and everything else is
 * measured with DrawText, laid out beside or around the picture and then drawn. Both routes answer
 * a width by the same rule, so a caller cannot tell which one ran. The style's font has to be in
 * the DC before any measuring, which is why Paint selects it first.
 */
#include "grid/paint/cell_content.h"

#include <algorithm>
#include <optional>

#include "framework/graphics/device_context.h"
#include "framework/graphics/wrapped_text.h"
#include "framework/win32/rect.h"
#include "framework/win32/system_version.h"
#include "grid/paint/canvas.h"
#include "grid/paint/content_layout.h"
#include "grid/paint/grid_bitmaps.h"
#include "grid/style/grid_style.h"

namespace vtl {
namespace {

/// No cell shows more, and GDI refuses to draw a much longer line at all.
constexpr std::size_t MaxDirectLineLength = 1024;

void DrawBitmapWithPalette(HDC dc, const BitmapSlot& bitmap, const RECT& rect, BitmapDrawMode mode, bool transparent) {
    // Declared outside the condition so that the palette stays realized until the bitmap has been
    // drawn.
    std::optional<RealizedPalette> palette;
    if (bitmap.Palette()) palette.emplace(dc, bitmap.Palette(), true);
    bitmap.Draw(dc, rect, mode, transparent);
}

// Moves only the top left corner. In a rectangle 100 wide, a picture of 40 starts 30 in; one that
// is larger than the rectangle starts at its edge.
RECT Centered(RECT rect, SIZE size) {
    rect.left += std::max<LONG>(Width(rect) - size.cx, 0) / 2;
    rect.top += std::max<LONG>(Height(rect) - size.cy, 0) / 2;
    return rect;
}

bool IsStacked(PicturePosition position) {
    return position == PicturePosition::TopOfText || position == PicturePosition::BottomOfText;
}

/// Draws the text and the fore picture of one cell.
class ForegroundPainter {
public:
    // The painter keeps references to the content, the look and the picture, so it must not
    // outlive them. A picture of the content's own replaces the style's, and if there is no text
    // with it, it is placed as if alone.
    ForegroundPainter(Canvas& canvas, const CellContent& content, const StyleLook& look)
        : canvas_(canvas),
          content_(content),
          look_(look),
          picture_(content.picture ? *content.picture : look.forePicture),
          position_(content.picture && content.text.empty() ? PicturePosition::PictureOnly : look.forePicturePosition),
          across_(
              ToSpanAlignment(look.alignment == CellAlignment::General ? content.generalAlignment : look.alignment)),
          down_(ToSpanAlignment(look.verticalAlignment)) {}

    int Paint() {
        if (content_.text.empty() && picture_.IsEmpty()) return 0;
        canvas_.UseTextStyle(look_);
        // Only the text for the layout route is shortened. The direct route and the final width
        // still read the whole text.
        if (look_.HasFlag(style_mask::WrapText)) laidOut_ = VisibleBeginning(canvas_.Dc(), laidOut_, content_.area);
        const std::optional<int> width = IsOneBareLine() ? DrawLineDirectly() : std::nullopt;
        return width ? *width : LayOutAndDraw();
    }

private:
    bool IsOneBareLine() const {
        // The comparison depends on the order in which PicturePosition declares its values; a new
        // or moved one can change which cells take the direct route.
        const bool textHasAllRoom = position_ <= PicturePosition::RightOfText || position_ == PicturePosition::TextOnly;
        // Tabs and line breaks need DrawText, since a direct text output neither expands nor obeys
        // them.
        return picture_.IsEmpty() && textHasAllRoom && look_.font && content_.text.size() <= MaxDirectLineLength &&
               content_.text.find_first_of("\t\r\n") == std::string_view::npos;
    }

    /// What nearly every cell comes to, at a fraction of DrawText's cost. Answers nothing, having drawn nothing, for a
    /// line that has to be wrapped or shortened.
    std::optional<int> DrawLineDirectly() {
        const RECT& area = content_.area;
        const bool adapts = look_.HasFlag(style_mask::WrapText | style_mask::Ellipsis);
        // A left-aligned line that neither adapts nor has its width asked for is drawn unmeasured;
        // its width counts as 0, and the answer is then 1 whatever the text.
        const bool measures = adapts || content_.wantsWidth || across_ != SpanAlignment::Near;
        const int width = measures ? canvas_.TextWidth(content_.text) : 0;
        // Has to come before any drawing, because Paint goes on to lay out and draw the same text.
        if (adapts && width > Width(area)) return std::nullopt;

        RECT line = area;
        AlignSpan(down_, line.top, line.bottom, look_.font->GetMetrics().lineHeight + 1);
        if (across_ == SpanAlignment::Far) line.left = area.right - width;
        // An area of 100 and a text of 41 give (100 - 41 - 1) / 2 = 29. A text wider than the area
        // gets a negative offset and is cut at both ends by the clip.
        if (across_ == SpanAlignment::Center) line.left += (Width(area) - width - 1) / 2;
        // The last letter may reach a pixel past its width, into the margin.
        const RECT clip{area.left, area.top, area.right + (across_ == SpanAlignment::Far ? 1 : 0), area.bottom};
        if (!IsEmpty(area)) canvas_.DrawLine({line.left, line.top}, clip, content_.text, content_.rightToLeft);
        // The extra pixel matches the one in MeasureText. LayOutAndDraw leaves it out when it
        // measures a wrapping text unwrapped, and so does this.
        return look_.HasFlag(style_mask::WrapText) ? width : width + 1;
    }

    UINT TextFlags() const {
        // DT_NOPREFIX keeps an ampersand in the data from turning into an underline.
        UINT flags = DT_EXTERNALLEADING | DT_NOPREFIX | DT_EXPANDTABS;
        if (across_ == SpanAlignment::Center) flags |= DT_CENTER;
        if (across_ == SpanAlignment::Far) flags |= DT_RIGHT;
        if (look_.HasFlag(style_mask::WrapText)) flags |= DT_WORDBREAK;
        if (!UsesPlainTextFlags()) flags |= DT_EDITCONTROL;
        if (content_.rightToLeft) flags |= DT_RTLREADING;
        return flags;
    }

    // The rectangle is a copy: with DT_CALCRECT, DrawText writes the measured size into it and
    // draws nothing, so one method serves for measuring and for drawing.
    RECT Format(RECT rect, UINT flags, std::string_view text) const {
        DrawTextA(canvas_.Dc(), text.data(), static_cast<int>(text.size()), &rect, flags);
        return rect;
    }
    RECT Format(RECT rect, UINT flags) const { return Format(rect, flags, laidOut_); }

    SIZE MeasureText(int pictureWidth) const {
        if (content_.text.empty()) return {};
        RECT room = content_.area;
        // A picture at the side narrows the room for the text, a stacked one does not. At least
        // one pixel is left: an area from 0 to 50 with a picture of 80 gives a room from 0 to 1.
        if (!IsStacked(position_)) room.right = std::max<LONG>(room.right - pictureWidth, room.left + 1);
        const RECT measured = Format(room, TextFlags() | DT_CALCRECT);
        return {Width(measured) + 1, Height(measured) + 1};
    }

    int LayOutAndDraw() {
        // This slot is valid only until the next BitmapOf, so no other picture may be fetched
        // before DrawPicture is done.
        const BitmapSlot* bitmap = picture_.IsEmpty() ? nullptr : &canvas_.BitmapOf(picture_);
        const SIZE pictureSize = bitmap ? bitmap->Size() : SIZE{};
        const SIZE textSize = MeasureText(pictureSize.cx);
        const ContentLayout layout =
            LayoutPictureAndText(content_.area, position_, across_, down_, textSize, pictureSize);
        if (bitmap && !IsEmpty(layout.picture)) DrawPicture(*bitmap, layout.picture);
        if (content_.text.empty()) return pictureSize.cx;

        if (!IsEmpty(layout.text)) DrawLaidOutText(layout, textSize, pictureSize.cx > 0);
        // A text that does not wrap has been measured at its full width already. A wrapped one was
        // measured in its broken lines, and perhaps only in part.
        if (!content_.wantsWidth || !look_.HasFlag(style_mask::WrapText)) return pictureSize.cx + textSize.cx;
        // Unwrapped, every line of the whole text counts, and DrawText takes each of them once.
        return pictureSize.cx +
               Width(Format(content_.area, (TextFlags() & ~DT_WORDBREAK) | DT_CALCRECT, content_.text));
    }

    void DrawPicture(const BitmapSlot& bitmap, RECT place) const {
        // The layout counts the area's bottom edge in, but that row of pixels is the next cell's or a divider's.
        const RECT& area = content_.area;
        if (place.bottom == area.bottom && place.top > area.top) --place.top;
        // The layout's right and bottom are the last pixels covered, hence the + 1. In an area
        // from 0 to 20, a place from 4 to 20 moves up to 3 and is drawn from 3 to 20, which keeps
        // its 17 rows.
        const RECT rect{place.left, place.top, place.right + 1, std::min(place.bottom + 1, area.bottom)};
        DrawBitmapWithPalette(canvas_.Dc(), bitmap, rect, BitmapDrawMode::Copy,
                              look_.HasFlag(style_mask::TransparentPictures));
    }

    void DrawLaidOutText(const ContentLayout& layout, SIZE textSize, bool besidePicture) const {
        RECT rect = layout.text;
        // In these two positions the text gets all the room from the picture to the far edge of
        // the area, in place of the rectangle that the layout gave it.
        if (besidePicture && position_ == PicturePosition::Left) {
            rect.left = layout.picture.right + 1;
            rect.right = content_.area.right;
        } else if (besidePicture && position_ == PicturePosition::Right) {
            rect.left = content_.area.left;
            rect.right = layout.picture.left - 1;
        }
        // Clipping a text that fits and has nothing beside it would only shave its last letters.
        const bool fits = !besidePicture && textSize.cx <= Width(rect) + 1 && textSize.cy <= Height(rect) + 1;
        Format(rect,
               TextFlags() | (fits ? DT_NOCLIP : 0) | (look_.HasFlag(style_mask::Ellipsis) ? DT_WORD_ELLIPSIS : 0));
    }

    // Members are initialized in the order declared here, so content_ has to stay ahead of
    // laidOut_, which starts out from its text.
    Canvas& canvas_;
    const CellContent& content_;
    const StyleLook& look_;
    const CellText& picture_;
    /// What DrawText gets: of a wrapped text, the part that the area can show.
    std::string_view laidOut_ = content_.text;
    PicturePosition position_;
    SpanAlignment across_;
    SpanAlignment down_;
};

}  // namespace

int DrawCellContent(Canvas& canvas, const CellContent& content, const GridStyle& style) {
    const StyleLook& look = style.Resolved();
    // The back picture has to be finished first: it would cover the text, and its bitmap slot may
    // not survive the fetching of the fore picture.
    DrawBackPicture(canvas, content.background, look);
    return ForegroundPainter{canvas, content, look}.Paint();
}

void DrawBackPicture(Canvas& canvas, const RECT& rect, const StyleValues& style) {
    if (style.backPicture.IsEmpty()) return;
    const BitmapSlot& bitmap = canvas.BitmapOf(style.backPicture);
    const HDC dc = canvas.Dc();
    switch (style.backPictureMode) {
        case PictureMode::Tile: return DrawBitmapWithPalette(dc, bitmap, rect, BitmapDrawMode::Tile, false);
        case PictureMode::Stretch: return DrawBitmapWithPalette(dc, bitmap, rect, BitmapDrawMode::Stretch, false);
        // Any other mode draws the picture once, unscaled and centred.
        default: return DrawBitmapWithPalette(dc, bitmap, Centered(rect, bitmap.Size()), BitmapDrawMode::Copy, false);
    }
}

bool UsesPlainTextFlags() {
    // Worked out once and kept for the life of the process. If the version cannot be read, the
    // zeroed record does not count as NT, and the system language alone decides.
    static const bool plain = SystemVersion().value_or(OSVERSIONINFOA{}).dwPlatformId != VER_PLATFORM_WIN32_NT &&
                              GetSystemDefaultLangID() == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
    return plain;
}

}  // namespace vtl
