// Customer-name filter. The suggestions are the distinct names of the view's own table,
// read again only when the owner marks them stale, so a list reload costs no query. The
// table name is put into the statement, so only the four document tables are accepted.
// A failed reload is silent and keeps the stale mark: the next list load tries again.
#include "widgets/ORVWidgetFilterBeneficiar.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"

#include <vector>

namespace {

/// The tables with a customer name that a filter may read.
bool isDocumentTable(const ORVString& table) {
  static const char *const aTable[] = {"facturi", "avize", "chitante", "proforme"};
  for(const char *zTable : aTable)
    if(table == ORVString(zTable)) return true;
  return false;
}

} // namespace

FXDEFMAP(ORVWidgetFilterBeneficiar::Priv)
ORVWidgetFilterBeneficiarPrivMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVWidgetFilterBeneficiar::Priv::ID_NAME, ORVWidgetFilterBeneficiar::Priv::onCmdName),
};
FXIMPLEMENT(ORVWidgetFilterBeneficiar::Priv, ORVAutoTextField, ORVWidgetFilterBeneficiarPrivMap,
            ARRAYNUMBER(ORVWidgetFilterBeneficiarPrivMap))

ORVWidgetFilterBeneficiar::Priv::Priv(ORVWidgetFilterBeneficiar *pOwner, FX::FXComposite *parent,
                                      const ORVString& table)
    : ORVAutoTextField(parent, 1, nullptr, 0,
                       FX::FXuint(FX::TEXTFIELD_ENTER_ONLY) | FX::FRAME_SUNKEN | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2,
                       2),
      owner(pOwner), tableName(table) {
  setTarget(this);
  setSelector(ID_NAME);
}

long ORVWidgetFilterBeneficiar::Priv::onCmdName(FX::FXObject *, FX::FXSelector, void *) {
  if(owner && owner->onChange) owner->onChange(get());
  return 1;
}

ORVWidgetFilterBeneficiar::Priv::~Priv() {
  destroying = true;
  if(owner) {
    owner->m_window = nullptr; // the handle's destructor then leaves the window alone
    delete owner;
  }
}

ORVWidgetFilterBeneficiar::ORVWidgetFilterBeneficiar(FX::FXComposite *parent, const ORVString& tableName)
    : m_window(new Priv(this, parent, tableName)) {}

ORVWidgetFilterBeneficiar::~ORVWidgetFilterBeneficiar() {
  if(!m_window) return;
  m_window->owner = nullptr;
  if(!m_window->destroying) delete m_window;
}

void ORVWidgetFilterBeneficiar::invalidate() {
  if(m_window) m_window->stale = true;
}

bool ORVWidgetFilterBeneficiar::isStale() const {
  return m_window && m_window->stale;
}

void ORVWidgetFilterBeneficiar::reload() {
  if(!m_window) return;
  try {
    if(!isDocumentTable(m_window->tableName))
      throw ORVException_old("Tabel necunoscut: \"" + m_window->tableName + "\"",
                             "ORVWidgetFilterBeneficiar::reload()");
    if(!g_database) throw ORVException_old("Baza de date nu este deschisă.", "ORVWidgetFilterBeneficiar::reload()");
    ORVSQLRecordset rs(*g_database);
    rs.exec("SELECT DISTINCT benef_den FROM " + m_window->tableName + " WHERE benef_den IS NOT NULL ORDER BY benef_den",
            ORVSQLBinds());
    std::vector<ORVString> names;
    while(rs.next()) {
      ORVString name;
      rs.getString(0, name);
      names.push_back(name);
    }
    m_window->setSuggestions(names);
    m_window->stale = false;
  }
  catch(...) {
    // Silent by design: the old suggestions stay and the next list load retries.
  }
}

void ORVWidgetFilterBeneficiar::clear() {
  if(m_window) m_window->setText(FX::FXString(), false);
}

ORVString ORVWidgetFilterBeneficiar::getText() const {
  return m_window ? m_window->get() : ORVString();
}
