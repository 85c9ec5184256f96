// The subfolder names a folder inside the chosen one (or the archive and its top entry), so
// it is held to one folder name: "." or ".." or a separator would put the files elsewhere.
#include "exports/ORVBulkSetupDlg.h"

#include "core/platform/ORVPlatform.h"
#include "exports/ORVExportsImages.h"
#include "widgets/ORVIcon.h"
#include "widgets/ORVMessageBox.h"

// Browse opens the folder chooser. The accept button is routed to onCmdAcceptChecked, so input is
// checked before the dialog closes, while the cancel button uses the dialog box's own ID_CANCEL.
FXDEFMAP(ORVBulkSetupDlg)
ORVBulkSetupDlgMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVBulkSetupDlg::ID_BROWSE, ORVBulkSetupDlg::onCmdBrowse),
    FXMAPFUNC(FX::SEL_COMMAND, ORVBulkSetupDlg::ID_ACCEPT_CHECKED, ORVBulkSetupDlg::onCmdAcceptChecked),
};

FXIMPLEMENT(ORVBulkSetupDlg, ORVDialogBox, ORVBulkSetupDlgMap, ARRAYNUMBER(ORVBulkSetupDlgMap))

ORVBulkSetupDlg::ORVBulkSetupDlg(FX::FXWindow *owner, const ORVBulkSetupTexts& texts)
    : ORVDialogBox(owner, texts.zTitle, g_imgExpGears), m_texts(&texts),
      m_folderIcon(ORVIcon::fromPng(getApp(), g_imgExpFolder, getApp()->getBaseColor())) {
  auto *group =
      new FX::FXVerticalFrame(contentFrame, FX::FRAME_GROOVE | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 7, 20, 7, 7, 4, 4);
  // Three columns per row: label, field, then a third cell. That cell is the browse button on the
  // folder row and an empty 1×1 frame on the subfolder row.
  auto *grid = new FX::FXMatrix(group, 3, FX::MATRIX_BY_COLUMNS | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  new FX::FXLabel(grid, "Folder:", nullptr, FX::LABEL_NORMAL | FX::LAYOUT_CENTER_Y);
  folderField =
      new FX::FXTextField(grid, 40, nullptr, 0, FX::TEXTFIELD_NORMAL | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_COLUMN);
  // The button has an empty text and shows only the folder icon; the tip text says what it does.
  auto *browse = new FX::FXButton(grid, FX::FXString(), m_folderIcon.get(), this, ID_BROWSE,
                                  FX::BUTTON_TOOLBAR | FX::FRAME_RAISED | FX::LAYOUT_CENTER_Y);
  browse->setTipText("Selectează folderul unde se va salva exportul");
  new FX::FXLabel(grid, "Subfolder:", nullptr, FX::LABEL_NORMAL | FX::LAYOUT_CENTER_Y);
  subfolderField =
      new FX::FXTextField(grid, 40, nullptr, 0, FX::TEXTFIELD_NORMAL | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_COLUMN);
  new FX::FXFrame(grid, FX::LAYOUT_FIX_WIDTH, 0, 0, 1, 1);
  // A fixed 5-pixel spacer between the grid and the check boxes.
  new FX::FXFrame(group, FX::LAYOUT_FIX_HEIGHT, 0, 0, 1, 5);
  openCheck = new FX::FXCheckButton(group, texts.zOpenCheck);
  zipCheck = new FX::FXCheckButton(group, texts.zZipCheck);

  auto *buttons = new FX::FXHorizontalFrame(buttonFrame, FX::LAYOUT_CENTER_X | FX::PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 4, 4,
                                            4, 4, 8, 0);
  // Marked as the initial default button, so Enter goes through the same check as a click.
  auto *accept = new FX::FXButton(buttons, texts.zAccept, nullptr, this, ID_ACCEPT_CHECKED,
                                  FX::BUTTON_NORMAL | FX::BUTTON_INITIAL | FX::BUTTON_DEFAULT, 0, 0, 0, 0, 12, 12);
  new FX::FXButton(buttons, "&Renunţă", nullptr, this, FX::FXDialogBox::ID_CANCEL, FX::BUTTON_NORMAL, 0, 0, 0, 0, 12,
                   12);
  accept->setFocus();
}

// Reads the application's registry. Each entry missing there falls back to texts.defaults, and an
// empty default folder falls back to the platform's Documents folder.
ORVBulkOptions ORVBulkSetupDlg::load(const ORVBulkSetupTexts& texts) {
  FX::FXRegistry& reg = FX::FXApp::instance()->reg();
  const ORVString documents = texts.defaults.folder.length() ? texts.defaults.folder : ORVPlatform::documentsDir();
  ORVBulkOptions o;
  o.folder = reg.readStringEntry(texts.zSection, "folder", documents.text());
  o.subfolder = reg.readStringEntry(texts.zSection, "subfolder", texts.defaults.subfolder.text());
  o.openDir = reg.readBoolEntry(texts.zSection, "open_dir", texts.defaults.openDir);
  o.zip = reg.readBoolEntry(texts.zSection, "zip_it", texts.defaults.zip);
  return o;
}

// The checks run in order: folder, then an empty subfolder (its message comes from texts), then
// the subfolder's form. Only the first failure is reported; for example, subfolder "a/b" passes
// the first two checks and is refused for its separator.
ORVString ORVBulkSetupDlg::refusal(const ORVBulkOptions& options, const ORVBulkSetupTexts& texts) {
  if(options.folder.length() == 0) return "Selectaţi folderul destinaţie.";
  const ORVString& sub = options.subfolder;
  if(sub.length() == 0) return texts.zNoSubdir;
  // Only these exact names and the two separators are refused; a name such as "..x" passes.
  if(sub == "." || sub == ".." || sub.indexOf("/", 0) >= 0 || sub.indexOf("\\", 0) >= 0)
    return "Subfolderul trebuie să fie un singur nume de folder: fără \"/\" sau \"\\\", diferit de \".\" şi \"..\".";
  return ORVString();
}

// Reads the widgets as they are now, without checking them. It feeds both the check on accept and
// the returned choices.
ORVBulkOptions ORVBulkSetupDlg::current() const {
  ORVBulkOptions o;
  o.folder = folderField->getText().text();
  o.subfolder = subfolderField->getText().text();
  o.openDir = openCheck->getCheck() == TRUE;
  o.zip = zipCheck->getCheck() == TRUE;
  return o;
}

// The stored choices are reloaded on every run, so after a cancel the next run shows the last
// accepted choices, not what was typed.
bool ORVBulkSetupDlg::run(ORVBulkOptions& options) {
  const ORVBulkOptions stored = load(*m_texts);
  folderField->setText(stored.folder.text());
  subfolderField->setText(stored.subfolder.text());
  openCheck->setCheck(stored.openDir);
  zipCheck->setCheck(stored.zip);
  // execute returns only after onCmdAcceptChecked has accepted checked input, or after a cancel,
  // in which case nothing is stored.
  if(!execute(FX::PLACEMENT_OWNER)) return false;
  options = current();
  FX::FXRegistry& reg = getApp()->reg();
  reg.writeStringEntry(m_texts->zSection, "folder", options.folder.text());
  reg.writeStringEntry(m_texts->zSection, "subfolder", options.subfolder.text());
  reg.writeBoolEntry(m_texts->zSection, "open_dir", options.openDir);
  reg.writeBoolEntry(m_texts->zSection, "zip_it", options.zip);
  return true;
}

void ORVBulkSetupDlg::chooseFolder(FX::FXWindow *owner, FX::FXTextField *field) {
  const FX::FXString folder =
      FX::FXDirDialog::getOpenDirectory(owner, "Selectaţi folderul unde se va salva exportul", field->getText());
  if(!folder.empty()) field->setText(folder);
}

long ORVBulkSetupDlg::onCmdBrowse(FX::FXObject *, FX::FXSelector, void *) {
  chooseFolder(this, folderField);
  return 1;
}

// On a refusal the error box is shown and the dialog stays open with the input unchanged.
// Returning 1 marks the command as handled either way.
long ORVBulkSetupDlg::onCmdAcceptChecked(FX::FXObject *, FX::FXSelector, void *) {
  const ORVString why = refusal(current(), *m_texts);
  if(why.length()) {
    ns_ORVMessageBox::error(this, "Eroare", why);
    return 1;
  }
  accept();
  return 1;
}
