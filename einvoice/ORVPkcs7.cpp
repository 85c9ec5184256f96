#include "einvoice/ORVPkcs7.h"

#include "core/ORVNetConfig.h"
#include "db/ORVQuestionBox.h"

#include <memory>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>
#include <stdexcept>

namespace {

struct Pkcs7Free {
  void operator()(PKCS7 *p) const { PKCS7_free(p); }
};
struct BioFree {
  void operator()(BIO *p) const { BIO_free(p); }
};
struct StoreFree {
  void operator()(X509_STORE *p) const { X509_STORE_free(p); }
};
struct SignersFree {
  void operator()(STACK_OF(X509) * p) const { sk_X509_free(p); }
};
using Pkcs7Ptr = std::unique_ptr<PKCS7, Pkcs7Free>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

/// Everything the library has queued, one line per error; the queue is emptied.
std::string libraryErrors() {
  BioPtr bio(BIO_new(BIO_s_mem()));
  if(!bio) {
    ERR_clear_error();
    return "Failed to allocate memory for error message.";
  }
  ERR_print_errors(bio.get());
  char *data = nullptr;
  const long n = BIO_get_mem_data(bio.get(), &data);
  return n > 0 ? std::string(data, static_cast<size_t>(n)) : std::string();
}

Pkcs7Ptr decode(const ORVFileBytes& bytes) {
  const unsigned char *p = bytes.data();
  return Pkcs7Ptr(d2i_PKCS7(nullptr, &p, static_cast<long>(bytes.size())));
}

/// The system's trusted authorities plus the extra CA file of the service settings.
std::unique_ptr<X509_STORE, StoreFree> trustStore() {
  std::unique_ptr<X509_STORE, StoreFree> store(X509_STORE_new());
  if(!store) throw std::runtime_error("X509_STORE_new failed:\n" + libraryErrors());
  X509_STORE_set_default_paths(store.get());
  const std::string extra = ORVNetConfig::extraCaFile();
  // A missing or unreadable extra file only means fewer trusted signers: the question then asks.
  if(!extra.empty() && X509_STORE_load_file(store.get(), extra.c_str()) != 1) ERR_clear_error();
  ERR_clear_error();
  return store;
}

/// Runs the verification; on success `content` holds the signed bytes.
bool verify(PKCS7 *p7, X509_STORE *store, int flags, std::string& content) {
  BioPtr out(BIO_new(BIO_s_mem()));
  if(!out) throw std::runtime_error("BIO_new failed:\n" + libraryErrors());
  const bool ok = PKCS7_verify(p7, nullptr, store, nullptr, out.get(), flags) == 1;
  ERR_clear_error();
  if(!ok) return false;
  char *data = nullptr;
  const long n = BIO_get_mem_data(out.get(), &data);
  content.assign(n > 0 ? data : "", n > 0 ? static_cast<size_t>(n) : 0);
  return true;
}

/// The signer's subject, as the user reads it ("CN=…, O=…").
std::string signerName(PKCS7 *p7) {
  std::unique_ptr<STACK_OF(X509), SignersFree> signers(PKCS7_get0_signers(p7, nullptr, 0));
  ERR_clear_error();
  if(!signers || sk_X509_num(signers.get()) < 1) return "(necunoscut)";
  BioPtr bio(BIO_new(BIO_s_mem()));
  if(!bio) return "(necunoscut)";
  X509_NAME_print_ex(bio.get(), X509_get_subject_name(sk_X509_value(signers.get(), 0)), 0,
                     XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
  char *data = nullptr;
  const long n = BIO_get_mem_data(bio.get(), &data);
  return n > 0 ? std::string(data, static_cast<size_t>(n)) : std::string("(necunoscut)");
}

bool hasEmbeddedContent(PKCS7 *p7) {
  if(PKCS7_get_detached(p7)) return false;
  const PKCS7_SIGNED *signedData = p7->d.sign;
  if(!signedData || !signedData->contents) return false;
  const PKCS7 *inner = signedData->contents;
  return OBJ_obj2nid(inner->type) == NID_pkcs7_data && inner->d.data != nullptr;
}

} // namespace

bool isPkcs7(const ORVFileBytes& bytes) {
  if(bytes.empty()) return false;
  Pkcs7Ptr p7 = decode(bytes);
  if(!p7) {
    ERR_clear_error();
    return false;
  }
  return true;
}

std::string pkcs7Content(const ORVFileBytes& bytes) {
  Pkcs7Ptr p7 = decode(bytes);
  if(!p7) throw std::runtime_error("d2i_PKCS7 failed:\n" + libraryErrors());
  if(OBJ_obj2nid(p7->type) != NID_pkcs7_signed) throw std::runtime_error("PKCS7 type is not signed");
  if(!hasEmbeddedContent(p7.get())) throw std::runtime_error("PKCS7 content is empty");

  auto store = trustStore();
  std::string content;
  if(verify(p7.get(), store.get(), PKCS7_BINARY, content)) return content;
  // The chain failed or the content does not match: tell the two apart by checking the
  // signature alone. Only an intact signature may go on, and only with the user's consent.
  if(!verify(p7.get(), store.get(), PKCS7_BINARY | PKCS7_NOVERIFY, content))
    throw std::runtime_error("Semnătura fișierului nu corespunde conținutului. Factura nu a fost importată.");
  const std::string question =
      "Semnătura fișierului este intactă, dar semnatarul nu este o autoritate de încredere:\n" + signerName(p7.get()) +
      "\n\nImportați totuși factura?";
  if(!ORVQuestionBox::ask("Semnatar necunoscut", question, false))
    throw std::runtime_error("Factura nu a fost importată: semnatarul fișierului nu a fost acceptat.");
  return content;
}
