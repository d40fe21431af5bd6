// Download requests: CefDownloadItem, CefBeforeDownloadCallback, and the
// profile's request handler that drives them.

#ifndef ENGINE_QT_HANDLERS_DOWNLOAD_IMPL_H_
#define ENGINE_QT_HANDLERS_DOWNLOAD_IMPL_H_

class QWebEngineDownloadRequest;

namespace cef_engine {

// Connected to the profile's downloadRequested. Asks the browser's download
// handler and decides the request before returning: Qt cancels and deletes
// a request left undecided when this returns.
void HandleDownloadRequest(QWebEngineDownloadRequest* request);

}  // namespace cef_engine

#endif  // ENGINE_QT_HANDLERS_DOWNLOAD_IMPL_H_
