// The company lookup dialog under Xvfb over a caller's buyer fields: the nine fields from the
// VAT-payer stand-in with the status colour read back from the screen, the site stand-in's
// answer when the service is down, the length and check-digit refusals, and the caller's
// fields left alone after a failed or cancelled lookup; filling never fires the caller's
// county or country handlers.
#include "masterdata/ORVGuiQueryMF.h"
#include "tests/masterdata/LookupSupport.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVTextField.h"

#include <functional>

namespace {

/// Counts the commands the caller's county and country fields send.
class CommandCounter : public FX::FXObject {
  // FXDECLARE here and FXIMPLEMENT below give the class FOX's metaclass and message map, so
  // SEL_COMMAND messages from the two fields reach onCmd.
  FXDECLARE(CommandCounter)
public:
  // Commands received from either field; each test requires it to be 0 after filling, which shows
  // the dialog writes county and country without notifying their target.
  int count = 0;
  // Counts both ids alike and returns 1 so FOX treats the command as handled.
  long onCmd(FX::FXObject *, FX::FXSelector, void *) {
    ++count;
    return 1;
  }
  enum { ID_COUNTY = 1, ID_COUNTRY };
};
FXDEFMAP(CommandCounter)
CommandCounterMap[] = {
    FXMAPFUNCS(FX::SEL_COMMAND, CommandCounter::ID_COUNTY, CommandCounter::ID_COUNTRY, CommandCounter::onCmd)};
FXIMPLEMENT(CommandCounter, FX::FXObject, CommandCounterMap, ARRAYNUMBER(CommandCounterMap))

/// The caller: an editor's buyer fields in a main window.
struct Caller {
  // Declared first, so it is destroyed last, after the window whose county and country fields send
  // to it.
  CommandCounter counter;
  std::unique_ptr<FX::FXMainWindow> window;
  ORVTextField *name, *address, *locality, *cif, *regCom;
  ORVAutoTextField *county, *country;
  ORVComboBox *atrf;
  int atrfChanges = 0;
  std::unique_ptr<ORVGuiQueryMF::BuyerFields> fields;

