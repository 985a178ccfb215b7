/*
 * Ties the number of each colour and font message to the types of its answer and its two
 * parameters, with Unused for a parameter that carries nothing. The constants come in pairs of
 * getter and setter on three levels: the whole grid, a split, and a column in a split. The numbers
 * follow no single rule across the pairs, so a setter's number cannot be worked out from its
 * getter's. They all lie above WM_USER (1024), in the range that a window class defines for
 * itself.
 */
#pragma once

#include "grid/api/message.h"

// Shortcuts to the colours and fonts of the built-in styles. A getter answers the resolved value; its font belongs to
// the grid. A font setter copies the font's description, and takes null for the system font.

namespace vtl::msg {

// The grid's styles. The font of Style itself is set and read with WM_SETFONT and WM_GETFONT.

inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetForeColor{1343};
// A colour setter carries its value in the second parameter, while the font setters of the grid
// and of a split carry theirs in the first.
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetForeColor{1344};
// Number 1345 serves two colours, and the first parameter tells them apart: 1 asks for the dead
// area, declared below as GetDeadAreaColor, and anything else, such as 0, asks for this
// background.
inline constexpr GridMessage<OLE_COLOR(AnyBut<1>, Unused)> GetBackColor{1345};
// Shares 1346 with SetDeadAreaColor in the same way, so a stray 1 in the first parameter would
// turn this into a change of the dead area.
inline constexpr GridMessage<void(AnyBut<1>, OLE_COLOR)> SetBackColor{1346};
// The heading, editor, inactive and selected colours run without a gap from 1368 to 1383, four to
// a style: get and set the foreground, then get and set the background. The last is 1368 + 3 * 4 +
// 3 = 1383.
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetHeadingForeColor{1368};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetHeadingForeColor{1369};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetHeadingBackColor{1370};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetHeadingBackColor{1371};
// The footer keeps that inner order but has a block of its own, 1493 to 1496, outside the run of
// the other styles.
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetFooterForeColor{1493};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetFooterForeColor{1494};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetFooterBackColor{1495};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetFooterBackColor{1496};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetEditorForeColor{1372};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetEditorForeColor{1373};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetEditorBackColor{1374};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetEditorBackColor{1375};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetInactiveForeColor{1376};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetInactiveForeColor{1377};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetInactiveBackColor{1378};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetInactiveBackColor{1379};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSelectedForeColor{1380};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSelectedForeColor{1381};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSelectedBackColor{1382};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSelectedBackColor{1383};
// Here the setter has the lower number, 1255 against 1256, the reverse of the colour pairs above.
inline constexpr GridMessage<HFONT(Unused, Unused)> GetHeadingFont{1256};
inline constexpr GridMessage<void(HFONT, Unused)> SetHeadingFont{1255};
inline constexpr GridMessage<HFONT(Unused, Unused)> GetFooterFont{1498};
// The footer fonts are reversed as well, whereas the root font below goes back to getter first,
// with 1347 and 1348.
inline constexpr GridMessage<void(HFONT, Unused)> SetFooterFont{1497};
/// The font that every style inherits. The setter ignores null and does not lay the grid out.
inline constexpr GridMessage<HFONT(Unused, Unused)> GetRootFont{1347};
// As null is ignored, it cannot bring back the system font here as it does for the heading and the
// footer. The cells keep their layout until something else lays the grid out.
inline constexpr GridMessage<void(HFONT, Unused)> SetRootFont{1348};
/// The background of the group-by area and of whatever no cell covers.
inline constexpr GridMessage<OLE_COLOR(Selector<1>, Unused)> GetDeadAreaColor{1345};
inline constexpr GridMessage<void(Selector<1>, OLE_COLOR)> SetDeadAreaColor{1346};

// A split's styles. These are split messages, and every setter is broadcast.

inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSplitForeColor{1338};
// Neither parameter names a split, here or in the rest of this group; both setters and getters
// leave that to the way the message is sent.
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSplitForeColor{1339};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSplitBackColor{1340};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSplitBackColor{1341};
// The split's heading takes 1034 to 1037 and its editor 1038 to 1041, one run of numbers although
// the footer's 1489 to 1492 are declared between them.
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSplitHeadingForeColor{1034};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSplitHeadingForeColor{1035};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSplitHeadingBackColor{1036};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSplitHeadingBackColor{1037};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSplitFooterForeColor{1489};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSplitFooterForeColor{1490};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSplitFooterBackColor{1491};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSplitFooterBackColor{1492};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSplitEditorForeColor{1038};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSplitEditorForeColor{1039};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSplitEditorBackColor{1040};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSplitEditorBackColor{1041};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSplitInactiveForeColor{1111};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSplitInactiveForeColor{1112};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSplitInactiveBackColor{1113};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSplitInactiveBackColor{1114};
// The selected colours put both setters first: 1124 and 1125 set the background and the
// foreground, 1126 and 1127 read them. The setter is therefore the getter less two, as in 1127 - 2
// = 1125.
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSplitSelectedForeColor{1127};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSplitSelectedForeColor{1125};
inline constexpr GridMessage<OLE_COLOR(Unused, Unused)> GetSplitSelectedBackColor{1126};
inline constexpr GridMessage<void(Unused, OLE_COLOR)> SetSplitSelectedBackColor{1124};
inline constexpr GridMessage<HFONT(Unused, Unused)> GetSplitFont{1357};
inline constexpr GridMessage<void(HFONT, Unused)> SetSplitFont{1358};
inline constexpr GridMessage<HFONT(Unused, Unused)> GetSplitHeadingFont{1359};
inline constexpr GridMessage<void(HFONT, Unused)> SetSplitHeadingFont{1360};
// Getter first, unlike the grid's footer fonts just below in number: 1497 to 1500 read set, get,
// get, set.
inline constexpr GridMessage<HFONT(Unused, Unused)> GetSplitFooterFont{1499};
inline constexpr GridMessage<void(HFONT, Unused)> SetSplitFooterFont{1500};

// The styles of a column (the first parameter) in a split. Every setter is broadcast.

inline constexpr GridMessage<OLE_COLOR(int, Unused)> GetColumnForeColor{1155};
// These four count down from the getter of the foreground: 1155 reads it and 1154 sets it, 1153
// reads the background and 1152 sets it.
inline constexpr GridMessage<void(int, OLE_COLOR)> SetColumnForeColor{1154};
inline constexpr GridMessage<OLE_COLOR(int, Unused)> GetColumnBackColor{1153};
inline constexpr GridMessage<void(int, OLE_COLOR)> SetColumnBackColor{1152};
// From here on the column's colours are getter first again, in runs of four that start at 1353 for
// the heading, 1453 for the footer and 1349 for the editor.
inline constexpr GridMessage<OLE_COLOR(int, Unused)> GetColumnHeadingForeColor{1353};
inline constexpr GridMessage<void(int, OLE_COLOR)> SetColumnHeadingForeColor{1354};
inline constexpr GridMessage<OLE_COLOR(int, Unused)> GetColumnHeadingBackColor{1355};
inline constexpr GridMessage<void(int, OLE_COLOR)> SetColumnHeadingBackColor{1356};
inline constexpr GridMessage<OLE_COLOR(int, Unused)> GetColumnFooterForeColor{1453};
inline constexpr GridMessage<void(int, OLE_COLOR)> SetColumnFooterForeColor{1454};
inline constexpr GridMessage<OLE_COLOR(int, Unused)> GetColumnFooterBackColor{1455};
inline constexpr GridMessage<void(int, OLE_COLOR)> SetColumnFooterBackColor{1456};
inline constexpr GridMessage<OLE_COLOR(int, Unused)> GetColumnEditorForeColor{1349};
inline constexpr GridMessage<void(int, OLE_COLOR)> SetColumnEditorForeColor{1350};
inline constexpr GridMessage<OLE_COLOR(int, Unused)> GetColumnEditorBackColor{1351};
inline constexpr GridMessage<void(int, OLE_COLOR)> SetColumnEditorBackColor{1352};
inline constexpr GridMessage<HFONT(int, Unused)> GetColumnFont{1361};
// The column already takes the first parameter, so the font moves to the second, unlike in the
// setters of the grid and of a split. In the other order the font's handle would stand where the
// column belongs.
inline constexpr GridMessage<void(int, HFONT)> SetColumnFont{1362};
inline constexpr GridMessage<HFONT(int, Unused)> GetColumnHeadingFont{1363};
inline constexpr GridMessage<void(int, HFONT)> SetColumnHeadingFont{1364};
inline constexpr GridMessage<HFONT(int, Unused)> GetColumnFooterFont{1449};
inline constexpr GridMessage<void(int, HFONT)> SetColumnFooterFont{1450};

}  // namespace vtl::msg
