/*
 * Keeps the e-mail sender in a function-local static, so email() calls whatever setEmailSender()
 * last stored, or shows an information box and answers false when none is set.
 */
#include "invoices/ORVGeneratorFacturi.h"

#include "db/ORVQuestionBox.h"

namespace {

ORVGeneratorFacturi::EmailSender& emailSender() {
  static ORVGeneratorFacturi::EmailSender sender;
  return sender;
}

} // namespace

bool ORVGeneratorFacturi::email(int invoiceId) {
  if(emailSender()) return emailSender()(invoiceId);
  ORVQuestionBox::information("E-mail", "Trimiterea facturilor prin e-mail nu este încă disponibilă.");
  return false;
}

void ORVGeneratorFacturi::setEmailSender(EmailSender sender) {
  emailSender() = std::move(sender);
}