  explicit Caller(FX::FXApp *pApp) : window(std::make_unique<FX::FXMainWindow>(pApp, "Factură")) {
    auto *frame = new FX::FXVerticalFrame(window.get());
    name = new ORVTextField(frame, 30);
    address = new ORVTextField(frame, 30);
    locality = new ORVTextField(frame, 20);
    county = new ORVAutoTextField(frame, 20, &counter, CommandCounter::ID_COUNTY);
    country = new ORVAutoTextField(frame, 20, &counter, CommandCounter::ID_COUNTRY);
    atrf = new ORVComboBox(frame, 3);
    atrf->appendItem("");
    atrf->appendItem("RO");
    // The combo has no FOX target and reports changes through this callback, so its changes are
    // counted here, apart from the counter.
    atrf->onChange = [this](const ORVString&) { ++atrfChanges; };
    cif = new ORVTextField(frame, 13);
    regCom = new ORVTextField(frame, 13);
    fields.reset(new ORVGuiQueryMF::BuyerFields{*name, *address, *locality, *county, *country, *atrf, *cif, *regCom});
    window->create();
    window->show();
    // Every field but the code gets an old value, so a fill visibly overwrites them and a failed
    // lookup can be checked against a snapshot; each test sets the code itself.
    name->setText("Vechi SRL");
    address->setText("Str. Veche 1");
    locality->setText("Oraş");
    // The tests later require both counts to be 0, so these setup writes with false as the second
    // argument are not counted.
    county->setText("Vaslui", false);
    country->setText("România", false);
    atrf->setText("RO", false);
    regCom->setText("J37/1/1999");
  }
  // Same order as BuyerFields and as the dialog's first eight fields, so one vector compare checks
  // the copy field by field.
  std::vector<std::string> texts() const {
    return {name->getText().text(),    address->getText().text(), locality->getText().text(), county->getText().text(),
            country->getText().text(), atrf->getText().text(),    cif->getText().text(),      regCom->getText().text()};
  }
};

class GuiQueryMF : public orvtest::LookupTest {
protected:
  /// Runs the dialog for the caller; `act` runs once the dialog is up, inside its loop.
  static void runDialog(Caller& caller, std::function<void(ORVGuiQueryMF&)> act) {
    // Shared so it outlives any queued poll; it stays false if run returns without the dialog ever
    // being shown, which the EXPECT below reports.
    auto done = std::make_shared<bool>(false);
    auto pollPtr = std::make_shared<std::function<void()>>();
    *pollPtr = [act, done, pollPtr] {
      // Retries every 10 ms until the modal window is a shown ORVGuiQueryMF; the lambda holds its
      // own shared pointer, so each rescheduled copy calls the same function.
      auto *dialog = dynamic_cast<ORVGuiQueryMF *>(app()->getModalWindow());
      if(!dialog || !dialog->shown()) {
        later(10, *pollPtr);
        return;
      }
      *done = true;
      act(*dialog);
      // Whatever the step left open, the dialog closes as "&Închide" would.
      if(dialog->shown()) dialog->handle(dialog, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
    };
    // Queued before run, since run blocks in the dialog's modal loop and the poll must fire from
    // inside it.
    later(10, *pollPtr);
    ORVGuiQueryMF::run(*caller.fields);
    EXPECT_TRUE(*done);
  }
  // Sends the query command as the button would; the tests read the fields right after, so the
  // lookup has finished when handle returns.
  static void query(ORVGuiQueryMF& d) { d.handle(&d, FXSEL(FX::SEL_COMMAND, ORVGuiQueryMF::ID_QUERY), nullptr); }
  // Reads the FieldCount fields in Field order, so fields[Name] or fields[Status] index it
  // directly and each row lists nine texts ending with the status.
  static std::vector<std::string> shown(ORVGuiQueryMF& d) {
    std::vector<std::string> out;
    for(int i = 0; i < ORVGuiQueryMF::FieldCount; ++i)
      out.push_back(d.field(ORVGuiQueryMF::Field(i))->getText().text());
    return out;
  }
  /// The share of the field's pixels on screen that have `color`, read back through FOX.
  static double colorShare(FX::FXWindow *field, FX::FXColor color) {
    // The condition never holds, so the loop runs the full wait before the repaint and flush push
    // the new background out.
    runUntil([] { return false; }, 50); // let the new background be painted
    app()->repaint();
    app()->flush(true);
    const int w = field->getWidth(), h = field->getHeight();
    // IMAGE_KEEP keeps the client-side pixel buffer, so restore() can read the drawn pixels back
    // into it for getPixel.
    FX::FXImage image(app(), nullptr, FX::IMAGE_KEEP, w, h);
    image.create();
    {
      // Scoped so the DC is closed, ending its drawing, before restore reads the image.
      FX::FXDCWindow dc(&image);
      dc.drawArea(field, 0, 0, w, h, 0, 0);
    }
    image.restore();
    // Only red, green and blue are compared, so alpha cannot spoil a match; 1500 matching pixels
    // in a 200 by 20 field give 0.375, above the tests' 0.3.
    int same = 0;
    for(int y = 0; y < h; ++y)
      for(int x = 0; x < w; ++x) {
        const FX::FXColor c = image.getPixel(x, y);
        if(FXREDVAL(c) == FXREDVAL(color) && FXGREENVAL(c) == FXGREENVAL(color) && FXBLUEVAL(c) == FXBLUEVAL(color))
          ++same;
      }
    return double(same) / double(w * h);
  }
};

const char *const kDante = "14399840|DANTE INTERNATIONAL SA|1|2002-01-01|adresa=MUN. BUCUREŞTI, SECTOR 3, ŞOS. "
                           "VITAN-BÂRZEŞTI NR. 11A|judet=B|localitate=Sector 3 Mun. Bucureşti|stara=|postal=042122";
const char *const kGone = "18547290|ALFA SA|0||adresa=JUD. CLUJ, MUN. CLUJ-NAPOCA, STR. A NR. 5|judet=CJ|localitate="
                          "Mun. Cluj-Napoca|inactiv=1|dataInactivare=2018-06-15|dataRadiere=2019-03-01";
const char *const kAsleep = "1234565|BETA SRL|1|2010-01-01|adresa=JUD. IAŞI, MUN. IAŞI, STR. B NR. 1|judet=IS|"
                            "localitate=Mun. Iaşi|inactiv=1|dataInactivare=2018-06-15";

} // namespace

TEST_F(GuiQueryMF, ServiceAnswerFillsTheNineFieldsAndTheCaller) {
  startService({"--company", kDante, "--company", kGone, "--company", kAsleep});
  struct Row {
    const char *zCif;
    std::vector<std::string> fields;
    FX::FXColor color;
  };
  const Row rows[] = {
      {"14399840",
       {"DANTE INTERNATIONAL SA", "ŞOS. VITAN-BÂRZEŞTI NR. 11A", "Bucureşti", "Sector 3 ", "România", "RO", "14399840",
        "J40/1/2010", "Societate activă"},
       ORVGuiQueryMF::kActiveColor},
      {" 18547290 ",
       {"ALFA SA", "STR. A NR. 5", "Mun. Cluj-Napoca", "Cluj", "România", "", "18547290", "J40/1/2010",
        "Societate radiată din data de 01-03-2019"},
       ORVGuiQueryMF::kInactiveColor},
      {"1234565",
       {"BETA SRL", "STR. B NR. 1", "Mun. Iaşi", "Iași", "România", "RO", "1234565", "J40/1/2010",
        "Societate inactivă din data de 15-06-2018"},
       ORVGuiQueryMF::kInactiveColor},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCif);
    Caller caller(app());
    caller.cif->setText(r.zCif);
    BoxCloser closer;
    std::vector<std::string> fields;
    double share = 0, yellowBefore = 0;
    bool fillEnabled = false;
    runDialog(caller, [&](ORVGuiQueryMF& d) {
      EXPECT_EQ(std::string(d.entry()->getText().text()), ORVString(r.zCif).trim().toStdString());
      // Measured before the query: the empty status field starts in the read-only colour.
      yellowBefore = colorShare(d.field(ORVGuiQueryMF::Status), kReadOnlyColor);
      query(d);
      fields = shown(d);
      fillEnabled = d.fillButton()->isEnabled();
      share = colorShare(d.field(ORVGuiQueryMF::Status), r.color);
      // ID_FILL copies the first eight fields to the caller; the status has no caller field.
      d.handle(&d, FXSEL(FX::SEL_COMMAND, ORVGuiQueryMF::ID_FILL), nullptr);
    });
    EXPECT_EQ(closer.boxes().size(), 0u) << closer.all();
    EXPECT_EQ(fields, r.fields);
    EXPECT_TRUE(fillEnabled);
    EXPECT_GT(yellowBefore, 0.3);
    EXPECT_GT(share, 0.3); // the status background, not the frame or the text
    // Copied without the caller's change handlers.
    const std::vector<std::string> copied = {r.fields[0], r.fields[1], r.fields[2], r.fields[3],
                                             r.fields[4], r.fields[5], r.fields[6], r.fields[7]};
    EXPECT_EQ(caller.texts(), copied);
    EXPECT_EQ(caller.counter.count, 0);
    EXPECT_EQ(caller.atrfChanges, 0);
  }
  // The service answered each code, so the site fallback with its captcha was never used.
  EXPECT_EQ(captchaCalls, 0); // the site was never asked
}

