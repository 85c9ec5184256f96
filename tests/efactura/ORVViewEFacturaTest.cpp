// The rows of the e-Factura message view built from cached messages: type codes, the party
// columns' fall-back to the fiscal code, dates, the value in hundredths, and the thirteen
// texts the opening reads by position. The list export of listed messages on a real database
// file, written as .xls, .csv and .tab and read back by python3-xlrd and Python's csv.
#include "efactura/ORVViewEFactura.h"

#include "db/ORVQuestionBox.h"
#include "models/ORVModelCacheMesajeEFacturaBase.h"
#include "tests/models/ModelTestSupport.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entry = ORVModelCacheMesajeEFactura::Entry;

Entry entry() {
  Entry e;
  e.id = 17;
  e.index_incarcare = 5001120011;
  e.index_descarcare = 3001470011;
  e.data_transmitere_anaf = "2026-12-03";
  e.ora_transmitere_anaf = "14:07:00";
  e.tip_mesaj = "factura trimisa";
  e.cif_emitent = 18547290;
  e.cif_beneficiar = 12345674;
  return e;
}

std::vector<std::string> texts(const std::vector<ORVString>& v) {
  std::vector<std::string> out;
  for(const ORVString& s : v)
    out.push_back(s.toStdString());
  return out;
}

} // namespace

TEST(ViewEFacturaRows, TypeCodesByExactStoredType) {
  const struct {
    const char *type;
    const char *code;
  } table[] = {
      {"factura trimisa", "T"},
      {"factura primita", "P"},
      {"erori factura", "E"},
      {"mesaj cumparator primit", "MP"},
      {"mesaj cumparator transmis", "MT"},
      {"factura trimisă", ""}, // the combo's text is not a stored type
      {"FACTURA TRIMISA", ""},
      {"", ""},
  };
  for(const auto& c : table) {
    SCOPED_TRACE(c.type);
    Entry e = entry();
    e.tip_mesaj = c.type;
    const ORVListIface::Item row = ORVViewEFactura::rowOf(e);
    EXPECT_EQ(row.extra[ORVViewEFactura::kTypeCode].toStdString(), c.code);
    EXPECT_EQ(row.columns[0].toStdString(), std::string(c.code) + "    5001120011");
  }
}

TEST(ViewEFacturaRows, ColumnsAndExtraTexts) {
  struct Case {
    const char *what;
    std::string issuerName, buyerName, number, date;
    int64_t issuerCif, buyerCif, value;
    std::vector<std::string> columns; // columns 2..6
  };
  const Case table[] = {
      {"opened invoice",
       "Emitent SRL",
       "Client SA",
       "FX 7",
       "2026-12-01",
       18547290,
       12345674,
       123456,
       {"Emitent SRL", "Client SA", "FX 7", "01-12-2026", "1,234.56"}},
      {"not opened: fiscal codes", "", "", "", "", 18547290, 12345674, 0, {"18547290", "12345674", "", "", ""}},
      {"no name, fiscal code 0", "", "", "", "", 0, 0, 0, {"", "", "", "", ""}},
      {"compact date", "A", "B", "1", "20261201", 1, 2, 5, {"A", "B", "1", "01-12-2026", "0.05"}},
      {"date of another length", "A", "B", "1", "2026-12-1", 1, 2, -250, {"A", "B", "1", "", "-2.50"}},
      {"large value", "A", "B", "1", "", 1, 2, 123456789012, {"A", "B", "1", "", "1,234,567,890.12"}},
  };
  for(const Case& c : table) {
    SCOPED_TRACE(c.what);
    Entry e = entry();
    e.denumire_emitent = c.issuerName.c_str();
    e.denumire_beneficiar = c.buyerName.c_str();
    e.cif_emitent = c.issuerCif;
    e.cif_beneficiar = c.buyerCif;
    e.nr_factura = c.number.c_str();
    e.data_factura = c.date.c_str();
    e.valoare_factura = c.value;
    const ORVListIface::Item row = ORVViewEFactura::rowOf(e);
    std::vector<std::string> shown = texts(row.columns);
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[1], "03-12-2026 14:07");
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 2, shown.end()), c.columns);
    EXPECT_EQ(row.id, static_cast<int32_t>(static_cast<uint32_t>(5001120011)));
    EXPECT_EQ(texts(row.extra),
              (std::vector<std::string>{"17", "5001120011", "3001470011", "2026-12-03", "14:07:00", "T",
                                        std::to_string(c.issuerCif), c.issuerName, std::to_string(c.buyerCif),
                                        c.buyerName, c.number, c.date, c.columns[4]}));
  }
}

namespace {

const char *const kReadXls = R"PY(
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True, logfile=sys.stderr)
s = b.sheet_by_index(0)
for r in range(s.nrows):
    cells = []
    for c in range(s.ncols):
        cell = s.cell(r, c)
        fmt = b.format_map[b.xf_list[cell.xf_index].format_key].format_str
        cells.append(repr(cell.value) + (':' + fmt if cell.ctype == xlrd.XL_CELL_NUMBER else ''))
    print(' | '.join(cells))
)PY";
const char *const kReadCsv = R"PY(
import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    for row in csv.reader(f, delimiter=sys.argv[2]):
        print(' | '.join(row))
)PY";

