#pragma once
// The yes/no questions that the database layer asks the user (the upgrade's "TVA la
// incasare" question, the backup offer) go through one replaceable handler, so that the
// widget layer shows its modal box and tests answer without a display.

#include "core/ORVString.h"

#include <functional>

/// Asks the user a yes/no question through the installed handler.
class ORVQuestionBox {
public:
  /// A handler gets the title, the text and whether "Da" is the default; returns true for "Da".
  using Handler = std::function<bool(const ORVString& title, const ORVString& text, bool defaultYes)>;

  /// Installs the handler (the widget layer's modal box, or a test's answers); an empty one
  /// restores the headless behaviour.
  static void setHandler(Handler handler);
  /// Asks through the handler. Without one (no display), writes the question to standard
  /// error and answers with the default, as a user pressing Enter would.
  static bool ask(const ORVString& title, const ORVString& text, bool defaultYes);
};
