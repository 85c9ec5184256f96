#pragma once
// The cached e-Factura messages: the generated table class with its hooks unchanged; the
// e-Factura view fills and repairs the cache through it.

#include "models/ORVModelCacheMesajeEFacturaBase.h"

/// One cached e-Factura message.
class ORVModelCacheMesajeEFactura : public ORVModelCacheMesajeEFacturaBase {};
