#pragma once
// Label translations of the printed invoices and proformas: the table and its built-in
// English labels.

/// Creates table translations and fills it with the built-in English labels.
class ORVModelTranslations {
public:
  /// Creates the table and its index, then inserts the built-in labels; throws
  /// ORVException_old when the table cannot be created.
  static bool createTable();
  /// Inserts the 48 built-in label pairs (language "en", context "factura") in byte order
  /// of the Romanian label; a pair already there is skipped and the rest still inserted.
  static void insertDefaults();
};
