// The question box of the database layer: one handler installed by whoever can show a
// window (the widget layer), replaced by tests; headless runs take the default answer and
// leave a line on standard error, so no question is ever answered silently.
#include "db/ORVQuestionBox.h"

#include <cstdio>
#include <utility>

namespace {

ORVQuestionBox::Handler& handlerSlot() {
  static ORVQuestionBox::Handler handler;
  return handler;
}

} // namespace

void ORVQuestionBox::setHandler(Handler handler) {
  handlerSlot() = std::move(handler);
}

bool ORVQuestionBox::ask(const ORVString& title, const ORVString& text, bool defaultYes) {
  if(handlerSlot()) return handlerSlot()(title, text, defaultYes);
  std::fprintf(stderr, "%s: %s [%s]\n", title.text(), text.text(), defaultYes ? "Da" : "Nu");
  return defaultYes;
}
