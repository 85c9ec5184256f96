#pragma once
// The invoice list's row icons, PNG bytes made by scripts/gen-invoice-list-images.

extern const unsigned char g_imgRowPaid[];     // 16x12 green tick: paid, or a zero total
extern const unsigned char g_imgRowPartial[];  // 16x12 yellow tick: partly paid
extern const unsigned char g_imgRowReversed[]; // 16x12 red tick: reversed or negative
extern const unsigned char g_imgRowDueSoon[];  // 16x12 hourglass: due within the days ahead
extern const unsigned char g_imgRowOverdue[];  // 16x12 red exclamation mark: past due
extern const unsigned char g_imgRowBlank[];    // 16x12 empty slot
extern const unsigned char g_imgRowEmailed[];  // 16x16 envelope: the invoice was e-mailed
