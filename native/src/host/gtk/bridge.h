#pragma once
// The command bridge between the page and the host, on the main thread:
//   page -> host: a script message with reply {cmd, args, channel?}; the reply is the JSON
//                 result or an error text.
//   host -> page: events and channel messages, evaluated in the page once it has said it is
//                 ready (queued until then; a new page load starts over).

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

#include "host/core/acl.h"
#include "host/core/invocation.h"
#include "host/core/json.h"

namespace tvh::host {

class Bridge {
 public:
  using CallHandler = std::function<void(Invocation&, const CallOrigin&)>;

  Bridge(WebKitUserContentManager* manager, std::string window_label, CallHandler on_call);
  ~Bridge();
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // The web view whose pages this bridge serves (borrowed; set before the first load).
  void attach(WebKitWebView* view);
  // The web view is being destroyed: nothing more goes to it. Resets as a new page load does
  // (the reset callback runs once more), then forgets the callback.
  void detach();

  // Main thread only. Sends {event, id, payload} to a page listener.
  void post_event(const std::string& event, std::uint64_t listener, const Json& payload);
  // Main thread only. Sends {channel, payload} while the call that opened the channel runs;
  // false when the message was dropped (the call has answered, or its page has gone).
  bool post_channel(const std::string& channel, const Json& payload);

  // Called when the page's listeners go away (a new page load).
  void on_page_reset(std::function<void()> callback);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace tvh::host
