#pragma once
// The tutorial layer's template "__UI__/TudorLayer": a full-screen canvas
// above every window and below the touch shields, a darkening mask that
// leaves stencilled cut-outs clear and carries the touch filter.
namespace ZelmoCoreEx {

// Registers the template (once; later calls do nothing).
void RegisterTudorLayerTemplate();

}  // namespace ZelmoCoreEx
