#pragma once
/********************************************************************************
 *  The dialog "Lista eFacturi transmise": the invoices uploaded in the last N   *
 *  days with the authority's verdict, recorded on each invoice; the details of  *
 *  the selected one, its signed archive saved or its errors shown.              *
 ********************************************************************************/

#include "core/ORVString.h"
#include "efactura/ORVEFactura.h"
#include "widgets/ORVProgressDialog.h"
#include "widgets/ORVDialogBox.h"
#include "widgets/ORVIcon.h"
#include "widgets/ORVListIface.h"

#include <fx.h>

#include <cstdint>
#include <memory>
#include <vector>

class ORVComboBox;
class ORVEFacturaListPanel;
class ORVException_old;
struct ORVEFacturaMessage;

/// Builds, loads and runs the dialog; afterwards `validated` and `rejected` hold the upload
/// indexes it found validated and rejected, appended once per list load.
void showEFacturaList(std::vector<int64_t>& validated, std::vector<int64_t>& rejected);

/// The list of transmitted e-invoices; lives for one modal run. Declares no FOX class of its
/// own, so its size is the one shared by every resizable dialog.
class ORVDlgListEFactura : public ORVDialogBox {
public:
  /// Settings section of the period, the split, the column widths and the save folder.
  static constexpr const char *kSection = "ORVDlgListEFactura";

  std::vector<int64_t>& validated;             // the caller's: indexes the authority validated
  std::vector<int64_t>& rejected;              // the caller's: indexes the authority rejected
  int days = 30;                               // the period in days, 1 to 60
  std::unique_ptr<ORVEFacturaListPanel> panel; // the controls
  ORVComboBox *daysCombo = nullptr;            // "Număr zile:" in the panel's toolbar
  ORVString savePath;                          // folder last used for a signed archive
  ORVIcon::Ptr validatedIcon;                  // row icons of the three states, owned
  ORVIcon::Ptr rejectedIcon;                   //
  ORVIcon::Ptr pendingIcon;                    //

  /// Builds the dialog over the main window and its controls.
  ORVDlgListEFactura(std::vector<int64_t>& validated, std::vector<int64_t>& rejected);
  ORVDlgListEFactura(const ORVDlgListEFactura&) = delete;
  ORVDlgListEFactura& operator=(const ORVDlgListEFactura&) = delete;
  /// Frees the panel record before the toolkit frees the windows.
  ~ORVDlgListEFactura() override;

  /// Lists the period again (first reading it from the settings when asked), records the
  /// verdicts on the invoices; false when the load failed, which was then shown.
  bool reload(bool readSettings);
  /// Shows the row's details and sets up the action button for its state.
  void displayInfo(ORVListIface::Item& row);
  /// The archive of the message; on failure shows why and returns the empty text.
  ORVString downloadSigned(FX::FXWindow *owner, const ORVString& downloadId);
  /// Downloads the row's signed archive and saves it where the user chooses.
  void saveSigned(const ORVListIface::Item& row);
  /// Downloads the row's error archive and shows its errors.
  void showErrors(const ORVListIface::Item& row);

  /// The list row of a message: icon by state, five columns, then the details text, the
  /// archive file name, the download id, the type and the upload index.
  ORVListIface::Item rowOf(const ORVEFacturaMessage& message) const;
  /// The details text of a message, as the details pane shows it.
  static ORVString detailsOf(const ORVEFacturaMessage& message);
  /// The proposed file name of a message's signed archive.
  static ORVString archiveNameOf(const ORVEFacturaMessage& message);
  /// Shows what a failed list load means to the user, over `owner`.
  static void showLoadFailure(FX::FXWindow *owner, const ORVException_old& e);

protected:
  /// Reads the split, the column widths and the save folder.
  void beforeExecute() override;
  /// Stores the period, the split, the column widths and the save folder.
  void afterExecute() override;

private:
  FX::FXWindow *errorOwner(); // the main window until the dialog shows, then the dialog
  /// The list's page callback: "pagina n din N" with "Renunţă" once a list has pages.
  ORVEFactura::PageCallback pageProgress();

  std::unique_ptr<ORVProgressDialog> m_progress; // while a list of several pages loads
};
