#include "bridge_script.h"

namespace tvh::host {

// window.__TVH_HOST__ = {invoke, listen, unlisten}
//   invoke(cmd, args, {onEvent}) -> Promise of the JSON result; rejects with the error text.
//     With onEvent, a one-shot channel id goes with the call and every {channel, payload}
//     the host posts for it reaches onEvent until the call answers.
//   listen(event, handler) -> Promise of the listener id; handler gets {event, id, payload}.
//   unlisten(event, id) -> Promise.
std::string_view bridge_script() {
  return R"JS((function () {
  'use strict';
  if (window.location.protocol !== 'tvh:' || window.__TVH_HOST__) return;
  var port = window.webkit.messageHandlers.tvh;
  var listeners = new Map();
  var channels = new Map();
  var nextId = 1;
  function errorText(e) {
    if (typeof e === 'string') return e;
    if (e && typeof e.message === 'string') return e.message;
    return String(e);
  }
  function invoke(cmd, args, options) {
    var message = { cmd: String(cmd), args: args === undefined || args === null ? {} : args };
    var channel = null;
    if (options && typeof options.onEvent === 'function') {
      channel = 'c' + nextId++;
      channels.set(channel, options.onEvent);
      message.channel = channel;
    }
    var done = function () { if (channel !== null) channels.delete(channel); };
    var sent;
    // Sent as its JSON text: WebKit passes one string to the host far more cheaply than an
    // object of many values, and the host reads JSON text either way.
    try { sent = port.postMessage(JSON.stringify(message)); } catch (e) { done(); return Promise.reject(errorText(e)); }
    return sent.then(
      // The host answers with the result's JSON text (cheaper for WebKit to pass than an object).
      function (text) { done(); return typeof text === 'string' ? JSON.parse(text) : null; },
      function (e) { done(); throw errorText(e); });
  }
  function listen(event, handler) {
    var id = nextId++;
    listeners.set(id, handler);
    return invoke('plugin:event|listen', { event: event, handler: id }).then(
      function () { return id; },
      function (e) { listeners.delete(id); throw e; });
  }
  function unlisten(event, id) {
    listeners.delete(id);
    return invoke('plugin:event|unlisten', { event: event, eventId: id });
  }
  function receive(message) {
    if (message && typeof message.channel === 'string') {
      var onEvent = channels.get(message.channel);
      if (onEvent) onEvent(message.payload);
      return;
    }
    var handler = listeners.get(message.id);
    if (handler) handler({ event: message.event, id: message.id, payload: message.payload });
  }
  var api = { invoke: invoke, listen: listen, unlisten: unlisten };
  Object.defineProperty(api, '__receive', { value: receive });
  Object.defineProperty(window, '__TVH_HOST__', { value: Object.freeze(api) });
  var ready = function () { port.postMessage({ cmd: '__tvh_ready__', args: {} }); };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', ready);
  else ready();
})();)JS";
}

}  // namespace tvh::host
