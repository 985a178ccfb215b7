#pragma once

#include "grid/window/grid_wnd.h"

namespace vtl {

class Canvas;
class Split;

/// Paints a split: its caption, bands, rows and dividers.
class SplitPainter {
public:
    explicit SplitPainter(Split& split) : split_(split) {}
    virtual ~SplitPainter();

    /// `paint` is null when everything is to be painted. The DC's clipping decides what the background covers.
    void Paint(const PAINTSTRUCT* paint, HDC dc);
    virtual void PaintBackground(HDC dc, bool skipColumns);

    /// The split paints into a foreign DC, where no editor covers the current cell.
    bool IsPrinting() const;
    /// The cell under the pointer while the grid hot-tracks; otherwise none.
    CellAddress CellUnderPointer() const;
    /// Notes the width of what was painted in a column; the row may be `rows::Heading` or `rows::Footer`.
    void TrackWidestText(int position, int row, int width);

    /// Some cell has been painted with a style of its own or as a picture, so the current cell may be locked.
    bool styledCells = false;
    /// The columns note the widest text that is painted in them.
    bool tracksWidestText = false;
    /// This paint has drawn the current cell as a picture or as choices, which no editor may cover.
    bool currentCellIsGraphic = false;

protected:
    /// Paints what lies in `area`, a part of the client rectangle, on a canvas that is prepared and clipped.
    virtual void PaintContents(Canvas& canvas, const RECT& area);
    /// Moves the editor to where its cell has been painted.
    virtual void FollowWithEditor();

    Split& split_;

private:
    void PaintCaption(HDC dc);
    void PaintClient(const RECT& area, HDC dc);
    void FillColumns(Canvas& canvas, const RECT& area);
    void FillLastSelector(Canvas& canvas);

    bool painting_ = false;
};

}  // namespace vtl
