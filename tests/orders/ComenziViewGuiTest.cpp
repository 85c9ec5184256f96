// The orders view under Xvfb against the web-shop stand-in (HTTPS with a test CA): today's
// orders listed and the first one loaded, the toolbar's states by order, the filter's dates
// asking again, the item toolbar's rules, the product picker's choice reported and a product
// row's delete question, the picking list on a raw-TCP listener, the edit modes with their
// flag, caption and number field, the submit of a clone (id 0) and of a modify (its own id)
// read from the stand-in's log, "Renunţă" showing the shop's order again before it becomes
// an invoice or proforma, and the courier's tariff, its error reply and a site that refuses
// the connection.
#include "core/ORVNetConfig.h"
#include "db/ORVServicii.h"
#include "db/ORVSettings.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelProforma.h"
#include "orders/ComenziView.h"
#include "orders/ORVAwbLabel.h"
#include "orders/ORVDlgSelectProdus.h"
#include "orders/ORVFanCourier.h"
#include "orders/ORVPickingList.h"
#include "tests/orders/MagazinFixture.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVList.h"
#include "widgets/ORVShell.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbarIcons.h"

#include <fxkeys.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Comenzi::View;

namespace {

// An order of three product lines, the last with a discount.
const char kThreeLines[] = "id\t{id}\nanulat\t0\ndata\t2024-05-03\nora\t11:40\nbenef_den\tBeta SA\n"
                           "benef_sediu\tStr. Mare 5\nbenef_localitate\tTurda\nbenef_judet\tCluj\n"
                           "benef_cif\tRO123456\nbenef_iban\tRO49AAAA1B31007593840000\n"
                           "exped_pers_contact\tIon Ţăranu\nexped_localitate\tCluj-Napoca\nexped_judet\tCluj\n"
                           "exped_email\tion@beta.ro\nexped_greutate\t2\nval_produse\t349.90\n"
                           "sku\tA1\nden\tCablu UTP\num\tbuc\ncant\t2\npret\t119\nval\t238\nctva\t19\n---\n"
                           "sku\tR1\nden\tRobinet colţar\num\tbuc\ncant\t1\npret\t100\nval\t100\nctva\t19\n---\n"
                           "sku\tC9\nden\tCot PPR 20\num\tbuc\ncant\t10\npret\t1.19\nval\t11.90\nctva\t19\n"
                           "disc\t10\n---\n";
// A cancelled order of one line.
const char kCancelled[] = "id\t{id}\nanulat\t1\ndata\t2024-05-02\nora\t09:15\nbenef_den\tAnulat SRL\n"
                          "sku\tA1\nden\tCablu UTP\num\tbuc\ncant\t1\npret\t10.5\nval\t10.5\nctva\t19\n---\n";

// The shell of the main window as the orders view sees it: it keeps what it is asked to open.
class KeepingShell : public ORVShell {
public:
  std::optional<ORVModelFactura> factura;
  std::optional<ORVModelProforma> proforma;
  bool openFactura(const ORVModelFactura& f) override {
    factura = f;
    return true;
  }
  bool openProforma(const ORVModelProforma& p) override {
    proforma = p;
    return true;
  }
};

// Today's date of the system clock, as the date fields write it.
std::string today() {
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  char text[16];
  strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

class ComenziViewGui : public orvtest::MagazinFixture {
protected:
  FX::FXMainWindow *window = nullptr;
  View *view = nullptr;
  KeepingShell shell;
  std::vector<std::string> boxes;
  const char *m_order = nullptr; // what the running shop answers for an order

  void SetUp() override {
    static orvtest::TempDir home; // the layout the view stores never reaches the user's settings
    setenv("HOME", home.path().c_str(), 1);
    MagazinFixture::SetUp();
    if(IsSkipped()) return;
    initIcons();
    g_shell = &shell;
  }
  void TearDown() override {
    closeView();
    g_shell = nullptr;
    ORVAwbLabel::reportError = nullptr;
    ORVSettings::remove(ORVServicii::kSection, ORVPickingList::kPrinter);
    ORVSettings::remove(ORVServicii::kSection, ORVFanCourier::kOrigin);
    MagazinFixture::TearDown();
  }

  // A new view in a window of its own; its model reads the shop's settings now.
  View *openView() {
    closeView();
    window = new FX::FXMainWindow(s_app, "comenzi", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 760);
    view = new View(window);
    window->create();
    window->show(FX::PLACEMENT_SCREEN);
    runFor(30);
    return view;
  }
  void closeView() {
    delete window;
    window = nullptr;
    view = nullptr;
  }
  // Lists the orders and waits for the first one to be shown.
  void listAndLoad() {
    view->refresh();
    ASSERT_TRUE(runUntil([&] { return view->model.comanda.id != 0 && view->productList->count() > 0; }));
  }
  // Loads order `id` again and waits until it is shown.
  void showOrder(int id) {
    view->model.load(id);
    ASSERT_TRUE(runUntil([&] { return view->model.comanda.id == id && view->productList->count() > 0; }));
  }
  // Starts the shop answering every order with `order` (null: its own orders), unless the
  // running one already does.
  void shopWith(const char *order) {
    if(m_shop && order == m_order) return;
    m_order = order;
    if(order)
      startShop({"--order-file", orderFile(order)});
    else
      startShop();
  }
  // The order file of the stand-in.
  std::string orderFile(const char *text) {
    std::string path = m_dir.file("order.txt");
    orvtest::writeFile(path, text);
    return path;
  }

  // The text field a form text is bound to (the inner one of an auto-complete field).
  static FX::FXTextField *field(ORVStringIface& text) {
    if(auto *a = dynamic_cast<ORVAutoTextField *>(text.control)) return a->textField;
    return dynamic_cast<ORVTextField *>(text.control);
  }
  // What the user's typing leaves in the field or text area.
  static void type(ORVStringIface& text, const char *value) {
    if(auto *area = dynamic_cast<ORVTextArea *>(text.control)) {
      area->setText(value);
      return;
    }
    FX::FXTextField *f = field(text);
    ASSERT_NE(f, nullptr);
    f->setText(value);
  }
  static std::string shown(ORVStringIface& text) { return text.get().toStdString(); }
  static void click(ORVToolButton *b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->onClick);
    b->onClick(b);
  }
  // The submits the stand-in received, as their logged bodies.
  std::vector<std::string> submits() const { return requestsTo("/backend/order-submit.php"); }
  // The query of the last list request.
  std::string lastListQuery() const {
    auto lists = requestsTo("/backend/orders-json.php");
    if(lists.empty()) return "(none)";
    const std::string &line = lists.back(), key = "\"query\": \"";
    size_t at = line.find(key) + key.size();
    return line.substr(at, line.find('"', at) - at);
  }
};

} // namespace

