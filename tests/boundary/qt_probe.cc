// Built with the application's settings: a Qt header must be out of reach.

#include <QWidget>

int BoundaryQtProbe() {
  return 0;
}
