#pragma once

#include <string>

#include "companions/print/twips.h"
#include "framework/win32/variant.h"

namespace vtl {

class Automated;

/// A sheet as it is printed on, and the part of it that lies within the margins.
struct PageGeometry {
    SIZE paper;
    RECT content;
};

/// What the `Settings` of a `PrintInfo` hold. Orientation, paper size and bin are the numbers of a DEVMODE.
struct PrinterSettings {
    /// The default printer, upright paper of the user's usual size, and margins of an inch.
    PrinterSettings();
    /// The defaults when the `PrintInfo` has no settings; damaged ones end the operation.
    explicit PrinterSettings(const Automated& printInfo);
    /// A value that no printer could take ends the operation, and nothing is stored.
    void StoreIn(const Automated& printInfo) const;

    /// By the DISPIDs of `PrintInfo`. The number of a paper size and its measures follow each other.
    Variant Get(DISPID setting) const;
    void Put(DISPID setting, const VARIANT& value);

    bool IsLandscape() const { return orientation == DMORIENT_LANDSCAPE; }
    PageGeometry Geometry() const;
    /// On the paper that a printer has in fact chosen.
    PageGeometry Geometry(SIZE sheet) const;

    std::string deviceName;
    LONG orientation = DMORIENT_PORTRAIT;
    RECT margins{TwipsPerInch, TwipsPerInch, TwipsPerInch, TwipsPerInch};
    LONG paperSize = DMPAPER_LETTER;
    /// Held upright, whatever the orientation.
    SIZE paper{};
    /// 0 leaves the choice to the printer.
    LONG paperBin = 0;
};

}  // namespace vtl
