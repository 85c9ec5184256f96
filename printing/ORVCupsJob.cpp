// CUPS jobs of the print engines. The job streams over a connection of its own rather than
// libcups' shared default one: an abandoned document is cut off by closing that connection,
// after which the job, still waiting for its document, is cancelled; the shared connection
// is never left in the middle of a request.
#include "printing/ORVCupsJob.h"

#include "core/ORVException_old.h"

#include <cups/cups.h>
#include <sys/socket.h>

namespace {

// How long connecting to the CUPS server may take.
constexpr int kConnectMs = 30000;

} // namespace

ORVCupsJob::ORVCupsJob(const ORVString& printer, const ORVString& title, Orientation orientation) : m_printer(printer) {
  try {
    start(title, orientation);
  }
  catch(...) {
    cancel();
    throw;
  }
}

ORVCupsJob::~ORVCupsJob() {
  if(!m_finished) cancel();
}

void ORVCupsJob::start(const ORVString& title, Orientation orientation) {
  m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMs, nullptr);
  if(!m_http) throw ORVException_old(failure(cupsLastErrorString()), "ORVCupsJob::start()");
  cups_option_t *pOptions = nullptr;
  int nOptions = 0;
  nOptions = cupsAddOption("media", "A4", nOptions, &pOptions);
  nOptions = cupsAddOption("page-top", "0", nOptions, &pOptions);
  nOptions = cupsAddOption("page-left", "0", nOptions, &pOptions);
  nOptions = cupsAddOption("number-up", "1", nOptions, &pOptions);
  nOptions =
      cupsAddOption("orientation-requested", orientation == Orientation::Landscape ? "4" : "3", nOptions, &pOptions);
  m_jobId = cupsCreateJob(m_http, m_printer.text(), title.text(), nOptions, pOptions);
  http_status_t status = HTTP_STATUS_ERROR;
  if(m_jobId != 0) status = cupsStartDocument(m_http, m_printer.text(), m_jobId, title.text(), CUPS_FORMAT_PDF, 1);
  cupsFreeOptions(nOptions, pOptions);
  if(m_jobId == 0 || status != HTTP_STATUS_CONTINUE)
    throw ORVException_old(failure(cupsLastErrorString()), "ORVCupsJob::start()");
}

bool ORVCupsJob::write(const unsigned char *pData, unsigned int nBytes) {
  if(m_failure.length() > 0) return false;
  if(!m_http || m_finished) {
    m_failure = failure("no open document");
    return false;
  }
  if(cupsWriteRequestData(m_http, reinterpret_cast<const char *>(pData), nBytes) == HTTP_STATUS_CONTINUE) return true;
  m_failure = failure(cupsLastErrorString());
  return false;
}

void ORVCupsJob::commit() {
  if(m_failure.length() > 0) throw ORVException_old(m_failure, "ORVCupsJob::commit()");
  if(!m_http || m_finished) throw ORVException_old(failure("no open document"), "ORVCupsJob::commit()");
  ipp_status_t status = cupsFinishDocument(m_http, m_printer.text());
  // Any "successful-ok…" status: the server may have substituted an attribute it lacks.
  if(status > IPP_STATUS_OK_EVENTS_COMPLETE)
    throw ORVException_old(failure(cupsLastErrorString()), "ORVCupsJob::commit()");
  m_finished = true;
  httpClose(m_http);
  m_http = nullptr;
}

ORVString ORVCupsJob::failureText() const {
  return m_failure;
}

void ORVCupsJob::cancel() {
  // Closing first cuts off a document still streaming, so the server cannot complete it.
  if(m_http) httpClose(m_http);
  m_http = nullptr;
  if(m_jobId != 0) cupsCancelJob2(CUPS_HTTP_DEFAULT, m_printer.text(), m_jobId, 0);
  m_jobId = 0;
}

ORVString ORVCupsJob::failure(const char *zServerText) const {
  return ORVString::formatted("Nu se poate tipări pe imprimanta \"%s\".\n\nExplicaţie: %s", m_printer.text(),
                              zServerText ? zServerText : "");
}
