#pragma once
// The last resort of the process: an exception that nothing caught becomes one fatal-error
// alert and status 1.

#include "core/ORVString.h"

/// The process's terminate handler: shows the exception being handled (or "Unknown
/// exception") in the fatal-error alert and ends the process with status 1.
[[noreturn]] void terminateHandler();

/// Shows "Unhandled exception:" with the location and message in the fatal-error alert.
void showUnhandledException(const ORVString& location, const ORVString& message);

/// Shows the text followed by the fatal-error notice in the "Eroare Orvanta" alert.
void showFatalError(const ORVString& text);

/// The alert text for a fatal error: the text followed by the notice and the support address.
ORVString fatalErrorText(const ORVString& text);
