#pragma once
// The day's courier shipments: the waybills of the dispatch list of the day picked in the
// calendar, and the labels of the current one printed on the label printer. No editing.

#include "core/ORVString.h"
#include "widgets/ORVStringIface.h"
#include "widgets/ORVView.h"

/// Shipments ("expeditii").
class ORVViewExpeditii : public ORVView {
  FXDECLARE(ORVViewExpeditii)
protected:
  ORVViewExpeditii() {}

private:
  ORVViewExpeditii(const ORVViewExpeditii&) = delete;
  ORVViewExpeditii& operator=(const ORVViewExpeditii&) = delete;

public:
  ORVStringIface date;         // the calendar's day, YYYY-MM-DD
  ORVStringIface number;       // "Nr." of the AWB row
  ORVStringIface documentDate; // "Data" of the AWB row
  ORVStringIface recipient;    // "Destinatar"

  explicit ORVViewExpeditii(FX::FXComposite *parent);

  /// Creates the one view of the process in `content` on first use and loads the
  /// calendar's day; then shows it in place of its siblings.
  static ORVViewExpeditii *open(FX::FXComposite *content);
  /// Replaces the rows by the waybills of `isoDate`, in byte order of their numbers; a
  /// transport failure is shown and leaves the list empty.
  void loadAwbList(const ORVString& isoDate);
  /// Prints the labels of the current row's waybill; nothing without a current row.
  void printAwb();

  const char *kind() const override { return "expeditii"; }
  /// Loads the calendar's day: the main window's show path refreshes a view it opens.
  long reload(FX::FXObject *sender, FX::FXSelector sel, void *ptr) override;
  /// Forgets the process's view when it is this one.
  ~ORVViewExpeditii() override;
};
