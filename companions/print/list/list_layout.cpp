/*
 * Reads the list's captions, bands, dividers and columns once, before printing, into a ListLayout
 * measured in twips. Lengths go from the container's units through the provider, and styles become
 * looks. The columns come from ReadShownColumns already in display order, and the constructor adds
 * their group levels and leaves out those without width. Each column still carries its automation
 * object, so a layout must not outlive the operation either.
 */
#include "companions/print/list/list_layout.h"

#include "companions/print/report_failure.h"
#include "companions/print/twips.h"
#include "framework/graphics/colors.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

namespace list_id = dispid::control;
namespace column_id = dispid::column;

constexpr float MostBandLines = 100;

SIZE ContainerToTwips(ReportDataProvider& provider, POINTF size) {
    POINTL himetric{};
    const HRESULT result =
        provider.TransformCoords(&himetric, &size, XFORMCOORDS_SIZE | XFORMCOORDS_CONTAINERTOHIMETRIC);
    Ensure(SUCCEEDED(result), ReportResult::MappingFailed);
    // The sign depends on which way the container's axes run, and a size needs only the magnitude.
    return {std::abs(HimetricToTwips(himetric.x)), std::abs(HimetricToTwips(himetric.y))};
}

/// Raised and inset lines are printed flat.
Divider DividerOf(const Automated& list, int style) {
    switch (style) {
        case vnlNoDividers: return std::nullopt;
        case vnlBlackLine: return Ink;
        case vnlLightGrayLine: return LightGray;
        // The colours belong to the list, even when the style comes from a column.
        case vnlUseForeColor: return TranslateColor(list.Int(list_id::ForeColor));
        case vnlCustomColor: return TranslateColor(list.Int(list_id::RowDividerColor));
        default: return DarkGray;
    }
}

Label ReadLabel(const Automated& object, DISPID text, DISPID style) {
    return {object.Text(text), ReadLook(object.Object(style))};
}

/// A heading or a footer without an alignment of its own has that of the cells.
Label ReadColumnLabel(const Automated& column, DISPID text, DISPID style) {
    Label label = ReadLabel(column, text, style);
    // The result is still vnlGeneral when the column's own alignment is.
    if (label.look.alignment == vnlGeneral) label.look.alignment = AlignmentConstants(column.Int(column_id::Alignment));
    return label;
}

// 0 means hidden and nothing else, since a band that is shown has at least one line: 0.5 gives 1,
// 2.5 stays and 500 gives 100.
float ReadLines(const Automated& list, DISPID shown, DISPID lines) {
    return list.Bool(shown) ? std::clamp(list.Float(lines), 1.F, MostBandLines) : 0;
}

/// The level of each column, by its index, by which the rows are grouped.
std::map<int, int> ReadGroupLevels(const Automated& list) {
    std::map<int, int> levels;
    if (list.Int(list_id::DataView) != vnlGroupView) return levels;
    // Levels follow the order of the group columns and not their indexes: columns 4 and 1, in that
    // order, give 4 level 0 and 1 level 1.
    for (int level = 0; const Automated& column : list.Object(list_id::GroupColumns).Objects()) {
        levels[column.Int(column_id::ColIndex)] = level++;
    }
    return levels;
}

// The values must keep the order of the members of LayoutColumn, beginning with its base. The
// group level is left empty for the constructor to fill in.
LayoutColumn ReadColumn(ReportDataProvider& provider, const Automated& list, const ShownColumn& shown) {
    const Automated& column = shown.object;
    const auto bandDivider = [&](DISPID property) { return column.Bool(property) ? Divider(DarkGray) : std::nullopt; };
    return {shown,
            ContainerToTwips(provider, {column.Float(column_id::Width), 0}).cx,
            ReadColumnLabel(column, column_id::Caption, column_id::HeadingStyle),
            ReadColumnLabel(column, column_id::FooterText, column_id::FooterStyle),
            DividerOf(list, column.Int(column_id::DividerStyle)),
            bandDivider(column_id::HeaderDivider),
            bandDivider(column_id::FooterDivider),
            column.Bool(column_id::Merge),
            column.Bool(column_id::OwnerDraw)};
}

}  // namespace

ListLayout::ListLayout(ReportDataProvider& provider) {
    const Automated list(provider.GetOwner());
    caption = ReadLabel(list, list_id::Caption, list_id::CaptionStyle);
    for (const Automated& split : list.Object(list_id::Splits).Objects()) {
        splitCaptions.push_back(ReadLabel(split, dispid::split::Caption, dispid::split::CaptionStyle));
    }
    headingLines = ReadLines(list, list_id::ColumnHeaders, list_id::HeadLines);
    footerLines = ReadLines(list, list_id::ColumnFooters, list_id::FootLines);
    // At least one picture pixel, so that no row has a height of 0.
    rowHeight = std::max<int>(ContainerToTwips(provider, {0, list.Float(list_id::RowHeight)}).cy, TwipsPerPicturePixel);
    rowDivider = DividerOf(list, list.Int(list_id::RowDividerStyle));

    const std::map<int, int> groupLevels = ReadGroupLevels(list);
    for (const ShownColumn& shown : ReadShownColumns(list)) {
        LayoutColumn column = ReadColumn(provider, list, shown);
        // Looked up by the column's index, which is the key in the map, and not by its position on
        // the page.
        if (const auto level = groupLevels.find(column.index); level != groupLevels.end())
            column.groupLevel = level->second;
        // ContainerToTwips gives no negative widths, so this drops the columns that come to 0
        // twips.
        if (column.width > 0) columns.push_back(std::move(column));
    }
}

}  // namespace vtl
