// The older print engine on the private CUPS scheduler: a printed document completes as one
// PDF job with its title and orientation, an unknown queue is refused at create, and a
// document destroyed before endDoc leaves a cancelled job, never a completed one.
#include "core/ORVException_old.h"
#include "printing/ORVPrnDoc_old.h"
#include "tests/support/CupsServer.h"
#include "tests/support/TestSupport.h"

namespace {

std::string s(const ORVString& v) {
  return std::string(v.text(), size_t(v.length()));
}

class ORVPrnDocOldCupsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    s_server = new orvtest::CupsServer();
    if(s_server->running()) s_server->addQueue("Birou");
  }
  static void TearDownTestSuite() {
    delete s_server;
    s_server = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(s_server->running()) << "the private CUPS scheduler did not start"; }

  // Creates a document on `printer` with one line of text on one page.
  static void drawOnePage(ORVPrnDoc_old& doc, const char *printer, const char *title, bool landscape) {
    auto *font = new ORVPrnFont_old(&doc, "Arial", false, false, 4);
    doc.marginTop = 10;
    doc.marginLeft = 10;
    doc.create(printer, title, landscape);
    EXPECT_FALSE(doc.isPdf);
    doc.startDoc();
    doc.setFont(font);
    doc.newPage();
    doc.drawText("Factura tipărită: ș ț ă î Ș Ț", 0, 0);
    doc.endPage();
  }

  static orvtest::CupsServer *s_server;
};

orvtest::CupsServer *ORVPrnDocOldCupsTest::s_server = nullptr;

TEST_F(ORVPrnDocOldCupsTest, APrintedDocumentCompletesAsOnePdfJob) {
  struct Row {
    bool landscape;
    const char *orientation, *pageSize;
  };
  const Row rows[] = {
      {false, "orientation-requested=3", "595.276 x 841.89 pts (A4)"},
      {true, "orientation-requested=4", "841.89 x 595.276 pts (A4)"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.orientation);
    size_t before = s_server->jobs().size();
    {
      ORVPrnDoc_old doc;
      drawOnePage(doc, "Birou", "Factura FCT 000012", r.landscape);
      doc.endDoc();
    }
    auto jobs = s_server->waitForJobs(before + 1);
    ASSERT_EQ(jobs.size(), before + 1);
    const orvtest::CupsJob& job = jobs.back();
    EXPECT_EQ(job.queue, "Birou");
    EXPECT_EQ(job.title, "Factura FCT 000012");
    EXPECT_EQ(job.copies, 1);
    EXPECT_NE(job.options.find(r.orientation), std::string::npos) << job.options;
    EXPECT_NE(job.options.find("media=A4"), std::string::npos) << job.options;
    orvtest::CommandResult info = orvtest::run({"pdfinfo", job.pdfPath});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find(r.pageSize), std::string::npos) << info.out;
    std::string text = orvtest::run({"pdftotext", job.pdfPath, "-"}).out;
    EXPECT_NE(text.find("Factura tipărită: ș ț ă î Ș Ț"), std::string::npos) << text;
    EXPECT_EQ(orvtest::run({"qpdf", "--check", job.pdfPath}).status, 0);
  }
}

TEST_F(ORVPrnDocOldCupsTest, AnUnknownQueueIsRefusedAtCreate) {
  ORVPrnDoc_old doc;
  try {
    doc.create("Inexistenta", "Factura", false);
    FAIL() << "created a document on a queue the server does not know";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(s(e.where), "ORVPrnDoc_old::create()");
    EXPECT_EQ(s(e.message).rfind("Nu se poate tipări pe imprimanta \"Inexistenta\".\n\nExplicaţie: ", 0), 0u)
        << s(e.message);
  }
  // The document stays usable: not created, so a second create is allowed.
  EXPECT_EQ(doc.context(), nullptr);
}

TEST_F(ORVPrnDocOldCupsTest, ADocumentDestroyedUnfinishedLeavesNoCompletedJob) {
  size_t stored = s_server->jobs().size();
  std::vector<int> completed = s_server->completedJobIds();
  {
    ORVPrnDoc_old doc;
    drawOnePage(doc, "Birou", "Renunţat", false);
    // No endDoc: the print dialog failed half-way and dropped the document.
  }
  EXPECT_EQ(s_server->completedJobIds(), completed);
  EXPECT_EQ(s_server->pendingJobIds(), std::vector<int>{});
  EXPECT_EQ(s_server->jobs().size(), stored);
}

} // namespace
