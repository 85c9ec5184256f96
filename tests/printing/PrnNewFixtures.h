#pragma once
// Helpers of the newer print engine's tests: the pinned fontconfig file, and the outside
// tools (pdftotext, qpdf, pdfinfo) run on a PDF held in memory.

#include "core/ORVString.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <string>

namespace prnfix {

/// Pins tests/printing/fonts.conf before fontconfig first starts, so widths do not depend
/// on the machine's font configuration. Call at the top of every test that measures.
inline void pinFonts() {
  static const bool pinned = [] {
    const std::string path = orvtest::sourceDir() + "/tests/printing/fonts.conf";
    setenv("FONTCONFIG_FILE", path.c_str(), 1);
    return true;
  }();
  (void)pinned;
}

/// The bytes of an ORVString as a std::string.
inline std::string bytes(const ORVString& s) {
  return std::string(s.text(), static_cast<size_t>(s.length()));
}

/// A PDF held in memory, written once to a temporary file for the outside tools.
class PdfFile {
public:
  explicit PdfFile(const std::string& pdf) : m_path(m_dir.file("doc.pdf")) { orvtest::writeFile(m_path, pdf); }
  const std::string& path() const { return m_path; }

  /// pdftotext of one page (0 = all), with -layout when asked.
  std::string text(int page = 0, bool layout = false) const {
    std::vector<std::string> argv = {"pdftotext", "-enc", "UTF-8"};
    if(layout) argv.push_back("-layout");
    if(page > 0) {
      argv.insert(argv.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
    }
    argv.insert(argv.end(), {m_path, "-"});
    return orvtest::run(argv).out;
  }
  /// pdfinfo's output.
  std::string info() const { return orvtest::run({"pdfinfo", m_path}).out; }
  /// qpdf --check's exit status (0: no errors or warnings).
  int check() const { return orvtest::run({"qpdf", "--check", m_path}).status; }

private:
  orvtest::TempDir m_dir;
  std::string m_path;
};

/// Number of non-overlapping occurrences of `needle` in `hay`.
inline int occurrences(const std::string& hay, const std::string& needle) {
  int n = 0;
  for(size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + needle.size()))
    ++n;
  return n;
}

} // namespace prnfix
