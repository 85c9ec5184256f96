#pragma once
// Marker base of the handle-style controls that live as plain objects beside their FOX window.

/// A base without data or behaviour; it only marks a handle control.
class ORVWidget {
public:
  /// Does nothing.
  ORVWidget() = default;
  /// Does nothing.
  ~ORVWidget() = default;
};
