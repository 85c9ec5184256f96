#pragma once
// INSERT and UPDATE statements with the values written into the text: single quotes
// doubled, values trimmed unless `trim` is turned off, the exact text NULL unquoted.
// Column and table names are written as given: they come from constants, never from input.

#include "core/ORVString.h"

#include <cstdint>

/// The common state and operations of the two statement builders.
class ORVSQLBuilder {
public:
  int32_t count = 0; // columns added
  bool trim = true;  // trim white space around string values
  ORVString table;   // the table name
  ORVString columns; // INSERT: the column list being built
  ORVString values;  // INSERT: the value list; UPDATE: the column=value pairs
  ORVString where;   // UPDATE: the condition, empty for none

  /// A builder for `table` with nothing added.
  explicit ORVSQLBuilder(const ORVString& table);
  /// Nothing to free beyond the texts.
  virtual ~ORVSQLBuilder();
  /// Adds the column with the value NULL.
  virtual void addNull(const ORVString& column) = 0;
  /// Adds the column with the value quoted ('…'), or NULL for exactly the text "NULL".
  virtual void addString(const ORVString& column, const ORVString& value) = 0;
  /// Adds the column with the integer's decimal text, quoted.
  virtual void addInt(const ORVString& column, int32_t value) = 0;
  /// Adds the column with the value written with `decimals` decimals and a "." point, quoted.
  virtual void addDouble(const ORVString& column, int32_t decimals, double value) = 0;
  /// Adds the column with an SQL text written unchanged ("CURRENT_TIMESTAMP", "?").
  virtual void addRaw(const ORVString& column, const ORVString& sqlText) = 0;
  /// The statement; the builder is unchanged and can build again.
  virtual ORVString build() const = 0;

  /// Sets the UPDATE condition.
  void setWhere(const ORVString& condition);
  /// Sets the UPDATE condition formatted printf-style, such as ("id=%d", id).
  void setWhere(const char *format, ...) __attribute__((format(printf, 2, 3)));
  /// Starts over on `table`: columns, values and condition emptied; count and trim kept.
  void reset(const ORVString& table);

protected:
  // A value as it is written: "NULL", or the quote-doubled (and trimmed) text in quotes.
  ORVString sqlValue(const ORVString& value) const;
  // The decimal text of an integer.
  static ORVString intText(int32_t value);
  // The decimal text of a double, locale-free, as "%0.*f" would write it in the C locale.
  static ORVString fixedText(double value, int32_t decimals);
};

/// Builds "INSERT INTO table(columns) VALUES (values)".
class ORVSQLInsertBuilder : public ORVSQLBuilder {
public:
  /// A builder for `table`.
  explicit ORVSQLInsertBuilder(const ORVString& table);
  /// Adds the column with the value NULL.
  void addNull(const ORVString& column) override;
  /// Adds the column with the value quoted, or NULL for exactly "NULL".
  void addString(const ORVString& column, const ORVString& value) override;
  /// Adds the column with the integer, quoted.
  void addInt(const ORVString& column, int32_t value) override;
  /// Adds the column with the fixed-notation value, quoted.
  void addDouble(const ORVString& column, int32_t decimals, double value) override;
  /// Adds the column with the SQL text unchanged.
  void addRaw(const ORVString& column, const ORVString& sqlText) override;
  /// The INSERT statement (the condition is ignored).
  ORVString build() const override;

private:
  void addColumn(const ORVString& column, const ORVString& written);
};

/// Builds "UPDATE table SET column=value, … [WHERE condition]".
class ORVSQLUpdateBuilder : public ORVSQLBuilder {
public:
  /// A builder for `table`.
  explicit ORVSQLUpdateBuilder(const ORVString& table);
  /// Adds the column with the value NULL.
  void addNull(const ORVString& column) override;
  /// Adds the column with the value quoted, or NULL for exactly "NULL".
  void addString(const ORVString& column, const ORVString& value) override;
  /// Adds the column with the integer, quoted.
  void addInt(const ORVString& column, int32_t value) override;
  /// Adds the column with the fixed-notation value, quoted.
  void addDouble(const ORVString& column, int32_t decimals, double value) override;
  /// Adds the column with the SQL text unchanged.
  void addRaw(const ORVString& column, const ORVString& sqlText) override;
  /// The UPDATE statement, with WHERE only when a condition is set.
  ORVString build() const override;

private:
  void addColumn(const ORVString& column, const ORVString& written);
};
