#pragma once
// The export dialogs' embedded PNG images, made by scripts/gen-exports-images.

extern const unsigned char g_imgExpGears[];
extern const unsigned g_imgExpGearsSize;
extern const unsigned char g_imgExpCubes[];
extern const unsigned g_imgExpCubesSize;
extern const unsigned char g_imgExpFolder[];
extern const unsigned g_imgExpFolderSize;
