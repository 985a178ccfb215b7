#include <doctest.h>

#include <climits>
#include <functional>
#include <set>

#include "support/grid/grid_fixture.h"

namespace vtl::test {
namespace {

// The setting and geometry messages of the grid and of its splits, as a sender without our typed wire gives them.
constexpr UINT Messages[] = {
    1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042,
    1043, 1044, 1045, 1051, 1052, 1053, 1077, 1078, 1079, 1080, 1081, 1085, 1086, 1087, 1088, 1089, 1091, 1095, 1097,
    1102, 1103, 1108, 1109, 1111, 1112, 1113, 1114, 1115, 1116, 1117, 1120, 1121, 1124, 1125, 1126, 1127, 1128, 1132,
    1133, 1134, 1142, 1143, 1144, 1145, 1146, 1147, 1148, 1149, 1166, 1167, 1172, 1173, 1174, 1175, 1176, 1177, 1178,
    1179, 1180, 1185, 1186, 1193, 1194, 1195, 1196, 1197, 1198, 1199, 1200, 1203, 1208, 1209, 1211, 1212, 1213, 1214,
    1232, 1233, 1238, 1243, 1244, 1245, 1246, 1247, 1248, 1249, 1250, 1253, 1255, 1256, 1264, 1265, 1268, 1278, 1283,
    1284, 1285, 1286, 1291, 1292, 1306, 1307, 1338, 1339, 1340, 1341, 1343, 1344, 1345, 1346, 1347, 1348, 1357, 1358,
    1359, 1360, 1365, 1368, 1369, 1370, 1371, 1372, 1373, 1374, 1375, 1376, 1377, 1378, 1379, 1380, 1381, 1382, 1383,
    1384, 1385, 1392, 1394, 1395, 1396, 1397, 1399, 1400, 1401, 1402, 1403, 1404, 1405, 1408, 1410, 1411, 1412, 1413,
    1416, 1417, 1418, 1420, 1421, 1422, 1423, 1429, 1431, 1436, 1437, 1438, 1439, 1440, 1441, 1445, 1446, 1459, 1460,
    1463, 1464, 1465, 1466, 1467, 1468, 1471, 1472, 1476, 1477, 1478, 1479, 1482, 1486, 1487, 1489, 1490, 1491, 1492,
    1493, 1494, 1495, 1496, 1497, 1498, 1499, 1500, 1502, 1503, 1504, 1505, 1508, 1511, 1512, 1517, 1518, 1519, 1520,
    1521, 1527, 1528, 1533, 1534, 1535, 1536, 1547, 1548, 1549, 1550, 1551, 1557, 1558, 1559, 1561, 1564, 1565, 1568,
    1569, 1570, 1572, 1573, 1576, 1577, 1598, 1599, 1600, 1601, 1602, 1604, 1605,
};
// Where these carry a record, a text or an answer by address, the sender gives null.
const std::set<UINT> AddressInWParam = {1086, 1087, 1088, 1089, 1108, 1109, 1238, 1248,
                                        1265, 1291, 1385, 1408, 1412, 1413, 1423, 1547};
const std::set<UINT> AddressInLParam = {1086, 1087, 1088, 1089, 1097, 1108, 1109, 1238, 1247,
                                        1248, 1264, 1291, 1384, 1392, 1402, 1408, 1410, 1412,
                                        1413, 1422, 1423, 1459, 1460, 1463, 1533, 1547, 1548};

constexpr LPARAM Extremes[] = {0, -1, INT_MAX, static_cast<LPARAM>(static_cast<int>(0x80000000u))};

void SendExtremes(GridFixture& grid, UINT message) {
    for (const LPARAM w : Extremes) {
        if (w != 0 && AddressInWParam.contains(message)) continue;
        for (const LPARAM l : Extremes) {
            if (l != 0 && AddressInLParam.contains(message)) continue;
            grid.Deliver(message, static_cast<WPARAM>(w), l);
            grid.Pump();
        }
    }
    if (!grid.Window()) return;
    grid.Key(VK_NEXT);
    grid.Key(VK_END, {VK_CONTROL});
    grid.Key(VK_LEFT);
    grid.Deliver(WM_HSCROLL, SB_PAGERIGHT, 0);
    grid.Pump();
    CHECK(IsWindow(grid.Window()));
}

TEST_CASE("every setting message takes the extremes of its numbers and survives painting and scrolling") {
    for (const UINT message : Messages) {
        CAPTURE(message);
        GridFixture grid{{.rows = 40, .columns = 6}};
        grid.Send(msg::SetRecordSelectors, 14, RecordSelectorMode::Show);
        grid.Send(msg::SetColumnFooters, true);
        SendExtremes(grid, message);
    }
}

TEST_CASE("the sizes take their extremes in every kind of view") {
    constexpr UINT Sizes[] = {1025, 1027, 1029, 1043, 1045, 1053, 1081, 1142, 1144, 1146, 1172, 1174, 1232, 1245,
                              1250, 1283, 1307, 1441, 1465, 1476, 1550, 1573, 1598, 1599, 1600, 1601, 1602};
    const std::function<void(GridFixture&)> views[] = {
        [](GridFixture& grid) { grid.ChangeView([](ViewOptions& view) { view.cardView = true; }); },
        [](GridFixture& grid) { grid.ChangeView([](ViewOptions& view) { view.transposedView = true; }); },
        [](GridFixture& grid) { grid.ChangeView([](ViewOptions& view) { view.groupView = true; }); },
        [](GridFixture& grid) { grid.Send(msg::SetMultipleLines, true); },
    };
    for (const auto& view : views) {
        for (const UINT message : Sizes) {
            CAPTURE(message);
            GridFixture grid{{.rows = 40, .columns = 6}};
            view(grid);
            SendExtremes(grid, message);
        }
    }
}

TEST_CASE("column and split sizes at their extremes leave the grid painting") {
    constexpr UINT ColumnSizes[] = {1305, 1063, 1442, 1537, 1281};
    for (const UINT message : ColumnSizes) {
        CAPTURE(message);
        GridFixture grid{{.rows = 40, .columns = 6}};
        for (const LPARAM l : Extremes) {
            for (const WPARAM column : {WPARAM{1}, WPARAM{6}, WPARAM(-1), WPARAM{0x7FFF}}) {
                grid.Deliver(message, column, l);
                grid.Pump();
            }
        }
        grid.Key(VK_END, {VK_CONTROL});
        grid.Deliver(WM_HSCROLL, SB_PAGELEFT, 0);
        grid.Pump();
        CHECK(IsWindow(grid.Window()));
    }
    GridFixture grid{{.rows = 40, .columns = 6}};
    grid.Send(msg::InsertSplit, 0);
    for (const SplitSizeMode mode : {SplitSizeMode::Scalable, SplitSizeMode::Exact, SplitSizeMode::NumberOfColumns}) {
        for (const LPARAM size : Extremes) {
            CAPTURE(size);
            for (const int split : {1, 2}) grid.Send(msg::SetSplitSize, split, SplitSize{mode, static_cast<int>(size)});
            grid.Pump();
            grid.Deliver(WM_HSCROLL, SB_LINERIGHT, 0);
            grid.Pump();
        }
    }
    CHECK(IsWindow(grid.Window()));
}

}  // namespace
}  // namespace vtl::test
