#pragma once
// The VAT-rate texts of the lines already in a document's article list.

#include "core/ORVString.h"

#include <vector>

class ORVListIfaceImp;

/// For every row of the article list, in order, the line rebuilt from the row's column
/// texts (no leading row number) and its VAT-rate text (`cota_tva`) when not empty;
/// duplicates are kept. The line dialog offers these rates first.
std::vector<ORVString> listArticleTexts(ORVListIfaceImp& list);
