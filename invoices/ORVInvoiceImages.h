#pragma once
// The invoices folder's embedded PNG images, made by scripts/gen-invoice-images.

extern const unsigned char g_imgPlata[]; // 64x64, the payment dialog's piggy bank
extern const unsigned g_imgPlataSize;
