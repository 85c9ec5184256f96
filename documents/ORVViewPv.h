#pragma once
// The two warranty-report views: P.V.C. (a defect found within the warranty) and P.V.I. (a
// product replaced by another). They share one master/detail view whose texts, form rows
// and table come from a description; each twin only reaches its own model and print dialog.

#include "core/ORVString.h"
#include "widgets/ORVLineEdit.h"
#include "widgets/ORVStringIface.h"
#include "widgets/ORVView.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ORVAutoTextField;
class ORVDateField;
class ORVLabel;
class ORVTextArea;
class ORVTextField;
class ORVToolButton;

/// A report as the form shows it: head fields and the texts after the e-mail, in form order.
struct ORVPvReport {
  int32_t id = 0;
  int32_t nr = 0;
  ORVString data; // YYYY-MM-DD or empty
  ORVString benef_denumire;
  std::vector<ORVString> texts; // representative, phone, e-mail, product rows, text areas

  /// The report of `model`, whose text members after the buyer are `members`.
  template<class Model, std::size_t N>
  static ORVPvReport of(const Model& model, const std::array<ORVString Model::*, N>& members) {
    ORVPvReport r;
    r.id = model.id;
    r.nr = model.nr;
    r.data = model.data;
    r.benef_denumire = model.benef_denumire;
    for(ORVString Model::*m : members)
      r.texts.push_back(model.*m);
    return r;
  }
  /// The model record of this report; missing texts stay empty.
  template<class Model, std::size_t N> Model to(const std::array<ORVString Model::*, N>& members) const {
    Model model;
    model.id = id;
    model.nr = nr;
    model.data = data;
    model.benef_denumire = benef_denumire;
    for(std::size_t i = 0; i < N && i < texts.size(); ++i)
      model.*members[i] = texts[i];
    return model;
  }
};

/// What tells the twins apart.
struct ORVViewPvTexts {
  struct Field {
    const char *label; // the part after a TAB is the tooltip
    int columns;       // text field width; 0 = a text area
  };
  const char *kind;          // view key, settings section and counter type
  const char *listCaption;   // left toolbar
  const char *createTip;     // view toolbar
  const char *cloneTip;      //
  const char *modifyTip;     //
  const char *deleteTip;     //
  const char *newCaption;    // edit toolbar
  const char *cloneCaption;  //
  const char *modifyCaption; //
  const char *numberLabel;   // form
  const char *deleteTitle;   // delete question
  const char *deleteText;    //
  bool numberOnlyWhenStored; // P.V.I.: the number and the four buttons follow a stored report
  std::vector<Field> fields; // after "Email": product rows, then text areas
};

/// The view both warranty reports use.
class ORVViewPv : public ORVView {
  FXDECLARE_ABSTRACT(ORVViewPv)
public:
  static constexpr const char *kEditingMessage = "Aveţi un proces-verbal în curs de editare.";

  ORVLabel *editCaption = nullptr;
  ORVStringIface recordCount; // "Înregistrări găsite:"
  ORVToolButton *printButton = nullptr;
  ORVToolButton *cloneButton = nullptr;
  ORVToolButton *modifyButton = nullptr;
  ORVToolButton *deleteButton = nullptr;
  int32_t currentId = 0; // the report shown; 0 = none, or a new one being edited
  ORVTextField *numberField = nullptr;
  ORVDateField *dateField = nullptr;
  ORVAutoTextField *benefField = nullptr;
  std::vector<ORVTextField *> textFields; // representative, phone, e-mail, product rows
  std::vector<ORVTextArea *> textAreas;

protected:
  ORVViewPv() {}
  ORVViewPv(FX::FXComposite *parent, const ORVViewPvTexts& texts);

  virtual void loadList() = 0;
  virtual ORVPvReport loadReport(int32_t id) = 0;
  virtual int32_t saveReport(const ORVPvReport& report) = 0;
  virtual void removeReport(int32_t id) = 0;
  virtual void printReport(int32_t id) = 0;

private:
  ORVViewPv(const ORVViewPv&) = delete;
  ORVViewPv& operator=(const ORVViewPv&) = delete;
  void buildForm();
  void setMode(bool edit, bool force);
  void writeForm(const ORVPvReport& report);
  ORVPvReport readForm() const;
  /// Writes the type's counter into the number field; 1 when the date is automatic, 0 when
  /// not, -1 after a failure (shown).
  int startNumber();
  bool tablesReady();

  const ORVViewPvTexts *m_texts = nullptr;             // static, outlives the view
  bool m_tablesReady = false;                          // the report tables were checked
  ORVPvReport m_shown;                                 // the report last loaded
  std::vector<std::unique_ptr<ORVLineEdit>> m_filters; // not connected to the list yet

public:
  const char *kind() const override;
  long reload(FX::FXObject *sender, FX::FXSelector sel, void *ptr) override;
  bool saveDocument() override;
  bool cancelEdit() override;
  void printDocument() override;
  bool newDocument() override;
  bool cloneDocument() override;
  void deleteDocument() override;
  ~ORVViewPv() override;

  /// Loads report `id` into the form.
  void showReport(int32_t id);
  /// Starts modifying the shown report.
  void modifyReport();
  /// The id of the list's current row; 0 without one.
  int32_t currentRowId() const;
};

/// P.V.C. reports, table pvc.
class ORVViewPvc : public ORVViewPv {
  FXDECLARE(ORVViewPvc)
protected:
  ORVViewPvc() {}
  void loadList() override;
  ORVPvReport loadReport(int32_t id) override;
  int32_t saveReport(const ORVPvReport& report) override;
  void removeReport(int32_t id) override;
  void printReport(int32_t id) override;

public:
  explicit ORVViewPvc(FX::FXComposite *parent);
};

/// P.V.I. reports, table pvi.
class ORVViewPvi : public ORVViewPv {
  FXDECLARE(ORVViewPvi)
protected:
  ORVViewPvi() {}
  void loadList() override;
  ORVPvReport loadReport(int32_t id) override;
  int32_t saveReport(const ORVPvReport& report) override;
  void removeReport(int32_t id) override;
  void printReport(int32_t id) override;

public:
  explicit ORVViewPvi(FX::FXComposite *parent);
};
