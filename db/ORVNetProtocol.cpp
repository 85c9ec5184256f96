// The shared rules of the network SQL protocol. A reply is read only through bounds-checked
// item reads: counts are multiplied in 64 bits and every cell must lie inside the body, so a
// malformed or hostile reply fails instead of reading or allocating past what arrived.
#include "db/ORVNetProtocol.h"

#include "db/ORVNetBuffer.h"

namespace {

const char *const kProtocolText = "Eroare de protocol. Serverul a trimis date ce nu erau aşteptate.\nAm întrerupt "
                                  "conexiunea pentru e preveni eventualele probleme.";
const char *const kOpenErrorText = "\n\nA intervenit o eroare la deschiderea bazei de date.\nVerificaţi log-urile "
                                   "serverului pentru mai multe detalii.";
const char *const kBadLoginText = "Userul sau parola sunt incorecte.";
const char *const kTooManyBindsText =
    "Instrucţiunea SQL are prea multe valori (%d); serverul primeşte cel mult 255 de valori într-o instrucţiune.";

} // namespace

/// The protocol-error text.
ORVString ORVNetProtocol::protocolErrorText() {
  return ORVString(kProtocolText);
}

/// Statuses 1, 2 and 3 refuse the open; the leading "1:" lets the caller offer to create.
ORVString ORVNetProtocol::statusText(uint8_t status, const ORVString& database) {
  ORVString text;
  switch(status) {
    case 1:
      text = ORVString("1:Baza de date \"");
      text.append(database);
      text.append("\" nu există.");
      break;
    case 2:
      text = ORVString(kOpenErrorText);
      break;
    case 3:
      text = ORVString(kBadLoginText);
      break;
    default:
      break;
  }
  return text;
}

/// The refusal text, naming the count.
ORVString ORVNetProtocol::tooManyValuesText(int count) {
  return ORVString::formatted(kTooManyBindsText, count);
}

/// Error reply: "E", 4 unread bytes, the message as a length-prefixed item. Result reply:
/// status, last insert id, changes, rows, columns, then rows × columns length-prefixed cells.
bool ORVNetProtocol::parseReply(const ORVNetBuffer& reply, ORVNetReply& out) {
  const uint8_t *pBody = reply.body();
  int32_t bodyLength = reply.bodyLength();
  if(bodyLength < 1 || reply.lengthWord() != static_cast<uint32_t>(bodyLength)) return false;
  if(pBody[0] == 'E') {
    const uint8_t *pText = nullptr;
    int32_t n = 0;
    if(reply.readBlock(5, &pText, &n) != 0) return false;
    out.isError = true;
    out.message = ORVString();
    out.message.appendRaw(pText, n);
    return true;
  }
  if(bodyLength < 17 || reply.readU32(1, &out.lastInsertId) != 0 || reply.readU32(5, &out.changes) != 0 ||
     reply.readU32(9, &out.rows) != 0 || reply.readU32(13, &out.columns) != 0)
    return false;
  // Each cell takes at least its 4-byte length word, so the counts are bounded by the body
  // (in 64 bits: 65536 × 65536 must not wrap to 0). Rows without columns mean nothing, and
  // no SQLite statement has more than 32767 columns.
  uint64_t cells = static_cast<uint64_t>(out.rows) * out.columns;
  if(out.columns > 32767 || (out.rows > 0 && out.columns == 0) || cells * 4 > static_cast<uint64_t>(bodyLength - 17))
    return false;
  out.cells.clear();
  out.cells.reserve(static_cast<size_t>(cells));
  int32_t offset = 17;
  for(uint64_t k = 0; k < cells; k++) {
    const uint8_t *pCell = nullptr;
    int32_t n = 0;
    if(reply.readBlock(offset, &pCell, &n) != 0) return false;
    out.cells.emplace_back(pCell, n);
    offset += 4 + n;
  }
  return true;
}
