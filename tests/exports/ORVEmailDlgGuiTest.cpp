// The e-mail dialog under Xvfb: what the caller writes is shown, what the user types comes
// back, the buttons it shows with and without a preview function, the language codes the
// preview receives, and how each way of closing it answers.
#include "exports/ORVEmailDlg.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"

#include <string>
#include <vector>

namespace {

class EmailDlg : public orvtest::GuiTest {
protected:
  // The labels (FOX drops the "&" of the hot key) of the shown push buttons at or below `w`, in tree order.
  static void shownButtons(FX::FXWindow *w, std::vector<std::string>& out) {
    if(auto *b = dynamic_cast<FX::FXButton *>(w))
      if(b->shown() && !dynamic_cast<FX::FXArrowButton *>(w)) out.push_back(b->getText().text());
    for(FX::FXWindow *c = w->getFirst(); c; c = c->getNext())
      shownButtons(c, out);
  }
  template<class T> static std::vector<T *> all(FX::FXWindow *w) {
    std::vector<T *> found;
    std::vector<FX::FXWindow *> stack{w};
    while(!stack.empty()) {
      FX::FXWindow *x = stack.back();
      stack.pop_back();
      if(auto *t = dynamic_cast<T *>(x)) found.insert(found.begin(), t);
      for(FX::FXWindow *c = x->getFirst(); c; c = c->getNext())
        stack.push_back(c);
    }
    return found;
  }
};

} // namespace

TEST(ORVEmailDlgCode, LanguageTextGivesItsCode) {
  struct Row {
    const char *zText, *zCode;
  };
  const Row rows[] = {
      {"engleză     ", "en"}, // the combo's second item, trailing blanks and all
      {"engleză", "en"},      {"  engleză ", "en"}, {"română", "ro"}, {"Engleză", "ro"}, // only the exact word counts
      {"english", "ro"},      {"", "ro"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zText);
    EXPECT_EQ(ORVEmailDlg::languageCode(r.zText).toStdString(), r.zCode);
  }
}

TEST_F(EmailDlg, ShowsWhatTheCallerWroteAndReturnsWhatWasTyped) {
  ORVEmailDlg dlg("Email factură");
  dlg.senderName.setSilent("Firma SRL");
  dlg.recipientAddress.setSilent("ion@client.ro");
  dlg.subject.setSilent("Factura nr. A-12");
  dlg.message.setSilent("Bună ziua,\n\ntext");
  std::vector<std::string> fields, buttons;
  std::string combo, areaText, focus;
  later(100, [&] {
    for(ORVTextField *f : all<ORVTextField>(&dlg))
      fields.push_back(f->getText().text());
    areaText = all<ORVTextArea>(&dlg).at(0)->getText().text();
    combo = all<ORVComboBox>(&dlg).at(0)->getText().text();
    shownButtons(&dlg, buttons);
    FX::FXWindow *leaf = dlg.getFocus(); // the focus chain ends at the focused control
    while(leaf && leaf->getFocus())
      leaf = leaf->getFocus();
    auto *focused = dynamic_cast<FX::FXButton *>(leaf);
    focus = focused ? focused->getText().text() : "(not a button)";
    ORVTextField *subject = all<ORVTextField>(&dlg).at(5);
    subject->setFocus();
    subject->setText("");
    type(subject, "Alt subiect");
    dlg.accept();
  });
  ASSERT_TRUE(dlg.run());
  EXPECT_EQ(fields, (std::vector<std::string>{"Firma SRL", "", "", "ion@client.ro", "", "Factura nr. A-12"}));
  EXPECT_EQ(areaText, "Bună ziua,\n\ntext");
  EXPECT_EQ(combo, "română");
  EXPECT_EQ(focus, "Trimite");
  // Without a preview function only the two closing buttons show.
  EXPECT_EQ(buttons, (std::vector<std::string>{"Trimite", "Renunţă"}));
  EXPECT_EQ(dlg.subject.get().toStdString(), "Alt subiect");
  EXPECT_EQ(dlg.recipientAddress.get().toStdString(), "ion@client.ro");
}

TEST_F(EmailDlg, PreviewGetsTheChosenLanguageAndEachCloseAnswers) {
  struct Row {
    const char *zCase;
    int item;           // the language chosen before the preview
    FX::FXSelector sel; // the message that closes the dialog
    const char *zCode;
    bool result;
  };
  const Row rows[] = {
      {"română, sent", 0, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), "ro", true},
      {"engleză, cancelled", 1, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), "en", false},
      {"engleză, close box", 1, FXSEL(FX::SEL_CLOSE, 0), "en", false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    ORVEmailDlg dlg("Email proformă");
    std::vector<std::string> codes, buttons;
    dlg.onPreview = [&](const ORVString& code) { codes.push_back(code.toStdString()); };
    later(100, [&] {
      shownButtons(&dlg, buttons);
      auto *combo = all<ORVComboBox>(&dlg).at(0);
      combo->setCurrentItem(r.item, true);
      dlg.previewButton->onClick();
      dlg.previewButton->onClick(); // asked again: the dialog stays open
      dlg.handle(&dlg, r.sel, nullptr);
    });
    EXPECT_EQ(dlg.run(), r.result);
    EXPECT_EQ(codes, (std::vector<std::string>{r.zCode, r.zCode}));
    EXPECT_EQ(buttons, (std::vector<std::string>{"Previzualizează", "Trimite", "Renunţă"}));
    EXPECT_EQ(std::string(dlg.getTitle().text()), "Email proformă");
  }
}
