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

} // namespace ubl
