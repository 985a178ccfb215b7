#pragma once

// The resource compiler reads this too, so these are macros.

#define IDD_ABOUT 1003
#define IDC_ABOUT_VERSION 1004
#define IDC_ABOUT_BUILD 1404
#define IDC_ABOUT_LINK 1405
#define IDC_ABOUT_HEADING 1406
#define IDC_ABOUT_LINE 1407
#define IDC_ABOUT_THANKS 1408
