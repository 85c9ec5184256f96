// The work-points table. Its foreign key to the partners, with ON DELETE CASCADE, is the
// schema's only one: deleting a partner deletes its work points while keys are enforced.
#include "models/ORVModelPunctLucru.h"

#include "db/ORVSQLDatabase.h"

void ORVModelPunctLucru::createTable() {
  g_database->execf("CREATE TABLE nom_puncte_lucru (id INTEGER PRIMARY KEY, ins_time TEXT, mod_time TEXT, id_partener "
                    "INTEGER, den TEXT, UNIQUE(id_partener, den COLLATE NOCASE), CONSTRAINT parteneri_fk FOREIGN KEY "
                    "(id_partener) REFERENCES cache_beneficiari(id) ON DELETE CASCADE)");
  g_database->execf("CREATE INDEX nom_puncte_lucru_id_idx ON nom_puncte_lucru (id)");
}
