// Product picker. The stock model lives inside the dialog and is destroyed first, so a
// stock or product reply that arrives after the dialog closed finds its model gone and is
// dropped. The list never takes the focus: the filter field keeps it and steers the list
// with Up, Down and Return.
#include "orders/ORVDlgSelectProdus.h"

#include "widgets/ORVFrame.h"
#include "widgets/ORVImageView.h"
#include "widgets/ORVList.h"
#include "widgets/ORVStringView.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVTextView.h"

#include <cstdlib>

namespace {

// The list's seven columns in row order; choose() reads the row's columns by these positions (0
// internal code, 2 name, 3 price, 5 unit, 6 weight), so moving a column here changes what the
// dialog returns.
const ORVList::ColumnDef kColumns[] = {
    {"Cod int.\tCod intern", 80, ORVList::JustifyCenter},
    {"Cod prod.\tCod producător", 180, ORVList::JustifyLeft},
    {"Denumire", 400, ORVList::JustifyLeft},
    {"Preţ", 60, ORVList::JustifyRight},
    {"Stoc", 60, ORVList::JustifyCenter},
    {"U/M", 60, ORVList::JustifyCenter},
    {"Kg", 60, ORVList::JustifyCenter},
};

// Appends `text` to the view in `style`.
void put(ORVTextView *pView, int style, const ORVString& text) {
  // The style is set first so that the appended text is written in it; each call adds to the
  // view's existing text.
  pView->setStyle(style);
  pView->setSilent(text);
}

} // namespace

ORVDlgSelectProdus::ORVDlgSelectProdus()
    : ORVDialogBox(nullptr, "Selectare produs", nullptr, FX::DECOR_TITLE | FX::DECOR_BORDER | FX::DECOR_CLOSE) {
  ORVFrame& top = *new ORVFrame(contentFrame, ORVFrame::Vertical);
  top.setPadding(10, 10, 10, 10).setWidth(1024).setHeight(500);
  m_pFilter = new ORVTextField(top.packer(), 0, nullptr, 0, FX::TEXTFIELD_NORMAL | FX::FRAME_SUNKEN | FX::LAYOUT_FILL_X,
                               0, 0, 0, 0, 2, 2, 2, 2);
  m_model.filtru.bind(m_pFilter);
  // Selecting a row asks the model for that product, passing the row's id and the integer in its
  // extra price column; the model's onLoaded then fills the two views.
  m_pList = new ORVList(top, [this](ORVListIface::Item& row) {
    m_model.load(row.id, atoi(row.extra[ORVModelStoc::ExtraPriceIndex].text()));
  });
  m_pList->setColumns(kColumns, int(sizeof kColumns / sizeof kColumns[0]));
  // The filter field keeps the keyboard focus, so Up, Down and Return reach the list only through
  // the filter's callbacks set below.
  m_pList->setFocusable(false);
  m_pList->onActivate = [this](ORVListIface::Item& row) { choose(row); };
  // The model writes its rows into this list; the destructor clears the pointer before the list
  // goes with the window tree.
  m_model.stoc.list = m_pList;

  ORVFrame& details = *new ORVFrame(contentFrame, ORVFrame::Horizontal);
  details.setPadding(20, 20, 20, 20).setSpacing(15, 0).setWidth(0).setHeight(200).setBackgroundWhite();
  ORVFrame& left = *new ORVFrame(details, ORVFrame::Vertical);
  auto *pCode = new ORVStringView(left, 10, 2);
  pCode->setBold();
  m_model.produs.cod_i.bind(pCode);
  m_model.produs.img.bind(new ORVImageView_old(left, 100, 100));
  m_pDescription = new ORVTextView(details.packer());
  ORVFrame& right = *new ORVFrame(details, ORVFrame::Vertical);
  right.setWidth(200).setHeight(0);
  m_pCommercial = new ORVTextView(right.packer());

  // Every edit of the filter text filters the list again.
  m_pFilter->onChange = [this](const ORVString&) { m_model.filter(); };
  m_pFilter->onUp = [this] { m_pList->selectPrevious(); };
  m_pFilter->onDown = [this] { m_pList->selectNext(); };
  // A current() below zero means no row is selected, and Return then does nothing.
  m_pFilter->onEnter = [this](const ORVString&) {
    if(m_pList->current() >= 0) choose(m_pList->item(-1));
  };
  // showDetails only appends, so both views are emptied here first, or the previous product's
  // texts would stay above the new ones.
  m_model.produs.onCleared = [this] {
    m_pDescription->clear();
    m_pCommercial->clear();
  };
  m_model.produs.onLoaded = [this] { showDetails(); };
}