TEST_F(GuiQueryMF, WithTheServiceDownTheSiteFillsThem) {
  serviceDown();
  // Site record: code, name, address with the locality after " - ", county in capitals, register
  // number with blanks, and a date; the dialog splits the address, writes the county as Cluj,
  // drops the blanks and adds România and RO.
  startSite({"--company", "14399840|FIRMA SRL|Str. Lungă nr. 3 - Cluj-Napoca|CLUJ|J12/ 345 /2001|01.02.2003"});
  Caller caller(app());
  caller.cif->setText("14399840");
  BoxCloser closer;
  std::vector<std::string> fields;
  double yellow = 0;
  runDialog(caller, [&](ORVGuiQueryMF& d) {
    query(d);
    fields = shown(d);
    // The site gives no activity status, so the status keeps the read-only colour.
    yellow = colorShare(d.field(ORVGuiQueryMF::Status), kReadOnlyColor);
    EXPECT_TRUE(d.fillButton()->isEnabled());
    d.handle(&d, FXSEL(FX::SEL_COMMAND, ORVGuiQueryMF::ID_FILL), nullptr);
  });
  EXPECT_EQ(closer.boxes().size(), 0u) << closer.all();
  EXPECT_EQ(fields, (std::vector<std::string>{"FIRMA SRL", "Str. Lungă nr. 3", "Cluj-Napoca", "Cluj", "România", "RO",
                                              "14399840", "J12/345/2001", "Status necunoscut"}));
  EXPECT_GT(yellow, 0.3);
  EXPECT_EQ(caller.texts(), (std::vector<std::string>{"FIRMA SRL", "Str. Lungă nr. 3", "Cluj-Napoca", "Cluj", "România",
                                                      "RO", "14399840", "J12/345/2001"}));
  EXPECT_EQ(caller.counter.count, 0);
  EXPECT_EQ(captchaCalls, 1);
}

