#include "grid/paint/caption.h"

#include "grid/api/options.h"
#include "grid/paint/canvas.h"
#include "grid/paint/drawing.h"
#include "grid/style/grid_style.h"

namespace vtl {

void PaintCaptionBand(Canvas& canvas, const ViewOptions& view, const CellContent& content, const GridStyle& style) {
    canvas.Fill(content.background, style.GetBackColor());
    DrawCellContent(canvas, content, style);
    if (view.threeD) {
        DrawRaisedEdge(canvas.Dc(), canvas.Gdi(), content.background, false);
    } else if (!view.noCaptionFrame) {
        DrawRightBottomEdge(canvas.Dc(), canvas.Gdi(), content.background);
    }
}

}  // namespace vtl
