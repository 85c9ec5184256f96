#include "core/ORVReplacingFileStream.h"

FX::FXuval ORVReplacingFileStream::writeBuffer(FX::FXuval) {
  if(code != FX::FXStreamOK) return 0;
  if(wrptr > rdptr && m_file.write(rdptr, wrptr - rdptr) != 0) {
    code = FX::FXStreamFull;
    return 0;
  }
  rdptr = wrptr = begptr;
  return endptr - wrptr;
}

int ORVReplacingFileStream::commit() {
  flush(); // the base stream's close drops what its buffer still holds
  close();
  return m_file.error() != 0 ? m_file.error() : m_file.commit();
}
