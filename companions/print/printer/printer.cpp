/*
 * Opens the printer that the settings describe and runs the page setup dialog. Both ways pick a
 * device name first, falling back to the default printer, and then have the driver turn the
 * settings into a complete DEVMODE. From that mode comes either the device context or the dialog's
 * starting state. After the dialog, the choice is read back from the global memory that it leaves
 * behind. An empty name or mode stands for a printer that cannot be used.
 */
#include "companions/print/printer/printer.h"

#include <commdlg.h>
#include <winspool.h>

#include "companions/print/report_failure.h"
#include "framework/util/byte_reader.h"
#include "framework/util/byte_writer.h"
#include "framework/win32/global_memory.h"

namespace vtl {
namespace {

// A himetric is a hundredth of a millimetre, while DEVMODE lengths are in tenths.
constexpr int HimetricPerDeviceModeUnit = 10;

void ClosePrinterHandle(HANDLE printer) { ClosePrinter(printer); }
using OwnedPrinter = UniqueHandle<HANDLE, ClosePrinterHandle>;

/// A DEVMODE with the driver's own bytes behind it.
using DeviceMode = std::vector<std::uint8_t>;

DEVMODEA* FieldsOf(std::span<std::uint8_t> mode) { return reinterpret_cast<DEVMODEA*>(mode.data()); }

/// Empty when there is no printer.
std::string DeviceNameOf(const PrinterSettings& settings) {
    if (!settings.deviceName.empty()) return settings.deviceName;
    DWORD size = 0;
    // The first call only reports the size needed, which counts the closing null. It leaves 0 when
    // there is no default printer.
    GetDefaultPrinterA(nullptr, &size);
    std::string name(size, '\0');
    // Going through c_str() drops the closing null that the buffer's size includes.
    return size > 0 && GetDefaultPrinterA(name.data(), &size) ? name.c_str() : "";
}

void ApplySettings(const PrinterSettings& settings, DEVMODEA& mode) {
    mode.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    // The driver's defaults may name a form or give measures, which would compete with
    // dmPaperSize. They are switched off here, and the measures come back below only for a paper
    // of the user's own size.
    mode.dmFields &= ~(DM_FORMNAME | DM_PAPERWIDTH | DM_PAPERLENGTH);
    mode.dmOrientation = static_cast<short>(settings.orientation);
    mode.dmPaperSize = static_cast<short>(settings.paperSize);
    // Not every driver can make copies, so the job draws them itself.
    mode.dmCopies = 1;
    if (settings.paperSize == DMPAPER_USER) {
        mode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
        // A width of 12240 twips is 21590 himetric and is passed as 2159. The greatest length that
        // can be stored, 128 inches, gives 32512 and still fits a short.
        mode.dmPaperWidth = static_cast<short>(TwipsToHimetric(settings.paper.cx) / HimetricPerDeviceModeUnit);
        mode.dmPaperLength = static_cast<short>(TwipsToHimetric(settings.paper.cy) / HimetricPerDeviceModeUnit);
    }
    if (settings.paperBin != 0) {
        mode.dmFields |= DM_DEFAULTSOURCE;
        mode.dmDefaultSource = static_cast<short>(settings.paperBin);
    }
}

/// Empty when the printer cannot be opened.
DeviceMode MakeDeviceMode(std::string name, const PrinterSettings& settings) {
    HANDLE handle = nullptr;
    if (name.empty() || !OpenPrinterA(name.data(), &handle, nullptr)) return {};
    const OwnedPrinter printer(handle);
    // With a mode of 0 the driver only tells how many bytes its DEVMODE takes, its private part
    // included.
    const LONG size = DocumentPropertiesA(nullptr, handle, name.data(), nullptr, nullptr, 0);
    if (size <= 0) return {};

    // Never smaller than the public structure, so that each field can be reached even if the
    // driver asks for less.
    DeviceMode mode(std::max<size_t>(size, sizeof(DEVMODEA)));
    // The driver fills in its defaults first, so fields that the settings do not cover hold values
    // it knows.
    if (DocumentPropertiesA(nullptr, handle, name.data(), FieldsOf(mode), nullptr, DM_OUT_BUFFER) != IDOK) return {};
    ApplySettings(settings, *FieldsOf(mode));
    DeviceMode merged(mode.size());
    // The second pass lets the driver merge the changed fields with its private data and correct
    // what it cannot do. Its answer is used, not the input.
    const LONG result = DocumentPropertiesA(nullptr, handle, name.data(), FieldsOf(merged), FieldsOf(mode),
                                            DM_IN_BUFFER | DM_OUT_BUFFER);
    return result == IDOK ? merged : DeviceMode{};
}

/// A DEVMODE has room only for the first 31 characters of a printer's name; this holds all of it.
GlobalMemory MakeDeviceNames(const std::string& name) {
    // The offset of the name's closing null, where driver and output read as empty texts. DEVNAMES
    // takes 8 bytes, so a name of 5 characters starts at 8 and this is 13.
    const auto emptyText = static_cast<WORD>(sizeof(DEVNAMES) + name.size());
    ByteWriter writer;
    writer.Write<DEVNAMES>({.wDriverOffset = emptyText, .wDeviceOffset = sizeof(DEVNAMES), .wOutputOffset = emptyText});
    writer.WriteText(name, name.size() + 1);
    return GlobalMemory(writer.Bytes());
}

std::string ReadDeviceName(const GlobalMemory& names) {
    const GlobalView view(names.Get());
    ByteReader reader(view.Bytes());
    // The dialog may have laid out its own block, so the name is found by the offset and not
    // assumed to follow the header.
    reader.Seek(reader.Read<DEVNAMES>().wDeviceOffset);
    return reader.ReadText(reader.Remaining());
}

void ReadDeviceMode(const GlobalMemory& memory, PrinterSettings& settings) {
    const GlobalView view(memory.Get());
    // dmPrintQuality comes right after the last field read below. A shorter block lacks some of
    // them, and the settings then stay as they were.
    if (view.Bytes().size() < offsetof(DEVMODEA, dmPrintQuality)) return;
    const DEVMODEA& mode = *FieldsOf(view.Bytes());
    if (mode.dmFields & DM_ORIENTATION) settings.orientation = mode.dmOrientation;
    // Numbers that are not positive lie outside the range that can be stored, so they become a
    // paper of the user's own size. Likewise a negative bin becomes 0.
    if (mode.dmFields & DM_PAPERSIZE) settings.paperSize = mode.dmPaperSize > 0 ? mode.dmPaperSize : DMPAPER_USER;
    if (mode.dmFields & DM_DEFAULTSOURCE) settings.paperBin = std::max<LONG>(mode.dmDefaultSource, 0);
}

/// The units in which the dialog takes lengths, and also shows them.
class DialogUnits {
public:
    DialogUnits() {
        // Room for one digit and its null: '0' is metric and '1' is US. If the call fails the
        // array stays zero, and inches are used.
        char system[2] = {};
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, system, sizeof system);
        metric_ = system[0] == '0';
    }

