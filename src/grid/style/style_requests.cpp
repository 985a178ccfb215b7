#include "grid/style/style_requests.h"

#include "grid/style/cell_style_conditions.h"
#include "grid/style/style_table.h"

namespace vtl {

void ReadStyleInto(StyleRecord& record, const GridStyle& style) {
    static_cast<StyleAttributes&>(record) = style.GetEffectiveRecord();
    record.namedIndex = style.NamedIndex();
    record.name = style.GetNamedName();
}

Status MergeStyleInto(StyleRecord& record, const StyleTable& table) {
    const GridStyle* source = table.Find(record.namedIndex);
    if (!source) return Status::Failed;
    const StyleMask bits = source->CollectMask(false);
    source->FillRecord(record, bits);
    record.mask |= bits;
    return Status::Ok;
}

Status CreateNamedStyle(StyleTable& table, StyleRecord& record, bool takeAttributes) {
    // A template that is not there leaves a plain named style under the root; the root itself cannot be one, as it
    // would then inherit from its own heir.
    GridStyle* model = record.namedIndex < 0 ? nullptr : table.Find(record.namedIndex);
    const GridStyle* style = nullptr;
    if (record.namedIndex < 0) {
        style = table.Named().CreateUnderNormal(record.name);
    } else if (!model) {
        style = table.Named().CreateNamed(record.name);
    } else if (model != table.Root()) {
        style = table.Named().CreateFromTemplate(record.name, *model, takeAttributes);
    }
    if (style) record.id = style->Id();
    return StatusOf(style);
}

RemoveStyleResult RemoveNamedStyle(StyleTable& table, int namedIndex) {
    const GridStyle* style = table.Named().GetNamedStyle(namedIndex);
    if (!style) return RemoveStyleResult::Failed;
    const auto isLinkedBy = [&](const GridStyle* (GridStyle::*link)() const) {
        return std::ranges::any_of(table.Slots(), [&](const GridStyle* other) {
            return other && other != style && (other->*link)() == style;
        });
    };
    if (isLinkedBy(&GridStyle::Parent)) return RemoveStyleResult::IsParent;
    if (isLinkedBy(&GridStyle::NamedParent)) return RemoveStyleResult::IsNamedParent;
    table.Named().RemoveEntry(namedIndex);
    return RemoveStyleResult::Removed;
}

Status SetNamedParent(GridStyle& style, int namedIndex) {
    if (namedIndex == style_id::NoName) return StatusOf(style.SetNamedIndex(NoStyleLink));
    const bool isItself = namedIndex == style.NamedIndex() && style.NamedParent() == &style;
    return StatusOf(namedIndex != NoStyleLink && !isItself && style.SetNamedIndex(namedIndex));
}

Status SetNamedStyleParent(StyleTable& table, const StyleParentRequest& request) {
    GridStyle* style = table.Find(request.styleId);
    return StatusOf(style && style->NamedParent() == style && style->SetParent(request.parentId));
}

Status AddCellCondition(StyleTable& table, const CellConditionRecord& request) {
    GridStyle* holder = table.Find(request.styleId);
    // The id 0 is not the root's here, but that of a record that was cleared.
    const bool copiesStyle = request.attributes.id > 0;
    const GridStyle* source = copiesStyle ? table.Find(request.attributes.id) : holder;
    if (!holder || !source) return Status::Failed;

    GridStyle style = *source;
    if (!copiesStyle) style.SetFromRecord(request.attributes);
    switch (request.kind) {
        case ConditionKind::Plain: holder->EditConditions().AddCellStyle(request.condition, style); return Status::Ok;
        case ConditionKind::Regex:
            return StatusOf(holder->EditConditions().AddRegexCellStyle(request.condition, request.pattern, style));
    }
    return Status::Failed;
}

Status RemoveCellConditions(StyleTable& table, const CellConditionRecord& request) {
    GridStyle* holder = table.Find(request.styleId);
    if (!holder) return Status::Failed;
    switch (request.kind) {
        case ConditionKind::Plain: return StatusOf(holder->EditConditions().RemoveCellStyle(request.condition));
        case ConditionKind::Regex:
            return StatusOf(holder->EditConditions().RemoveRegexCellStyle(request.condition, request.pattern));
    }
    return Status::Failed;
}

}  // namespace vtl