TEST_F(ComenziViewGui, TodaysOrdersAreListedAndTheFirstIsShown) {
  startShop();
  openView();
  EXPECT_STREQ(view->kind(), "comenzi");
  EXPECT_EQ(view->model.comanda.id, 0);
  EXPECT_EQ(view->orderList->count(), 0);
  listAndLoad();
  EXPECT_EQ(lastListQuery(), "de_la=" + today() + "&pana_la=" + today());
  ASSERT_EQ(view->orderList->count(), 3);
  EXPECT_EQ(view->orderList->item(0).id, 5);
  EXPECT_EQ(view->orderList->current(), 0);
  EXPECT_EQ(view->model.gasite.get().toStdString(), "3");
  auto loads = requestsTo("/backend/order-json.php");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_NE(loads[0].find("\"query\": \"id=5\""), std::string::npos);
  EXPECT_EQ(shown(view->model.comanda.benef_den), "Alfa SRL");
  EXPECT_EQ(shown(view->model.comanda.exped_localitate), "Cluj-Napoca");
  EXPECT_EQ(view->productList->item(0).columns[1].toStdString(), "Cablu UTP");
  EXPECT_EQ(view->model.comanda.val_produse.get().toStdString(), "31.50");

  // Another row of the list loads that order.
  view->orderList->select(1);
  ASSERT_TRUE(runUntil([&] { return view->model.comanda.id == 7 && view->productList->count() > 0; }));
  EXPECT_EQ(shown(view->model.comanda.benef_den), "Ioana Popescu");
}

