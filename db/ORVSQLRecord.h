#pragma once
// Ties the fields of one edit dialog to the columns of one table row: loads the row with a
// given id into the dialog's widgets and saves the widgets back as an UPDATE of that row or
// an INSERT of a new one, stamping ins_time and mod_time.

#include <fx.h>

#include <cstdint>
#include <memory>
#include <vector>

class ORVAutoTextIface;
class ORVCheckIface;

/// The binding of one table row to the widgets of an edit dialog.
class ORVSQLRecord {
public:
  /// One bound column.
  struct Field {
    /// The widget kinds, in the order of their numbers.
    enum Kind : int32_t { TextField = 0, Text = 1, AutoText = 2, ComboBox = 3, CheckBox = 4 };

    FX::FXString column;    // the column name
    int32_t kind = 0;       // the widget kind
    void *widget = nullptr; // the bound widget, not owned; its type follows from `kind`
    bool byData = false;    // combo box only: the value is the item's data (an integer id)
  };

  /// No table, id 0, no fields.
  ORVSQLRecord();
  /// Frees the field descriptions (not the widgets).
  ~ORVSQLRecord();
  ORVSQLRecord(const ORVSQLRecord&) = delete;
  ORVSQLRecord& operator=(const ORVSQLRecord&) = delete;

  /// Sets the table; a constant of the calling dialog, never text from input.
  void setTable(const FX::FXString& name);
  /// A copy of the table name.
  FX::FXString getTable() const;
  /// Sets the row id; 0 means a new row.
  void setId(int32_t id);
  /// The row id; after saving a new row, the new row's id.
  int32_t getId() const;

  /// Binds a single-line text field to `column`.
  void addField(const FX::FXString& column, FX::FXTextField *pWidget);
  /// Binds a multi-line text to `column`.
  void addField(const FX::FXString& column, FX::FXText *pWidget);
  /// Binds an auto-complete field to `column`.
  void addField(const FX::FXString& column, ORVAutoTextIface *pWidget);
  /// Binds a combo box to `column`: by the item's data (an integer id) or by its text; an
  /// editable combo bound by text loads and saves its typed text.
  void addField(const FX::FXString& column, FX::FXComboBox *pWidget, bool byData);
  /// Binds a check box to `column` ("1" ticked, "0" not).
  void addField(const FX::FXString& column, ORVCheckIface *pWidget);

  /// Sets the id and fills the widgets from that row of g_database; a missing row leaves the
  /// widgets as they are. Database errors propagate as ORVException_old.
  void load(int32_t id);
  /// The message of the save of a row that no longer exists.
  static constexpr const char *kGoneMessage = "Înregistrarea nu mai există în baza de date.";
  /// Writes the widgets to the row: an UPDATE when the id is not 0, else an INSERT whose new
  /// id becomes the record's. Database errors propagate as ORVException_old; a failed INSERT
  /// leaves the id at 0; an UPDATE that finds no row (deleted meanwhile) throws too.
  void save();

  /// Puts `text` into the field's widget without any change notification.
  void setWidgetValue(const Field& field, const FX::FXString& text);
  /// The field's widget value as text.
  FX::FXString getWidgetValue(const Field& field) const;

  /// The bound fields, in the order of binding.
  const std::vector<std::unique_ptr<Field>>& getFields() const { return m_fields; }

private:
  void append(const FX::FXString& column, int32_t kind, void *pWidget, bool byData);
  void checkNames(const char *zWhere) const;

  FX::FXString m_table;                         // the table name
  int32_t m_id = 0;                             // the row id, 0 for a new row
  std::vector<std::unique_ptr<Field>> m_fields; // the bound columns, in order
};