void ORVDlgSelectProdus::create() {
  ORVDialogBox::create();
  m_pFilter->setFocus(); // a window without its X window cannot take the focus yet
}

ORVDlgSelectProdus::~ORVDlgSelectProdus() {
  // The widgets bound to the model go with the window tree; the model must not reach them.
  m_model.produs.onCleared = nullptr;
  m_model.stoc.list = nullptr;
}

FX::FXuint ORVDlgSelectProdus::execute(FX::FXuint placement) {
  // The stock request starts before the modal loop, so its rows arrive while the dialog is
  // running.
  m_model.list();
  return ORVDialogBox::execute(placement);
}

void ORVDlgSelectProdus::choose(const ORVListIface::Item& row) {
  // Columns 1 (producer code) and 4 (stock) are shown in the list but not returned.
  cod_i = row.columns[0];
  den = row.columns[2];
  pret = row.columns[3];
  um = row.columns[5];
  kg = row.columns[6];
  // Ends the modal loop; execute then returns non-zero.
  accept();
}

void ORVDlgSelectProdus::showDetails() {
  const ORVModelStoc::Produs& p = m_model.produs;
  auto present = [](const ORVStringIface& text) { return text.get().length() > 0; };

  ORVTextView *d = m_pDescription;
  // The name is always written; each optional field only when its text is non-empty, each on its
  // own line, the brand followed by a blank line.
  put(d, 1, p.den.get() + "\n");
  if(present(p.cod_p)) put(d, 5, p.cod_p.get() + "\n");
  if(present(p.cod_f)) put(d, 4, p.cod_f.get() + "\n");
  if(present(p.brand)) put(d, 3, p.brand.get() + "\n\n");
  if(present(p.descr)) put(d, 0, p.descr.get() + "\n");
  if(present(p.obs)) put(d, 2, p.obs.get() + "\n");
  if(present(p.disp)) {
    // This blank line takes whatever style the previous put left set.
    d->setSilent("\n");
    put(d, 0, ORVString("Disponibilitate: ") + p.disp.get());
  }

  ORVTextView *c = m_pCommercial;
  // Price, stock with its unit, and weight are always shown; the location only when non-empty.
  put(c, 0, "Preţ: ");
  put(c, 1, p.pret.get());
  put(c, 0, " RON\n");
  put(c, 0, "Stoc: ");
  put(c, 1, p.stoc.get());
  put(c, 0, ORVString(" ") + p.um.get() + "\n");
  if(present(p.loc)) {
    put(c, 0, "\nLocaţie: ");
    put(c, 1, p.loc.get());
    put(c, 0, "\n");
  }
  put(c, 0, "\nGreutate: ");
  put(c, 1, p.kg.get());
  put(c, 0, " kg");
  // The guarantee shows only when its text parses to a non-zero integer, so "0" or text with no
  // leading number hides it.
  if(atoi(p.gar.get().text()) != 0) {
    put(c, 0, "\nGaranţie: ");
    put(c, 1, p.gar.get());
    put(c, 0, " luni");
  }
  struct Flag {
    const ORVStringIface *pText;
    int style;
    const char *zLabel;
  };
  // Each flag that isSet reports adds its label on a new line in its own style, in this order.
  const Flag flags[] = {
      {&p.promo, 3, "Promoţie"}, {&p.lic, 2, "Lichidare de stoc"}, {&p.des, 2, "Desigilat"}, {&p.com, 5, "La comandă"}};
  for(const Flag& f : flags) {
    if(!ORVModelStoc::Produs::isSet(*f.pText)) continue;
    c->setSilent("\n");
    put(c, f.style, f.zLabel);
  }
}