    DWORD Flag() const { return metric_ ? PSD_INHUNDREDTHSOFMILLIMETERS : PSD_INTHOUSANDTHSOFINCHES; }
    RECT FromTwips(const RECT& rect) const { return Scaled(rect, PerInch(), TwipsPerInch); }
    RECT ToTwips(const RECT& rect) const { return Scaled(rect, TwipsPerInch, PerInch()); }

private:
    // One inch of 1440 twips becomes 2540 hundredths of a millimetre, or 1000 thousandths of an
    // inch.
    static RECT Scaled(RECT rect, int numerator, int denominator) {
        for (LONG* edge : {&rect.left, &rect.top, &rect.right, &rect.bottom})
            *edge = MulDiv(*edge, numerator, denominator);
        return rect;
    }
    int PerInch() const { return metric_ ? HimetricPerInch : 1000; }

    bool metric_;
};

}  // namespace

OwnedDC OpenPrinterDC(const PrinterSettings& settings) {
    const std::string name = DeviceNameOf(settings);
    DeviceMode mode = MakeDeviceMode(name, settings);
    OwnedDC dc(mode.empty() ? nullptr : CreateDCA("WINSPOOL", name.c_str(), nullptr, FieldsOf(mode)));
    Ensure(static_cast<bool>(dc), ReportResult::CannotOpenPrinter);
    return dc;
}

bool RunPageSetup(HWND owner, PrinterSettings& settings) {
    const DialogUnits units;
    PAGESETUPDLGA dialog{.lStructSize = sizeof dialog,
                         .hwndOwner = owner,
                         .Flags = PSD_MARGINS | PSD_NOWARNING | units.Flag(),
                         .rtMargin = units.FromTwips(settings.margins)};
    // When the named printer has gone, the dialog starts from the default one and lets the user choose again.
    const std::string name = DeviceNameOf(settings);
    if (const DeviceMode mode = MakeDeviceMode(name, settings); !mode.empty()) {
        dialog.hDevMode = GlobalMemory(mode).Detach();
        dialog.hDevNames = MakeDeviceNames(name).Detach();
    } else {
        // Default settings have no device name, so this asks whether there is a default printer
        // for the dialog to start from.
        Ensure(!DeviceNameOf({}).empty(), ReportResult::CannotOpenPrinter);
    }

    const bool accepted = PageSetupDlgA(&dialog);
    // The dialog may replace the handles it was given. Those in the structure now are adopted
    // before any way out, so they are freed on cancel and on failure too.
    const auto mode = GlobalMemory::Adopt(dialog.hDevMode);
    const auto names = GlobalMemory::Adopt(dialog.hDevNames);
    // The dialog returns false both for a cancel and for an error; only the extended error, 0
    // after a cancel, tells them apart.
    Ensure(accepted || CommDlgExtendedError() == 0, ReportResult::CannotOpenPrinter);
    if (!accepted) return false;

    settings.deviceName = ReadDeviceName(names);
    ReadDeviceMode(mode, settings);
    settings.margins = units.ToTwips(dialog.rtMargin);
    const RECT sheet = units.ToTwips({0, 0, dialog.ptPaperSize.x, dialog.ptPaperSize.y});
    // Must follow ReadDeviceMode, since IsLandscape looks at the orientation just chosen. The
    // dialog's landscape Letter of 15840 by 12240 is kept as 12240 by 15840.
    settings.paper = settings.IsLandscape() ? SIZE{sheet.bottom, sheet.right} : SIZE{sheet.right, sheet.bottom};
    return true;
}

}  // namespace vtl
