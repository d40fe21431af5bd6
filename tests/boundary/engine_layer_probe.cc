// Built with the compile settings of one layer of the Qt engine: includes
// REELHAVEN_LAYER_PROBE_HEADER, a header of a layer above it, which must be
// out of reach.

#include REELHAVEN_LAYER_PROBE_HEADER

int BoundaryEngineLayerProbe() {
  return 0;
}
