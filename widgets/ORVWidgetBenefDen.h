#pragma once
/********************************************************************************
 *  Customer-name field of the invoice editor: an auto-complete name field with  *
 *  the partner names, optionally the customer type (B2B, B2G, B2C), and two     *
 *  lookup buttons; one read-only look in view mode, separate fields in edit.    *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVWidget.h"

#include <fx.h>

#include <functional>

class ORVAutoTextField;
class ORVComboBox;
class ORVFlatButton;
class ORVLabel;
class ORVTextField;
class ORVWidgetBenefDenPriv;

/// The handle of the customer-name field. It belongs to its window: FOX destroying the window
/// frees it, and the owner never deletes it.
class ORVWidgetBenefDen : public ORVWidget {
public:
  std::function<void(const ORVString&)> onName; // the name the user confirmed (Enter or a suggestion)
  std::function<void(const ORVString&)> onType; // the type the user picked
  std::function<void()> onLookupMF;             // "Caută beneficiar la Ministerul Finanțelor"
  std::function<void()> onLookupNomenclator;    // "Caută beneficiar în nomenclator"
  /// The start of the error text when the partner names cannot be loaded.
  ORVString namesErrorText = "Nu s-a putut încărca lista de beneficiari din nomeclator.\n";

  /// Builds the field in `parent`, with the type combo when `withType`; read-only at first.
  ORVWidgetBenefDen(FX::FXComposite *parent, bool withType);
  ORVWidgetBenefDen(const ORVWidgetBenefDen&) = delete;
  ORVWidgetBenefDen& operator=(const ORVWidgetBenefDen&) = delete;
  /// Empties the name (and selects the empty type) without notification.
  void clear();
  /// Sets the name without notification.
  void setName(const ORVString& name);
  /// With the type, selects it without notification; without, nothing.
  void setType(const ORVString& type);
  /// Edit look (separate fields, buttons, partner names offered) or the read-only look.
  void setEditable(bool editable);
  /// Gives the keyboard focus to the name field.
  void setFocus();
  /// The name.
  ORVString getName() const;
  /// The type text; empty without the type.
  ORVString getType() const;
  /// The inner text field of the name, for the owner's own key or focus handling.
  ORVTextField *textField() const;
  /// The window.
  ORVWidgetBenefDenPriv *window() const { return m_window; }

private:
  friend class ORVWidgetBenefDenPriv;
  ~ORVWidgetBenefDen(); // only the window deletes its handle
  ORVWidgetBenefDenPriv *m_window;
};

/// The window of ORVWidgetBenefDen: a frame holding the name field, the type and the buttons.
class ORVWidgetBenefDenPriv : public FX::FXHorizontalFrame {
  FXDECLARE(ORVWidgetBenefDenPriv)
protected:
  ORVWidgetBenefDenPriv() {}

private:
  ORVWidgetBenefDenPriv(const ORVWidgetBenefDenPriv&) = delete;
  ORVWidgetBenefDenPriv& operator=(const ORVWidgetBenefDenPriv&) = delete;

public:
  ORVWidgetBenefDen *owner = nullptr;           // the handle, owned
  bool withType = false;                        // the type label and combo exist
  ORVAutoTextField *nameField = nullptr;        // the name, suggesting partner names while editable
  ORVLabel *typeLabel = nullptr;                // "   Tip: ", with the type only
  ORVComboBox *typeCombo = nullptr;             // "", B2B, B2G, B2C, with the type only
  FX::FXHorizontalFrame *buttonFrame = nullptr; // the lookup buttons, shown while editable
  ORVFlatButton *lookupMF = nullptr;            // the Finance Ministry lookup
  ORVFlatButton *lookupNomenclator = nullptr;   // the partner nomenclature

  long onCmdName(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_NAME = FX::FXHorizontalFrame::ID_LAST, ID_LAST };

public:
  /// The window of `owner` in `parent`.
  ORVWidgetBenefDenPriv(FX::FXComposite *parent, ORVWidgetBenefDen *owner, bool withType);
  /// Switches between the edit and the read-only look.
  void setEditable(bool editable);
  /// Offers the partner names; a failure shows the error box and keeps the old suggestions.
  void loadNames();
  /// Destroys the handle's callbacks and frees it.
  virtual ~ORVWidgetBenefDenPriv();
};
