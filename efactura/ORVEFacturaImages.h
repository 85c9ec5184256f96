#pragma once
// The embedded PNG images of the e-Factura dialogs, made by scripts/gen-efactura-images.

extern const unsigned char g_imgEFacturaValidata[]; // 16x16: the authority validated the invoice
extern const unsigned g_imgEFacturaValidataSize;
extern const unsigned char g_imgEFacturaRespinsa[]; // 16x16: the authority rejected it
extern const unsigned g_imgEFacturaRespinsaSize;
extern const unsigned char g_imgEFacturaInAsteptare[]; // 16x16: uploaded, not processed yet
extern const unsigned g_imgEFacturaInAsteptareSize;