TEST_F(ComenziViewGui, ButtonsFollowTheOrderShown) {
  struct Row {
    const char *name;
    const char *order; // the stand-in's order body; null: its own
    bool list;         // list and load the first order
    bool startNew;     // then "Comandă nouă"
    bool enabled;      // the eight kept buttons
    bool cancelShown;  // "Anulează comanda" shown, "Revalidează comanda" hidden
  };
  const Row rows[] = {
      {"no order", nullptr, false, false, false, true},
      {"active order", nullptr, true, false, true, true},
      {"right after \"Comandă nouă\"", nullptr, true, true, false, true},
      {"cancelled order", kCancelled, true, false, true, false},
      // a new order is not cancelled, whatever the order shown before was
      {"\"Comandă nouă\" over a cancelled order", kCancelled, true, true, false, true},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    shopWith(r.order);
    openView();
    if(r.list) listAndLoad();
    if(r.startNew) click(view->newButton);
    for(int b = 0; b < View::BtnCount; b++) {
      SCOPED_TRACE(b);
      ASSERT_NE(view->buttons[b], nullptr);
      EXPECT_EQ(view->buttons[b]->isEnabled() != 0, r.enabled);
    }
    EXPECT_EQ(view->buttons[View::BtnCancel]->shown() != 0, r.cancelShown);
    EXPECT_EQ(view->buttons[View::BtnRevalidate]->shown() != 0, !r.cancelShown);
    ASSERT_NE(view->newButton, nullptr);
    EXPECT_TRUE(view->newButton->isEnabled());
    EXPECT_TRUE(view->newButton->shown());
  }
  // The toolbar's order: print, new, clone, modify, delete, cancel, revalidate, proforma, invoice.
  const char *tips[] = {"Tipăreşte comanda", "Clonează comanda",    "Modificare comandă", "Şterge comanda",
                        "Anulează comanda",  "Revalidează comanda", "Creează proformă",   "Creează factură"};
  for(int b = 0; b < View::BtnCount; b++)
    EXPECT_EQ(std::string(view->buttons[b]->getTipText().text()), tips[b]);
  EXPECT_EQ(std::string(view->newButton->getTipText().text()), "Comandă nouă");
}

TEST_F(ComenziViewGui, ChangingEitherDateAsksForTheListAgain) {
  startShop();
  openView();
  listAndLoad();
  ASSERT_NE(view->interval, nullptr);
  ORVDateInterval& interval = *view->interval;
  auto enter = [](ORVDateField *f, const char *date) {
    f->setValue(date);
    ORVTextField *day = f->day();
    day->setFocus();
    FX::FXEvent ev;
    ev.type = FX::SEL_KEYPRESS;
    ev.code = KEY_Return;
    ev.text = "";
    ev.state = 0;
    day->handle(day, FXSEL(FX::SEL_KEYPRESS, 0), &ev);
  };
  // A left click as FOX delivers it: press, then release over the same window.
  auto clickBox = [](ORVCheckBox *box) {
    FX::FXEvent ev;
    ev.win_x = ev.win_y = 2;
    ev.code = 1;
    ev.state = 0;
    ev.type = FX::SEL_LEFTBUTTONPRESS;
    box->window()->handle(box->window(), FXSEL(FX::SEL_LEFTBUTTONPRESS, 0), &ev);
    ev.type = FX::SEL_LEFTBUTTONRELEASE;
    box->window()->handle(box->window(), FXSEL(FX::SEL_LEFTBUTTONRELEASE, 0), &ev);
  };
  struct Step {
    const char *name;
    std::function<void()> act;
    std::string query; // of the list request that follows
  };
  const Step steps[] = {
      {"start date typed", [&] { enter(interval.from, "2024-05-01"); }, "de_la=2024-05-01&pana_la=" + today()},
      {"end date typed", [&] { enter(interval.to, "2024-05-31"); }, "de_la=2024-05-01&pana_la=2024-05-31"},
      {"start switched off", [&] { clickBox(interval.fromCheckBox()); }, "pana_la=2024-05-31"},
  };
  size_t before = requestsTo("/backend/orders-json.php").size();
  for(const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    ASSERT_TRUE(runUntil([&] { return requestsTo("/backend/orders-json.php").size() == before + 1; }));
    ++before;
    EXPECT_EQ(lastListQuery(), s.query);
    // the first order of the new list is shown again
    ASSERT_TRUE(runUntil([&] { return view->model.comanda.id == 5 && view->productList->count() > 0; }));
  }

  // During an edit a changed date waits for its end: the list request would clear the form.
  click(view->buttons[View::BtnModify]);
  type(view->model.comanda.benef_den, "Tastat SRL");
  enter(interval.to, "2024-06-30");
  runFor(300);
  EXPECT_EQ(requestsTo("/backend/orders-json.php").size(), before);
  EXPECT_EQ(shown(view->model.comanda.benef_den), "Tastat SRL");
  view->saveOrder();
  ASSERT_TRUE(
      runUntil([&] { return submits().size() == 1 && requestsTo("/backend/orders-json.php").size() == before + 1; }));
  EXPECT_NE(submits()[0].find("benef_den=Tastat%20SRL"), std::string::npos) << submits()[0];
  EXPECT_EQ(lastListQuery(), "pana_la=2024-06-30");
}

