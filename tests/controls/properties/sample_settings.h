/*
 * Keeps one table of property paths and values, with one loop that puts the table into a scripted
 * object and another that reads it back and compares. Paths may lead through sub-objects, as
 * Columns(1).Width does, so the object needs a second column before the table is put. Reading
 * starts after the last put when the loops are called one after the other, so a later setting that
 * disturbs an earlier one is noticed.
 */
#pragma once

#include <doctest.h>

#include "resources/enumerations.h"
#include "support/container/script.h"

namespace vtl::test {

struct Setting {
    std::string path;
    Variant value;
};

/// A value other than the default for what a list saves, be it itself or through its splits and styles.
inline std::vector<Setting> SavedSettings() {
    return {
        {"Caption", "Orders"},
        {"GroupByCaption", "Drop here"},
        {"LayoutName", "Wide"},
        {"ListField", "Name"},
        {"BoundColumn", "Id"},
        {"AddItemSeparator", "|"},
        {"Appearance", vnlFlat},
        {"BorderStyle", vnlNoBorder},
        {"BackColor", 0x00FFEE},
        {"ForeColor", 0x800000},
        {"RowDividerColor", 0x123456},
        {"RowSubDividerColor", 0x654321},
        {"RowDividerStyle", vnlLightGrayLine},
        {"ColumnHeaders", false},
        {"ColumnFooters", true},
        {"HeadLines", 0.53f},
        {"FootLines", 2.5f},
        {"RowHeight", 450},
        {"DefColWidth", 1440},
        {"EmptyRows", true},
        {"ScrollTrack", true},
        {"ScrollTips", true},
        {"ScrollBars", vnlBoth},
        {"ExposeCellMode", vnlExposeNever},
        {"ExtendRightColumn", false},
        {"AlternatingRowStyle", true},
        {"AllowColMove", true},
        {"AllowRowSizing", true},
        {"CellTips", 2},
        {"CellTipsDelay", 250},
        {"CellTipsWidth", 1500},
        {"MousePointer", 2},
        {"AnimateWindow", 1},
        {"AnimateWindowDirection", 2},
        {"AnimateWindowClose", 1},
        {"AnimateWindowTime", 75},
        {"MatchEntry", 2},
        {"MatchEntryTimeout", 900},
        {"MultiSelect", vnlMultiSelectExtended},
        {"Font.Italic", true},
        {"Styles(\"Heading\").ForeColor", 0x0000C0},
        {"Columns(1).Caption", "Second"},
        {"Columns(1).Width", 900},
        {"Enabled", false},
    };
}

// Puts in the order of the vector, so a setting that depends on another has to stand after it.
inline void PutAll(const ScriptObject& object, const std::vector<Setting>& settings) {
    for (const Setting& setting : settings) object.Put(setting.path, setting.value);
}

inline void CheckAll(const ScriptObject& object, const std::vector<Setting>& settings) {
    for (const Setting& setting : settings) {
        CAPTURE(setting.path);
        const Value expected = setting.value;
        // Text has to match exactly. Whatever is not a string, flags and enumerations included, is
        // compared as a number.
        if (expected.vt == VT_BSTR) {
            CHECK(object.Get(setting.path).Text() == expected.Text());
        } else {
            // The tolerance grows with the value, since doctest multiplies epsilon by one plus the
            // magnitude: about 0.003 for 0.53 lines and about 2.9 for a width of 1440. That leaves
            // room for a size that is rounded when stored.
            CHECK(object.Get(setting.path).Number() == doctest::Approx(expected.Number()).epsilon(0.002));
        }
    }
}

}  // namespace vtl::test
