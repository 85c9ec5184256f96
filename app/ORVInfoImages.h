#pragma once
// Embedded PNG images of the banner and the information dialogs, made by scripts/gen-info-images.

extern const unsigned char g_imgProductLogo[];
extern const unsigned g_imgProductLogoSize;
extern const unsigned char g_imgMakerLogo[];
extern const unsigned g_imgMakerLogoSize;
extern const unsigned char g_imgBulb[];
extern const unsigned g_imgBulbSize;
extern const unsigned char g_imgDrawer[];
extern const unsigned g_imgDrawerSize;
extern const unsigned char g_imgCube[];
extern const unsigned g_imgCubeSize;