TEST_F(ComenziViewGui, ItemToolbarFollowsTheSelectedProductRow) {
  struct Row {
    const char *name;
    const char *order; // null: the stand-in's own order of one line
    int select;        // the product row selected; -1: a new order, which has none
    bool modify, remove, up, down;
  };
  const Row rows[] = {
      {"the only row", nullptr, 0, true, true, false, false}, {"no row", kThreeLines, -1, false, false, false, false},
      {"first row", kThreeLines, 0, true, true, false, true}, {"middle row", kThreeLines, 1, true, true, true, true},
      {"last row", kThreeLines, 2, true, true, true, false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    shopWith(r.order);
    openView();
    listAndLoad();
    click(r.select < 0 ? view->newButton : view->buttons[View::BtnModify]);
    EXPECT_TRUE(view->articleToolbarFrame->shown());
    if(r.select >= 0) view->productList->select(r.select);
    ASSERT_EQ(view->productList->current(), r.select);
    const bool want[5] = {true, r.modify, r.remove, r.up, r.down};
    for(int i = 0; i < 5; i++) {
      SCOPED_TRACE(i);
      ORVToolButton *b = view->articleButtons[i];
      ASSERT_NE(b, nullptr);
      if(b->onUpdate) b->onUpdate(b); // "Adaugă articol" needs no rule
      ASSERT_TRUE(i == 0 || b->onUpdate);
      EXPECT_EQ(b->isEnabled() != 0, want[i]);
    }
  }
  // The arrows move the row in the list.
  shopWith(kThreeLines);
  openView();
  listAndLoad();
  view->productList->select(2);
  click(view->articleButtons[3]);
  EXPECT_EQ(view->productList->item(1).columns[0].toStdString(), "C9");
  EXPECT_EQ(view->productList->current(), 1);
  click(view->articleButtons[4]);
  EXPECT_EQ(view->productList->item(2).columns[0].toStdString(), "C9");
}

TEST_F(ComenziViewGui, DeletingAProductRowAsksAndOnlyCollectsItsId) {
  startShop({"--order-file", orderFile(kThreeLines)});
  openView();
  listAndLoad();
  click(view->buttons[View::BtnModify]);
  view->productList->select(1);

  orvtest::answerNextBox(false, boxes);
  click(view->articleButtons[2]);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Şterge|Doriţi să ştergeţi din comandă produsul \"Robinet colţar\"?");
  EXPECT_TRUE(view->model.comanda.produse.removedIds.empty());
  EXPECT_EQ(view->productList->count(), 3);

  orvtest::answerNextBox(true, boxes);
  click(view->articleButtons[2]);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], boxes[0]);
  EXPECT_EQ(view->model.comanda.produse.removedIds, std::vector<int32_t>{0});
  EXPECT_EQ(view->productList->count(), 3); // the row stays
  EXPECT_EQ(view->productList->item(1).columns[1].toStdString(), "Robinet colţar");
}

