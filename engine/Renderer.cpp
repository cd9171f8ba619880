// Placeholder until the SDL renderer lands: no renderer can be made yet.
#include "engine/Renderer.h"

namespace ve {

std::unique_ptr<Renderer> Renderer::create(RenderView&, const std::string&) { return nullptr; }
Renderer::~Renderer() = default;
bool Renderer::saveScreenshot(const std::string&) { return false; }

}  // namespace ve
