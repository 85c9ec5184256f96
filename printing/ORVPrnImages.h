#pragma once
// The print dialogs' embedded PNG images, made by scripts/gen-printing-images.

extern const unsigned char g_imgPrnPrinter[];
extern const unsigned g_imgPrnPrinterSize;
extern const unsigned char g_imgPrnFolder[];
extern const unsigned g_imgPrnFolderSize;
