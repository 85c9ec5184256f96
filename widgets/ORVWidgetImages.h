/*
 * Declares the widget layer's embedded images, each as a pair of an encoded byte array of unknown
 * bound and a separate size constant with the same stem plus `Size`. Code that sees only these
 * declarations cannot use sizeof on an incomplete array type, so it needs the paired count. Adding
 * an image means declaring and defining both halves.
 */
#pragma once
// The widget layer's embedded images (PNG unless noted), made by scripts/gen-widget-images.

extern const unsigned char g_imgTick[];
extern const unsigned g_imgTickSize;
extern const unsigned char g_imgCross[];
extern const unsigned g_imgCrossSize;
extern const unsigned char g_imgInformation[];
extern const unsigned g_imgInformationSize;
extern const unsigned char g_imgError[];
extern const unsigned g_imgErrorSize;
extern const unsigned char g_imgQuestion[];
extern const unsigned g_imgQuestionSize;
extern const unsigned char g_imgCopy[];
extern const unsigned g_imgCopySize;
extern const unsigned char g_imgCut[];
extern const unsigned g_imgCutSize;
extern const unsigned char g_imgPaste[];
extern const unsigned g_imgPasteSize;
extern const unsigned char g_imgDelete[];
extern const unsigned g_imgDeleteSize;
extern const unsigned char g_imgSync[];
extern const unsigned g_imgSyncSize;
extern const unsigned char g_imgHistory[];
extern const unsigned g_imgHistorySize;
extern const unsigned char g_imgLoaderStrip[];
extern const unsigned g_imgLoaderStripSize;
extern const unsigned char g_imgLookup[];
extern const unsigned g_imgLookupSize;
extern const unsigned char g_imgNomenclator[];
extern const unsigned g_imgNomenclatorSize;
