#pragma once
// The UNCL 4461 payment-means code list with English and Romanian names: one table that
// the stored code list (`nom_instrumente_plata`) and the e-invoice code lists share.

#include <string>
#include <vector>

namespace ubl {

/// One payment-means code of UNCL 4461.
struct PaymentMeansCode {
  int code;             // numeric value of the code; 999 for "ZZZ"
  std::string codeText; // the code as UBL writes it ("1" ... "97", "ZZZ")
  std::string nameEn;   // the code's name in UNCL 4461
  std::string nameRo;   // its Romanian name
};

/// The 82 codes in list order (1 to 68, 70, 74 to 78, 91 to 97, ZZZ); built once, shared read-only.
const std::vector<PaymentMeansCode>& paymentMeansTable();
/// A copy of the list.
std::vector<PaymentMeansCode> paymentMeansCodes();
/// The entries whose code text is one of the given texts, in list order, each once; unknown texts are skipped.
std::vector<PaymentMeansCode> filterPaymentMeans(const std::vector<std::string>& codeTexts);
/// The Romanian name when the language is exactly "ro", else the English one; "Cod necunoscut (…)" or
/// "Unknown code (…)" for a code text not in the list.
std::string paymentMeansName(const std::string& language, const std::string& codeText);
/// The same for a numeric code (999 for "ZZZ").
std::string paymentMeansName(const std::string& language, int code);

} // namespace ubl
