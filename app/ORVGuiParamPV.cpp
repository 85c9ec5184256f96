// Warranty-report parameters. The counters and the settings are saved in one transaction,
// so a failure leaves all of them as they were. The lowest free number is searched in the
// series of the newest report of the counter's year (the counter row keeps no series of
// its own once a report was numbered), not in an empty series that no report uses.
#include "app/ORVGuiParamPV.h"

#include "app/ORVGuiParamDocument.h"
#include "app/ORVParametriDocument.h"
#include "core/ORVException_old.h"
#include "models/ORVModelSecventa.h"
#include "models/ORVModelSetare.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVSpinner.h"
#include "widgets/ORVTextField.h"

namespace {

constexpr FX::FXuint kDecor = FX::FXuint(FX::DECOR_TITLE) | FX::DECOR_BORDER | FX::DECOR_CLOSE;

// A row of controls in the field cell of a matrix.
FX::FXHorizontalFrame *cellRow(FX::FXComposite *matrix) {
  return new FX::FXHorizontalFrame(matrix, FX::FXuint(FX::LAYOUT_FILL_X) | FX::LAYOUT_FILL_COLUMN, 0, 0, 0, 0, 0, 0, 0,
                                   0);
}

// A label and a 30-column text field of the representative's matrix.
ORVTextField *fieldRow(FX::FXComposite *matrix, const char *label) {
  new FX::FXLabel(matrix, label, nullptr, FX::LAYOUT_CENTER_Y);
  return new ORVTextField(matrix, 30);
}

} // namespace

ORVGuiParamPV::ORVGuiParamPV()
    : FX::FXDialogBox(ORVGuiParamDocument::ownerOrRoot(), "Parametri proces-verbal", kDecor, 0, 0, 0, 0, 10, 10, 10, 10,
                      4, 4) {
  auto *frame = new FX::FXVerticalFrame(this, FX::FXuint(FX::FRAME_GROOVE) | FX::LAYOUT_FILL_X);
  auto *matrix = new FX::FXMatrix(frame, 2, FX::FXuint(FX::MATRIX_BY_COLUMNS) | FX::LAYOUT_FILL_X);
  new FX::FXLabel(matrix, "Număr P.V.C.", nullptr, FX::LAYOUT_CENTER_Y);
  FX::FXHorizontalFrame *row = cellRow(matrix);
  numarPvc = new ORVSpinner(row, 1, 999999999);
  lowestPvc =
      std::make_unique<ORVButton>(row, "&Cel mai mic număr posibil\tDetermină cel mai mic număr posibil pentru P.V.C.",
                                  [this] { fillLowestNumber(this, numarPvc, "pvc"); });
  new FX::FXLabel(matrix, "Număr P.V.I.", nullptr, FX::LAYOUT_CENTER_Y);
  row = cellRow(matrix);
  numarPvi = new ORVSpinner(row, 1, 999999999);
  lowestPvi =
      std::make_unique<ORVButton>(row, "&Cel mai mic număr posibil\tDetermină cel mai mic număr posibil pentru P.V.I.",
                                  [this] { fillLowestNumber(this, numarPvi, "pvi"); });

  row = new FX::FXHorizontalFrame(frame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 10, 0);
  nrHasPad = new ORVCheckBox(row, "Prefixează cu \"0\" numărul procesului verbal, până la ",
                             [this](bool on) { nrPadding->setEnabled(on); });
  nrPadding = new ORVSpinner(row, 2, 9);
  new FX::FXLabel(row, " cifre", nullptr, FX::LAYOUT_CENTER_Y);
  autoData = new FX::FXCheckButton(frame, "Completează automat data emiterii procesului verbal");

  auto *people = new FX::FXVerticalFrame(this, FX::FXuint(FX::FRAME_GROOVE) | FX::LAYOUT_FILL_X);
  new ORVLabel(people, "Reprezentant prestator");
  matrix = new FX::FXMatrix(people, 2, FX::FXuint(FX::MATRIX_BY_COLUMNS) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 20, 20);
  reprezNume = fieldRow(matrix, "Nume");
  reprezTelefon = fieldRow(matrix, "Telefon");
  reprezEmail = fieldRow(matrix, "Email");
  reprezWebsite = fieldRow(matrix, "Website");

  auto *buttons = new FX::FXHorizontalFrame(this, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH);
  new ORVButtonConfirm(buttons, "&Salvează", this);
  new ORVButtonCancel(buttons, "&Renunţă", this);
}

ORVGuiParamPV::~ORVGuiParamPV() = default;

void ORVGuiParamPV::fillLowestNumber(FX::FXWindow *dialog, ORVSpinner *spinner, const ORVString& tipdoc) {
  try {
    spinner->setValue(ORVModelSecventa::celMaiMic(tipdoc, ORVModelSecventa::serieFolosita(tipdoc)));
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(dialog, "Eroare", "Nu s-a putut determina cel mai mic număr.", e);
  }
}

void ORVGuiParamPV::run() {
  ORVGuiParamPV dialog;
  ORVModelSecventa pvc, pvi;
  ORVModelSetare setari;
  try {
    // The warranty tables are made on first use: the application's schema leaves them out.
    ORVModelSecventa::createMissingTables();
    pvc = ORVModelSecventa::load("pvc");
    pvi = ORVModelSecventa::load("pvi");
    setari = ORVModelSetare::load("pv");
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(ORVGuiParamDocument::owner(), "Eroare", "Nu s-au putut încărca setările.", e);
    return;
  }
  dialog.numarPvc->setValue(pvc.contor);
  dialog.numarPvi->setValue(pvi.contor);
  // A stored flag is ticked when it is not empty and does not begin with "0".
  bool padded = setari.getBool("nr_has_pad", false);
  dialog.nrHasPad->setChecked(padded);
  dialog.nrPadding->setValue(setari.getString("nr_padding", "4").toInt());
  dialog.nrPadding->setEnabled(padded);
  dialog.autoData->setCheck(setari.getBool("auto_data", true));
  dialog.reprezNume->set(setari.getString("reprez_nume", ""));
  dialog.reprezTelefon->set(setari.getString("reprez_telefon", ""));
  dialog.reprezEmail->set(setari.getString("reprez_email", ""));
  dialog.reprezWebsite->set(setari.getString("reprez_website", ""));
  if(!dialog.execute(FX::PLACEMENT_CURSOR)) return;

  pvc.contor = dialog.numarPvc->getValue();
  pvi.contor = dialog.numarPvi->getValue();
  setari.setBool("nr_has_pad", dialog.nrHasPad->isChecked());
  setari.setInt("nr_padding", dialog.nrPadding->getValue());
  setari.setBool("auto_data", dialog.autoData->getCheck());
  setari.setString("reprez_nume", dialog.reprezNume->get());
  setari.setString("reprez_telefon", dialog.reprezTelefon->get());
  setari.setString("reprez_email", dialog.reprezEmail->get());
  setari.setString("reprez_website", dialog.reprezWebsite->get());
  try {
    ORVParametriDocument::inTransaction([&] {
      pvc.save();
      pvi.save();
      setari.save();
    });
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(ORVGuiParamDocument::owner(), "Eroare", "Nu s-au putut salva setările.", e);
  }
}