TEST_F(ComenziViewGui, AddingAProductReportsThePickersChoiceAndLeavesTheLines) {
  startShop();
  openView();
  listAndLoad();
  click(view->buttons[View::BtnModify]);
  // Inside the picker's modal loop: once the stock has come, the second row is chosen.
  // The step holds what it touches, so a picker that never opens leaves nothing dangling.
  auto chosen = std::make_shared<bool>(false);
  auto tries = std::make_shared<int>(0);
  auto choose = std::make_shared<std::function<void()>>();
  *choose = [chosen, tries, weak = std::weak_ptr<std::function<void()>>(choose)] {
    auto *dlg = dynamic_cast<ORVDlgSelectProdus *>(FX::FXApp::instance()->getModalWindow());
    if(!dlg || dlg->stockList()->count() < 2) {
      if(auto again = weak.lock(); again && ++*tries < 500) orvtest::runLater(20, *again);
      return;
    }
    FX::FXEvent ev;
    ev.type = FX::SEL_KEYPRESS;
    ev.state = 0;
    ev.text = "";
    ev.code = KEY_Down;
    dlg->filterField()->handle(dlg->filterField(), FXSEL(FX::SEL_KEYPRESS, 0), &ev);
    ev.code = KEY_Return;
    dlg->filterField()->handle(dlg->filterField(), FXSEL(FX::SEL_KEYPRESS, 0), &ev);
    *chosen = true;
  };
  orvtest::runLater(20, *choose);
  std::string err;
  {
    orvtest::StderrCapture capture(m_dir.file("stderr.txt"));
    click(view->articleButtons[0]);
    err = capture.finish();
  }
  ASSERT_TRUE(*chosen);
  EXPECT_EQ(err, "T12\nTEAVA 1/2\n8.00\nm\n0.5\n");
  EXPECT_EQ(view->productList->count(), 1); // the order's lines stay as the shop sent them
  EXPECT_TRUE(view->editing);
}

TEST_F(ComenziViewGui, PrintSendsThePickingListToThePrinter) {
  startShop({"--order-file", orderFile(kThreeLines)});
  std::vector<std::string> reports;
  ORVAwbLabel::reportError = [&reports](const ORVString& text) { reports.push_back(text.toStdString()); };
  orvtest::StandIn sink({orvtest::sourceDir() + "/tests/standins/tcp_listener.py", "--mode", "sink", "--outfile",
                         m_dir.file("out.bin"), "--lifetime", "30"});
  ORVSettings::write(ORVServicii::kSection, ORVPickingList::kPrinter, "127.0.0.1:" + std::to_string(sink.port()));
  openView();
  listAndLoad();
  click(view->buttons[View::BtnPrint]);
  ASSERT_TRUE(runUntil([&] { return sink.output().find("RECEIVED") != std::string::npos; }));
  EXPECT_TRUE(reports.empty()) << reports.front();
  // the order's own list, as the picking list makes it of the record
  std::string bytes = orvtest::readFile(m_dir.file("out.bin"));
  EXPECT_EQ(bytes, ORVPickingList::fromOrder(view->model.comanda).bytes().toStdString());
  for(const char *text : {"Comanda nr. 5", "11:40:00", "Cablu UTP", "Robinet coltar", "Cot PPR 20", "Ion Taranu"})
    EXPECT_NE(bytes.find(text), std::string::npos) << text;
}

