#pragma once
// The document list views that the main window shows, made by their key.

#include "core/ORVString.h"

#include <fx.h>

class ORVViewBase;

/// The keys of the main window's views, in the order of the sidebar's documents section.
inline constexpr const char *ORV_VIEW_EFACTURA = "efacturi";
inline constexpr const char *ORV_VIEW_FACTURI = "facturi";
inline constexpr const char *ORV_VIEW_CHITANTE = "chitante";
inline constexpr const char *ORV_VIEW_AVIZE = "avize";
inline constexpr const char *ORV_VIEW_PROFORME = "proforme";
inline constexpr const char *ORV_VIEW_EXPEDITII = "expeditii";
inline constexpr const char *ORV_VIEW_PVC = "pvc";
inline constexpr const char *ORV_VIEW_PVI = "pvi";
inline constexpr const char *ORV_VIEW_COMENZI = "comenzi";

/// Builds the view of `key` in `parent` (not yet created); null for an unknown key.
ORVViewBase *createView(const ORVString& key, FX::FXComposite *parent);
