#pragma once
// The company lookup on the Finance Ministry's company-information site: a form guarded by a
// captcha image, whose answer page shows the company's data. The fallback of the company
// lookup dialog and of the VAT check when the tax authority's service fails.

#include "core/ORVString.h"

namespace FX {
class FXWindow;
}

/// One lookup on the Finance Ministry's site, synchronous, with its own error boxes.
class ORVQueryMF {
public:
  /// The seven texts read from the site, all empty until a lookup fills them.
  struct Result {
    ORVString name;            // "Denumire platitor"
    ORVString address;         // the address without its locality part
    ORVString locality;        // the locality, or "București"
    ORVString county;          // the county's name, "Sector n" in Bucharest, or empty
    ORVString country;         // "România"
    ORVString tradeRegisterNo; // without blanks and "-/-/-"
    ORVString vatText;         // a 10-character date for a payer, "NU" for a non-payer
  };

  /// Keys of the site's settings in the section "Servicii". None has a default: the site,
  /// its paths and its form belong to the Ministry and may change at any time.
  static constexpr const char *kAddress = "mf_adresa";       // https://host, no path
  static constexpr const char *kFormPath = "mf_formular";    // form page, under /apps
  static constexpr const char *kImageName = "mf_captcha";    // captcha image, under /apps/
  static constexpr const char *kHandlerPath = "mf_cerere";   // form handler, under /apps
  static constexpr const char *kFixedField1 = "mf_camp1";    // first fixed field's name
  static constexpr const char *kFixedValue1 = "mf_valoare1"; // and its value
  static constexpr const char *kCifField = "mf_camp_cif";    // the fiscal code's field
  static constexpr const char *kCodeField = "mf_camp_cod";   // the captcha code's field
  static constexpr const char *kFixedField2 = "mf_camp2";    // second fixed field's name
  static constexpr const char *kFixedValue2 = "mf_valoare2"; // and its value
  static constexpr const char *kUserAgent = "mf_user_agent"; // User-Agent of the requests
  /// The page that did not match, written under the cache folder.
  static constexpr const char *kDebugFileName = "ORVQueryMF_lookup.txt";
  /// At most this many bytes of such a page are kept.
  static constexpr int kMaxDebugBytes = 1 << 20;

  /// Looks `cif` up; fills `result` and returns true, also when nothing was found (captcha
  /// cancelled, wrong code, unknown company: `result` stays empty). False after a failure
  /// (settings unset, unexpected page, network) that it has shown in an error box. `owner`
  /// is not used: the boxes belong to the main window.
  static bool lookup(FX::FXWindow *owner, const ORVString& cif, Result& result);
  /// The value shown for `label` in a page: the text of the first <div> after it, white
  /// space collapsed; empty when not found.
  static ORVString extractField(const ORVString& page, const ORVString& label);
  /// Where a page that did not match is kept: the cache folder's kDebugFileName.
  static ORVString debugFilePath();
  /// Splits the site's address and county into the result's address, locality and county
  /// (the last " - " separates the locality; Bucharest keeps its sector as the county).
  static void placeAddress(const ORVString& address, const ORVString& county, Result& result);
};
