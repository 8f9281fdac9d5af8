#pragma once
// The host's event module, reached by the page as "plugin:event|<command>":
//   listen   {event, handler}            the page's listener id; answers the id
//   unlisten {event, eventId}            answers null
//   emit     {event, payload?}           to every listener of the event; answers null
//   emit_to  {target, event, payload?}   to the listeners in the window labelled `target`
// The listeners live in the managed EventHub (state registry), which the host registers.

#include <memory>

#include "host/core/plugin.h"

namespace tvh::host {

std::unique_ptr<Plugin> make_event_plugin();

}  // namespace tvh::host
