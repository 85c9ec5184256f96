#pragma once
// Work points of the partners: the table, whose rows go with their partner.

/// The work points of partners (table nom_puncte_lucru).
class ORVModelPunctLucru {
public:
  /// Creates the table and its index on g_database; throws ORVException_old on failure.
  static void createTable();
};
