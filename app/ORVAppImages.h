#pragma once
// The application shell's embedded PNG images, made by scripts/gen-app-images.

extern const unsigned char g_imgSplashLogo[]; // 142x30, the splash window's logo
extern const unsigned g_imgSplashLogoSize;
extern const unsigned char g_imgSectionDocumente[]; // 16x16 sidebar section icons
extern const unsigned g_imgSectionDocumenteSize;
extern const unsigned char g_imgSectionNomenclator[];
extern const unsigned g_imgSectionNomenclatorSize;
extern const unsigned char g_imgSectionSetari[];
extern const unsigned g_imgSectionSetariSize;
extern const unsigned char g_imgSectionUnelte[];
extern const unsigned g_imgSectionUnelteSize;
extern const unsigned char g_imgSectionInformatii[];
extern const unsigned g_imgSectionInformatiiSize;