TEST_F(GuiQueryMF, RefusedCodesAskNobody) {
  startService({"--company", kDante});
  struct Row {
    const char *zCif, *zBox;
  };
  // Each code is refused before any request: the length must be 2 to 10 characters and the check
  // digit must hold, so 14399841 fails by the digit alone; an empty entry is ignored without a
  // box.
  const Row rows[] = {
      {"7",
       "Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 caractere;\nDvs. aţi introdus 1 "
       "caracter."},
      {"1800101221144", // a personal numeric code the caller had
       "Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 caractere;\nDvs. aţi introdus "
       "13 caractere."},
      {"14399841", "Acest CIF nu este valid."},
      {"", nullptr}, // Enter on an empty entry does nothing
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCif);
    Caller caller(app());
    caller.cif->setText(r.zCif);
    const std::vector<std::string> before = caller.texts();
    BoxCloser closer;
    bool fillEnabled = true;
    runDialog(caller, [&](ORVGuiQueryMF& d) {
      query(d);
      fillEnabled = d.fillButton()->isEnabled();
    });
    EXPECT_FALSE(fillEnabled);
    if(r.zBox) {
      ASSERT_EQ(closer.boxes().size(), 1u) << closer.all();
      EXPECT_EQ(closer.boxes()[0].title, "Eroare");
      EXPECT_EQ(closer.boxes()[0].text, r.zBox);
    }
    else
      EXPECT_EQ(closer.boxes().size(), 0u) << closer.all();
    EXPECT_EQ(caller.texts(), before);
  }
  EXPECT_EQ(service->output(), "");
}

TEST_F(GuiQueryMF, AFailedOrCancelledLookupLeavesTheCallerAlone) {
  serviceDown();
  startSite({"--company", "14399840|FIRMA SRL|Str. A 1 - Iasi|IASI|J22/1/2000|NU"});
  struct Row {
    const char *zWhat, *zCaptcha;
    bool siteUp;
    const char *zStatus;
  };
  // A cancelled captcha is an empty answer and a wrong one fails the lookup, both ending with an
  // unknown status; an unreachable site leaves the status empty.
  const Row rows[] = {
      {"captcha cancelled", "", true, "Status necunoscut"},
      {"wrong captcha", "GRESIT", true, "Status necunoscut"},
      {"site down too", "drawn", false, ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zWhat);
    captchaAnswer = r.zCaptcha;
    // Points the site settings at a port with nothing listening, so the fallback cannot connect.
    if(!r.siteUp) writeSiteSettings(orvtest::freePort());
    Caller caller(app());
    caller.cif->setText("14399840");
    const std::vector<std::string> before = caller.texts();
    BoxCloser closer;
    bool fillEnabled = true;
    std::vector<std::string> fields;
    runDialog(caller, [&](ORVGuiQueryMF& d) {
      query(d);
      fillEnabled = d.fillButton()->isEnabled();
      fields = shown(d);
      // Even a fill sent past the disabled button copies nothing.
      d.handle(&d, FXSEL(FX::SEL_COMMAND, ORVGuiQueryMF::ID_FILL), nullptr);
    });
    EXPECT_FALSE(fillEnabled);
    EXPECT_EQ(fields[ORVGuiQueryMF::Name], "");
    EXPECT_EQ(fields[ORVGuiQueryMF::Status], r.zStatus);
    EXPECT_EQ(caller.texts(), before);
    EXPECT_EQ(caller.counter.count, 0);
  }
}
