#pragma once
/********************************************************************************
 *  Date interval: the period filter of the document lists. Two date fields,     *
 *  each switched on or off by a check box, and six shortcut buttons.            *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVDateShortcuts.h"

#include <fx.h>

#include <ctime>
#include <functional>
#include <memory>
#include <vector>

class ORVButton;
class ORVCheckBox;
class ORVDateField;

/// A period of two "%04d-%02d-%02d" bounds, an empty bound meaning "no limit". A handle:
/// it and its window own each other, so deleting either takes the other along.
class ORVDateInterval {
public:
  /// The window of the interval; deletes its handle when it is destroyed first.
  class Priv : public FX::FXVerticalFrame {
  public:
    ORVDateInterval *owner = nullptr;                // the handle, or null
    ORVCheckBox *fromCheck = nullptr;                // "De la data", owned by its window
    ORVCheckBox *toCheck = nullptr;                  // "Până la data", owned by its window
    std::vector<std::unique_ptr<ORVButton>> buttons; // the shortcut buttons, in their order
    bool destroying = false;                         // the destructor has started

    /// The frame of `handle` in `parent`, padding and spacing 4.
    Priv(ORVDateInterval *handle, FX::FXComposite *parent);
    Priv(const Priv&) = delete;
    Priv& operator=(const Priv&) = delete;
    /// Deletes the handle unless the handle is what deletes the window.
    ~Priv() override;
  };

  using Callback = std::function<void(const ORVString& from, const ORVString& to)>;

  ORVDateField *from = nullptr;        // start of the period, owned by the window tree
  ORVDateField *to = nullptr;          // end of the period, owned by the window tree
  Callback onChange;                   // both bounds, after every change by the user
  std::function<time_t()> systemClock; // seconds since 1970 that the shortcuts read; tests pin it

  /// Builds the window in `parent`: both sides on, both dates today (system clock).
  ORVDateInterval(FX::FXComposite *parent, Callback onChange);
  ORVDateInterval(const ORVDateInterval&) = delete;
  ORVDateInterval& operator=(const ORVDateInterval&) = delete;
  /// Deletes the window unless it is the window that is being destroyed.
  ~ORVDateInterval();

  /// The start date when "De la data" is ticked, else the empty text.
  ORVString dateFrom() const;
  /// The end date when "Până la data" is ticked, else the empty text.
  ORVString dateTo() const;
  /// Switches both sides off (the fields keep their dates); no callback.
  void reset();

  /// The window.
  Priv *window() const { return priv; }
  /// The check box of the start ("De la data").
  ORVCheckBox *fromCheckBox() const { return priv->fromCheck; }
  /// The check box of the end ("Până la data").
  ORVCheckBox *toCheckBox() const { return priv->toCheck; }
  /// The toolkit button of a shortcut.
  FX::FXButton *shortcutButton(ORVDateShortcuts::Shortcut shortcut) const;

private:
  Priv *priv;

  void createDateFields();
  void createShortcuts();
  void pressShortcut(ORVDateShortcuts::Shortcut shortcut);
  void applyShortcut();
  void notify();
};