std::string python(const std::vector<std::string>& args) {
  std::vector<std::string> command{"/usr/bin/python3", "-c"};
  command.insert(command.end(), args.begin(), args.end());
  const orvtest::CommandResult r = orvtest::run(command);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

class SpvExport : public ::testing::Test {
protected:
  void SetUp() override {
    ORVModelCacheMesajeEFacturaBase::createTable();
    // Rows 1 and 3 are exported; row 2 is not among the ids. Row 3 was transmitted first.
    m_db.db().exec("INSERT INTO cache_mesaje_efactura (id, data_transmitere_anaf, ora_transmitere_anaf, tip_mesaj, "
                   "index_incarcare, cif_emitent, denumire_emitent, cif_beneficiar, denumire_beneficiar, nr_factura, "
                   "data_factura, valoare_factura) VALUES "
                   "(1, '2026-12-03', '10:15:00', 'factura primita', 5001120011, 8000000000, 'Furnizor; \"Unu\" SRL', "
                   "18547290, 'Noi SRL', 'FZ 12', '2026-12-01', 123456), "
                   "(2, '2026-12-03', '10:16:00', 'erori factura', 5001120012, 18547290, '', 0, '', '', '', 0), "
                   "(3, '2026-12-02', '23:59:00', 'erori factura', 5001120013, 18547290, '', 0, '', '', '', 0)");
    ORVQuestionBox::setFileHandler(
        [this](ORVQuestionBox::FileMode, const ORVString&, const ORVString&, const ORVString&, int *pCurrent) {
          if(pCurrent) *pCurrent = chosenKind;
          return ORVString(chosenFile.c_str());
        });
    ORVQuestionBox::setErrorHandler([this](const ORVString& title, const ORVString& text) {
      errors.push_back(std::string(title.text()) + ": " + text.text());
    });
  }
  void TearDown() override {
    ORVQuestionBox::setFileHandler({});
    ORVQuestionBox::setErrorHandler({});
  }

  FX::FXApp m_app{"ORVViewEFacturaTest", "Test"};
  orvtest::ModelDatabase m_db;
  orvtest::TempDir m_out;
  std::string chosenFile;
  int chosenKind = 0;
  std::vector<std::string> errors;
};

} // namespace

TEST_F(SpvExport, ListedMessagesAsEachFileKindInTransmissionOrder) {
  const std::string header = "Nr. Crt. | Index de incarcare | Data/ora transmitere | Tip mesaj | Vanzator | CIF | "
                             "Cumparator | CIF | Nr. factura | Data | Valoare";
  struct Case {
    const char *name;
    int kind;
    std::vector<std::string> readArgs; // after the script: the file, then more
    std::string expected;
  };
  const Case cases[] = {
      {"xls",
       0,
       {kReadXls},
       "'Nr. Crt.' | 'Index de incarcare' | 'Data/ora transmitere' | 'Tip mesaj' | 'Vanzator' | 'CIF' | "
       "'Cumparator' | 'CIF' | 'Nr. factura' | 'Data' | 'Valoare'\n"
       "1.0:0 | '5001120013' | '2026-12-02 23:59:00' | 'erori factura' | '' | '18547290' | '' | '0' | '' | '' | "
       "0.0:0.00\n"
       "2.0:0 | '5001120011' | '2026-12-03 10:15:00' | 'factura primita' | 'Furnizor; \"Unu\" SRL' | '8000000000' | "
       "'Noi SRL' | '18547290' | 'FZ 12' | '2026-12-01' | 1234.56:0.00\n"},
      {"csv",
       1,
       {kReadCsv, ";"},
       header + "\n1 | 5001120013 | 2026-12-02 23:59:00 | erori factura |  | 18547290 |  | 0 |  |  | 0.00\n"
                "2 | 5001120011 | 2026-12-03 10:15:00 | factura primita | Furnizor; \"Unu\" SRL | 8000000000 | "
                "Noi SRL | 18547290 | FZ 12 | 2026-12-01 | 1234.56\n"},
      {"tab",
       2,
       {kReadCsv, "\t"},
       header + "\n1 | 5001120013 | 2026-12-02 23:59:00 | erori factura |  | 18547290 |  | 0 |  |  | 0.00\n"
                "2 | 5001120011 | 2026-12-03 10:15:00 | factura primita | Furnizor; \"Unu\" SRL | 8000000000 | "
                "Noi SRL | 18547290 | FZ 12 | 2026-12-01 | 1234.56\n"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chosenKind = c.kind;
    chosenFile = m_out.file(std::string("mesaje.") + c.name);
    ORVSpvExportXls({1, 3});
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::vector<std::string> args{c.readArgs.front(), chosenFile};
    args.insert(args.end(), c.readArgs.begin() + 1, c.readArgs.end());
    EXPECT_EQ(python(args), c.expected);
    EXPECT_EQ(std::string(m_app.reg().readStringEntry("ORVSpvExportXls", "Path", "")), m_out.path());
    EXPECT_EQ(m_app.reg().readIntEntry("ORVSpvExportXls", "nExt", -1), c.kind);
  }
}

TEST_F(SpvExport, AnEmptyListWritesTheHeaderOnly) {
  chosenKind = 1;
  chosenFile = m_out.file("gol.csv");
  ORVSpvExportXls({});
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(python({kReadCsv, chosenFile, ";"}),
            "Nr. Crt. | Index de incarcare | Data/ora transmitere | Tip mesaj | Vanzator | CIF | Cumparator | CIF | "
            "Nr. factura | Data | Valoare\n");
}
