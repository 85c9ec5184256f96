#pragma once
// The progress of a bulk export on screen: "n din N", the file being made and "Renunţă".

#include "exports/ORVBulkOutput.h"
#include "widgets/ORVProgressDialog.h"

#include <memory>

class ORVBulkProgressDialog : public ORVBulkProgress {
public:
  /// Nothing shown until the first file.
  explicit ORVBulkProgressDialog(const ORVString& title);
  ~ORVBulkProgressDialog() override;
  void show(int done, int total, const ORVString& name) override;
  bool cancelled() override;

private:
  ORVString m_title;
  std::unique_ptr<ORVProgressDialog> m_dialog; // made on the first file
};
