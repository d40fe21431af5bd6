// Download requests: CefDownloadItem, CefBeforeDownloadCallback, and the
// profile's request handler that drives them.

#ifndef ENGINE_QT_HANDLERS_DOWNLOAD_IMPL_H_
#define ENGINE_QT_HANDLERS_DOWNLOAD_IMPL_H_

class QWebEngineDownloadRequest;

namespace cef_engine {

// Connected to the profile's downloadRequested. Qt cancels and deletes a
// request left undecided when this returns, so the request is accepted at
// once into a private part-file (download_job_qt.h) and the browser's
// download handler decides where it goes, now or later.
void HandleDownloadRequest(QWebEngineDownloadRequest* request);

}  // namespace cef_engine

#endif  // ENGINE_QT_HANDLERS_DOWNLOAD_IMPL_H_
