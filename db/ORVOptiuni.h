#pragma once
// The option store: named settings of table `optiuni`, grouped by a context word
// (SYS, PREST, XRATE, FACTURI, EFACTURA), read as a snapshot and written back in one
// exclusive transaction.

#include "core/ORVString.h"

#include <cstdint>
#include <vector>

/// A snapshot of the options of one context, with typed reads and recorded changes.
class ORVOptiuni {
public:
  /// One key of the snapshot.
  struct Entry {
    ORVString opt;      // the key
    ORVString val;      // the value (NULL in the table reads as "")
    bool dirty = false; // set in memory and not yet written
  };

  ORVString context;          // the context word; compared byte for byte
  std::vector<Entry> entries; // rows in query order, then keys first set afterwards
  ORVString errorText;        // why the last save() failed

  /// Reads every key of `context`; a database failure leaves the snapshot partial or empty.
  explicit ORVOptiuni(const ORVString& context);
  /// Writes what save() has not written yet; a failure is reported on standard error.
  ~ORVOptiuni();
  ORVOptiuni(const ORVOptiuni&) = delete;
  ORVOptiuni& operator=(const ORVOptiuni&) = delete;

  /// Appends the rows of the current context to the entries; never throws.
  void load();
  /// Writes the changed keys in one exclusive transaction (waiting for another writer up to
  /// the busy timeout). True on success or when nothing changed; on failure nothing is
  /// written, the keys stay changed, errorText says why and the result is false.
  bool save();
  /// Whether a key was set and not yet written.
  bool isDirty() const;
  /// Writes the changed keys inside a transaction that the caller holds (a settings dialog
  /// saving its row and its options together); throws ORVException_old. The keys stay
  /// changed until the caller's COMMIT succeeded and it calls markSaved().
  void writeChanged();
  /// Marks every changed key as written.
  void markSaved();
  /// Forgets the changes not written (the values set stay in memory): the destructor then
  /// writes nothing.
  void discardChanges();

  /// The stored value, or `def` when the key is absent.
  ORVString getString(const ORVString& key, const ORVString& def) const;
  /// False for an empty value or one whose first byte is '0'; true for any other value.
  bool getBool(const ORVString& key, bool def) const;
  /// The leading decimal number of the value (0 when it has none), or `def` when absent.
  int32_t getInt(const ORVString& key, int32_t def) const;
  /// The 64-bit form of getInt.
  int64_t getInt(const ORVString& key, int64_t def) const;

  /// Sets a key; an unchanged value leaves the store clean.
  void setString(const ORVString& key, const ORVString& value);
  /// Sets "1" or "0".
  void setBool(const ORVString& key, bool value);
  /// Sets the decimal text.
  void setInt(const ORVString& key, int32_t value);
  /// Sets the decimal text of a 64-bit value.
  void setInt(const ORVString& key, int64_t value);

private:
  const Entry *find(const ORVString& key) const;
};

/// The switches of the e-invoice writer, read from context EFACTURA.
struct ORVEFacturaOptions {
  bool activeaza_selectie_instrument_plata = true;
  bool forteaza_regcom_vanzator_in_bt_30 = false;
  bool forteaza_regcom_cumparator_in_bt_47 = false;
  bool elimina_diacritice = false;
  bool forteaza_cod_tva_cumparator = false;
  bool exporta_date_contact_vanzator = false;
  bool exporta_date_contact_cumparator = false;
};

/// Reads the EFACTURA switches, each with its default when absent.
ORVEFacturaOptions loadEFacturaOptions();
