#include "bridge.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "bridge_script.h"
#include "gobject_ptr.h"
#include "host/core/context.h"
#include "host/core/json_input.h"
#include "host/core/secret_wipe.h"
#include "main_thread.h"

namespace tvh::host {

namespace {

struct ReplyUnref {
  void operator()(WebKitScriptMessageReply* r) const {
    if (r) webkit_script_message_reply_unref(r);
  }
};
using ReplyPtr = std::unique_ptr<WebKitScriptMessageReply, ReplyUnref>;

struct PendingReply {
  ReplyPtr reply;
  GObjectPtr<JSCContext> js;
};

bool is_embedded(const gchar* uri) {
  const std::string prefix = std::string(kEmbeddedOrigin) + "/";
  return uri && g_str_has_prefix(uri, prefix.c_str());
}

}  // namespace

struct Bridge::State {
  std::weak_ptr<State> self;
  WebKitUserContentManager* manager = nullptr;  // owned by the web view
  WebKitWebView* view = nullptr;
  std::string window_label;
  CallHandler on_call;
  std::function<void()> on_reset;
  bool ready = false;
  struct Script {
    std::string source;
    std::optional<std::string> channel;
  };
  std::deque<Script> queue;  // scripts waiting for the page to be ready
  std::set<std::string> open_channels;
  // A call's progress messages run in the page before its answer: the reply travels on its
  // own path, so the answer waits until every message of the channel has been evaluated.
  std::map<std::string, int> channel_in_flight;
  std::map<std::string, std::function<void()>> deferred_answers;
  gulong message_signal = 0;
  gulong load_signal = 0;

  void deliver(const Json& message, std::optional<std::string> channel = std::nullopt) {
    std::string script =
        "window.__TVH_HOST__&&window.__TVH_HOST__.__receive(" + message.dump(-1, ' ', true) + ");";
    if (channel) ++channel_in_flight[*channel];
    if (!ready || !view) {
      queue.push_back(Script{std::move(script), std::move(channel)});
      return;
    }
    evaluate(script, channel);
  }

  struct Evaluated {
    std::weak_ptr<State> state;
    std::string channel;
  };

  void evaluate(const std::string& script, const std::optional<std::string>& channel) {
    if (!channel) {
      webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()),
                                          nullptr, nullptr, nullptr, nullptr, nullptr);
      return;
    }
    auto* done = new Evaluated{self, *channel};
    webkit_web_view_evaluate_javascript(
        view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<Evaluated> evaluated(static_cast<Evaluated*>(data));
          GError* error = nullptr;
          GObjectPtr<JSCValue> ignored(
              webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error));
          if (error) g_error_free(error);
          if (auto live = evaluated->state.lock()) live->channel_message_done(evaluated->channel);
        },
        done);
  }

  void channel_message_done(const std::string& channel) {
    auto it = channel_in_flight.find(channel);
    if (it == channel_in_flight.end()) return;
    if (--it->second > 0) return;
    channel_in_flight.erase(it);
    if (auto answer = deferred_answers.extract(channel)) answer.mapped()();
  }

  void answer_after_channel(const std::string& channel, std::function<void()> answer) {
    open_channels.erase(channel);
    if (channel_in_flight.contains(channel)) {
      deferred_answers[channel] = std::move(answer);
      return;
    }
    answer();
  }

  void page_ready() {
    ready = true;
    while (!queue.empty()) {
      evaluate(queue.front().source, queue.front().channel);
      queue.pop_front();
    }
  }

  void page_reset() {
    ready = false;
    queue.clear();
    open_channels.clear();
    channel_in_flight.clear();
    // The page that waited for these answers is gone; answering releases the replies.
    auto answers = std::move(deferred_answers);
    deferred_answers.clear();
    for (auto& [channel, answer] : answers) answer();
    if (on_reset) on_reset();
  }
};

