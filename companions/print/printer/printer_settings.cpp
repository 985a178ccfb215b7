/*
 * Converts print settings between the byte array kept in a `PrintInfo`, the fields of
 * `PrinterSettings`, and single values addressed by DISPID. One table lists the numeric settings
 * with their field and limits, and reading, storing, getting and putting all go through it. Limits
 * are enforced when the bytes are read and when they are written, not when a single value is put.
 * The geometry for laying out pages is derived from the same fields.
 */
#include "companions/print/printer/printer_settings.h"

#include "companions/print/list/automated.h"
#include "companions/print/report_failure.h"
#include "framework/automation/coercion.h"
#include "framework/util/byte_reader.h"
#include "framework/util/byte_writer.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

namespace id = dispid::print_info;

// The stored form: the signature, the version, the device's name, and each of `NumberSettings` in 32 bits.
constexpr std::uint32_t Signature = 0x504C5456;  // "VTLP"
constexpr std::uint32_t FormatVersion = 1;
constexpr size_t DeviceNameSize = 512;

/// A DEVMODE holds tenths of a millimetre in 16 bits.
constexpr LONG GreatestLength = 128 * TwipsPerInch;

// One numeric setting: its DISPID, the way to its field, and its limits, both of which are allowed
// values.
struct NumberSetting {
    DISPID dispid;
    LONG& (*field)(PrinterSettings&);
    LONG least;
    LONG greatest;

    bool Takes(LONG value) const { return value >= least && value <= greatest; }
    // Takes a copy because `field` needs settings that can be changed, while callers have const
    // ones.
    LONG ValueIn(PrinterSettings settings) const { return field(settings); }
};

// The order of the rows is the order of the numbers in the stored form. Moving, adding or removing
// one makes bytes stored earlier unreadable or misread unless the format version changes with it.
constexpr NumberSetting NumberSettings[] = {
    {id::SettingsOrientation, [](auto& all) -> LONG& { return all.orientation; }, DMORIENT_PORTRAIT,
     DMORIENT_LANDSCAPE},
    {id::SettingsMarginLeft, [](auto& all) -> LONG& { return all.margins.left; }, 0, GreatestLength},
    {id::SettingsMarginTop, [](auto& all) -> LONG& { return all.margins.top; }, 0, GreatestLength},
    {id::SettingsMarginRight, [](auto& all) -> LONG& { return all.margins.right; }, 0, GreatestLength},
    {id::SettingsMarginBottom, [](auto& all) -> LONG& { return all.margins.bottom; }, 0, GreatestLength},
    {id::SettingsPaperSize, [](auto& all) -> LONG& { return all.paperSize; }, 1, SHRT_MAX},
    {id::SettingsPaperWidth, [](auto& all) -> LONG& { return all.paper.cx; }, 1, GreatestLength},
    {id::SettingsPaperHeight, [](auto& all) -> LONG& { return all.paper.cy; }, 1, GreatestLength},
    {id::SettingsPaperBin, [](auto& all) -> LONG& { return all.paperBin; }, 0, SHRT_MAX},
};

const NumberSetting& FindNumberSetting(DISPID dispid) {
    const auto found = std::ranges::find(NumberSettings, dispid, &NumberSetting::dispid);
    Ensure(found != std::end(NumberSettings), ReportResult::Unspecified);
    return *found;
}

/// The sheets whose measures are known without asking a printer.
std::optional<SIZE> StandardPaper(LONG paperSize) {
    // Upright measures in twips: Letter is 8.5 by 11 inches, so 8.5 * 1440 = 12240 and 11 * 1440 =
    // 15840.
    switch (paperSize) {
        case DMPAPER_LETTER: return SIZE{12240, 15840};
        case DMPAPER_TABLOID: return SIZE{15840, 24480};
        case DMPAPER_LEGAL: return SIZE{12240, 20160};
        case DMPAPER_STATEMENT: return SIZE{7920, 12240};
        case DMPAPER_EXECUTIVE: return SIZE{10440, 15120};
        case DMPAPER_A3: return SIZE{16838, 23811};
        case DMPAPER_A4: return SIZE{11906, 16838};
        case DMPAPER_A5: return SIZE{8391, 11906};
        case DMPAPER_B4: return SIZE{14570, 20636};
        case DMPAPER_B5: return SIZE{10318, 14570};
        case DMPAPER_FOLIO: return SIZE{12240, 18720};
        default: return std::nullopt;
    }
}

