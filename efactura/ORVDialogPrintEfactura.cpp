// The dialog checks nothing: a stored queue that CUPS no longer lists stays as the box's
// text and the print reports it, which tells the user more than a silently changed choice.

#include "efactura/ORVDialogPrintEfactura.h"

#include "core/platform/ORVPlatform.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolbarIcons.h"

namespace {

/// A label in the grid.
void label(FX::FXComposite *grid, const char *zText) {
  // The label is right-justified and fills its cell, so every label ends against the field beside
  // it.
  new FX::FXLabel(grid, zText, nullptr,
                  FX::FXuint(FX::LABEL_NORMAL) | FX::LAYOUT_CENTER_Y | FX::JUSTIFY_RIGHT | FX::LAYOUT_FILL_X);
}

/// A read-only field of `columns` characters; 0 fills the row.
ORVTextField *field(FX::FXComposite *parent, int columns) {
  // A width of 0 fills the grid column and row, using 40 characters only as the field's base
  // width.
  FX::FXuint opts = FX::TEXTFIELD_NORMAL;
  if(columns == 0) opts |= FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_COLUMN;
  auto *f = new ORVTextField(parent, columns == 0 ? 40 : columns, nullptr, 0, opts);
  f->setReadOnly(true);
  return f;
}

} // namespace

ORVDialogPrintEfacturaBase::ORVDialogPrintEfacturaBase(FX::FXWindow *owner, const ORVString& title,
                                                       const unsigned char *pngIcon, FX::FXuint opts)
    : ORVDialogBox(owner, title, pngIcon, opts) {
  auto *top = new FX::FXVerticalFrame(contentFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4);
  printer = new ORVComboBox(top, 20, nullptr, 0, FX::FXuint(FX::COMBOBOX_STATIC) | FX::FRAME_SUNKEN | FX::FRAME_THICK);
  // The checkbox is owned by m_twoCopies, and twoCopies is a plain alias for it. beforeExecute
  // later overrides the checked state set here.
  m_twoCopies = std::make_unique<ORVCheckBox>(top, "Tipăreşte în două exemplare");
  twoCopies = m_twoCopies.get();
  twoCopies->setChecked(TRUE);

  // The grid has two columns, so each row is a label followed by one widget. The invoice row nests
  // number, "Data:" and date in one frame to stay two cells wide.
  auto *grid = new FX::FXMatrix(contentFrame, 2, FX::FXuint(FX::MATRIX_BY_COLUMNS) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0,
                                0, 8, 0, 4, 4);
  label(grid, "Den. prestator:");
  issuerName = field(grid, 0);
  label(grid, "Den. beneficiar:");
  buyerName = field(grid, 0);
  label(grid, "Index eFactură:");
  uploadIndex = field(grid, 20);
  label(grid, "Număr factură:");
  auto *numberRow = new FX::FXHorizontalFrame(grid, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
  invoiceNumber = field(numberRow, 20);
  new FX::FXLabel(numberRow, "Data:", nullptr, FX::FXuint(FX::LABEL_NORMAL) | FX::LAYOUT_CENTER_Y);
  invoiceDate = field(numberRow, 10);
  label(grid, "Valoare factură:");
  invoiceValue = field(grid, 20);

  auto *buttons = new FX::FXHorizontalFrame(contentFrame, FX::FXuint(FX::LAYOUT_FILL_X) | FX::PACK_UNIFORM_WIDTH, 0, 0,
                                            0, 0, 0, 0, 8, 0, 8, 0);
  // The empty frame takes the spare width, pushing the two buttons to the right.
  new FX::FXFrame(buttons, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  // As the default and initial button, Print is the one that Enter triggers.
  printButton = std::make_unique<ORVButton>(buttons, "Print", g_iconPrint, FX::BUTTON_DEFAULT | FX::BUTTON_INITIAL);
  printButton->onClick = [this] { accept(); };
  cancelButton = std::make_unique<ORVButton>(buttons, "Renunță", g_iconCancel);
  cancelButton->onClick = [this] { cancel(); };
}

ORVDialogPrintEfacturaBase::~ORVDialogPrintEfacturaBase() = default;

ORVDialogPrintEfactura::ORVDialogPrintEfactura()
    : ORVDialogPrintEfacturaBase(nullptr, "Print", g_iconPrint, FX::DECOR_TITLE | FX::DECOR_BORDER | FX::DECOR_CLOSE) {
  for(const ORVString& name : ORVPlatform::printers())
    printer->appendItem(name);
  // The list is sized to the number of printers found, so every queue is visible without
  // scrolling.
  printer->setNumVisible(printer->getNumItems());
}

void ORVDialogPrintEfactura::beforeExecute() {
  FX::FXRegistry& reg = getApp()->reg();
  printer->setText(reg.readStringEntry(kSection, "printer", ""), false);
  // Two copies is off unless the registry says otherwise, overriding the constructor's checked
  // state.
  twoCopies->setChecked(reg.readBoolEntry(kSection, "doua_exemplare", false));
}

void ORVDialogPrintEfactura::afterExecute() {
  FX::FXRegistry& reg = getApp()->reg();
  // The combo's text is written back as it stands, including a queue that is no longer listed.
  reg.writeStringEntry(kSection, "printer", printer->getText().text());
  reg.writeBoolEntry(kSection, "doua_exemplare", twoCopies->isChecked() ? true : false);
}
