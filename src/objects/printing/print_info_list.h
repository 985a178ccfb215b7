#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "framework/util/rc_string.h"
#include "framework/win32/interface_ptr.h"
#include "resources/enumerations.h"

namespace vtl {

inline constexpr char DefaultPrintInfoName[] = "DefaultPrintInfo";

struct PageFont {
    InterfacePtr<IFont> font;
    /// Until the application sets it, the font follows the control's.
    bool wasSet = false;
};

struct FontSubstitution {
    RcString unavailable;
    RcString substitute;
};

/// One named set of print settings. The fields are the properties of `PrintInfo`.
struct PrintInfoData {
    RcString name;

    RcString pageHeader;
    RcString pageFooter;
    PageFont pageHeaderFont;
    PageFont pageFooterFont;
    LONG pageHeaderHeight = 0;
    LONG pageFooterHeight = 0;
    bool pageHeaderOwnerDraw = false;
    bool pageFooterOwnerDraw = false;
    bool needTotalPageCount = false;

    bool repeatListHeader = false;
    bool repeatSplitHeaders = false;
    bool repeatColumnHeaders = false;
    bool repeatColumnFooters = false;
    bool variableRowHeight = false;
    bool noClipping = false;
    bool draft = false;
    std::vector<FontSubstitution> substitutions;

    short numberOfCopies = 1;
    bool collate = false;
    RcString rangeOfPages;
    /// Only the print library knows what the bytes mean.
    std::vector<std::uint8_t> settings;
    bool pageSetupCancelled = false;

    RcString previewCaption;
    RcString previewPageOf = R"(Page \p of \P)";
    bool previewMaximize = false;
    bool previewAllowFileOps = false;
    LONG previewInitZoom = 0;
    LONG previewInitPosX = 0;
    LONG previewInitPosY = 0;
    LONG previewInitWidth = 0;
    LONG previewInitHeight = 0;
    LONG previewInitScreenFill = 0;
    std::array<RcString, vnlMenuWholePage + 1> menuTexts;

    /// An empty `substitute` ends the substitution. Font names are compared without regard to case.
    void SubstituteFont(const RcString& unavailable, const RcString& substitute);
    /// The font itself when it has no substitute.
    RcString GetSubstituteFont(const RcString& unavailable) const;
};

/// A control's print settings. Each has a name that no other has; one that is removed lives on in its views.
class PrintInfoList {
public:
    int Count() const { return static_cast<int>(records_.size()); }
    const std::shared_ptr<PrintInfoData>& GetAt(int index) const { return records_.at(index); }
    std::optional<int> FindByName(const RcString& name) const;

    /// Appends a new record; false for a name that is empty or taken.
    [[nodiscard]] bool Add(const RcString& name);
    /// False for a name that another record has. An empty name changes nothing.
    [[nodiscard]] bool Rename(PrintInfoData& record, const RcString& name);
    void RemoveAt(int index);
    void Clear() { *this = {}; }

    /// The first record is the default until another is chosen.
    int DefaultIndex() const { return FindByName(defaultName_).value_or(0); }
    bool IsDefault(const PrintInfoData& record) const;
    void SetDefault(const PrintInfoData& record, bool isDefault);

private:
    bool Contains(const PrintInfoData& record) const;

    std::vector<std::shared_ptr<PrintInfoData>> records_;
    RcString defaultName_;
};

}  // namespace vtl
