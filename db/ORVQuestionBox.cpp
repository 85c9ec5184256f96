// The dialogs of the database layer: one handler per kind, installed by whoever can show a
// window (the widget layer), replaced by tests. Headless runs take the default answer, treat
// a file dialog as cancelled and leave a line on standard error, so nothing is ever answered
// silently and nothing waits for a display that is not there.
#include "db/ORVQuestionBox.h"

#include "core/ORVException_old.h"

#include <cstdio>
#include <utility>

namespace {

struct Handlers {
  ORVQuestionBox::Handler question;
  ORVQuestionBox::ErrorHandler error;
  ORVQuestionBox::InfoHandler information;
  ORVQuestionBox::FileHandler file;
};

Handlers& handlers() {
  static Handlers installed;
  return installed;
}

ORVString runFileDialog(ORVQuestionBox::FileMode mode, const ORVString& title, const ORVString& initialPath,
                        const ORVString& patterns, int *pCurrent) {
  if(handlers().file) return handlers().file(mode, title, initialPath, patterns, pCurrent);
  std::fprintf(stderr, "%s: %s [anulat]\n", title.text(), initialPath.text());
  return ORVString();
}

} // namespace

void ORVQuestionBox::setHandler(Handler handler) {
  handlers().question = std::move(handler);
}

void ORVQuestionBox::setErrorHandler(ErrorHandler handler) {
  handlers().error = std::move(handler);
}

void ORVQuestionBox::setInfoHandler(InfoHandler handler) {
  handlers().information = std::move(handler);
}

void ORVQuestionBox::setFileHandler(FileHandler handler) {
  handlers().file = std::move(handler);
}

bool ORVQuestionBox::ask(const ORVString& title, const ORVString& text, bool defaultYes) {
  if(handlers().question) return handlers().question(title, text, defaultYes);
  std::fprintf(stderr, "%s: %s [%s]\n", title.text(), text.text(), defaultYes ? "Da" : "Nu");
  return defaultYes;
}

void ORVQuestionBox::error(const ORVString& title, const ORVString& text) {
  if(handlers().error) {
    handlers().error(title, text);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", title.text(), text.text());
}

void ORVQuestionBox::information(const ORVString& title, const ORVString& text) {
  if(handlers().information) {
    handlers().information(title, text);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", title.text(), text.text());
}

ORVString ORVQuestionBox::getSaveFileName(const ORVString& title, const ORVString& initialPath,
                                          const ORVString& patterns, int *pCurrent) {
  return runFileDialog(FileMode::Save, title, initialPath, patterns, pCurrent);
}

ORVString ORVQuestionBox::getOpenFileName(const ORVString& title, const ORVString& initialPath,
                                          const ORVString& patterns, int *pCurrent) {
  return runFileDialog(FileMode::Open, title, initialPath, patterns, pCurrent);
}

void errorBox(const ORVString& text) {
  ORVQuestionBox::error("Eroare", text);
}

void errorBox(const ORVException_old& e, const ORVString& text) {
  ORVString message(text);
  message.append('\n');
  int marker = e.message.indexOf(ORVString("[USER]"));
  if(marker >= 0) {
    // The marker and the one character after it are skipped; the user's part ends at its
    // first line feed and is never longer than 9999 bytes.
    ORVString user = e.message.mid(marker + 7, 9999);
    int lineFeed = user.indexOf('\n');
    if(lineFeed >= 0) user.truncate(lineFeed);
    message.append(user);
  }
  else {
    message.append(e.where);
    message.append(": ");
    message.append(e.message);
  }
  ORVQuestionBox::error("Eroare", message);
}
