#pragma once
// A CUPS job of one PDF document, as both print engines send it: created with the page
// options of an A4 page, its document started as "application/pdf" and streamed chunk by
// chunk while cairo writes. Every CUPS result is checked; a job that is not finished is
// cancelled, so an abandoned or failed print never completes half a document.

#include "printing/ORVPdfSink.h"

typedef struct _http_s http_t;

/// One print job on a CUPS destination (CUPS_SERVER chooses the server, as for every client).
class ORVCupsJob : public ORVPdfSink {
public:
  /// The page orientation asked of the printer ("orientation-requested" 3 or 4).
  enum class Orientation { Portrait, Landscape };

  /// Creates the job with `title` on `printer` and starts its one document; throws
  /// ORVException_old ("ORVCupsJob::start()") with the server's text when either fails,
  /// an unknown destination included.
  ORVCupsJob(const ORVString& printer, const ORVString& title, Orientation orientation);
  /// Cancels the job unless it was finished.
  ~ORVCupsJob() override;
  ORVCupsJob(const ORVCupsJob&) = delete;
  ORVCupsJob& operator=(const ORVCupsJob&) = delete;

  /// Sends one chunk of the document; false when the server did not take it.
  bool write(const unsigned char *pData, unsigned int nBytes) override;
  /// Ends the document, which lets the server print the job; throws ORVException_old
  /// ("ORVCupsJob::commit()") when it refuses.
  void commit() override;
  /// The user's text for the last failure.
  ORVString failureText() const override;
  /// The server's id of the job.
  int jobId() const { return m_jobId; }

private:
  void start(const ORVString& title, Orientation orientation);
  void cancel();
  ORVString failure(const char *zServerText) const;

  ORVString m_printer;      // the destination
  http_t *m_http = nullptr; // the job's own connection, open while the document streams
  int m_jobId = 0;          // 0 until created
  bool m_finished = false;  // the document was ended and accepted
  ORVString m_failure;      // text of the last failed write
};
