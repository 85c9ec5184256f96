#pragma once
/********************************************************************************
 *  Exchange-rate panel of the sidebar: the newest rates of the chosen           *
 *  currencies, the rate history window and the download on request. It owns    *
 *  the process's one exchange-rate store.                                       *
 ********************************************************************************/

#include "core/ORVString.h"
#include "models/ORVBufCursValutar.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

#include <map>
#include <memory>
class ORVLabel;

/// The exchange-rate panel.
class ORVWidgetCursValutar : public FX::FXVerticalFrame {
  FXDECLARE(ORVWidgetCursValutar)
public:
  /// One currency line of the panel.
  struct Line {
    ORVLabel *multiplier = nullptr;
    ORVLabel *code = nullptr;
    ORVLabel *equals = nullptr;
    FX::FXTextField *rate = nullptr;
  };

  ORVLabel *dateLabel = nullptr;      // date of the newest rates, DD-MM-YYYY
  std::map<FX::FXString, Line> lines; // by currency code
  bool syncing = false;               // a download the user asked for is running

protected:
  ORVIcon::Ptr m_syncIcon;                    // owned
  ORVIcon::Ptr m_historyIcon;                 // owned
  std::unique_ptr<FX::FXFont> m_titleFont;    // owned
  FX::FXMatrix *m_matrix = nullptr;           // the currency lines
  std::unique_ptr<ORVBufCursValutar> m_store; // the one store of the process
  ORVWidgetCursValutar() {}

private:
  ORVWidgetCursValutar(const ORVWidgetCursValutar&) = delete;
  ORVWidgetCursValutar& operator=(const ORVWidgetCursValutar&) = delete;

public:
  long onUpdHistory(FX::FXObject *, FX::FXSelector, void *);
  long onCmdHistory(FX::FXObject *, FX::FXSelector, void *);
  long onUpdSync(FX::FXObject *, FX::FXSelector, void *);
  long onCmdSync(FX::FXObject *, FX::FXSelector, void *);
  long onRatesLoaded(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_HISTORY = FX::FXVerticalFrame::ID_LAST, ID_SYNC, ID_RATES, ID_LAST };

public:
  /// Builds the panel, creates the store (g_rateStore) and loads the stored rates.
  explicit ORVWidgetCursValutar(FX::FXComposite *parent);
  /// Creates the icons and the font with the panel.
  void create() override;
  /// Adds the lines of the `monede` setting, then loads and shows the stored rates.
  void loadCurrencies();
  /// Adds the line of one currency.
  void addCurrency(const ORVString& code);
  /// Shows the newest date held and its rates; nothing changes with an empty store.
  void refresh();
  /// The store.
  ORVBufCursValutar *store() const { return m_store.get(); }
  /// Deletes the store (g_rateStore becomes null), the icons and the font.
  virtual ~ORVWidgetCursValutar();
};
