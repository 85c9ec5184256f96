// File names of the document print dialogs: the data parts made safe so that a series or
// a date never leads the file out of the chosen folder, an empty folder meaning the
// Documents folder, and a CUPS job titled by the bare name.
#include "printing/ORVPrnOldOutput.h"

#include "core/platform/ORVPlatform.h"
#include "printing/ORVPrnSetup.h"

#include <gtest/gtest.h>

#include <string>

TEST(ORVPrnOldOutput, BaseNameKeepsEveryDataPartInsideTheFolder) {
  struct Row {
    const char *prefix, *data, *serie, *nr, *name;
  };
  const Row rows[] = {
      {"fa_", "2024-03-05", "A", "000012", "fa_2024-03-05_A_000012"},
      {"fa_", "2024-03-05", "A/B", "000012", "fa_2024-03-05_A B_000012"},     // no subfolder
      {"ch_", "2024-01-31", "../..", "000007", "ch_2024-01-31_.. .._000007"}, // no parent folder
      {"av_", "2024/04/02", "AVŞ", "000003", "av_2024 04 02_AVS_000003"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.serie);
    const ORVString name = ORVPrnOldOutput::baseName(r.prefix, ORVString(r.data), ORVString(r.serie), ORVString(r.nr));
    EXPECT_EQ(std::string(name.text()), r.name);
    EXPECT_EQ(std::string(name.text()).find('/'), std::string::npos);
  }
}

TEST(ORVPrnOldOutput, DocumentNameJoinsTheFolderOnlyForThePdfPrinter) {
  const std::string documents = ORVPlatform::documentsDir().text();
  struct Row {
    const char *printer, *folder;
    std::string name;
  };
  const Row rows[] = {
      {"PDF Printer", "/tmp/F", "/tmp/F/fa_x"},
      {"PDF Printer", "/tmp/F/", "/tmp/F/fa_x"},
      {"PDF Printer", "", documents + "/fa_x"}, // never the working folder
      {"pdfq", "/tmp/F", "fa_x"},               // the job title
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.printer) + " " + r.folder);
    ORVPrnChoice choice;
    choice.printer = ORVString(r.printer);
    choice.pdfFolder = ORVString(r.folder);
    EXPECT_EQ(std::string(ORVPrnOldOutput::documentName(choice, ORVString("fa_x")).text()), r.name);
  }
}
