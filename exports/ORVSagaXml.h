#pragma once
// The invoices of the SAGA C. accounting import as that program reads them: each invoice a
// header of named fields, its lines and its row id, written as plain indented XML without a
// declaration. A field with an empty value is left out of the file.

#include <string>
#include <vector>

/// One element of the file: its name and its text.
struct ORVSagaField {
  std::string name;
  std::string value;
};

/// One document line, its 18 fields in the file's order.
struct ORVSagaLinie {
  enum Field {
    LinieNrCrt,
    Gestiune,
    Activitate,
    Descriere,
    CodArticolFurnizor,
    CodArticolClient,
    GUID_cod_articol,
    CodBare,
    InformatiiSuplimentare,
    UM,
    Cantitate,
    Pret,
    Valoare,
    ProcTVA,
    TVA,
    Cont,
    TipDeducere,
    PretVanzare,
    FieldCount
  };
  ORVSagaField fields[FieldCount];

  /// Every field named and empty.
  ORVSagaLinie();
  std::string& operator[](Field f) { return fields[f].value; }
};

/// One invoice: the 39 header fields, the lines, then its row id and GUID.
struct ORVSagaFactura {
  enum Field {
    FurnizorNume,
    FurnizorCIF,
    FurnizorNrRegCom,
    FurnizorCapital,
    FurnizorTara,
    FurnizorLocalitate,
    FurnizorJudet,
    FurnizorAdresa,
    FurnizorTelefon,
    FurnizorMail,
    FurnizorBanca,
    FurnizorIBAN,
    FurnizorInformatiiSuplimentare,
    GUID_cod_client,
    ClientNume,
    ClientInformatiiSuplimentare,
    ClientCIF,
    ClientNrRegCom,
    ClientJudet,
    ClientTara,
    ClientLocalitate,
    ClientAdresa,
    ClientBanca,
    ClientIBAN,
    ClientTelefon,
    ClientMail,
    FacturaNumar,
    FacturaData,
    FacturaScadenta,
    FacturaTaxareInversa,
    FacturaTVAIncasare,
    FacturaTip,
    FacturaInformatiiSuplimentare,
    FacturaMoneda,
    FacturaGreutate,
    FacturaAccize,
    FacturaIndexSPV,
    FacturaIndexDescarcareSPV,
    Cod,
    HeaderCount
  };
  ORVSagaField header[HeaderCount];
  std::vector<ORVSagaLinie> lines;
  ORVSagaField facturaId{"FacturaID", {}};
  ORVSagaField guidFactura{"GUID_factura", {}};

  /// Every field named and empty, no lines.
  ORVSagaFactura();
  std::string& operator[](Field f) { return header[f].value; }
};

/// The text of the file.
class ORVSagaXml {
public:
  /// Indent blanks, the element and LF; empty for an empty value. The text is escaped and
  /// loses its control bytes but TAB, LF and CR, which XML does not allow.
  static std::string element(const ORVSagaField& field, int indent);
  /// "<Antet>" with the non-empty header fields.
  static std::string antet(const ORVSagaFactura& factura, int indent);
  /// "<Linie>" with the non-empty line fields.
  static std::string linie(const ORVSagaLinie& linie, int indent);
  /// "<Factura>" with its header, "<Detalii><Continut>" with the lines, and its row id.
  static std::string factura(const ORVSagaFactura& factura, int indent);
  /// "<Facturi>" with every invoice.
  static std::string document(const std::vector<ORVSagaFactura>& facturi);
};
