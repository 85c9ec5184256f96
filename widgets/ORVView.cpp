// Master/detail view base. Commands become virtual operations; the view alone switches
// between view mode and edit mode, and only when the operation reports success, so a
// refused "new" or a failed save never leaves half-switched toolbars. Column widths are
// stored per column title (base letters, no dots or spaces) so that a renamed column order
// or a diacritic in a title never mixes up two columns' widths.
#include "widgets/ORVView.h"

#include "core/ORVTextUtils.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"

// Each command id maps to a handler that calls one virtual operation; ID_ARTICLE_TOOLBAR is the
// only update message, and it repositions the floating article panel.
FXDEFMAP(ORVView)
ORVViewMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_COMMAND53, ORVView::onCmdCommand53),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_COMMAND54, ORVView::onCmdCommand54),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_SHOW_CURRENT, ORVView::onCmdShowCurrent),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_SAVE, ORVView::onCmdSave),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_CANCEL_EDIT, ORVView::onCmdCancelEdit),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_PRINT, ORVView::onCmdPrint),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_NEW, ORVView::onCmdNew),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_CLONE, ORVView::onCmdClone),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_MODIFY, ORVView::onCmdModify),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_COMMAND62, ORVView::onCmdCommand62),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_DELETE, ORVView::onCmdDelete),
    FXMAPFUNC(FX::SEL_UPDATE, ORVView::ID_ARTICLE_TOOLBAR, ORVView::onUpdArticleToolbar),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_COMMAND65, ORVView::onCmdCommand65),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_COMMAND66, ORVView::onCmdCommand66),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_COMMAND67, ORVView::onCmdCommand67),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_COMMAND68, ORVView::onCmdCommand68),
    FXMAPFUNC(FX::SEL_COMMAND, ORVView::ID_COMMAND69, ORVView::onCmdCommand69),
};
FXIMPLEMENT(ORVView, ORVViewBase, ORVViewMap, ARRAYNUMBER(ORVViewMap))

namespace {

// This is the main split when the document list has no columns or their widths total 600 or less;
// a width stored under SzSplitter_1 still takes precedence.
const int kMinMainSplit = 600; // the document side is never restored narrower
const int kArticleSplit = 180; // default height of the article side
const FX::FXuint kPane = FX::FXuint(FX::LAYOUT_FILL_X) | FX::LAYOUT_FILL_Y;
const FX::FXuint kSunkenPane = FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y;

/// The settings key of a column: `prefix` and the title in base letters without dots and spaces.
FX::FXString columnKey(const char *prefix, const FX::FXString& title) {
  // Example: prefix List1_Sz and title "Nr. doc" give List1_SzNrdoc; titles that differ only in
  // dots, spaces or diacritics share one key and so one stored width.
  FX::FXString plain = removeDiacritics(title);
  FX::FXString key(prefix);
  for(int i = 0; i < plain.length(); ++i)
    if(plain[i] != '.' && plain[i] != ' ') key.append(plain[i]);
  return key;
}

/// Sets every column of `list` that has a non-zero stored width; returns 2 plus the widths.
int restoreColumns(FX::FXRegistry& reg, const char *section, const char *prefix, FX::FXIconList *list) {
  // A stored width of 0, which is also what a missing key reads as, leaves the column at its
  // current size, but that size still counts toward the returned total.
  int total = 2;
  for(int i = 0; i < list->getNumHeaders(); ++i) {
    const int width = reg.readIntEntry(section, columnKey(prefix, list->getHeaderText(i)).text(), 0);
    if(width != 0) list->setHeaderSize(i, width);
    total += list->getHeaderSize(i);
  }
  return total;
}

/// Stores the width of every column of `list`.
void saveColumns(FX::FXRegistry& reg, const char *section, const char *prefix, FX::FXIconList *list) {
  for(int i = 0; i < list->getNumHeaders(); ++i)
    reg.writeIntEntry(section, columnKey(prefix, list->getHeaderText(i)).text(), list->getHeaderSize(i));
}

} // namespace

