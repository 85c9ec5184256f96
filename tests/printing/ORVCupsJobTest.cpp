// CUPS jobs of one PDF document on the private scheduler: a finished job completes with the
// whole PDF, an unknown queue and an abandoned document are failures the server agrees with.
#include "printing/ORVCupsJob.h"

#include "core/ORVException_old.h"
#include "printing/ORVPdfSurface.h"
#include "tests/support/CupsServer.h"
#include "tests/support/TestSupport.h"

#include <cairo.h>

namespace {

// One A4 page with one line of text, written through the surface onto the sink.
void drawOnePage(ORVPdfSurface& surface, const char *zText) {
  // Creates and destroys its own cairo context on the sink's surface. The text starts 72, 72
  // points from the top-left corner, one inch in each direction.
  cairo_t *cr = cairo_create(surface.surface());
  cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 14);
  cairo_move_to(cr, 72, 72);
  cairo_show_text(cr, zText);
  cairo_show_page(cr);
  cairo_destroy(cr);
}

class ORVCupsJobTest : public ::testing::Test {
protected:
  // One private scheduler serves the whole suite. The queue is added only if the scheduler
  // started, and SetUp then fails each test with a message instead of using a dead server.
  static void SetUpTestSuite() {
    s_server = new orvtest::CupsServer();
    if(s_server->running()) s_server->addQueue("Test");
  }
  static void TearDownTestSuite() {
    delete s_server;
    s_server = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(s_server->running()) << "the private CUPS scheduler did not start"; }
  static orvtest::CupsServer *s_server;
};

orvtest::CupsServer *ORVCupsJobTest::s_server = nullptr;

TEST_F(ORVCupsJobTest, AFinishedJobCompletesWithTheWholePdf) {
  // Earlier tests leave jobs on the shared server, so counts are taken relative to this starting
  // size.
  size_t before = s_server->jobs().size();
  int id = 0;
  {
    // The block ends after finish(), so job and surface are destroyed before the server is asked
    // for the new job.
    ORVCupsJob job("Test", "Factura ș ț", ORVCupsJob::Orientation::Portrait);
    id = job.jobId();
    EXPECT_NE(id, 0);
    // 210 × 297 mm at 72/25.4 points per mm gives 595.2756 × 841.8898 pt, A4 portrait.
    ORVPdfSurface surface(job, 595.2755905511812, 841.8897637795276);
    drawOnePage(surface, "Pagina tipărită ș ț ă î Ș Ț");
    surface.finish();
  }
  auto jobs = s_server->waitForJobs(before + 1);
  ASSERT_EQ(jobs.size(), before + 1);
  const orvtest::CupsJob& j = jobs.back();
  EXPECT_EQ(j.id, id);
  EXPECT_EQ(j.queue, "Test");
  EXPECT_EQ(j.title, "Factura ș ț");
  EXPECT_EQ(j.copies, 1);
  EXPECT_NE(j.options.find("media=A4"), std::string::npos) << j.options;
  // In IPP, orientation-requested value 3 is portrait.
  EXPECT_NE(j.options.find("orientation-requested=3"), std::string::npos) << j.options;
  orvtest::CommandResult info = orvtest::run({"pdfinfo", j.pdfPath});
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("Pages:           1"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info.out;
  // pdftotext with "-" writes to stdout. The Romanian letters must survive the whole print path.
  EXPECT_NE(orvtest::run({"pdftotext", j.pdfPath, "-"}).out.find("ș ț ă î Ș Ț"), std::string::npos);
}

TEST_F(ORVCupsJobTest, AnUnknownQueueIsAnError) {
  try {
    // The constructor itself must throw, from start(), before any document exists.
    ORVCupsJob job("NuExista", "Factura", ORVCupsJob::Orientation::Portrait);
    FAIL() << "a job on an unknown queue was created";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(e.where, ORVString("ORVCupsJob::start()"));
    EXPECT_NE(std::string(e.message.text()).find("Nu se poate tipări pe imprimanta \"NuExista\""), std::string::npos)
        << e.message.text();
  }
}

TEST_F(ORVCupsJobTest, AnAbandonedDocumentLeavesNoCompletedJob) {
  size_t before = s_server->jobs().size();
  std::vector<int> completedBefore = s_server->completedJobIds();
  int id = 0;
  {
    // Landscape swaps the page's width and height. Without finish(), destroying the surface and
    // job is expected to cancel it: no new completed job, no new entry in jobs(), and state
    // "canceled".
    ORVCupsJob job("Test", "Abandonat", ORVCupsJob::Orientation::Landscape);
    id = job.jobId();
    ORVPdfSurface surface(job, 841.8897637795276, 595.2755905511812);
    drawOnePage(surface, "Nu se tipăreşte");
    // The document was streaming when its owner gave up: no finish().
  }
  EXPECT_EQ(s_server->completedJobIds(), completedBefore);
  EXPECT_EQ(s_server->jobs().size(), before);
  EXPECT_EQ(s_server->jobState(id), "canceled");
}

} // namespace
