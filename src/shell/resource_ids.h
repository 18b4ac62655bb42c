// Numbers of the program's own resources and of its two push buttons. Plain macros, so that the
// resource script can include this header as well.
#pragma once

#define IDR_ICON 100
#define IDR_CURSOR 101
#define IDC_STOP 102
#define IDC_CLOSE 103
#define IDB_TILE 200
#define IDB_CHECK 201
#define IDB_CROSS 202
#define IDB_LOGO 203
#define IDB_BANNER 204
