// The box that asks before a link of another scheme (mailto:, tel:, ...)
// goes to the desktop's handler for it. Non-modal: it blocks no window.

#ifndef ENGINE_QT_PROMPTS_PROTOCOL_PROMPT_QT_H_
#define ENGINE_QT_PROMPTS_PROTOCOL_PROMPT_QT_H_

#include <QCoreApplication>
#include <QString>
#include <QUrl>

class QWidget;

namespace cef_engine {

class ProfileQt;

class ProtocolPromptQt {
  Q_DECLARE_TR_FUNCTIONS(ProtocolPromptQt)

 public:
  // Asks whether `url`, which a page of `origin` opens, may go to the
  // desktop. A yes is kept for that origin and scheme in `profile` until
  // the process ends, and the next such link goes without asking; an empty
  // `origin` (the frame that asked is not known) is asked every time. The
  // box is a dialog of `parent` (the page's top-level window) and goes with
  // it, before the profile does.
  static void Ask(ProfileQt* profile,
                  const QUrl& url,
                  const QString& origin,
                  QWidget* parent);

  // "http://example.org wants to open a mailto: link"; `origin` "" is
  // "A frame of unknown origin".
  static QString CaptionFor(const QString& scheme, const QString& origin);
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PROMPTS_PROTOCOL_PROMPT_QT_H_