ORVView::ORVView(FX::FXComposite *parent, bool withArticles, bool deferLists) : ORVViewBase(parent) {
  // The left pane, created first, is the splitter's pane 0, whose width getSplit(0) reads and
  // writes.
  mainSplitter = new FX::FXSplitter(this, FX::FXuint(FX::SPLITTER_TRACKING) | kPane);
  auto *leftPane = new FX::FXVerticalFrame(mainSplitter, kPane, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *rightPane = new FX::FXVerticalFrame(mainSplitter, kPane, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

  // The panel is a direct child of the view with fixed x and y, outside the splitter layout; it
  // starts hidden and sends update messages to the view, where onUpdArticleToolbar places it.
  articleToolbarFrame = new FX::FXVerticalFrame(this, FX::FXuint(FX::FRAME_LINE) | FX::LAYOUT_FIX_X | FX::LAYOUT_FIX_Y,
                                                0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  articleToolbarFrame->hide();
  articleToolbarFrame->setTarget(this);
  articleToolbarFrame->setSelector(ID_ARTICLE_TOOLBAR);
  // The article buttons get no click handler here; their creation order fixes the articleButtons
  // indices.
  articleButtons[0] = new ORVToolButton(articleToolbarFrame, "Adaugă articol", g_iconNew, nullptr);
  articleButtons[1] = new ORVToolButton(articleToolbarFrame, "Modifică articol", g_iconModify, nullptr);
  articleButtons[2] = new ORVToolButton(articleToolbarFrame, "Şterge articol", g_iconCancel, nullptr);
  new FX::FXHorizontalSeparator(articleToolbarFrame, FX::FXuint(FX::SEPARATOR_GROOVE) | FX::LAYOUT_FILL_X, 0, 0, 0, 0,
                                1, 1);
  articleButtons[3] =
      new ORVToolButton(articleToolbarFrame, "Mută articolul cu o poziţie mai sus", g_iconMoveUp, nullptr);
  articleButtons[4] =
      new ORVToolButton(articleToolbarFrame, "Mută articolul cu o poziţie mai jos", g_iconMoveDown, nullptr);

  listToolbar = new ORVToolbar(leftPane, FX::FRAME_SUNKEN);
  toolbarSwitcher = new FX::FXSwitcher(rightPane, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  // The view toolbar is added first, which makes it switcher page 0 and the edit toolbar page 1,
  // the indices enterViewMode and enterEditMode use.
  viewToolbar = new ORVToolbar(toolbarSwitcher, FX::FRAME_SUNKEN);
  editToolbar = new ORVToolbar(toolbarSwitcher, FX::FRAME_SUNKEN);

  leftSplitter = new FX::FXSplitter(leftPane, FX::FXuint(FX::SPLITTER_VERTICAL) | FX::SPLITTER_TRACKING | kPane);
  auto *filterFrame = new FX::FXVerticalFrame(leftSplitter, kSunkenPane);
  auto *filterScroll = new FX::FXScrollWindow(filterFrame, kPane);
  filterForm = new ORVForm(filterScroll, 2, 3);

  listFrame = new FX::FXVerticalFrame(leftSplitter, kSunkenPane);
  // With deferLists the list members are not created here; restoreLayout and saveLayout skip any
  // list whose list() is null.
  if(!deferLists) mainList.create(listFrame, nullptr);
  // Created after the list, so the status bar sits below it in the frame.
  mainStatusbar = new ORVStatusbar(listFrame);

  if(withArticles) {
    // SPLITTER_REVERSED anchors the last pane, the articles, so restoreLayout sets its height as
    // split 1.
    rightSplitter = new FX::FXSplitter(rightPane, FX::FXuint(FX::SPLITTER_VERTICAL) | FX::SPLITTER_REVERSED |
                                                      FX::SPLITTER_TRACKING | kPane);
    addDetailForm(rightSplitter);
    articleFrame = new FX::FXVerticalFrame(rightSplitter, kSunkenPane);
    if(!deferLists) articleList.create(articleFrame, nullptr);
    articleStatusbar = new ORVStatusbar(articleFrame);
  }
  else {
    addDetailForm(rightPane);
  }
}

FX::FXComposite *ORVView::addDetailForm(FX::FXComposite *parent) {
  auto *frame = new FX::FXVerticalFrame(parent, kSunkenPane);
  auto *scroll = new FX::FXScrollWindow(frame, kPane);
  detailForm = new ORVForm(scroll, 1, 3);
  // A view starts in view mode: fields a concrete view adds later are read-only as well.
  detailForm->editable = false;
  ORVForm::setEditable(detailForm, false, false);
  return frame;
}

const char *ORVView::kind() const {
  return "ORVView";
}

void ORVView::restoreLayout() {
  FX::FXRegistry& reg = getApp()->reg();
  const char *section = kind();
  // Example: columns of 150, 200 and 320 give 2 + 670 = 672, above 600, so the main split defaults
  // to 672; a stored SzSplitter_1 overrides it either way.
  int split = kMinMainSplit;
  if(FX::FXIconList *list = mainList.list()) {
    const int total = restoreColumns(reg, section, "List1_Sz", list);
    if(total > kMinMainSplit) split = total;
  }
  mainSplitter->setSplit(0, reg.readIntEntry(section, "SzSplitter_1", split));
  // The filter side always follows the filter form's section height and is never stored.
  leftSplitter->setSplit(0, filterForm->sectionHeight());
  // Split 1 is the article pane's height, which stays 180 until a value is stored.
  if(rightSplitter) rightSplitter->setSplit(1, reg.readIntEntry(section, "SzSplitter_3", kArticleSplit));
  if(FX::FXIconList *list = articleList.list()) restoreColumns(reg, section, "List2_Sz", list);
}

void ORVView::saveLayout() {
  FX::FXRegistry& reg = getApp()->reg();
  const char *section = kind();
  reg.writeIntEntry(section, "SzSplitter_1", mainSplitter->getSplit(0));
  // Without an article side nothing is written for SzSplitter_3, so any earlier value stays in the
  // registry.
  if(rightSplitter) reg.writeIntEntry(section, "SzSplitter_3", rightSplitter->getSplit(1));
  if(FX::FXIconList *list = mainList.list()) saveColumns(reg, section, "List1_Sz", list);
  if(FX::FXIconList *list = articleList.list()) saveColumns(reg, section, "List2_Sz", list);
}

long ORVView::reload(FX::FXObject *, FX::FXSelector, void *) {
  showCurrent();
  return 1;
}

void ORVView::enterViewMode() {
  // Page 0 is the view toolbar. The form's flag is set along with its fields so that fields added
  // later follow the mode, and the article list changes only when the view has an article side.
  toolbarSwitcher->setCurrent(0);
  detailForm->editable = false;
  ORVForm::setEditable(detailForm, false, false);
  if(articleFrame) articleList.setEditable(false);
}

void ORVView::enterEditMode() {
  toolbarSwitcher->setCurrent(1);
  detailForm->editable = true;
  ORVForm::setEditable(detailForm, true, false);
  if(articleFrame) articleList.setEditable(true);
}

// Every handler returns 1 to tell the toolkit the message was handled, whatever the operation did.
long ORVView::onCmdCommand53(FX::FXObject *, FX::FXSelector, void *) {
  command53();
  return 1;
}

long ORVView::onCmdCommand54(FX::FXObject *, FX::FXSelector, void *) {
  command54();
  return 1;
}

long ORVView::onCmdShowCurrent(FX::FXObject *, FX::FXSelector, void *) {
  showCurrent();
  return 1;
}

long ORVView::onCmdSave(FX::FXObject *, FX::FXSelector, void *) {
  // The mode changes only when the operation returns true; on false the toolbars and the form stay
  // as they were.
  if(saveDocument()) enterViewMode();
  return 1;
}

long ORVView::onCmdCancelEdit(FX::FXObject *, FX::FXSelector, void *) {
  if(cancelEdit()) enterViewMode();
  return 1;
}

long ORVView::onCmdPrint(FX::FXObject *, FX::FXSelector, void *) {
  printDocument();
  return 1;
}

long ORVView::onCmdNew(FX::FXObject *, FX::FXSelector, void *) {
  if(newDocument()) enterEditMode();
  return 1;
}

long ORVView::onCmdClone(FX::FXObject *, FX::FXSelector, void *) {
  if(cloneDocument()) enterEditMode();
  return 1;
}

long ORVView::onCmdModify(FX::FXObject *, FX::FXSelector, void *) {
  if(modifyDocument()) enterEditMode();
  return 1;
}

long ORVView::onCmdCommand62(FX::FXObject *, FX::FXSelector, void *) {
  command62();
  return 1;
}

long ORVView::onCmdDelete(FX::FXObject *, FX::FXSelector, void *) {
  deleteDocument();
  return 1;
}

long ORVView::onUpdArticleToolbar(FX::FXObject *, FX::FXSelector, void *) {
  // Without the article side the panel has nothing to follow and is left where it is.
  if(!rightSplitter) return 1;
  // The panel's right edge sits 10 pixels left of the main split, and its top sits just under the
  // right splitter's bar, clamped so that its bottom stays 10 pixels above the status bar.
  // Example: split 650 and panel width 40 give x 600; splitter top 30, detail height 400 and bar 4
  // give 434; height 700, status bar 24 and panel 200 give a lowest of 466, so y is 434.
  const int x = mainSplitter->getSplit(0) - articleToolbarFrame->getDefaultWidth() - 10;
  const int below = rightSplitter->getSplit(0) + rightSplitter->getY() + rightSplitter->getBarSize();
  const int lowest =
      mainSplitter->getHeight() - mainStatusbar->getDefaultHeight() - articleToolbarFrame->getDefaultHeight() - 10;
  const int y = below < lowest ? below : lowest;
  // The position is set only when it has changed, so repeated update passes do not re-set it each
  // time.
  if(articleToolbarFrame->getX() != x || articleToolbarFrame->getY() != y) {
    articleToolbarFrame->setX(x);
    articleToolbarFrame->setY(y);
  }
  return 1;
}

long ORVView::onCmdCommand65(FX::FXObject *, FX::FXSelector, void *) {
  command65();
  return 1;
}

long ORVView::onCmdCommand66(FX::FXObject *, FX::FXSelector, void *) {
  command66();
  return 1;
}

long ORVView::onCmdCommand67(FX::FXObject *, FX::FXSelector, void *) {
  command67();
  return 1;
}

long ORVView::onCmdCommand68(FX::FXObject *, FX::FXSelector, void *) {
  command68();
  return 1;
}

long ORVView::onCmdCommand69(FX::FXObject *, FX::FXSelector, void *) {
  command69();
  return 1;
}

// The other base operations do nothing; concrete views override the ones they need.
void ORVView::command53() {}

void ORVView::command54() {}

void ORVView::showCurrent() {}

// The base operations that return bool always return true, so without an override the view
// switches mode on every save, cancel, new, clone or modify.
bool ORVView::saveDocument() {
  return true;
}

bool ORVView::cancelEdit() {
  return true;
}

void ORVView::printDocument() {}

bool ORVView::newDocument() {
  return true;
}

bool ORVView::cloneDocument() {
  return true;
}

bool ORVView::modifyDocument() {
  return true;
}

void ORVView::command62() {}

void ORVView::deleteDocument() {}

void ORVView::command65() {}

void ORVView::command66() {}

void ORVView::command67() {}

void ORVView::command68() {}

void ORVView::command69() {}

ORVView::~ORVView() {
  // The lists' icons and callbacks go with their members, before the window tree.
}
