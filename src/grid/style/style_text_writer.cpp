#include "framework/util/base64.h"
#include "framework/win32/text.h"
#include "framework/win32/variant.h"
#include "grid/style/style_table.h"
#include "grid/style/style_text.h"
#include "grid/style/style_text_keys.h"

namespace vtl {

namespace {

using namespace style_text;

constexpr std::size_t MaxLineLength = 80;

std::string IdText(int id) { return std::string{IdMark} + std::to_string(id); }

class StyleTextWriter {
public:
    StyleTextWriter(const StyleTable& table, const StoredStyles& stored) : table_(table), stored_(stored) {}

    std::vector<std::string> Write() {
        for (const StyleReference& reference : stored_.references) {
            WriteStyleLines(reference.styleId, PseudoIdName(reference));
        }
        for (const auto& [name, id] : stored_.names) {
            // A freed slot keeps its place in the block, but has no name and no style of its own to write.
            if (name.empty() || !table_.Find(id)) continue;
            lines_.push_back(std::string{NamedPrefix} + IdText(id) + ":" + name);
            WriteStyleLines(id, {});
        }
        for (const StoredPicture& picture : stored_.pictures) WritePicture(picture);
        return std::move(lines_);
    }

private:
    void WriteStyleLines(int id, const std::string& prefix) {
        const GridStyle& style = *table_.Find(id);
        // The collector lists the styles by id.
        const StyleBlobRecord& record = *std::ranges::lower_bound(stored_.styles, id, {}, &StyleBlobRecord::id);

        lines_.push_back(prefix + IdText(id) + "," + std::string{ParentKey} + std::to_string(record.parent));
        if (const GridStyle* named = style.NamedParent(); named && named != &style) {
            AppendKey(id, std::string{NamedParentKey} + std::to_string(named->Id()));
        }
        for (const Key& key : Keys()) {
            // A style that sets no picture of its own over an inherited one writes its missing picture, so that the
            // parent's does not show through after a load.
            const bool lacksPicture = (key.bit & style_mask::Pictures) && key.get(record) == NoPictureId;
            const bool clearsPicture = lacksPicture && (style.Mask() & key.bit) && style.Parent();
            if (!style.IsInherited(key.bit) && (!lacksPicture || clearsPicture)) AppendKey(id, key.Format(record));
        }
        // A face may hold commas, so it takes the whole rest of a line.
        if (!style.IsInherited(style_mask::FontName)) StartLine(id, std::string{FontNameKey} + record.font.face);
    }

    void AppendKey(int id, const std::string& key) {
        if (lines_.back().size() + 1 + key.size() > MaxLineLength) return StartLine(id, key);
        lines_.back() += "," + key;
    }

    void StartLine(int id, const std::string& key) { lines_.push_back(IdText(id) + "," + key); }

    void WritePicture(const StoredPicture& picture) {
        std::span<const std::uint8_t> rest = picture.bytes;
        for (int chunk = 0; !rest.empty(); ++chunk) {
            const auto bytes = rest.first(std::min(rest.size(), Base64BytesPerLine));
            lines_.push_back(std::string{BitmapPrefix} + std::to_string(chunk) + ")" + IdText(picture.id) + "," +
                             Base64Encode(bytes));
            rest = rest.subspan(bytes.size());
        }
    }

    const StyleTable& table_;
    const StoredStyles& stored_;
    std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> WriteStyleText(const StyleTable& table, const StyleSlots& slots) {
    return StyleTextWriter{table, CollectStyles(table, slots)}.Write();
}

bool SaveStylesAsText(const StyleTable& table, const StyleSlots& slots, IPropertyBag& bag) {
    int number = 0;
    for (const std::string& line : WriteStyleText(table, slots)) {
        const std::wstring name = L"_StyleDefs(" + std::to_wstring(number++) + L")";
        Variant value{std::string_view{line}};
        if (FAILED(bag.Write(name.c_str(), &value))) return false;
    }
    return true;
}

}  // namespace vtl
