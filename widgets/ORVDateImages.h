#pragma once
// The icons of the date and clock fields (PNG), made by scripts/gen-date-images.

extern const unsigned char g_imgDateToday[];
extern const unsigned g_imgDateTodaySize;
extern const unsigned char g_imgClockNow[];
extern const unsigned g_imgClockNowSize;
