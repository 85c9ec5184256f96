// Bind values and their list. Numbers become their decimal texts through std::to_chars,
// which ignores the locale, so a double is always written with a "." point. The list is
// a singly linked chain: appending is constant-time and the engines walk it once.

#include "db/ORVSQLBind.h"

#include <charconv>
#include <cstring>
#include <utility>

// The 16-byte buffer holds the longest int32_t text, "-2147483648" at 11 characters; setOwnedCopy
// copies only the written characters and adds the NUL.
ORVSQLBind::ORVSQLBind(int32_t v) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  setOwnedCopy('I', digits, int32_t(end - digits));
}

// long is widened to long long, so both give kind 'T' with the same digits whatever the width of
// long.
ORVSQLBind::ORVSQLBind(long v) : ORVSQLBind((long long)v) {}

ORVSQLBind::ORVSQLBind(long long v) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  setOwnedCopy('T', digits, int32_t(end - digits));
}

ORVSQLBind::ORVSQLBind(unsigned long v) : ORVSQLBind((unsigned long long)v) {}

ORVSQLBind::ORVSQLBind(unsigned long long v) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  setOwnedCopy('T', digits, int32_t(end - digits));
}

// Precision 4 in fixed notation always writes four decimals: 12.5 gives "12.5000" and 1e3 gives
// "1000.0000".
ORVSQLBind::ORVSQLBind(double v) {
  // Up to 309 whole digits, the point and four decimals; "nan" and "inf" fit as well.
  char digits[400];
  const auto result = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 4);
  setOwnedCopy('T', digits, int32_t(result.ptr - digits));
}

// Borrowed, not owned: the destructor frees nothing, and a copy of this value points at the same
// caller text.
ORVSQLBind::ORVSQLBind(const char *text) {
  if(!text) return; // no text: SQL NULL, as the engines would bind it
  kind = 'T';
  data = text;
  length = int32_t(strlen(text));
}

ORVSQLBind::ORVSQLBind(const ORVString& text) {
  setOwnedCopy('T', text.text(), text.length());
}

// A negative length or a null pointer gives an empty blob of kind 'B', not NULL; with copy set it
// still gets a one-byte buffer holding only the NUL.
ORVSQLBind::ORVSQLBind(const void *bytes, int32_t length, bool copy) {
  if(length < 0 || !bytes) length = 0;
  if(copy) {
    setOwnedCopy('B', bytes, length);
    return;
  }
  kind = 'B';
  data = static_cast<const char *>(bytes);
  this->length = length;
}

// Passing the length keeps embedded zero bytes, which the const char * constructor would cut at
// strlen.
ORVSQLBind ORVSQLBind::blob(const ORVString& bytes) {
  return ORVSQLBind(bytes.text(), bytes.length(), true);
}

// An owned value gets its own buffer so that two destructors never free the same bytes; a borrowed
// one shares the pointer.
ORVSQLBind::ORVSQLBind(const ORVSQLBind& other) {
  if(other.owned)
    setOwnedCopy(other.kind, other.data, other.length);
  else {
    kind = other.kind;
    data = other.data;
    length = other.length;
  }
}

// The source is left a NULL that owns nothing, so its destructor cannot free the bytes now held
// here.
ORVSQLBind::ORVSQLBind(ORVSQLBind&& other) noexcept
    : kind(std::exchange(other.kind, 'N')), data(std::exchange(other.data, nullptr)),
      length(std::exchange(other.length, 0)), owned(std::exchange(other.owned, false)) {}

// The copy is made before anything here is released, so if its allocation throws this value is
// left unchanged.
ORVSQLBind& ORVSQLBind::operator=(const ORVSQLBind& other) {
  if(this != &other) {
    ORVSQLBind copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// Self-move is skipped because release would free the very bytes about to be taken.
ORVSQLBind& ORVSQLBind::operator=(ORVSQLBind&& other) noexcept {
  if(this != &other) {
    release();
    kind = std::exchange(other.kind, 'N');
    data = std::exchange(other.data, nullptr);
    length = std::exchange(other.length, 0);
    owned = std::exchange(other.owned, false);
  }
  return *this;
}

ORVSQLBind::~ORVSQLBind() {
  release();
}

// Allocates length plus one so owned data is always NUL-terminated; for length 0 the memcpy is
// skipped and the buffer holds just the NUL. Earlier owned data is not freed here, so it is called
// only on a value that owns nothing.
void ORVSQLBind::setOwnedCopy(char kind, const void *bytes, int32_t length) {
  char *copy = new char[size_t(length) + 1];
  if(length > 0) memcpy(copy, bytes, size_t(length));
  copy[length] = 0;
  this->kind = kind;
  data = copy;
  this->length = length;
  owned = true;
}

// Returns the value to the default NULL state, so it can later be destroyed or assigned without a
// second delete.
void ORVSQLBind::release() {
  if(owned) delete[] data;
  kind = 'N';
  data = nullptr;
  length = 0;
  owned = false;
}

ORVSQLBinds::ORVSQLBinds(const ORVSQLBind& value) {
  add(value);
}

ORVSQLBinds::ORVSQLBinds(const ORVSQLBinds& other) {
  for(const ORVSQLBind& value : other)
    add(value);
}

// Takes the chain and the count; the source keeps no nodes, so its destructor frees nothing.
ORVSQLBinds::ORVSQLBinds(ORVSQLBinds&& other) noexcept
    : count(std::exchange(other.count, 0)), m_head(std::exchange(other.m_head, nullptr)),
      m_tail(std::exchange(other.m_tail, nullptr)) {}

ORVSQLBinds& ORVSQLBinds::operator=(const ORVSQLBinds& other) {
  if(this != &other) {
    ORVSQLBinds copy(other);
    *this = std::move(copy);
  }
  return *this;
}

ORVSQLBinds& ORVSQLBinds::operator=(ORVSQLBinds&& other) noexcept {
  if(this != &other) {
    clear();
    count = std::exchange(other.count, 0);
    m_head = std::exchange(other.m_head, nullptr);
    m_tail = std::exchange(other.m_tail, nullptr);
  }
  return *this;
}

ORVSQLBinds::~ORVSQLBinds() {
  clear();
}

ORVSQLBinds& ORVSQLBinds::add(const ORVSQLBind& value) {
  append(new Node{value});
  return *this;
}

// The moved value's owned bytes pass into the node without a second allocation.
ORVSQLBinds& ORVSQLBinds::add(ORVSQLBind&& value) {
  append(new Node{std::move(value)});
  return *this;
}

// The tail pointer makes appending constant-time; on an empty list the new node is both head and
// tail.
void ORVSQLBinds::append(Node *node) {
  if(m_tail)
    m_tail->next = node;
  else
    m_head = node;
  m_tail = node;
  ++count;
}

// Iterative, so that a long list cannot exhaust the stack.
void ORVSQLBinds::clear() {
  // next is read before the delete because the node's memory is gone afterwards; deleting a node
  // runs its value's destructor, which frees owned bytes.
  while(m_head) {
    Node *next = m_head->next;
    delete m_head;
    m_head = next;
  }
  m_tail = nullptr;
  count = 0;
}
