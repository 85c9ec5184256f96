// The UNCL 4461 payment-means code list, held once for every user: the seed rows of
// `nom_instrumente_plata` are written from it and the e-invoice code lists read it, so the
// English and Romanian names can never differ between the two. English names follow
// UNCL 4461 (D16B) word for word; Romanian names use the comma-below letters ș and ț.
#include "models/ORVInstrumentePlata.h"

#include <algorithm>

namespace ubl {

// Each entry holds the integer code, the code text, the English name and the Romanian name. The
// codes run 1 to 68, then 70, 74 to 78 and 91 to 97, and ZZZ is stored under the integer 999.
const std::vector<PaymentMeansCode>& paymentMeansTable() {
  // A function-local static: built on first use, thread-safe, destroyed at exit.
  static const std::vector<PaymentMeansCode> table = {
      {1, "1", "Instrument not defined", "Instrument nedefinit"},
      {2, "2", "Automated clearing house credit", "Credit ACH"},
      {3, "3", "Automated clearing house debit", "Debit ACH"},
      {4, "4", "ACH demand debit reversal", "Debit ACH la vedere, stornare"},
      {5, "5", "ACH demand credit reversal", "Credit ACH la vedere, stornare"},
      {6, "6", "ACH demand credit", "Credit ACH la vedere"},
      {7, "7", "ACH demand debit", "Debit ACH la vedere"},
      {8, "8", "Hold", "Reținere"},
      {9, "9", "National or regional clearing", "Compensare națională sau regională"},
      {10, "10", "In cash", "În numerar"},
      {11, "11", "ACH savings credit reversal", "Credit ACH de economii, stornare"},
      {12, "12", "ACH savings debit reversal", "Debit ACH de economii, stornare"},
      {13, "13", "ACH savings credit", "Credit ACH de economii"},
      {14, "14", "ACH savings debit", "Debit ACH de economii"},
      {15, "15", "Bookentry credit", "Credit prin înregistrare contabilă"},
      {16, "16", "Bookentry debit", "Debit prin înregistrare contabilă"},
      {17, "17", "ACH demand cash concentration/disbursement (CCD) credit", "Credit ACH la vedere (CCD)"},
      {18, "18", "ACH demand cash concentration/disbursement (CCD) debit", "Debit ACH la vedere (CCD)"},
      {19, "19", "ACH demand corporate trade payment (CTP) credit", "Credit ACH la vedere (CTP)"},
      {20, "20", "Cheque", "Cec"},
      {21, "21", "Banker's draft", "Bilet la ordin"},
      {22, "22", "Certified banker's draft", "Bilet la ordin certificat"},
      {23, "23", "Bank cheque (issued by a banking or similar establishment)", "Cec bancar"},
      {24, "24", "Bill of exchange awaiting acceptance", "Scrisoare de schimb în așteptarea acceptării"},
      {25, "25", "Certified cheque", "Cec certificat"},
      {26, "26", "Local cheque", "Cec local"},
      {27, "27", "ACH demand corporate trade payment (CTP) debit", "Debit ACH la vedere (CTP)"},
      {28, "28", "ACH demand corporate trade exchange (CTX) credit", "Credit ACH la vedere (CTX)"},
      {29, "29", "ACH demand corporate trade exchange (CTX) debit", "Debit ACH la vedere (CTX)"},
      {30, "30", "Credit transfer", "Transfer de credit"},
      {31, "31", "Debit transfer", "Transfer de debit"},
      {32, "32", "ACH demand cash concentration/disbursement plus (CCD+) credit", "Credit ACH la vedere (CCD+)"},
      {33, "33", "ACH demand cash concentration/disbursement plus (CCD+) debit", "Debit ACH la vedere (CCD+)"},
      {34, "34", "ACH prearranged payment and deposit (PPD)", "Credit ACH plată și depunere prestabilite (PPD)"},
      {35, "35", "ACH savings cash concentration/disbursement (CCD) credit", "Credit ACH de economii (CCD)"},
      {36, "36", "ACH savings cash concentration/disbursement (CCD) debit", "Debit ACH de economii (CCD)"},
      {37, "37", "ACH savings corporate trade payment (CTP) credit", "Credit ACH de economii (CTP)"},
      {38, "38", "ACH savings corporate trade payment (CTP) debit", "Debit ACH de economii (CTP)"},
      {39, "39", "ACH savings corporate trade exchange (CTX) credit", "Credit ACH de economii (CTX)"},
      {40, "40", "ACH savings corporate trade exchange (CTX) debit", "Debit ACH de economii (CTX)"},
      {41, "41", "ACH savings cash concentration/disbursement plus (CCD+) credit", "Credit ACH de economii (CCD+)"},
      {42, "42", "Payment to bank account", "Plata în cont bancar"},
      {43, "43", "ACH savings cash concentration/disbursement plus (CCD+) debit", "Debit ACH de economii (CCD+)"},
      {44, "44", "Accepted bill of exchange", "Scrisoare de schimb acceptată"},
      {45, "45", "Referenced home-banking credit transfer", "Transfer de credit home-banking cu referință"},
      {46, "46", "Interbank debit transfer", "Transfer de debit interbancar"},
      {47, "47", "Home-banking debit transfer", "Transfer de debit home-banking"},
      {48, "48", "Bank card", "Card bancar"},
      {49, "49", "Direct debit", "Debitare directă"},
      {50, "50", "Payment by postgiro", "Plată prin giro poștal"},
      {51, "51", "FR, norme 6 97-Telereglement CFONB (French Organisation for Banking Standards) - Option A",
       "FR, norma 6 97 - Telereglement CFONB (Organizația franceză pentru standarde bancare) - Opțiunea A"},
      {52, "52", "Urgent commercial payment", "Plată comercială urgentă"},
      {53, "53", "Urgent Treasury Payment", "Plată urgentă de trezorerie"},
      {54, "54", "Credit card", "Card de credit"},
      {55, "55", "Debit card", "Card de debit"},
      {56, "56", "Bankgiro", "Giro bancar"},
      {57, "57", "Standing agreement", "Acord permanent"},
      {58, "58", "SEPA credit transfer", "Transfer de credit SEPA"},
      {59, "59", "SEPA direct debit", "Debitare directă SEPA"},
      {60, "60", "Promissory note", "Bilet la ordin"},
      {61, "61", "Promissory note signed by the debtor", "Bilet la ordin semnat de debitor"},
      {62, "62", "Promissory note signed by the debtor and endorsed by a bank",
       "Bilet la ordin semnat de debitor și girat de o bancă"},
      {63, "63", "Promissory note signed by the debtor and endorsed by a third party",
       "Bilet la ordin semnat de debitor și girat de un terț"},
      {64, "64", "Promissory note signed by a bank", "Bilet la ordin semnat de o bancă"},
      {65, "65", "Promissory note signed by a bank and endorsed by another bank",
       "Bilet la ordin semnat de o bancă și girat de altă bancă"},
      {66, "66", "Promissory note signed by a third party", "Bilet la ordin semnat de un terț"},
      {67, "67", "Promissory note signed by a third party and endorsed by a bank",
       "Bilet la ordin semnat de un terț și girat de o bancă"},
      {68, "68", "Online payment service", "Serviciul de plată online"},
      {70, "70", "Bill drawn by the creditor on the debtor",
       "Scrisoare de schimb trasă de creditor asupra debitorului"},
      {74, "74", "Bill drawn by the creditor on a bank", "Scrisoare de schimb trasă de creditor asupra unei bănci"},
      {75, "75", "Bill drawn by the creditor, endorsed by another bank",
       "Scrisoare de schimb trasă de creditor, girată de altă bancă"},
      {76, "76", "Bill drawn by the creditor on a bank and endorsed by a third party",
       "Scrisoare de schimb trasă de creditor asupra unei bănci și girată de un terț"},
      {77, "77", "Bill drawn by the creditor on a third party",
       "Scrisoare de schimb trasă de creditor asupra unui terț"},
      {78, "78", "Bill drawn by creditor on third party, accepted and endorsed by bank",
       "Scrisoare de schimb trasă de creditor asupra unui terț, acceptată și girată de bancă"},
      {91, "91", "Not transferable banker's draft", "Bilet la ordin netransferabil"},
      {92, "92", "Not transferable local cheque", "Cec local netransferabil"},
      {93, "93", "Reference giro", "Giro cu referință"},
      {94, "94", "Urgent giro", "Giro urgent"},
      {95, "95", "Free format giro", "Giro în format liber"},
      {96, "96", "Requested method for payment was not used", "Metoda de plată solicitată nu a fost folosită"},
      {97, "97", "Clearing between partners", "Compensarea între parteneri"},
      {999, "ZZZ", "Mutually defined", "Definit de comun acord"},
  };
  // The table is returned by reference, so the lookups below walk it without copying.
  return table;
}

// This returns a full copy of the table, which the caller may change without touching the shared
// one.
std::vector<PaymentMeansCode> paymentMeansCodes() {
  return paymentMeansTable();
}

// The result keeps the table's order, not the order of codeTexts: {"ZZZ", "10"} gives code 10
// first, then ZZZ. A text listed twice yields its entry once, and texts not in the table, such as
// "69", are dropped.
std::vector<PaymentMeansCode> filterPaymentMeans(const std::vector<std::string>& codeTexts) {
  std::vector<PaymentMeansCode> found;
  for(const PaymentMeansCode& entry : paymentMeansTable()) {
    // This does a linear find for each table entry, so the cost grows with the table size times
    // the number of texts.
    if(std::find(codeTexts.begin(), codeTexts.end(), entry.codeText) != codeTexts.end()) found.push_back(entry);
  }
  return found;
}

namespace {

// Both lookups share this template; `shown` is used only in the unknown-code text.
template<typename Match>
std::string nameOrUnknown(const std::string& language, const std::string& shown, Match matches) {
  // Only the exact text "ro" selects Romanian; "RO", "ro-RO" and "" all give English.
  const bool ro = language == "ro";
  for(const PaymentMeansCode& entry : paymentMeansTable()) {
    // The first matching entry wins. The integer codes are all distinct, and so are the code
    // texts, so at most one entry can match.
    if(matches(entry)) return ro ? entry.nameRo : entry.nameEn;
  }
  // For language "en" and code text "69" this gives "Unknown code (69)"; for "ro" it gives "Cod
  // necunoscut (69)".
  return (ro ? "Cod necunoscut (" : "Unknown code (") + shown + ")";
}

} // namespace

std::string paymentMeansName(const std::string& language, const std::string& codeText) {
  // The text must match exactly: "ZZZ" finds the last entry, while "999", "01" and " 1" are
  // unknown.
  return nameOrUnknown(language, codeText, [&](const PaymentMeansCode& e) { return e.codeText == codeText; });
}

std::string paymentMeansName(const std::string& language, int code) {
  // This matches the integer: 999 returns the name of the ZZZ entry, and 1 finds the same entry as
  // the text "1". An absent code such as 0 shows as "Unknown code (0)".
  return nameOrUnknown(language, std::to_string(code), [&](const PaymentMeansCode& e) { return e.code == code; });
}

} // namespace ubl
