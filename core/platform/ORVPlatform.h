#pragma once
// What the program asks of the operating system outside the toolkit and the database.

#include "core/ORVString.h"

#include <atomic>
#include <vector>

namespace FX {
class FXTopWindow;
}

/// Static operations over the operating system: start-up and clean-up, system error
/// texts, folders, printers, the screen, the window icon, the interface font, and
/// opening folders, web pages and PDF files with the desktop's applications.
class ORVPlatform {
public:
  /// The mode of the folders `makePath` creates.
  enum class FolderMode {
    Shared, // 0755
    Private // 0700: folders that hold the database
  };

  /// Process start-up: LANG=ro_RO.UTF-8, SIGPIPE ignored, the network clock queried on a
  /// detached thread, libcurl initialised.
  static void startup();
  /// Process clean-up after the event loop: libcurl's global clean-up.
  static void cleanup();
  /// Hook run right after the application object is initialised; nothing to do on Linux.
  static void initApp();

  /// The prefix, a Romanian sentence for the error number and the system's own text in
  /// parentheses ("Fişierul sau folderul nu există (No such file or directory)").
  static ORVString errorText(int errorNumber, const ORVString& prefix);
  /// The calling thread's errno.
  static int lastError();
  /// The calling thread's errno (the name the database layer uses).
  static int errorNumber();

  /// The current user's home folder.
  static ORVString homeDir();
  /// The user's Documents folder (xdg-user-dir DOCUMENTS, else ~/Documents, else home).
  static ORVString documentsDir();
  /// 1 for a folder, -1 for anything else that exists, 0 when the path cannot be examined.
  static int pathKind(const ORVString& path);
  /// Creates every missing folder of the path (a relative path from the working folder).
  static bool makePath(const ORVString& path, FolderMode mode = FolderMode::Shared);
  /// The program's cache folder, $XDG_CACHE_HOME/orvanta (default ~/.cache/orvanta),
  /// created 0700 when missing; empty when it cannot be made.
  static ORVString cacheDir();
  /// Writes at most `maxBytes` of `bytes` to `path` (created 0600, truncated), refusing to
  /// follow a link there; false with `*pError` set when any step fails.
  static bool writePrivateFile(const ORVString& path, const ORVString& bytes, int maxBytes,
                               ORVString *pError = nullptr);
  /// True when the text begins with "/".
  static bool isAbsolutePath(const ORVString& path);

  /// The names of the print system's destinations, in its order; empty when there are none.
  static std::vector<ORVString> printers();
  /// Width of the application's root window in pixels (0 without an application).
  static int screenWidth();
  /// Height of the application's root window in pixels (0 without an application).
  static int screenHeight();

  /// Sets the created window's _NET_WM_ICON to the application icon in six sizes.
  static void setWindowIcon(FX::FXTopWindow *pWindow);
  /// The desktop's interface font family (fontconfig's "sans-serif"), else "Helvetica".
  static ORVString defaultFontFace();
  /// The machine architecture as `uname -m` prints it ("x86_64"); empty when unknown.
  static ORVString machine();

  /// Opens a folder in the file manager. False, with a Romanian text for the user in
  /// `pError`, when it is not a folder, the opener cannot start or it ends with a failure
  /// within `openerWaitMs`; every failure also goes to the system log.
  [[nodiscard]] static bool openDir(const ORVString& path, ORVString *pError = nullptr);
  /// Opens an http: or https: address in the web browser (other addresses are refused); as
  /// `openDir` otherwise.
  [[nodiscard]] static bool openUrl(const ORVString& url, ORVString *pError = nullptr);
  /// Opens an existing PDF file in the PDF viewer; as `openDir` otherwise.
  [[nodiscard]] static bool openPdf(const ORVString& path, ORVString *pError = nullptr);
  /// How long the opening calls wait for the opener's own verdict, in milliseconds
  /// (default 1500; tests shorten it). An opener still running then counts as started: on
  /// a desktop without a session opener it runs the viewer itself until the viewer closes.
  static std::atomic<int> openerWaitMs;
};

/// The modal alert: a toolkit message box when the application has a display, else
/// standard error; both also go to the system log.
void alert(const ORVString& message, const ORVString& informative);
