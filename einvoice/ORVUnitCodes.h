#pragma once
// The UN/ECE unit code list of e-invoice lines (Recommendations 20 and 21).

#include <string>

namespace ubl {

/// True when the text, upper-cased (ASCII letters only), is a code of the list.
bool isUnitCode(const std::string& text);
/// Number of codes in the built-in list.
int unitCodeCount();

} // namespace ubl
