#pragma once
// The libraries inside the program, as the about box lists them.

#include "core/ORVString.h"

#include <vector>

/// One library of the about box's list "Tehnologii încorporate:".
struct ORVTechnology {
  ORVString name;
  ORVString version; // read from the linked library at run time
  ORVString licence; // the library's own notice
  ORVString url;
};

/// The linked libraries in the about box's order, with the versions and, where a library
/// reports it, the notices that the libraries themselves report at run time.
std::vector<ORVTechnology> linkedTechnologies();

/// The notice as the about box shows it: every "(c)", then every "(C)", becomes "©".
ORVString displayedLicence(const ORVString& licence);
