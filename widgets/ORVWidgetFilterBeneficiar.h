#pragma once
/********************************************************************************
 *  Customer-name filter of the document lists: an auto-complete field offering  *
 *  the customer names already used in the list's table, reporting the name the  *
 *  user confirms.                                                               *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVWidget.h"

#include <fx.h>

#include <functional>

/// The filter handle; it and its field window delete each other, whichever goes first.
class ORVWidgetFilterBeneficiar : public ORVWidget {
public:
  /// The field window: an auto-complete field that is its own target.
  class Priv : public ORVAutoTextField {
    FXDECLARE(Priv)
  protected:
    Priv() {}

  private:
    Priv(const Priv&) = delete;
    Priv& operator=(const Priv&) = delete;

  public:
    bool destroying = false;                    // FOX is destroying the window
    bool stale = true;                          // the suggestions need a reload
    ORVWidgetFilterBeneficiar *owner = nullptr; // the handle, or null once it is gone
    ORVString tableName;                        // facturi, avize, chitante or proforme

    long onCmdName(FX::FXObject *, FX::FXSelector, void *);

  public:
    enum { ID_NAME = ORVAutoTextField::ID_LAST, ID_LAST };

  public:
    /// The field of `owner` in `parent`, suggesting the names of `table`.
    Priv(ORVWidgetFilterBeneficiar *owner, FX::FXComposite *parent, const ORVString& table);
    /// Destroys the handle's callback and frees the handle.
    virtual ~Priv();
  };

  std::function<void(const ORVString&)> onChange; // the name the user confirmed (Enter or a suggestion)

  /// A filter in `parent` suggesting the customer names of `tableName`.
  ORVWidgetFilterBeneficiar(FX::FXComposite *parent, const ORVString& tableName);
  ORVWidgetFilterBeneficiar(const ORVWidgetFilterBeneficiar&) = delete;
  ORVWidgetFilterBeneficiar& operator=(const ORVWidgetFilterBeneficiar&) = delete;
  /// Deletes the window unless FOX is already destroying it.
  ~ORVWidgetFilterBeneficiar();
  /// Marks the suggestions stale; the owner calls it after saving a document.
  void invalidate();
  /// Whether the suggestions need a reload.
  bool isStale() const;
  /// Reloads the suggestions from the table; a failure keeps the old ones and the stale mark.
  void reload();
  /// Empties the text without notification.
  void clear();
  /// The text.
  ORVString getText() const;
  /// The field window, null once FOX destroyed it.
  Priv *window() const { return m_window; }

private:
  Priv *m_window;
};
