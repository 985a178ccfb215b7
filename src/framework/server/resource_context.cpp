#include "framework/server/resource_context.h"

#include <algorithm>

#include "framework/server/resource_module.h"
#include "framework/util/byte_reader.h"
#include "framework/util/text.h"

namespace vtl {
namespace {

constexpr char LanguageMapName[] = "VBINTLSZ_LANGMAP";
constexpr char DefaultLanguageTableName[] = "VBINTLSZ_ENGLISH_US";
constexpr std::uint16_t MessageMarker = 0xA5;
constexpr size_t LongestMessage = 511;

std::string ReadTerminatedText(ByteReader& reader) {
    std::string text;
    while (const char character = reader.Read<char>()) text += character;
    return text;
}

std::string LanguageTableName(ByteReader map, LANGID language) {
    while (const auto primary = map.Read<std::uint16_t>()) {
        const auto sublanguage = map.Read<std::uint16_t>();
        std::string name = ReadTerminatedText(map);
        if (primary == PRIMARYLANGID(language) && sublanguage == SUBLANGID(language)) return name;
    }
    return DefaultLanguageTableName;
}

}  // namespace

HRESULT ResourceContext::LoadLanguage(LCID locale) {
    if (IsResourceModuleEnabled()) {
        SelectResourceModule(locale);
        return S_OK;
    }
    const auto map = LoadRcData(LanguageMapName);
    if (map.empty()) return E_FAIL;
    ByteReader table(LoadRcData(LanguageTableName(ByteReader(map), LANGIDFROMLCID(locale)).c_str()));
    if (table.Remaining() == 0) return E_FAIL;

    Reset();
    while (table.Read<std::uint16_t>() == MessageMarker) {
        Message message{table.Read<std::uint16_t>(), ReadTerminatedText(table)};
        if (!table.Failed()) messages_.push_back(std::move(message));
    }
    return S_OK;
}

RcString ResourceContext::LookupString(UINT number) const {
    if (IsResourceModuleEnabled()) {
        return number <= MessageStringBase ? LoadStringFromResourceModule(MessageStringBase - number) : RcString();
    }
    const auto found = std::ranges::find(messages_, number, &Message::number);
    return found != messages_.end() ? RcString(found->text) : RcString();
}

RcString ResourceContext::GetString(UINT number, const char* arguments) const {
    const std::string message(LookupString(number).View().substr(0, LongestMessage));
    if (message.empty()) return {};
    if (!arguments || (!*arguments && message.find('@') == std::string::npos)) return message;

    const Substitution filled = SubstitutePlaceholders(message, arguments, LongestMessage + 1);
    return filled.replaced > 0 ? filled.text : (message + ", " + arguments).substr(0, LongestMessage);
}

}  // namespace vtl
