#pragma once
// The embedded PNG images of the e-mail dialog, made by scripts/gen-export-images.

extern const unsigned char g_imgEmailSend[];
extern const unsigned g_imgEmailSendSize;
extern const unsigned char g_imgEye[];
extern const unsigned g_imgEyeSize;
