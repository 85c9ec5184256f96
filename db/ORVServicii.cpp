// Service settings. The maker's services have no built-in address: a feature that needs an
// unset one says which entry to set and in which file, instead of failing obscurely. The
// support address is one setting, so every text that names it names the same one. Settings
// are read on the GUI thread; the network layer keeps its own copies for worker threads.
#include "db/ORVServicii.h"

#include "core/ORVHttpClient.h"
#include "core/ORVNetConfig.h"
#include "db/ORVSettings.h"
#include "db/dbi.h"

#include <cstdio>

ORVString ORVServicii::read(const char *zKey) {
  return ORVSettings::read(kSection, zKey, ORVString()).trim();
}

ORVString ORVServicii::supportAddress() {
  ORVString address = read(kSuport);
  return address.length() > 0 ? address : ORVString(kDefaultSupportAddress);
}

ORVString ORVServicii::efacturaApiBase() {
  ORVString base = read(kEFacturaApi);
  base.trimRight('/');
  return base.length() > 0 ? base : ORVString(kDefaultEFacturaApi);
}

ORVString ORVServicii::whereToSet(const char *zKey) {
  ORVString text = ORVString("Setați intrarea „") + zKey + "” din secțiunea [" + kSection + "] a fișierului de setări";
  ORVString file = ORVSettings::fileName();
  if(file.length() > 0) text = text + " " + file;
  return text + ".";
}

void ORVServicii::applyAtStartup() {
  ORVNetConfig::setExtraCaFile(read(kCaExtra).toStdString());
  ORVString trace = read(kDebugHttp);
  ORVHttpClient::setTraceEnabled(trace.length() > 0 && trace.text()[0] != '0');
  ORVString credential = ORVSettings::read(kServerSection, kServerCredential, ORVString());
  if(credential.length() > 0 && !dbi::setServerCredential(credential))
    std::fprintf(stderr,
                 "Orvanta: intrarea „%s” din secțiunea [%s] trebuie să aibă exact 16 caractere; "
                 "se folosește valoarea implicită.\n",
                 kServerCredential, kServerSection);
}
