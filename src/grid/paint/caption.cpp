#include "grid/paint/caption.h"

#include "grid/api/options.h"
#include "grid/paint/canvas.h"
#include "grid/paint/drawing.h"
#include "grid/style/grid_style.h"

namespace vtl {

namespace {

/// A caption band is one line high, and no screen is wide enough to show more of its text than this. Drawing all of a
/// longer text would only make every paint of the band slow.
constexpr std::size_t MaxShownCaptionLength = 4096;

}  // namespace

void PaintCaptionBand(Canvas& canvas, const ViewOptions& view, const CellContent& content, const GridStyle& style) {
    canvas.Fill(content.background, style.GetBackColor());
    CellContent shown = content;
    shown.text = content.text.substr(0, MaxShownCaptionLength);
    DrawCellContent(canvas, shown, style);
    if (view.threeD) {
        DrawRaisedEdge(canvas.Dc(), canvas.Gdi(), content.background, false);
    } else if (!view.noCaptionFrame) {
        DrawRightBottomEdge(canvas.Dc(), canvas.Gdi(), content.background);
    }
}

}  // namespace vtl
