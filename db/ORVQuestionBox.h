#pragma once
// The dialogs that the lower layers show to the user: yes/no questions (the upgrade's
// "TVA la incasare" question, the backup offer), information and error boxes and the file dialogs of backup
// and restore. Each goes through one replaceable handler, so that the widget layer shows its
// modal boxes (owned by the main window when there is one) and tests answer without a display.

#include "core/ORVString.h"

#include <functional>

class ORVException_old;

/// Shows questions, errors and file dialogs through the installed handlers.
class ORVQuestionBox {
public:
  /// The two modes of the file dialog.
  enum class FileMode {
    Save, // any file name, existing or not
    Open  // an existing file
  };

  /// A handler gets the title, the text and whether "Da" is the default; returns true for "Da".
  using Handler = std::function<bool(const ORVString& title, const ORVString& text, bool defaultYes)>;
  /// Shows an error (or warning) box with one "&OK" button and returns when it is closed.
  using ErrorHandler = std::function<void(const ORVString& title, const ORVString& text)>;
  /// Shows an information box with one "&OK" button and returns when it is closed.
  using InfoHandler = std::function<void(const ORVString& title, const ORVString& text)>;
  /// Runs a file dialog; returns the chosen path, or the empty text when cancelled (and, in
  /// Open mode, when the path is not a file). `pCurrent` is the current pattern's index or null.
  using FileHandler = std::function<ORVString(FileMode mode, const ORVString& title, const ORVString& initialPath,
                                              const ORVString& patterns, int *pCurrent)>;

  /// Installs the question handler (the widget layer's modal box, or a test's answers); an
  /// empty one restores the headless behaviour.
  static void setHandler(Handler handler);
  /// Installs the error-box handler; an empty one restores the headless behaviour.
  static void setErrorHandler(ErrorHandler handler);
  /// Installs the information-box handler; an empty one restores the headless behaviour.
  static void setInfoHandler(InfoHandler handler);
  /// Installs the file-dialog handler; an empty one restores the headless behaviour.
  static void setFileHandler(FileHandler handler);

  /// Asks through the handler. Without one (no display), writes the question to standard
  /// error and answers with the default, as a user pressing Enter would.
  static bool ask(const ORVString& title, const ORVString& text, bool defaultYes);
  /// Shows an error box through the handler; without one, writes it to standard error.
  static void error(const ORVString& title, const ORVString& text);
  /// Shows an information box through the handler; without one, writes it to standard error.
  static void information(const ORVString& title, const ORVString& text);
  /// Runs the save-mode file dialog; without a handler, answers as a cancelled dialog.
  static ORVString getSaveFileName(const ORVString& title, const ORVString& initialPath, const ORVString& patterns,
                                   int *pCurrent = nullptr);
  /// Runs the open-mode file dialog; without a handler, answers as a cancelled dialog.
  static ORVString getOpenFileName(const ORVString& title, const ORVString& initialPath, const ORVString& patterns,
                                   int *pCurrent = nullptr);
};

/// Shows `text` in the "Eroare" box (the widget layer's handler also ends the wait cursor).
void errorBox(const ORVString& text);
/// Shows `text`, a line feed and what the exception says in the "Eroare" box: the part after
/// a "[USER]" marker when its message holds one, else its location, ": " and its message.
void errorBox(const ORVException_old& e, const ORVString& text);
