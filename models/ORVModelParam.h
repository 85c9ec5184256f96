#pragma once
// The parameter models of the four document kinds: the generated parameter tables with
// their hooks unchanged, so that their save() is exactly the generated one and their
// createTable() that of the generated class (table and index).

#include "models/ORVModelParamAvizBase.h"
#include "models/ORVModelParamChitantaBase.h"
#include "models/ORVModelParamFacturaBase.h"
#include "models/ORVModelParamProformaBase.h"

/// Row 1 of param_avize: delivery-note series, next number and defaults.
class ORVModelParamAviz : public ORVModelParamAvizBase {};
/// Row 1 of param_chitante: receipt series, next number and defaults.
class ORVModelParamChitanta : public ORVModelParamChitantaBase {};
/// Row 1 of param_facturi: invoice series, next number, defaults and editor switches.
class ORVModelParamFactura : public ORVModelParamFacturaBase {};
/// Row 1 of param_proforme: proforma series, next number and defaults.
class ORVModelParamProforma : public ORVModelParamProformaBase {};
