// Window captions on X11, exactly as given.

#ifndef ENGINE_QT_VIEWS_X11_CAPTION_H_
#define ENGINE_QT_VIEWS_X11_CAPTION_H_

#include <QString>

class QWidget;

namespace cef_engine {

// Sets the caption of top-level `widget` to `title` unchanged. Qt alone
// would replace an empty title by the application's name.
void SetWindowCaption(QWidget* widget, const QString& title);

}  // namespace cef_engine

#endif  // ENGINE_QT_VIEWS_X11_CAPTION_H_
