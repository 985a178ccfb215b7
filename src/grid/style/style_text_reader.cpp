#include <map>

#include "framework/util/base64.h"
#include "framework/win32/bstr.h"
#include "framework/win32/safe_array.h"
#include "framework/win32/text.h"
#include "grid/style/named_style_table.h"
#include "grid/style/style_text.h"
#include "grid/style/style_text_keys.h"
#include "grid/style/style_values.h"

namespace vtl {

namespace {

using namespace style_text;

/// The text after the first occurrence of the mark.
std::optional<std::string_view> After(std::string_view text, std::string_view mark) {
    const auto at = text.find(mark);
    if (at == std::string_view::npos) return std::nullopt;
    return text.substr(at + mark.size());
}

class StyleTextReader {
public:
    void ReadLine(std::string_view line) {
        const bool wasInPicture = std::exchange(inPicture_, false);
        const auto afterMark = After(line, IdMark);
        if (!afterMark) return;
        const std::string_view prefix = line.substr(0, line.find(IdMark));
        const int id = LeadingNumber(*afterMark);

        if (prefix == NamedPrefix) return ReadName(id, After(*afterMark, ":").value_or(""));
        const auto body = After(*afterMark, ",");
        if (!body) return;
        if (prefix.starts_with(BitmapPrefix)) return ReadPictureLine(id, prefix, *body, wasInPicture);

        ReadAttributes(id, *body);
        if (auto reference = ParsePseudoName(prefix)) {
            reference->styleId = id;
            stored_.references.push_back(*reference);
        }
    }

    StoredStyles Finish() {
        for (auto& [id, style] : styles_) stored_.styles.push_back(std::move(style));
        // The text names a named parent by its style id, which can be tied to an entry only now.
        for (StyleReference& reference : stored_.references) {
            const auto parent = namedParentIds_.find(reference.styleId);
            if (parent == namedParentIds_.end()) continue;
            if (const auto entry = entryOfId_.find(parent->second); entry != entryOfId_.end()) {
                reference.namedIndex = entry->second;
            }
        }
        return std::move(stored_);
    }

private:
    void ReadName(int id, std::string_view text) {
        const int index = NamedStyleTable::FirstEntry + static_cast<int>(stored_.names.size());
        if (!entryOfId_.try_emplace(id, index).second) return;
        stored_.names.push_back({std::string{CutStyleName(text.substr(0, text.find(',')))}, id});
    }

    void ReadPictureLine(int id, std::string_view prefix, std::string_view base64, bool wasInPicture) {
        if (!wasInPicture || stored_.pictures.back().id != id) {
            if (prefix.substr(BitmapPrefix.size()) != "0)") return;
            stored_.pictures.push_back({id, {}});
        }
        inPicture_ = true;
        const auto chunk = Base64Decode(base64, Base64Mode::Lenient).value();
        auto& bytes = stored_.pictures.back().bytes;
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }

    void ReadAttributes(int id, std::string_view text) {
        StyleBlobRecord& style = styles_[id];
        style.id = id;
        if (text.starts_with(FontNameKey)) {
            style.font.face = CutStyleName(text.substr(FontNameKey.size()));
            style.mask |= style_mask::FontName;
            return;
        }
        if (const auto value = After(text, ParentKey)) style.parent = LeadingNumber(*value);
        if (const auto value = After(text, NamedParentKey)) namedParentIds_[id] = LeadingNumber(*value);
        for (const Key& key : Keys()) {
            if (const auto value = After(text, key.name)) key.Parse(style, *value);
        }
    }

    StoredStyles stored_;
    std::map<int, StyleBlobRecord> styles_;
    std::map<int, int> namedParentIds_;
    std::map<int, int> entryOfId_;
    bool inPicture_ = false;
};

}  // namespace

StoredStyles ReadStyleText(std::span<const std::string> lines) {
    StyleTextReader reader;
    for (const std::string& line : lines) reader.ReadLine(line);
    return reader.Finish();
}

bool LoadStyleText(StyleTable& table, const StyleSlots& slots, const SAFEARRAY* lines) {
    if (!lines || lines->cDims != 1 || !(lines->fFeatures & FADF_BSTR)) return false;
    std::vector<std::string> texts;
    for (const BSTR line : ElementsOf<BSTR>(lines)) texts.push_back(ToAnsi(BstrView(line)));
    return ApplyStoredStyles(table, slots, ReadStyleText(texts));
}

}  // namespace vtl
