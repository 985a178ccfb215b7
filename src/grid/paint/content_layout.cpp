/*
 * Divides an area between a text and a picture, on rectangles whose right and bottom edges are
 * included. Both rectangles start as the whole area. The position picks a helper that narrows them
 * across, and a last step narrows each of them down; stacked positions do both at once and return
 * early. Nearly every step ends in AlignSpan, which works on one pair of edges.
 */
#include "grid/paint/content_layout.h"

#include <algorithm>

#include "framework/win32/rect.h"

namespace vtl {
namespace {

void AlignAcross(SpanAlignment alignment, RECT& rect, int width) { AlignSpan(alignment, rect.left, rect.right, width); }

void AlignDown(SpanAlignment alignment, RECT& rect, int height) { AlignSpan(alignment, rect.top, rect.bottom, height); }

/// The picture keeps to one edge, and the text is aligned in what is left.
void PlaceAtEdge(ContentLayout& layout, bool pictureFirst, SpanAlignment across, int textWidth, int pictureWidth) {
    const RECT area = layout.text;
    // A picture that takes all the room keeps the whole area, and the text collapses onto the
    // right edge.
    if (pictureWidth >= Width(area)) {
        layout.text.left = area.right;
        return;
    }
    // With an area from 0 to 99 and a picture 20 wide, the picture gets 0 to 19 and the text 20 to
    // 99, or the picture 80 to 99 and the text 0 to 79.
    if (pictureFirst) {
        layout.picture.right = area.left + pictureWidth - 1;
        layout.text.left += pictureWidth;
    } else {
        layout.picture.left = area.right - pictureWidth + 1;
        layout.text.right -= pictureWidth;
    }
    AlignAcross(across, layout.text, textWidth);
}

/// The two are aligned as one block, where there is room for that.
void PlaceSideBySide(ContentLayout& layout, bool pictureFirst, SpanAlignment across, int textWidth, int pictureWidth) {
    RECT block = layout.text;
    if (textWidth + pictureWidth >= Width(block)) {
        return PlaceAtEdge(layout, pictureFirst, across, textWidth, pictureWidth);
    }
    AlignAcross(across, block, textWidth + pictureWidth);
    RECT& first = pictureFirst ? layout.picture : layout.text;
    RECT& second = pictureFirst ? layout.text : layout.picture;
    // Both take the whole block first, so that only the edge between them is left to set. Centred
    // in 0 to 99, a picture of 20 and a text of 40 form a block from 19 to 78: the picture ends at
    // 38 and the text starts at 39.
    first = second = block;
    second.left += pictureFirst ? pictureWidth : textWidth;
    first.right = second.left - 1;
}

/// The lower one gives way when both do not fit.
void Stack(RECT& upper, SIZE upperSize, RECT& lower, SIZE lowerSize, SpanAlignment across, SpanAlignment down) {
    const LONG bottom = upper.bottom;
    AlignAcross(across, upper, upperSize.cx);
    AlignAcross(across, lower, lowerSize.cx);
    // The lower rectangle holds the whole block for a moment, and the upper one takes its top from
    // there. In rows 0 to 49, heights of 16 and 14, centred, give a block from 9 to 38, split into
    // 9 to 24 and 25 to 38. Heights of 40 and 20 leave the lower one just 40 to 49.
    AlignDown(down, lower, upperSize.cy + lowerSize.cy);
    upper.top = lower.top;
    upper.bottom = std::min(upper.top + upperSize.cy - 1, bottom);
    lower.top = std::min(upper.bottom + 1, bottom);
}

}  // namespace

SpanAlignment ToSpanAlignment(CellAlignment alignment) {
    if (alignment == CellAlignment::Center) return SpanAlignment::Center;
    // Every other value, General included, counts as Near.
    return alignment == CellAlignment::Right ? SpanAlignment::Far : SpanAlignment::Near;
}

SpanAlignment ToSpanAlignment(CellVerticalAlignment alignment) {
    if (alignment == CellVerticalAlignment::Center) return SpanAlignment::Center;
    return alignment == CellVerticalAlignment::Bottom ? SpanAlignment::Far : SpanAlignment::Near;
}

void AlignSpan(SpanAlignment alignment, LONG& start, LONG& end, int size) {
    if (alignment == SpanAlignment::Far) {
        start = std::max(start, end - size + 1);
        return;
    }
    // Center moves only the start and then shares the last line with Near. A size of 40 in 0 to 99
    // becomes 0 to 39 for Near, 29 to 68 for Center and 60 to 99 for Far. A size of 0 leaves the
    // end one below the start.
    if (alignment == SpanAlignment::Center) start = std::max(start, start + (end - start - size) / 2);
    end = std::min(end, start + size - 1);
}

ContentLayout LayoutPictureAndText(const RECT& area, PicturePosition position, SpanAlignment across, SpanAlignment down,
                                   SIZE text, SIZE picture) {
    using enum PicturePosition;
    ContentLayout layout{area, area};
    switch (position) {
        case Left:
        case Right: PlaceAtEdge(layout, position == Left, across, text.cx, picture.cx); break;
        case LeftOfText:
        case RightOfText: PlaceSideBySide(layout, position == LeftOfText, across, text.cx, picture.cx); break;
        case TopOfText: Stack(layout.picture, picture, layout.text, text, across, down); return layout;
        case BottomOfText: Stack(layout.text, text, layout.picture, picture, across, down); return layout;
        case PictureOnly:
            AlignAcross(across, layout.picture, picture.cx);
            // The emptied rectangle still passes through AlignDown, which touches only top and
            // bottom, so it keeps no width.
            layout.text = {};
            break;
        case TextOnly:
            AlignAcross(across, layout.text, text.cx);
            layout.picture = {};
            break;
        default: return layout;
    }
    AlignDown(down, layout.picture, picture.cy);
    AlignDown(down, layout.text, text.cy);
    return layout;
}

}  // namespace vtl
