#pragma once
// Draws particle systems that sit inside a canvas and carry a
// ParticleSystemRenderer: each live particle as a quad of its size, colour
// and rotation in the system's local space, in the canvas's order (the
// hierarchy decides, as for any graphic). The renderer's sprite is
// "<atlas path>/<sprite name>" (say "Atlas/Common_Atlas/glow"); an empty or
// unknown one draws a plain square. A system without a renderer is not drawn,
// so effects that only time something stay invisible.
namespace engine {

// Adds the canvas drawer once per process; SceneRenderer::Install calls it.
void InstallParticleDrawer();

}  // namespace engine
