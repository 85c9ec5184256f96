#pragma once
/********************************************************************************
 *  The controls of the "Lista eFacturi transmise" dialog: a toolbar with the    *
 *  reload button, the list of transmitted invoices beside the details pane      *
 *  with its action button, and the count line below.                            *
 ********************************************************************************/

#include <fx.h>

#include <memory>

class ORVButton;
class ORVLabel;
class ORVList;
class ORVTextArea;
class ORVToolButton;
class ORVToolbar;

/// A plain record of the dialog's controls; the windows belong to their parent, the
/// action button's handle to this record.
class ORVEFacturaListPanel {
public:
  ORVToolbar *toolbar;                     // on top: reload, then the period combo
  ORVToolButton *reloadButton;             // "Reîncărcare listă eFactura"
  FX::FXSplitter *splitter;                // list on the left, details on the right (kept width)
  ORVList *list;                           // one row per transmitted invoice
  ORVTextArea *detailsText;                // the selected invoice's details, read-only
  FX::FXHorizontalFrame *actionRow;        // around the action button; hidden at first
  std::unique_ptr<ORVButton> actionButton; // saves the signed archive or shows the errors
  ORVLabel *countLabel;                    // below the splitter; empty at first

  /// Builds the controls, top to bottom, in `parent`.
  explicit ORVEFacturaListPanel(FX::FXComposite *parent);
  ORVEFacturaListPanel(const ORVEFacturaListPanel&) = delete;
  ORVEFacturaListPanel& operator=(const ORVEFacturaListPanel&) = delete;
  /// Frees the action button's handle (and with it its toolkit button).
  ~ORVEFacturaListPanel();
};
