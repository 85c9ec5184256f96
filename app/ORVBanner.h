#pragma once
/********************************************************************************
 *  The banner across the main window: the product logo, the rotating news link  *
 *  and the maker's logo, all links to pages of the maker's site.                *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

#include <atomic>

class ORVButtonLink;

/// A white frame that shows the news items of the last feed in turn and, once a feed
/// announces a newer program version, the update notice between them.
class ORVBanner : public FX::FXHorizontalFrame {
  FXDECLARE(ORVBanner)
protected:
  ORVBanner() {}

private:
  ORVBanner(const ORVBanner&) = delete;
  ORVBanner& operator=(const ORVBanner&) = delete;

  ORVIcon::Ptr m_productLogo;          // 120 × 31, owned
  ORVIcon::Ptr m_makerLogo;            // 120 × 31, owned
  ORVButtonLink *m_newsLink = nullptr; // the rotating link, a child

public:
  long onTimeout(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_ROTATE = FX::FXHorizontalFrame::ID_LAST, ID_LAST };

  /// Milliseconds that one second of the feed lasts; tests shorten it, 1000 by default.
  static std::atomic<int> msPerSecond;
  /// How long the default text shows between rounds of items, in milliseconds.
  static constexpr int kDefaultTextMs = 100;

  /// Builds the banner across `parent` and arms its first rotation in one second.
  explicit ORVBanner(FX::FXComposite *parent);
  /// Disarms the rotation and frees the logos.
  ~ORVBanner() override;
  /// Creates the window and the logos.
  void create() override;
  /// The rotating news link.
  ORVButtonLink *newsLink() const { return m_newsLink; }

  /// True when `latest` is a newer version than `running`: dot-separated numbers compared
  /// field by field, a missing or non-numeric field reading as 0 ("1.10.0" > "1.9.5").
  static bool isNewerVersion(const ORVString& latest, const ORVString& running);
  /// The page of the maker's site that a feed link names: a link on the configured base
  /// address loses that prefix; anything else stays a page (encoded) of that site.
  static ORVString linkPage(const ORVString& link);
};
