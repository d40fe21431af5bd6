// Built with the application's settings: the API and the application's
// own headers must be in reach.

#include "app/shell_application.h"
#include "client/shell_client.h"
#include "include/cef_app.h"
#include "include/views/cef_window.h"
#include "views/shell_window_delegate.h"

int BoundaryApiProbe() {
  return 0;
}