TEST_F(ComenziViewGui, EditModesSetTheFlagCaptionAndNumberFieldAndLeavingClearsThem) {
  startShop();
  openView();
  // Without an order shown, clone and modify start nothing.
  for(int b : {View::BtnClone, View::BtnModify}) {
    view->buttons[b]->onClick(view->buttons[b]);
    EXPECT_FALSE(view->editing);
    EXPECT_EQ(view->toolbarSwitcher->getCurrent(), 0);
  }
  listAndLoad();
  FX::FXTextField *nr = field(view->model.comanda.nr);
  FX::FXTextField *buyer = field(view->model.comanda.benef_den);
  ASSERT_NE(nr, nullptr);
  ASSERT_NE(buyer, nullptr);
  EXPECT_FALSE(nr->isEditable());
  EXPECT_FALSE(buyer->isEditable());
  EXPECT_FALSE(view->editing);

  struct Enter {
    const char *caption;
    ORVToolButton *View::*button; // null: the kept array's entry below
    int kept;
    bool nrEditable;
  };
  const Enter enters[] = {
      {"Comandă nouă", &View::newButton, -1, false},
      {"Comandă nouă (clonă)", nullptr, View::BtnClone, false},
      {"Modificare comandă", nullptr, View::BtnModify, true},
  };
  struct Leave {
    const char *name;
    std::function<void()> act;
  };
  const Leave leaves[] = {
      {"Salvează", [&] { view->saveOrder(); }},
      {"Renunţă", [&] { view->discardEdit(); }},
      {"Anulează comanda", [&] { click(view->buttons[View::BtnCancel]); }},
  };
  for(const Enter& e : enters)
    for(const Leave& l : leaves) {
      SCOPED_TRACE(std::string(e.caption) + " then " + l.name);
      if(view->model.comanda.id != 5) showOrder(5);
      click(e.button ? view->*e.button : view->buttons[e.kept]);
      EXPECT_TRUE(view->editing);
      ASSERT_NE(view->editingMessage, nullptr);
      EXPECT_STREQ(view->editingMessage, "Aveţi o comandă în curs de editare.");
      EXPECT_EQ(std::string(view->editCaption->getText().text()), e.caption);
      EXPECT_EQ(view->toolbarSwitcher->getCurrent(), 1);
      EXPECT_TRUE(view->articleToolbarFrame->shown());
      EXPECT_EQ(nr->isEditable() != 0, e.nrEditable);
      EXPECT_TRUE(buyer->isEditable());

      l.act();
      EXPECT_FALSE(view->editing);
      EXPECT_EQ(view->toolbarSwitcher->getCurrent(), 0);
      EXPECT_FALSE(view->articleToolbarFrame->shown());
      EXPECT_FALSE(nr->isEditable());
      EXPECT_FALSE(buyer->isEditable());
      runFor(50);
    }
}

TEST_F(ComenziViewGui, CloneIsSubmittedAsANewOrderAndModifyWithItsOwnId) {
  startShop();
  openView();
  listAndLoad();

  click(view->buttons[View::BtnModify]);
  type(view->model.comanda.nr, "5");
  type(view->model.comanda.exped_observatii, "sunaţi înainte");
  view->saveOrder();
  ASSERT_TRUE(runUntil([&] { return submits().size() == 1; }));
  // the order's time as the shop sent it ("09:15"), not the clock field's midnight
  EXPECT_NE(submits()[0].find("&id=5&nr=5&ora=09%3A15%3A00"), std::string::npos) << submits()[0];
  EXPECT_NE(submits()[0].find("exped_observatii=suna%C5%A3i%20%C3%AEnainte"), std::string::npos) << submits()[0];

  click(view->buttons[View::BtnClone]);
  EXPECT_EQ(view->model.comanda.id, 0);
  EXPECT_EQ(shown(view->model.comanda.benef_den), "Alfa SRL"); // the copy keeps the form
  type(view->model.comanda.benef_den, "Alfa Nouă SRL");
  view->saveOrder();
  ASSERT_TRUE(runUntil([&] { return submits().size() == 2; }));
  EXPECT_NE(submits()[1].find("&id=0&"), std::string::npos) << submits()[1];
  EXPECT_EQ(submits()[1].find("&id=5&"), std::string::npos) << submits()[1];
  EXPECT_NE(submits()[1].find("benef_den=Alfa%20Nou%C4%83%20SRL"), std::string::npos) << submits()[1];

  // A new order goes out with id 0 as well.
  click(view->newButton);
  type(view->model.comanda.benef_den, "Gama SRL");
  view->saveOrder();
  ASSERT_TRUE(runUntil([&] { return submits().size() == 3; }));
  EXPECT_NE(submits()[2].find("&id=0&"), std::string::npos) << submits()[2];
  EXPECT_NE(submits()[2].find("benef_den=Gama%20SRL"), std::string::npos) << submits()[2];
  for(const std::string& line : log())
    EXPECT_NE(line.find("\"auth_ok\": true"), std::string::npos) << line;
}

