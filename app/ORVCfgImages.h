/*
 * Each image is a byte array with no stated length, paired with an unsigned byte count, because an
 * extern array declared without a bound carries no size of its own; the dialogs pass the arrays to
 * headers and buttons as PNG icons.
 */
#pragma once
// The embedded PNG images of the configuration dialogs, made by scripts/gen-cfg-images.

extern const unsigned char g_imgCfgSpv[];
extern const unsigned g_imgCfgSpvSize;
extern const unsigned char g_imgCfgEFactura[];
extern const unsigned g_imgCfgEFacturaSize;
extern const unsigned char g_imgCfgEmail[];
extern const unsigned g_imgCfgEmailSize;
extern const unsigned char g_imgCfgCopy[];
extern const unsigned g_imgCfgCopySize;
extern const unsigned char g_imgCfgPaste[];
extern const unsigned g_imgCfgPasteSize;
extern const unsigned char g_imgCfgClear[];
extern const unsigned g_imgCfgClearSize;
extern const unsigned char g_imgCfgCheck[];
extern const unsigned g_imgCfgCheckSize;
extern const unsigned char g_imgLogoSelect[];
extern const unsigned g_imgLogoSelectSize;
extern const unsigned char g_imgLogoClear[];
extern const unsigned g_imgLogoClearSize;
