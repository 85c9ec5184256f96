#pragma once
// The mass exports of the e-Factura view: the selected messages, read from the message
// cache, written as PDFs in the e-Factura layout (ORVPdfMassGenerator) or as the archives
// they were downloaded in, byte for byte (ORVZipMassGenerator), into a subfolder or one ZIP
// archive of a chosen folder. Each file is named after its upload index and its invoice.

#include "core/ORVString.h"
#include "efactura/ORVSpvMassExport.h"
#include "exports/ORVBulkOutput.h"
#include "exports/ORVBulkSetupDlg.h"

#include <cstdint>
#include <memory>

class ORVPrnFactura;
namespace ubl {
struct Invoice;
}

/// What the two exports share: the options, the destination and the reading of a message.
class ORVMassGenerator : public ORVSpvMassGenerator {
public:
  /// Names of the seller and of the buyer are cut to this many characters in a file name.
  static constexpr int kMaxNameChars = 30;

  ~ORVMassGenerator() override;

  /// Shows the options dialog and prepares the destination; false when cancelled.
  bool setup() override;
  /// Prepares the destination of `options` (the folder made when missing); throws
  /// ORVException_old "Calea există …" for a path that is not a folder, "Nu se poate crea
  /// folderul …" when it cannot be made.
  void prepare(const ORVBulkOptions& options);
  void setTotal(int total) override;
  /// Writes the file of the cached message `uploadIndex`; a message that is not cached is
  /// left out. Throws ORVException_old (archive, entry, text that is not XML) and
  /// ORVException (print engine).
  void add(uint64_t uploadIndex, const ORVString& date, const ORVString& time) override;
  bool cancelled() override;
  void finish() override;

  /// Shows the progress to `progress` instead of a dialog (tests); not owned.
  void useProgress(ORVBulkProgress *progress) { m_progress = progress; }
  /// The folder written into: the folder, or folder/subfolder without the ZIP option.
  const ORVString& destination() const { return m_destination; }
  /// The output; null before prepare().
  ORVBulkOutput *output() const { return m_output.get(); }

  /// "4567 - ALFA SRL - BETA S.A. - F 100 - 2024-05-31 - 1190.00RON" + `extension`.
  static ORVString fileName(uint64_t uploadIndex, const ORVPrnFactura& model, const char *extension);
  /// The cached archive of `uploadIndex` into `archive`, its e-invoice into `invoice` and
  /// the invoice's printable form into `model`; false when the message has no cached
  /// archive. Throws as add() does.
  static bool readMessage(uint64_t uploadIndex, ORVString& archive, ubl::Invoice& invoice, ORVPrnFactura& model);

protected:
  ORVMassGenerator(const ORVBulkSetupTexts& texts, const char *extension);
  /// The bytes of one message's file.
  virtual ORVString fileBytes(const ORVString& archive, const ubl::Invoice& invoice, uint64_t uploadIndex,
                              const ORVString& date, const ORVString& time) = 0;

private:
  const ORVBulkSetupTexts& m_texts;
  const char *m_extension;
  ORVBulkOptions m_options;
  ORVString m_destination;
  std::unique_ptr<ORVBulkOutput> m_output;
  std::unique_ptr<ORVBulkProgress> m_ownProgress; // the dialog, made by setup()
  ORVBulkProgress *m_progress = nullptr;
  int m_total = 0;
  int m_done = 0; // messages handed over
  bool m_cancelled = false;
};

/// The PDF export: each message drawn in the e-Factura layout with its upload data.
class ORVPdfMassGenerator : public ORVMassGenerator {
public:
  static const ORVBulkSetupTexts kSetup;
  ORVPdfMassGenerator();

protected:
  ORVString fileBytes(const ORVString& archive, const ubl::Invoice& invoice, uint64_t uploadIndex,
                      const ORVString& date, const ORVString& time) override;
};

/// The ZIP export: each message's cached archive as it is.
class ORVZipMassGenerator : public ORVMassGenerator {
public:
  static const ORVBulkSetupTexts kSetup;
  ORVZipMassGenerator();

protected:
  ORVString fileBytes(const ORVString& archive, const ubl::Invoice& invoice, uint64_t uploadIndex,
                      const ORVString& date, const ORVString& time) override;
};
