// The terminate handler. It names the program's own exceptions by their location and
// message, any standard exception by its description, and anything else as unknown; the
// alert falls back to standard error when no display is open, so it works at any stage.
#include "app/ORVTerminate.h"

#include "core/ORVException.h"
#include "core/ORVException_old.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVServicii.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

ORVString fatalErrorText(const ORVString& text) {
  return text + "\n\nAceastă eroare este fatală. Orvanta va fi închis după ce apăsați pe OK.\n\n" +
         "Vă rugăm să trimiteți o captură de ecran cu această eroare la " + ORVServicii::supportAddress() +
         " specificând " + "versiunea aplicației și pașii care au dus la această eroare.\n\n" +
         "Vă mulțumim pentru înțelegere!";
}

void showFatalError(const ORVString& text) {
  alert("Eroare Orvanta", fatalErrorText(text));
}

void showUnhandledException(const ORVString& location, const ORVString& message) {
  showFatalError("Unhandled exception:\n\n" + location + ": " + message);
}

void terminateHandler() {
  const char *const kUnknown = "Unhandled exception: Unknown exception";
  std::exception_ptr current = std::current_exception();
  if(!current) {
    showFatalError(kUnknown);
  }
  else {
    try {
      std::rethrow_exception(current);
    }
    catch(const ORVException& e) {
      showUnhandledException(e.where, e.message);
    }
    catch(const ORVException_old& e) {
      showUnhandledException(e.where, e.message);
    }
    catch(const std::exception& e) {
      showUnhandledException("std::exception", e.what());
    }
    catch(...) {
      showFatalError(kUnknown);
    }
  }
  fflush(nullptr);
  _Exit(1);
}
