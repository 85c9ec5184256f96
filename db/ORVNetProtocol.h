#pragma once
// What both clients of the network SQL server share: the texts of a refused login and of a
// broken reply, the limit on values, and the checked reading of a statement reply.

#include "core/ORVString.h"

#include <cstdint>
#include <utility>
#include <vector>

class ORVNetBuffer;

/// A statement reply, checked against its body: an error with its message, or a result
/// whose cells point into the reply buffer.
struct ORVNetReply {
  bool isError = false;                                   // an error reply ("E")
  ORVString message;                                      // the server's message of an error reply
  uint32_t lastInsertId = 0;                              // of a result
  uint32_t changes = 0;                                   // of a result
  uint32_t rows = 0;                                      // of a result
  uint32_t columns = 0;                                   // of a result
  std::vector<std::pair<const uint8_t *, int32_t>> cells; // row-major, into the buffer
};

/// The protocol's shared rules (static).
class ORVNetProtocol {
public:
  /// Most values one statement can carry: the count is one byte on the wire.
  static constexpr int MaxBinds = 255;

  /// The text of a reply that breaks the protocol (the socket is then closed).
  static ORVString protocolErrorText();
  /// The failure text of a login status (1 no such database, 2 open error, 3 bad login), or
  /// the empty text for a status that means the database is open.
  static ORVString statusText(uint8_t status, const ORVString& database);
  /// The refusal of a statement with more than MaxBinds values.
  static ORVString tooManyValuesText(int count);
  /// Reads a whole reply (length word and body) held in `reply`; false when a count or length
  /// runs past the body, or the body is too short for what it announces.
  static bool parseReply(const ORVNetBuffer& reply, ORVNetReply& out);

private:
  ORVNetProtocol() = delete;
};
