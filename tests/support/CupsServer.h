#pragma once
// A private CUPS scheduler for the print tests: cupsd from its own configuration under a
// temporary folder, listening on 127.0.0.1, with raw queues whose device is a capture
// backend that stores every job. CUPS_SERVER points the test process at it.

#include <string>
#include <sys/types.h>
#include <vector>

namespace orvtest {

class TempDir;

/// One job the capture backend stored.
struct CupsJob {
  int id = 0;          // the scheduler's job id
  std::string queue;   // the queue it was printed on
  std::string title;   // the job title
  int copies = 0;      // the copies asked for
  std::string options; // the job options as the backend got them ("media=A4 …")
  std::string pdfPath; // the spooled document bytes, as a file
};

/// A running private cupsd; stopped (SIGTERM, then SIGKILL) on destruction, and by itself
/// when the test process dies. The system's scheduler is never touched.
class CupsServer {
public:
  /// Starts cupsd on a free port, waits until it answers, and sets CUPS_SERVER (and libcups'
  /// server) for this process; the test fails when it does not start.
  CupsServer();
  /// Stops cupsd, removes its folder and puts CUPS_SERVER back as it was.
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  /// True when the scheduler runs and answers.
  bool running() const { return m_pid > 0 && m_port > 0; }
  /// "127.0.0.1:<port>", the value of CUPS_SERVER.
  std::string server() const;
  /// Adds an enabled raw queue `name` that stores its jobs for jobs(); false (and a test
  /// failure) when lpadmin refuses.
  bool addQueue(const std::string& name);
  /// The jobs stored so far, in id order.
  std::vector<CupsJob> jobs() const;
  /// Waits up to `seconds` until at least `count` jobs are stored and the scheduler lists
  /// them as completed; returns the stored jobs (fewer on time-out, with a test failure).
  std::vector<CupsJob> waitForJobs(size_t count, double seconds = 30);
  /// The ids of the jobs the scheduler holds in the state "completed" (printed; not
  /// "canceled" or "aborted", which IPP's which-jobs=completed also lists).
  std::vector<int> completedJobIds() const;
  /// The ids of the jobs not yet finished (pending, held, processing, stopped).
  std::vector<int> pendingJobIds() const;
  /// The state of a job as IPP names it ("pending", "processing", "canceled", "completed", …),
  /// empty when the scheduler does not know the job.
  std::string jobState(int id) const;
  /// The scheduler's error log so far (for test messages).
  std::string errorLog() const;

private:
  void start(bool lastAttempt);
  void stop();
  std::vector<int> jobIds(int which, int onlyState) const;

  TempDir *m_dir = nullptr; // everything of this scheduler
  pid_t m_pid = -1;
  int m_port = 0;
  bool m_hadServer = false; // CUPS_SERVER was set before
  std::string m_oldServer;  // its value
};

} // namespace orvtest
