#pragma once
// transmitEFactura: one saved invoice sent to e-Factura, from the user's click to the stored
// upload index: validation, confirmation, upload, the index on the invoice, the user told.

#include "core/ORVString.h"

#include <cstdint>
#include <functional>

/// Asks the user to confirm an upload with `question`; true to send.
using ORVEFacturaConfirmHandler = std::function<bool(const ORVString& question)>;

/// Replaces the confirmation (tests answer without a display); an empty handler restores
/// the dialog "Transmitere eFactura" over the main window.
void setEFacturaConfirmHandler(ORVEFacturaConfirmHandler handler);

/// The question of the confirmation for an invoice number and its stored date.
ORVString transmitQuestion(int64_t number, const ORVString& storedDate);

/// Sends invoice `invoiceId`; the upload index when the authority accepted it, else -1.
/// Modal: returns after the last message box is closed.
int64_t transmitEFactura(int invoiceId);
