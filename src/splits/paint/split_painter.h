#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class Split;

/// Paints a split: its caption, bands, rows and dividers.
class SplitPainter {
public:
    explicit SplitPainter(Split& split) : split_(split) {}
    virtual ~SplitPainter();

    /// `paint` is null when everything is to be painted.
    virtual void Paint(const PAINTSTRUCT* paint, HDC dc);
    virtual void PaintBackground(HDC dc, bool skipColumns);

    /// Some cell has been painted with a style of its own or as a picture, so the current cell may be locked.
    bool styledCells = false;
    /// The columns note the widest text that is painted in them.
    bool tracksWidestText = false;

protected:
    Split& split_;
};

}  // namespace vtl
