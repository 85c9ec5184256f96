#pragma once
// Condition texts written into SQL: compact id-list conditions and the escaping of a
// text for use between single quotes.

#include "core/ORVString.h"

#include <cstdint>
#include <vector>

/// "id IN (…)" for the short runs of the sorted ids, "id BETWEEN a AND b" for runs of four
/// or more consecutive ids, joined by " OR "; "id=0" for an empty list.
ORVString idListCondition(const std::vector<int32_t>& ids);
/// The same as a continuation of `column`, which the caller has already written: it
/// starts with "IN (…)" or "BETWEEN …"; every further part names `column` itself.
/// "IN (NULL)" for an empty list.
ORVString idListCondition(const std::vector<int64_t>& ids, const ORVString& column);
/// The same with `column` written in every part; "1=0" for an empty list.
ORVString idListCondition(const std::vector<uint64_t>& ids, const ORVString& column);

/// The text trimmed, its inner white space runs made one blank and its quotes doubled,
/// for use inside '…'.
ORVString sqlEscape(const ORVString& text);
