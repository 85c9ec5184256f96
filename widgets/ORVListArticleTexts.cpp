// VAT-rate texts of an article list. It lives with the widgets rather than with the text
// helpers of core/ because it reads a list control and builds document lines, both of
// which sit above core/.
#include "widgets/ORVListArticleTexts.h"

#include "models/ORVModelProdus.h"
#include "widgets/ORVListIface.h"

std::vector<ORVString> listArticleTexts(ORVListIfaceImp& list) {
  std::vector<ORVString> rates;
  const int nRows = list.count();
  for(int i = 0; i < nRows; ++i) {
    const ORVModelProdus line = ORVModelProdus::fromFields(list.item(i).columns, false);
    if(line.cota_tva.length() > 0) rates.push_back(line.cota_tva);
  }
  return rates;
}
