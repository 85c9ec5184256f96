/*
 * Each operation here returns without any effect: email, emailProforma and emailSettingsComplete
 * report false, numberPadding reports 0, and storeRecipients and storeSentTime do nothing.
 */
#include "exports/ORVEmailDocumente.h"

bool ORVEmailDocumente::email(int) {
  return false;
}

bool ORVEmailDocumente::emailProforma(int) {
  return false;
}

bool ORVEmailDocumente::emailSettingsComplete(ORVEmailSettings&) {
  return false;
}

int ORVEmailDocumente::numberPadding(const ORVString&) {
  return 0;
}

void ORVEmailDocumente::storeRecipients(const ORVString&, const ORVString&, const ORVString&, int, const ORVString&,
                                        const ORVString&) {}

void ORVEmailDocumente::storeSentTime(const ORVString&, int) {}
