// Process entry of Orvanta. For now it answers --version and --help; the
// application main with its database and windows grows here.
#include "core/ORVVersion.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
  for(int i = 1; i < argc; i++) {
    if(!strcmp(argv[i], "-v") || !strcmp(argv[i], "--version")) {
      printf("%s\n", ORV_VERSION);
      return 0;
    }
    if(!strcmp(argv[i], "-h") || !strcmp(argv[i], "--help")) {
      printf("Usage: orvanta [-h] [-v] [-d DBDIR] [database[@host]]\n");
      return 0;
    }
  }
  fprintf(stderr, "%s %s: the application window is not built yet\n", ORV_PRODUCT, ORV_VERSION);
  return 1;
}
