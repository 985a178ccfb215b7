#pragma once

#include "framework/win32/platform.h"
#include "grid/api/style_record.h"

namespace vtl {

enum class SpanAlignment { Near, Center, Far };

SpanAlignment ToSpanAlignment(CellAlignment alignment);
SpanAlignment ToSpanAlignment(CellVerticalAlignment alignment);

/// Narrows [start, end], both included, to a span of that size. A span that does not fit keeps all the room.
void AlignSpan(SpanAlignment alignment, LONG& start, LONG& end, int size);

/// The places of a text and a picture, with their right and bottom edges included. One that is left out has no width or
/// no height.
struct ContentLayout {
    RECT text;
    RECT picture;
};

ContentLayout LayoutPictureAndText(const RECT& area, PicturePosition position, SpanAlignment across, SpanAlignment down,
                                   SIZE text, SIZE picture);

}  // namespace vtl
