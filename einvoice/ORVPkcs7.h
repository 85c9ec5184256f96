#pragma once
// Signed provider invoice files: recognising a DER PKCS#7 structure and taking out its
// embedded content once the signature over it has been checked.

#include <string>
#include <vector>

/// The bytes of a whole file.
using ORVFileBytes = std::vector<unsigned char>;

/// True when the whole buffer decodes as a DER PKCS#7 structure of any type.
bool isPkcs7(const ORVFileBytes& bytes);

/// The embedded content of a PKCS#7 signed-data structure, unchanged. The signature must
/// match the content; a signer that does not chain to the system's certificate store or to
/// the extra CA file of the service settings is named in a question (default "Nu"). Throws
/// std::runtime_error when the structure is not signed data, carries no content, does not
/// match its signature, or the user refuses the signer.
std::string pkcs7Content(const ORVFileBytes& bytes);