LONG UsualPaperSize() {
    DWORD size = 0;
    // LOCALE_RETURN_NUMBER writes a binary DWORD in place of text, hence the cast. If the call
    // fails, `size` stays 0, which is no standard paper, and Letter is used.
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE | LOCALE_RETURN_NUMBER, reinterpret_cast<char*>(&size),
                   sizeof size);
    return StandardPaper(size) ? size : DMPAPER_LETTER;
}

}  // namespace

// `paper` is declared after `paperSize` and so is initialised after it. UsualPaperSize returns
// only sizes that StandardPaper knows, so there is a value to dereference.
PrinterSettings::PrinterSettings() : paperSize(UsualPaperSize()), paper(*StandardPaper(paperSize)) {}

PrinterSettings::PrinterSettings(const Automated& printInfo) : PrinterSettings() {
    const Variant stored = printInfo.Get(id::Settings);
    Ensure(stored.vt == ByteArrayType, ReportResult::BadSettings);
    ByteReader reader(ElementsOf<std::uint8_t>(stored.parray));
    // An array without bytes means that nothing has been stored yet, and the defaults set by the
    // delegated constructor stay.
    if (reader.Remaining() == 0) return;

    if (reader.Read<std::uint32_t>() != Signature || reader.Read<std::uint32_t>() != FormatVersion) reader.Fail();
    deviceName = reader.ReadText(DeviceNameSize);
    for (const NumberSetting& setting : NumberSettings) {
        // The value goes into the field before it is judged. That does no harm, as the check after
        // the loop throws and the object never comes to exist.
        if (!setting.Takes(setting.field(*this) = reader.Read<std::int32_t>())) reader.Fail();
    }
    // Bytes left over are refused as well, so the stored form must have exactly the expected
    // length.
    Ensure(!reader.Failed() && reader.Remaining() == 0, ReportResult::BadSettings);
}

void PrinterSettings::StoreIn(const Automated& printInfo) const {
    // Strictly less, which leaves room for a closing null in the field of 512 bytes.
    Ensure(deviceName.size() < DeviceNameSize, ReportResult::Unspecified);
    ByteWriter writer;
    writer.Write<std::uint32_t>(Signature);
    writer.Write<std::uint32_t>(FormatVersion);
    writer.WriteText(deviceName, DeviceNameSize);
    for (const NumberSetting& setting : NumberSettings) {
        const LONG value = setting.ValueIn(*this);
        Ensure(setting.Takes(value), ReportResult::Unspecified);
        writer.Write<std::int32_t>(value);
    }
    printInfo.Put(id::Settings, Variant(SafeArray::FromBytes(writer.Bytes()), VT_UI1));
}

Variant PrinterSettings::Get(DISPID setting) const {
    return setting == id::SettingsDeviceName ? Variant(deviceName) : FindNumberSetting(setting).ValueIn(*this);
}

void PrinterSettings::Put(DISPID setting, const VARIANT& value) {
    if (setting == id::SettingsDeviceName) {
        deviceName = TextOf(value).View();
        return;
    }
    // The number is not checked against its limits here. StoreIn does that, so a value out of
    // range can be put but not stored.
    const LONG former = std::exchange(FindNumberSetting(setting).field(*this), LongOf(value));
    const bool isMeasure = setting == id::SettingsPaperWidth || setting == id::SettingsPaperHeight;
    // Changing Letter's width from 12240 to 12000 makes it a paper of the user's own size, while
    // writing 12240 again leaves it Letter.
    if (isMeasure && former != LongOf(value)) paperSize = DMPAPER_USER;
    // A size that is not in the standard table keeps the former measures.
    if (setting == id::SettingsPaperSize) paper = StandardPaper(paperSize).value_or(paper);
}

// Landscape swaps the upright measures, so Letter is laid out as 15840 by 12240.
PageGeometry PrinterSettings::Geometry() const { return Geometry(IsLandscape() ? SIZE{paper.cy, paper.cx} : paper); }

PageGeometry PrinterSettings::Geometry(SIZE sheet) const {
    // Letter upright with margins of an inch has its content from (1440, 1440) to (10800, 14400).
    return {sheet, {margins.left, margins.top, sheet.cx - margins.right, sheet.cy - margins.bottom}};
}

}  // namespace vtl