namespace {

void answer_reply(PendingReply& pending, const Result<Json>& outcome) {
  if (outcome) {
    // The answer travels as its JSON text and the page parses it: WebKit serialises a string
    // reply as cheaply as a primitive, while any object or array reply costs it hundreds of
    // microseconds on the main thread, whatever its size.
    const std::string text = outcome->dump();
    GObjectPtr<JSCValue> value(jsc_value_new_string(pending.js.get(), text.c_str()));
    webkit_script_message_reply_return_value(pending.reply.get(), value.get());
  } else {
    webkit_script_message_reply_return_error_message(pending.reply.get(), outcome.error().c_str());
  }
}

// The bridge's own copies of one call: the message's JSON text and the value parsed from it.
// A call may carry a secret (a backup passphrase) and the bridge cannot tell which, so every
// character of the text and every string in the value are overwritten when the message
// handler returns, whatever its outcome. The arguments travel on inside the invocation; the
// bridge wipes what is left of them once the call has been handed over (see on_message), and
// a command that takes its arguments along to another thread wipes its secrets there.
struct MessageCopies {
  GCharPtr text;
  Json parsed;
  MessageCopies() = default;
  MessageCopies(const MessageCopies&) = delete;
  MessageCopies& operator=(const MessageCopies&) = delete;
  ~MessageCopies() {
    if (text) wipe_bytes(text.get(), std::char_traits<gchar>::length(text.get()));
    wipe_strings(parsed);
  }
};

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                    gpointer user_data) {
  auto* state = static_cast<Bridge::State*>(user_data);
  auto pending = std::make_shared<PendingReply>();
  pending->reply.reset(webkit_script_message_reply_ref(reply));
  pending->js = ref_object(jsc_value_get_context(message));

  MessageCopies copies;
  // The page sends a call as its JSON text; a message sent as an object is read as its JSON.
  copies.text.reset(jsc_value_is_string(message) ? jsc_value_to_string(message)
                                                 : jsc_value_to_json(message, 0));
  auto read = copies.text ? parse_command_message(copies.text.get())
                          : Result<Json>(make_error("not JSON text"));
  if (!read) {
    answer_reply(*pending, make_error("invalid bridge message: " + read.error()));
    return TRUE;
  }
  copies.parsed = std::move(*read);
  Json& parsed = copies.parsed;
  if (!parsed.is_object() || !parsed.contains("cmd") || !parsed["cmd"].is_string()) {
    answer_reply(*pending, make_error("invalid bridge message"));
    return TRUE;
  }
  Json args = parsed.contains("args") ? std::move(parsed["args"]) : Json::object();
  if (args.is_null()) args = Json::object();
  if (!args.is_object()) {
    wipe_strings(args);
    answer_reply(*pending, make_error("command arguments must be a JSON object"));
    return TRUE;
  }

  const gchar* uri = state->view ? webkit_web_view_get_uri(state->view) : nullptr;
  CallOrigin origin{state->window_label, state->window_label,
                    is_embedded(uri) ? PageContext::Local : PageContext::Remote};
  const std::string command = parsed["cmd"].get<std::string>();

  if (command == kReadyCommand) {
    if (origin.context == PageContext::Local) state->page_ready();
    answer_reply(*pending, Json(nullptr));
    return TRUE;
  }

  std::optional<std::string> channel;
  if (parsed.contains("channel") && parsed["channel"].is_string()) {
    channel = parsed["channel"].get<std::string>();
    state->open_channels.insert(*channel);
  }

  // The answer may come from any thread, but the reply and its JS context belong to WebKit's
  // main thread, down to their last reference. The sink runs at most once, and the responder
  // holding it may die on the answering thread after the answer has gone out, so the sink hands
  // its reference over to the main thread instead of keeping a copy.
  Responder responder(
      [pending, channel, weak = state->self](Result<Json> outcome) mutable {
        on_main_thread([pending = std::move(pending), channel, weak, outcome = std::move(outcome)] {
          auto live = weak.lock();
          if (live && channel) {
            live->answer_after_channel(*channel,
                                       [pending, outcome] { answer_reply(*pending, outcome); });
            return;
          }
          answer_reply(*pending, outcome);
        });
      },
      command);
  Invocation inv{command, std::move(args), std::move(responder), channel};
  state->on_call(inv, origin);
  // Handlers that answer later took copies of what they need (or, for the application's own
  // asynchronous commands, the arguments themselves: then nothing is left here).
  wipe_strings(inv.args);
  return TRUE;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer user_data) {
  if (event == WEBKIT_LOAD_STARTED) static_cast<Bridge::State*>(user_data)->page_reset();
}

}  // namespace

Bridge::Bridge(WebKitUserContentManager* manager, std::string window_label, CallHandler on_call)
    : state_(std::make_shared<State>()) {
  state_->self = state_;
  state_->manager = manager;
  state_->window_label = std::move(window_label);
  state_->on_call = std::move(on_call);

  const std::string name(kBridgeHandlerName);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, name.c_str(),
                                                                         nullptr);
  const std::string signal = "script-message-with-reply-received::" + name;
  state_->message_signal =
      g_signal_connect(manager, signal.c_str(), G_CALLBACK(on_message), state_.get());

  const std::string allow = std::string(kEmbeddedOrigin) + "/*";
  const gchar* allow_list[] = {allow.c_str(), nullptr};
  const std::string source(bridge_script());
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

Bridge::~Bridge() {
  if (state_->message_signal) g_signal_handler_disconnect(state_->manager, state_->message_signal);
  if (state_->view && state_->load_signal)
    g_signal_handler_disconnect(state_->view, state_->load_signal);
}

void Bridge::attach(WebKitWebView* view) {
  state_->view = view;
  state_->load_signal =
      g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), state_.get());
}

void Bridge::detach() {
  if (state_->view && state_->load_signal)
    g_signal_handler_disconnect(state_->view, state_->load_signal);
  state_->view = nullptr;
  state_->load_signal = 0;
  // The page goes with its view, as on a new load: its channels close and its listeners go.
  state_->page_reset();
  // No page comes after this one, and the callback reaches into the application, which may be
  // gone before this bridge is.
  state_->on_reset = nullptr;
}

void Bridge::post_event(const std::string& event, std::uint64_t listener, const Json& payload) {
  state_->deliver(Json{{"event", event}, {"id", listener}, {"payload", payload}});
}

bool Bridge::post_channel(const std::string& channel, const Json& payload) {
  // The call has answered, or its page has gone.
  if (!state_->open_channels.contains(channel)) return false;
  state_->deliver(Json{{"channel", channel}, {"payload", payload}}, channel);
  return true;
}

void Bridge::on_page_reset(std::function<void()> callback) {
  state_->on_reset = std::move(callback);
}

}  // namespace tvh::host