TEST_F(ComenziViewGui, DiscardShowsTheShopsOrderAgainAndTheDocumentsCopyIt) {
  startShop({"--order-file", orderFile(kThreeLines)});
  openView();
  listAndLoad();
  ORVModelComanda::Comanda& c = view->model.comanda;
  ASSERT_EQ(shown(c.benef_den), "Beta SA");

  click(view->buttons[View::BtnModify]);
  type(c.benef_den, "Tastat SRL");
  type(c.exped_email, "tastat@exemplu.ro");
  EXPECT_EQ(shown(c.benef_den), "Tastat SRL");
  view->discardEdit();
  ASSERT_TRUE(runUntil([&] { return requestsTo("/backend/order-json.php").size() == 2 && c.id == 5; }));
  EXPECT_NE(requestsTo("/backend/order-json.php")[1].find("\"query\": \"id=5\""), std::string::npos);
  EXPECT_EQ(shown(c.benef_den), "Beta SA");
  EXPECT_EQ(shown(c.exped_email), "ion@beta.ro");
  EXPECT_EQ(view->productList->count(), 3);
  EXPECT_TRUE(view->buttons[View::BtnFactura]->isEnabled());
  EXPECT_TRUE(submits().empty());

  const std::string lines = "A1\t\t\tCablu UTP\tbuc\t2.00\t100.00\t200.00\t19%\t38.00\t119.00\n"
                            "R1\t\t\tRobinet colţar\tbuc\t1.00\t84.03\t84.03\t19%\t15.97\t100.00\n"
                            "C9\t\t\tCot PPR 20\tbuc\t10.00\t1.00\t10.00\t19%\t1.90\t%10";
  click(view->buttons[View::BtnFactura]);
  ASSERT_TRUE(shell.factura.has_value());
  const ORVModelFactura& f = *shell.factura;
  EXPECT_EQ(f.benef_den.toStdString(), "Beta SA");
  EXPECT_EQ(f.benef_email.toStdString(), "ion@beta.ro");
  EXPECT_EQ(f.benef_localitate.toStdString(), "Turda"); // billing, not shipping
  EXPECT_EQ(f.benef_cui.toStdString(), "RO123456");
  EXPECT_EQ(f.benef_cont.toStdString(), "RO49AAAA1B31007593840000");
  EXPECT_EQ(f.benef_tara.toStdString(), "România");
  EXPECT_EQ(f.deleg_nume.toStdString(), "Ion Ţăranu");
  EXPECT_EQ(f.moneda.toStdString(), "RON");
  EXPECT_EQ(f.moneda_multi, 1);
  EXPECT_EQ(f.curs_valutar, 1.0);
  EXPECT_EQ(f.id, 0);
  EXPECT_EQ(f.produse.toStdString(), lines);

  click(view->buttons[View::BtnProforma]);
  ASSERT_TRUE(shell.proforma.has_value());
  EXPECT_EQ(shell.proforma->benef_den.toStdString(), "Beta SA");
  EXPECT_EQ(shell.proforma->deleg_nume.toStdString(), "Ion Ţăranu");
  EXPECT_EQ(shell.proforma->moneda.toStdString(), "RON");
  EXPECT_EQ(shell.proforma->produse.toStdString(), lines);

  // "Comandă nouă" over the order, then "Renunţă": the order is shown again.
  click(view->newButton);
  EXPECT_EQ(shown(c.benef_den), "");
  type(c.benef_den, "Nou SRL");
  view->discardEdit();
  ASSERT_TRUE(runUntil([&] { return requestsTo("/backend/order-json.php").size() == 3 && c.id == 5; }));
  EXPECT_EQ(shown(c.benef_den), "Beta SA");
  EXPECT_TRUE(submits().empty());
}

TEST_F(ComenziViewGui, AnotherOrderPickedDuringAnEditWaitsForRenunta) {
  startShop();
  openView();
  listAndLoad();
  click(view->buttons[View::BtnModify]);
  type(view->model.comanda.benef_den, "Tastat SRL");
  view->orderList->select(1);
  runFor(300);
  EXPECT_EQ(requestsTo("/backend/order-json.php").size(), 1u); // nothing replaces the typing
  EXPECT_EQ(view->model.comanda.id, 5);
  EXPECT_EQ(shown(view->model.comanda.benef_den), "Tastat SRL");
  view->discardEdit();
  ASSERT_TRUE(runUntil([&] { return view->model.comanda.id == 7 && view->productList->count() > 0; }));
  EXPECT_EQ(shown(view->model.comanda.benef_den), "Ioana Popescu");
  EXPECT_TRUE(submits().empty());
}

TEST_F(ComenziViewGui, DiscardingANewOrderOnAnEmptyViewJustClears) {
  startShop();
  openView();
  click(view->newButton);
  type(view->model.comanda.benef_den, "Nou SRL");
  view->discardEdit();
  runFor(300);
  EXPECT_TRUE(log().empty()); // nothing asked of the shop
  EXPECT_EQ(view->model.comanda.id, 0);
  EXPECT_EQ(shown(view->model.comanda.benef_den), "");
  EXPECT_FALSE(view->editing);
  EXPECT_FALSE(view->buttons[View::BtnFactura]->isEnabled());
}

TEST_F(ComenziViewGui, TariffOfTheShippingLocalityAndItsFailures) {
  startShop();
  auto courier = [&](const char *tariff) {
    auto site = std::make_unique<orvtest::StandIn>(
        std::vector<std::string>{orvtest::sourceDir() + "/tests/standins/courier_server.py", "--cert",
                                 m_dir.file("server.pem"), "--key", m_dir.file("server.key"), "--tariff", tariff});
    ORVSettings::write(ORVServicii::kSection, ORVFanCourier::kOrigin,
                       "https://127.0.0.1:" + std::to_string(site->port()));
    return site;
  };
  openView();
  listAndLoad();
  ASSERT_NE(view->tariffButton, nullptr);
  click(view->buttons[View::BtnModify]);
  type(view->model.comanda.exped_localitate, "Turda");
  type(view->model.comanda.exped_judet, "Cluj");
  type(view->model.comanda.exped_greutate, "2");

  auto site = courier("15.5");
  orvtest::answerNextBox(true, boxes);
  click(view->tariffButton);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Tarif|Tarif transport Turda: 18.45 RON");
  const std::string asked = site->output();
  for(const char *part : {R"(["localitate_dest", "Turda"])", R"(["judet_dest", "Cluj"])", R"(["greutate", "2"])"})
    EXPECT_NE(asked.find(part), std::string::npos) << part << "\n" << asked;

  site = courier("Error: localitate necunoscută");
  orvtest::answerNextBox(true, boxes);
  click(view->tariffButton);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "Eroare|Error: localitate necunoscută");

  // A site that refuses the connection: an error box, and the view works on.
  site.reset();
  ORVSettings::write(ORVServicii::kSection, ORVFanCourier::kOrigin,
                     "https://127.0.0.1:" + std::to_string(orvtest::freePort()));
  orvtest::answerNextBox(true, boxes);
  click(view->tariffButton);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2].rfind("Eroare|", 0), 0u) << boxes[2];
  EXPECT_TRUE(view->editing);
  EXPECT_EQ(shown(view->model.comanda.exped_localitate), "Turda");

  site = courier("15.5");
  orvtest::answerNextBox(true, boxes);
  click(view->tariffButton);
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[3], "Tarif|Tarif transport Turda: 18.45 RON");
  view->saveOrder();
  ASSERT_TRUE(runUntil([&] { return submits().size() == 1; }));
  EXPECT_NE(submits()[0].find("exped_localitate=Turda"), std::string::npos) << submits()[0];
}
